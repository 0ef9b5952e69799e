// The Name Manager: every defined name with its scope, reference and
// description, and going to, editing and deleting one; going to a named range
// also serves the Name Box.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const NO_NAMES = Object.freeze({ en: 'No defined names.', hr: 'Nema definiranih naziva.', sl: 'Ni definiranih imen.' });
  const NO_DESCRIPTION = '—';
  const COLUMNS = Object.freeze([
    ['name', 'Name'],
    ['scope', 'Scope'],
    ['refersTo', 'Refers to'],
    ['description', 'Description'],
  ]);

  parts.push(function installNameManager(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    function cell(text, className) {
      const node = doc.createElement('span');
      node.className = className;
      node.textContent = text;
      node.title = text;
      return node;
    }

    function action(key, fallback, handler) {
      const button = doc.createElement('button');
      button.type = 'button';
      button.className = 'dialog-button name-manager-action';
      button.textContent = app.t(key, fallback);
      button.addEventListener('click', handler);
      return button;
    }

    // The formula as written, or "Sheet!A1:B2" for a range.
    app.definedNameReference = function (item) {
      if (typeof item.formula === 'string') return item.formula;
      const sheet = state.workbook.sheetById(item.sheetId);
      return `${sheet ? sheet.name : '?'}!${app.smartRangeLabel(item.range)}`;
    };

    function row(item) {
      const line = doc.createElement('div');
      line.className = 'name-manager-row';
      line.setAttribute('role', 'row');
      const actions = doc.createElement('span');
      actions.className = 'name-manager-actions';
      if (item.range) actions.append(action('goTo', 'Go To', () => app.goToDefinedName(item) && app.closeNameManager()));
      actions.append(
        action('edit', 'Edit', () => app.showDefineName(item)),
        action('delete', 'Delete', () => app.deleteDefinedName(item))
      );
      line.append(
        cell(item.name, 'name-manager-name'),
        cell(app.definedNameScopeLabel(item), 'name-manager-scope'),
        cell(app.definedNameReference(item), 'name-manager-reference'),
        cell(item.description || NO_DESCRIPTION, 'name-manager-description'),
        actions
      );
      return line;
    }

    function header() {
      const line = doc.createElement('div');
      line.className = 'name-manager-row name-manager-header';
      line.setAttribute('role', 'row');
      line.append(...COLUMNS.map(([key, fallback]) => cell(app.t(key, fallback), 'name-manager-heading')), cell('', 'name-manager-heading'));
      return line;
    }

    function listElement() {
      const body = byId('nameManagerModalBody');
      if (!body) return null;
      let list = byId('nameManagerList');
      if (!list) {
        list = doc.createElement('div');
        list.id = 'nameManagerList';
        list.className = 'name-manager-list';
        list.setAttribute('role', 'table');
        body.append(list);
      }
      return list;
    }

    app.renderNameManagerList = function () {
      const list = listElement();
      if (!list) return;
      const collator = new Intl.Collator(state.language);
      const items = [...state.workbook.namedRanges].sort((a, b) => collator.compare(a.name, b.name));
      if (items.length === 0) {
        list.replaceChildren(cell(NO_NAMES[state.language] || NO_NAMES.en, 'name-manager-empty'));
        return;
      }
      list.replaceChildren(header(), ...items.map(row));
    };

    app.showNameManager = function () {
      const modal = byId('nameManagerModal');
      if (!modal) return false;
      app.renderNameManagerList();
      modal.classList.remove('hidden');
      byId('nameManagerDone').focus();
      return true;
    };

    app.closeNameManager = function () {
      const modal = byId('nameManagerModal');
      if (modal) modal.classList.add('hidden');
    };

    // A range name's sheet becomes active and its range selected; refused on a hidden or missing sheet.
    app.goToDefinedName = function (item) {
      if (!item || !item.range) return false;
      const sheet = state.workbook.sheetById(item.sheetId);
      if (!sheet || sheet.hidden) {
        app.showToast(app.t('definedNameHidden', 'The named range is on a hidden sheet. Show the sheet before going to the range.'), 'error');
        return false;
      }
      if (sheet !== state.workbook.activeSheet()) app.switchSheet(sheet.id);
      app.selectRange(item.range);
      return true;
    };

    app.deleteDefinedName = function (item) {
      if (!state.workbook.namedRanges.includes(item)) {
        app.renderNameManagerList();
        return false;
      }
      if (app.definedNameIsInUse(item)) {
        app.showToast(app.t('definedNameInUse', 'This name is still in use. Update its references before renaming, changing its scope, or deleting it.'), 'error');
        return false;
      }
      app.mutateWorkbook('Delete named range', () => {
        const names = state.workbook.namedRanges;
        names.splice(names.indexOf(item), 1);
      });
      app.renderNameManagerList();
      return true;
    };

    app.bindNameManager = function () {
      const modal = byId('nameManagerModal');
      if (!modal) return;
      app.wireControl('nameManagerButton', 'click', () => app.showNameManager());
      app.wireControl('nameManagerNew', 'click', () => app.showDefineName(null));
      for (const id of ['nameManagerDone', 'nameManagerClose']) app.wireControl(id, 'click', () => app.closeNameManager());
      modal.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          app.closeNameManager();
        }
        event.stopPropagation();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
