// Renaming a sheet in its tab: a text field in the tab's place; Enter or
// leaving it commits, Escape cancels, a refused name keeps it open.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_SHEET_NAME = 31;

  parts.push(function installSheetTabRename(app) {
    const state = app.state;
    const doc = app.document;

    app.beginSheetTabRename = function (id) {
      const sheet = state.workbook.sheetById(id);
      const tab = app.sheetTabElement(id);
      if (app.workbookStructureLocked() || !sheet || !tab) return false;
      const field = doc.createElement('input');
      field.type = 'text';
      field.className = 'sheet-tab-edit';
      field.maxLength = MAX_SHEET_NAME;
      field.value = sheet.name;
      field.setAttribute('aria-label', app.t('renameSheet', 'Rename Sheet'));
      let finished = false;

      const close = () => {
        finished = true;
        app.renderSheetTabs();
      };
      const commit = () => {
        if (finished) return;
        const current = state.workbook.sheetById(id);
        if (current !== sheet) return close();
        const problem = app.sheetNameProblem(field.value, state.workbook.sheets, id);
        if (problem) {
          app.showToast(app.t('invalidSheetNameMessage', 'Invalid or duplicate sheet name.'), 'error');
          field.focus();
          field.select();
          return;
        }
        finished = true;
        if (!app.commitSheetName(id, field.value)) app.renderSheetTabs();
      };

      field.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Enter') {
          event.preventDefault();
          commit();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          close();
        }
      });
      field.addEventListener('blur', () => {
        if (!finished) setTimeout(commit, 0);
      });
      tab.replaceWith(field);
      field.focus();
      field.select();
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
