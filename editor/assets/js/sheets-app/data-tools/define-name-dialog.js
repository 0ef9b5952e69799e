// The Define Name dialog: a new name, or an existing one edited, with its
// scope, what it refers to (a formula, kept as text, or a range of the active
// sheet) and a description; refusals show in the dialog's error line.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_NAMES = 500;
  const MAX_DESCRIPTION = 255;
  const MAX_FORMULA = 32767;
  const IDS = Object.freeze({
    name: 'definedNameText',
    scope: 'definedNameScope',
    refersTo: 'definedNameRefersTo',
    description: 'definedNameDescription',
    error: 'definedNameError',
  });

  // "name-", the time in base 36, "-" and five random base-36 characters.
  const newNameId = (now, random) => `name-${now.toString(36)}-${Array.from({ length: 5 }, () => Math.floor(random() * 36).toString(36)).join('')}`;

  parts.push(function installDefineNameDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const fold = (text) => String(text).toLocaleLowerCase(state.language);
    // The name being edited (null for a new one).
    let editing = null;

    // The caption carries its key, so a later language switch translates it in place.
    function field(labelKey, control) {
      const label = doc.createElement('label');
      label.className = 'define-name-field';
      const caption = doc.createElement('span');
      caption.textContent = app.t(labelKey);
      caption.setAttribute('data-i18n', labelKey);
      label.append(caption, control);
      return label;
    }

    function input(id, type = 'text') {
      const node = doc.createElement(type === 'select' ? 'select' : 'input');
      node.id = id;
      node.className = 'text-field';
      if (type !== 'select') {
        node.type = 'text';
        node.spellcheck = false;
        node.autocomplete = 'off';
      }
      return node;
    }

    // The fields are built once, on first use, inside the dialog's empty body.
    function ensureBody() {
      const body = byId('defineNameModalBody');
      if (!body || byId(IDS.name)) return body;
      const error = doc.createElement('p');
      error.id = IDS.error;
      error.className = 'field-error hidden';
      error.setAttribute('role', 'alert');
      body.append(
        field('name', input(IDS.name)),
        field('scope', input(IDS.scope, 'select')),
        field('refersTo', input(IDS.refersTo)),
        field('description', input(IDS.description)),
        error
      );
      byId(IDS.description).maxLength = MAX_DESCRIPTION;
      return body;
    }

    function fillScopes(scope, scopeSheetId) {
      const select = byId(IDS.scope);
      const sheet = state.workbook.sheetById(scopeSheetId);
      const options = [
        ['workbook', app.t('workbookScope', 'Workbook')],
        ['worksheet', `${app.t('worksheetScope', 'Worksheet')}: ${sheet ? sheet.name : '?'}`],
      ];
      select.replaceChildren(
        ...options.map(([value, text]) => {
          const option = doc.createElement('option');
          option.value = value;
          option.textContent = text;
          return option;
        })
      );
      select.value = scope;
    }

    function showError(message) {
      const line = byId(IDS.error);
      line.textContent = message;
      line.classList.toggle('hidden', !message);
      return false;
    }

    app.showDefineName = function (existing = null) {
      const body = ensureBody();
      if (!body) return false;
      const active = state.workbook.activeSheet();
      editing = existing || null;
      byId(IDS.name).value = editing ? editing.name : '';
      fillScopes(app.definedNameScope(editing), (editing && (editing.scopeSheetId || editing.sheetId)) || active.id);
      const range = editing && editing.range ? editing.range : editing ? null : app.normalizeSelection();
      byId(IDS.refersTo).value = editing && typeof editing.formula === 'string' ? editing.formula : app.smartRangeLabel(range);
      byId(IDS.description).value = editing ? editing.description || '' : '';
      showError('');
      byId('defineNameModal').classList.remove('hidden');
      byId(IDS.name).focus();
      return true;
    };

    app.closeDefineName = function () {
      const modal = byId('defineNameModal');
      if (modal) modal.classList.add('hidden');
      editing = null;
    };

    // {range, sheetId} for "=" and one reference (read as a list source is,
    // without a sheet on `anchor`), as the Name Manager itself shows a range
    // name; {formula} for other text beginning with "="; {range} for a range
    // of the active sheet; else null.
    function readRefersTo(text, anchor) {
      if (text.startsWith('=')) {
        const found = anchor ? app.resolveValidationRange(text, anchor) : null;
        return found ? { range: found.range, sheetId: found.sheet.id } : { formula: text };
      }
      const parsed = app.parseNameBox(text);
      if (!parsed) return null;
      return { range: app.engines.model.normalizeRange({ minRow: parsed.a.row, minCol: parsed.a.col, maxRow: parsed.b.row, maxCol: parsed.b.col }) };
    }

    const sameScope = (a, b) => app.definedNameScope(a) === app.definedNameScope(b) && app.scopeSheetForName(a) === app.scopeSheetForName(b);

    // The refusal message for the record, or null.
    function refusalFor(record, target) {
      const names = state.workbook.namedRanges;
      const invalid = app.t('invalidName', 'Enter a valid, unique name.');
      if (editing && !names.includes(editing)) return invalid;
      const keepsText = editing && record.name === editing.name;
      const problem = keepsText ? '' : app.definedNameProblem(record.name);
      if (problem) return app.t(problem);
      if (!target || target.formula === '=' || (target.formula && target.formula.length > MAX_FORMULA)) return invalid;
      if (names.some((other) => other !== editing && sameScope(other, record) && fold(other.name) === fold(record.name))) return invalid;
      if (!editing && names.length >= MAX_NAMES) return app.t('definedNameLimit', 'There are already 500 defined names in this workbook.');
      const renamed = editing && (fold(record.name) !== fold(editing.name) || app.definedNameScope(record) !== app.definedNameScope(editing));
      if (renamed && app.definedNameIsInUse(editing)) {
        return app.t('definedNameInUse', 'This name is still in use. Update its references before renaming, changing its scope, or deleting it.');
      }
      return null;
    }

    app.applyDefinedName = function () {
      const worksheet = byId(IDS.scope).value === 'worksheet';
      const sheetId = editing ? editing.sheetId : state.workbook.activeSheet().id;
      const record = {
        id: editing ? editing.id : newNameId(Date.now(), Math.random),
        name: byId(IDS.name).value.trim(),
        sheetId,
        scope: worksheet ? 'worksheet' : 'workbook',
        description: byId(IDS.description).value.trim().slice(0, MAX_DESCRIPTION),
      };
      if (worksheet) record.scopeSheetId = (editing && editing.scopeSheetId) || sheetId;
      const target = readRefersTo(byId(IDS.refersTo).value.trim(), state.workbook.sheetById(sheetId));
      const refusal = refusalFor(record, target);
      if (refusal) return showError(refusal);
      Object.assign(record, target);
      const replaced = editing;
      app.mutateWorkbook(replaced ? 'Edit defined name' : 'Define name', () => {
        const names = state.workbook.namedRanges;
        const at = names.indexOf(replaced);
        if (at >= 0) names[at] = record;
        else names.push(record);
      });
      app.closeDefineName();
      app.optional('hideFormulaAutocomplete');
      app.optional('renderNameManagerList');
      return true;
    };

    app.bindDefineNameDialog = function () {
      const modal = byId('defineNameModal');
      if (!modal) return;
      app.wireControl('defineNameButton', 'click', () => app.showDefineName(null));
      app.wireControl('defineNameApply', 'click', () => app.applyDefinedName());
      for (const id of ['defineNameCancel', 'defineNameClose']) app.wireControl(id, 'click', () => app.closeDefineName());
      modal.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          app.closeDefineName();
        } else if (event.key === 'Enter' && event.target.tagName === 'INPUT') {
          event.preventDefault();
          app.applyDefinedName();
        }
        event.stopPropagation();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
