// The Move or Copy and Unhide Sheet dialogs. Sheet names reach them as text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LIST_ROWS = 8;

  parts.push(function installSheetDialogs(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    let moveCopySourceId = '';

    function option(value, label) {
      const entry = doc.createElement('option');
      entry.value = value;
      entry.textContent = label;
      return entry;
    }

    function labelled(id, labelText, control) {
      const label = doc.createElement('label');
      label.className = 'sheet-dialog-label';
      label.htmlFor = id;
      label.textContent = labelText;
      control.id = id;
      return [label, control];
    }

    function sheetList(sheets) {
      const list = doc.createElement('select');
      list.className = 'text-field sheet-dialog-list';
      list.size = LIST_ROWS;
      for (const sheet of sheets) list.appendChild(option(sheet.id, sheet.name));
      return list;
    }

    function openModal(id, focus) {
      const modal = byId(id);
      modal.classList.remove('hidden');
      setTimeout(() => focus.focus(), 0);
    }

    const closeModal = (id) => {
      const modal = byId(id);
      if (modal) modal.classList.add('hidden');
    };

    app.showSheetMoveCopy = function (id) {
      const sheet = state.workbook.sheetById(id);
      const body = byId('sheetMoveCopyModalBody');
      if (app.workbookStructureLocked() || !sheet || !body) return false;
      moveCopySourceId = id;
      const list = sheetList(state.workbook.sheets);
      list.appendChild(option('', app.t('sheetMoveEnd', '(move to end)')));
      list.value = '';
      const copyRow = doc.createElement('label');
      copyRow.className = 'sheet-dialog-check';
      const copyBox = doc.createElement('input');
      copyBox.type = 'checkbox';
      copyBox.id = 'sheetMoveCopyCreate';
      const copyText = doc.createElement('span');
      copyText.textContent = app.t('sheetCreateCopy', 'Create a copy');
      copyRow.append(copyBox, copyText);
      const heading = doc.createElement('div');
      heading.className = 'sheet-dialog-subject';
      heading.textContent = sheet.name;
      body.replaceChildren(heading, ...labelled('sheetMoveCopySelect', app.t('sheetPlaceBefore', 'Before sheet'), list), copyRow);
      openModal('sheetMoveCopyModal', list);
      return true;
    };

    app.applySheetMoveCopy = function () {
      const list = byId('sheetMoveCopySelect');
      const copy = byId('sheetMoveCopyCreate');
      closeModal('sheetMoveCopyModal');
      if (!list) return false;
      return app.placeSheetBefore(moveCopySourceId, list.value || null, Boolean(copy && copy.checked));
    };

    app.showSheetUnhide = function () {
      const hidden = state.workbook.sheets.filter((sheet) => sheet.hidden);
      const body = byId('sheetUnhideModalBody');
      if (app.workbookStructureLocked() || hidden.length === 0 || !body) return false;
      const list = sheetList(hidden);
      list.value = hidden[0].id;
      body.replaceChildren(...labelled('sheetUnhideSelect', app.t('sheetHiddenSheets', 'Hidden sheets'), list));
      list.addEventListener('dblclick', () => app.applySheetUnhide());
      openModal('sheetUnhideModal', list);
      return true;
    };

    app.applySheetUnhide = function () {
      const list = byId('sheetUnhideSelect');
      closeModal('sheetUnhideModal');
      if (!list || !list.value) return false;
      const id = list.value;
      if (!app.sheetSetHidden(id, false)) return false;
      app.switchSheet(id);
      return true;
    };

    function bindModal(prefix, apply, applyId) {
      const modal = byId(`${prefix}Modal`);
      if (!modal) return;
      for (const id of [`${prefix}Close`, `${prefix}Cancel`]) {
        const button = byId(id);
        if (button) button.addEventListener('click', () => closeModal(`${prefix}Modal`));
      }
      const applyButton = byId(applyId);
      if (applyButton) applyButton.addEventListener('click', apply);
      modal.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') closeModal(`${prefix}Modal`);
        else if (event.key === 'Enter' && event.target.tagName === 'SELECT') apply();
      });
    }

    app.bindSheetDialogs = function () {
      bindModal('sheetMoveCopy', () => app.applySheetMoveCopy(), 'sheetMoveCopyApply');
      bindModal('sheetUnhide', () => app.applySheetUnhide(), 'sheetUnhideApply');
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
