// Inserting a symbol from the shared picker at the end of the active cell's text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installInsertSymbol(app) {
    const state = app.state;
    const doc = app.document;
    let picker = null;

    app.insertSymbol = function (symbol) {
      const sheet = state.workbook.activeSheet();
      const { row, col } = app.annotationCell(sheet, state.activeCell.row, state.activeCell.col);
      const cell = state.workbook.getCell(sheet, row, col);
      if (cell && typeof cell.f === 'string' && cell.f) {
        app.showToast(app.t('insertSymbolFormula', 'Choose a cell without a formula to insert a symbol.'), 'error');
        return false;
      }
      if (app.annotationBlockedAt(sheet, row, col)) return app.refuseBlockedAnnotation();
      const text = app.rawCellValue(cell) + String(symbol);
      if (!text.startsWith('=')) return app.commitCellRaw(row, col, text, 'Insert symbol');
      // Text that looks like a formula stays text.
      if (!app.ensureEditable('editCells') || app.annotationValueRefused(sheet, row, col, text)) return false;
      const next = { ...(cell || {}), v: text };
      delete next.f;
      return app.mutateRange('Insert symbol', { minRow: row, maxRow: row, minCol: col, maxCol: col }, (edited) => state.workbook.setCellObject(edited, row, col, next));
    };

    app.showSymbolDialog = function () {
      const ui = root.VemraUI;
      const anchor = doc.getElementById('insertSymbolButton');
      if (!ui || typeof ui.openSymbolPicker !== 'function' || !anchor) return false;
      if (picker) picker.close();
      picker = ui.openSymbolPicker(anchor, {
        title: app.t('symbol', 'Symbol'),
        closeLabel: app.t('close', 'Close'),
        insertLabel: app.t('insertSymbolLabel', 'Insert symbol'),
        onSelect: (symbol) => {
          picker = null;
          app.insertSymbol(symbol);
        },
      });
      return true;
    };

    app.bindSymbolControl = function () {
      app.wireControl('insertSymbolButton', 'click', () => app.showSymbolDialog());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
