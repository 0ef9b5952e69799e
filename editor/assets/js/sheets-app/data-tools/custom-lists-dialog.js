// The Custom Lists dialog: the built-in fill lists (read-only) and the user's
// own lists, which are created, imported from selected cells, saved and
// deleted here and kept in this computer's page storage.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LIST_INVALID = Object.freeze({
    en: 'Enter 2–100 unique items, one per line.',
    hr: 'Unesite 2–100 jedinstvenih stavki, po jednu u svakom retku.',
    sl: 'Vnesite 2–100 različnih vnosov, enega na vrstico.',
  });
  const LIST_SAVED = Object.freeze({ en: 'List saved.', hr: 'Niz je spremljen.', sl: 'Seznam je shranjen.' });
  const IMPORT_INVALID = Object.freeze({
    en: 'Select 2–100 nonempty cells in a single row or column.',
    hr: 'Odaberite 2–100 nepraznih ćelija u jednom retku ili stupcu.',
    sl: 'Izberite 2–100 nepraznih celic v eni vrstici ali stolpcu.',
  });
  const MAX_IMPORT = 100;
  const LIST_BOX_ROWS = 14;

  parts.push(function installCustomListsDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const localized = (texts) => texts[state.language] || texts.en;
    const module = () => app.root.VemraCustomFillLists;
    // The user's lists as last read, and the selected list's id ('' while a new list is typed).
    let userLists = [];
    let selectedId = '';

    function element(tag, { id, className, text } = {}) {
      const node = doc.createElement(tag);
      if (id) node.id = id;
      if (className) node.className = className;
      if (text !== undefined) node.textContent = text;
      return node;
    }

    // A text of the string tables that a later language switch translates in place.
    function translated(tag, key, options = {}) {
      const node = element(tag, { ...options, text: app.t(key) });
      node.setAttribute('data-i18n', key);
      return node;
    }

    function button(id, key, handler) {
      const node = translated('button', key, { id, className: 'dialog-button' });
      node.type = 'button';
      node.addEventListener('click', handler);
      return node;
    }

    function labelled(key, control) {
      const label = element('label', { className: 'custom-lists-field' });
      label.append(translated('span', key), control);
      return label;
    }

    // Built once, in the dialog's empty body; its texts follow language switches.
    function ensureBody() {
      const body = byId('customFillListsModalBody');
      if (!body || byId('customFillListsSelect')) return body;
      const select = element('select', { id: 'customFillListsSelect', className: 'custom-lists-select' });
      select.size = LIST_BOX_ROWS;
      select.addEventListener('change', () => showList(select.value));
      const entries = element('textarea', { id: 'customFillListEntries', className: 'text-field custom-lists-entries' });
      entries.spellcheck = false;
      const layout = element('div', { className: 'custom-lists-layout' });
      const side = element('div', { className: 'custom-lists-side' });
      side.append(labelled('listEntries', entries), translated('p', 'builtinListsHint', { id: 'customFillListsHint', className: 'custom-lists-hint' }));
      layout.append(labelled('availableLists', select), side);
      const commands = element('div', { className: 'custom-lists-commands' });
      commands.append(
        button('customFillListsNew', 'newList', () => startNewList([])),
        button('customFillListsImport', 'importSelection', () => importSelection()),
        button('customFillListsSave', 'saveList', () => app.saveCustomFillList()),
        button('customFillListsDelete', 'deleteList', () => app.deleteCustomFillList())
      );
      body.append(layout, commands, translated('p', 'customFillHelp', { id: 'customFillListsHelp', className: 'custom-lists-help' }));
      return body;
    }

    const allLists = () => [...module().builtIns, ...userLists];

    function fillListBox() {
      const select = byId('customFillListsSelect');
      select.replaceChildren(
        ...allLists().map((list) => {
          const option = element('option', { text: list.name });
          option.value = list.id;
          return option;
        })
      );
    }

    function setEditable(builtin, deletable) {
      byId('customFillListEntries').readOnly = builtin;
      byId('customFillListsSave').disabled = builtin;
      byId('customFillListsDelete').disabled = !deletable;
      byId('customFillListsHint').classList.toggle('hidden', !builtin);
    }

    function showList(id) {
      const list = allLists().find((candidate) => candidate.id === id);
      if (!list) return;
      selectedId = list.id;
      byId('customFillListsSelect').value = list.id;
      byId('customFillListEntries').value = list.entries.join('\n');
      setEditable(list.builtin, !list.builtin);
    }

    function startNewList(entries) {
      selectedId = '';
      byId('customFillListsSelect').value = '';
      byId('customFillListEntries').value = entries.join('\n');
      setEditable(false, false);
      byId('customFillListEntries').focus();
    }

    // The first user list, else the last built-in.
    const defaultListId = () => (userLists.length ? userLists[0].id : module().builtIns.at(-1).id);

    function reload(selectId) {
      userLists = app.userFillLists();
      fillListBox();
      showList(allLists().some((list) => list.id === selectId) ? selectId : defaultListId());
    }

    app.showCustomFillLists = function () {
      const modal = byId('customFillListsModal');
      if (!modal || !module() || !ensureBody()) return false;
      reload('');
      modal.classList.remove('hidden');
      byId('customFillListsSelect').focus();
      return true;
    };

    app.closeCustomFillLists = function () {
      const modal = byId('customFillListsModal');
      if (modal) modal.classList.add('hidden');
    };

    function refuse(key) {
      app.showToast(app.t(key), 'error');
      return false;
    }

    const editedUserIndex = () => userLists.findIndex((list) => list.id === selectedId);

    app.saveCustomFillList = function () {
      const entries = module().normalize(byId('customFillListEntries').value.split('\n'));
      if (!entries) {
        app.showToast(localized(LIST_INVALID), 'error');
        return false;
      }
      const list = { name: entries.slice(0, 3).join(' · '), entries, builtin: false };
      const lists = [...userLists];
      const edited = editedUserIndex();
      if (edited < 0 && lists.length >= module().LIMITS.lists) return refuse('customListLimit');
      const position = edited >= 0 ? edited : lists.length;
      lists[position] = list;
      // A refused write keeps the typed entries in the box.
      if (!app.storeUserFillLists(lists)) return refuse('customListsNotStored');
      reload(`custom:${position}`);
      app.showToast(localized(LIST_SAVED));
      return true;
    };

    app.deleteCustomFillList = function () {
      const edited = editedUserIndex();
      if (edited < 0) return false;
      if (!app.storeUserFillLists(userLists.filter((list, index) => index !== edited))) return refuse('customListsNotStored');
      reload('');
      return true;
    };

    // The selected cells as a new list: one row or column of up to 100 constants, none blank.
    function selectionEntries() {
      const ranges = app.selectedRanges();
      if (ranges.length !== 1) return null;
      const area = app.engines.model.normalizeRange(ranges[0]);
      if (area.minRow !== area.maxRow && area.minCol !== area.maxCol) return null;
      if ((area.maxRow - area.minRow + 1) * (area.maxCol - area.minCol + 1) > MAX_IMPORT) return null;
      const sheet = state.workbook.activeSheet();
      const texts = [];
      for (let row = area.minRow; row <= area.maxRow; row += 1) {
        for (let col = area.minCol; col <= area.maxCol; col += 1) {
          const cell = state.workbook.getCell(sheet, row, col);
          if (!cell || (typeof cell.f === 'string' && cell.f !== '') || cell.v === undefined || cell.v === null || String(cell.v).trim() === '') return null;
          texts.push(String(cell.v));
        }
      }
      return module().normalize(texts);
    }

    function importSelection() {
      const entries = selectionEntries();
      if (!entries) {
        app.showToast(localized(IMPORT_INVALID), 'error');
        return false;
      }
      startNewList(entries);
      return true;
    }

    app.bindCustomFillLists = function () {
      const modal = byId('customFillListsModal');
      if (!modal) return;
      app.wireControl('customFillListsButton', 'click', () => app.showCustomFillLists());
      for (const id of ['customFillListsDone', 'customFillListsClose']) app.wireControl(id, 'click', () => app.closeCustomFillLists());
      modal.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          app.closeCustomFillLists();
        }
        event.stopPropagation();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
