// Converting a table back to a plain range: refused while formulas still refer
// to it; the look its style gave the cells stays as their own style.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const QUOTED = /"(?:[^"]|"")*"|'(?:[^']|'')*'/g;
  // A "[" that opens a reference without a table name before it: [@x], [#Totals], [[x]], [x].
  const SHORT_REFERENCE = /(?:^|[^A-Za-z0-9_.\]])\[\s*[@#[A-Za-z_]/;
  const SUBTOTAL_OF_COLUMN = /^=SUBTOTAL\((\d+),([A-Za-z_][A-Za-z0-9_]*)\[([^\]]*)\]\)$/;

  // Whether a formula uses a structured reference without a table name,
  // outside its string literals and quoted sheet names.
  function hasShortStructuredReference(formula) {
    if (typeof formula !== 'string') return false;
    return SHORT_REFERENCE.test(formula.replace(QUOTED, ''));
  }

  parts.push(function installTableConvert(app) {
    const state = app.state;
    const model = app.engines.model;
    const letters = (col) => app.engines.formula.indexToColLetters(col);

    app.hasShortStructuredReference = hasShortStructuredReference;

    // The totals row's own SUBTOTAL formulas: [col, formula over the column's data rows as addresses].
    function totalsAsAddresses(sheet, table) {
      const rows = state.workbook.tableDataRange(table);
      if (table.showTotals !== true || !rows) return [];
      const area = model.normalizeRange(table.range);
      const headers = state.workbook.tableHeaderNames(sheet, table);
      const rewritten = [];
      for (let col = area.minCol; col <= area.maxCol; col += 1) {
        const cell = state.workbook.getCell(sheet, area.maxRow, col);
        const match = cell && typeof cell.f === 'string' ? SUBTOTAL_OF_COLUMN.exec(cell.f) : null;
        if (!match || match[2] !== table.name || match[3] !== headers[col - area.minCol]) continue;
        rewritten.push([col, `=SUBTOTAL(${match[1]},${letters(col)}${rows.minRow + 1}:${letters(col)}${rows.maxRow + 1})`]);
      }
      return rewritten;
    }

    // Whether formulas other than the totals row's own refer to the table.
    function stillReferenced(sheet, table, ownTotals) {
      const area = model.normalizeRange(table.range);
      const own = new Map(ownTotals.map(([col]) => [col, state.workbook.getCell(sheet, area.maxRow, col)]));
      // The totals row names its own table; it is set aside while the workbook is searched.
      for (const col of own.keys()) sheet.cells.delete(model.key(area.maxRow, col));
      try {
        if (state.workbook.tableReferencedByFormula(table)) return true;
      } finally {
        for (const [col, cell] of own) sheet.cells.setAt(area.maxRow, col, cell);
      }
      let short = false;
      app.visitStoredCells(sheet, area, (key, row, col, cell) => {
        if (!short && hasShortStructuredReference(cell.f)) short = true;
      });
      return short;
    }

    // Every cell the table's style colours or emboldens keeps that look; its own style keys win.
    function keepTableLook(sheet, table) {
      const area = model.normalizeRange(table.range);
      for (let row = area.minRow; row <= area.maxRow; row += 1) {
        const patch = app.tableStylePatch(table, row, false);
        if (!patch) continue;
        for (let col = area.minCol; col <= area.maxCol; col += 1) {
          const cell = state.workbook.getCell(sheet, row, col);
          const style = { ...patch, ...(cell && cell.s) };
          state.workbook.setCellObject(sheet, row, col, cell ? { ...cell, s: style } : { v: '', s: style });
        }
      }
    }

    app.convertActiveTableToRange = function (tableId = null) {
      if (!app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const table = (tableId && (sheet.tables || []).find((entry) => entry.id === tableId)) || app.tableForActiveCell();
      if (!table) {
        app.showToast(app.t('tableNotActive'), 'error');
        return false;
      }
      const ownTotals = totalsAsAddresses(sheet, table);
      if (stillReferenced(sheet, table, ownTotals)) {
        app.showToast(app.t('insertTableReferenced'), 'error');
        return false;
      }
      const totalsRow = model.normalizeRange(table.range).maxRow;
      app.mutateWorkbook('Convert table to range', () => {
        keepTableLook(sheet, table);
        for (const [col, formula] of ownTotals) state.workbook.setCellObject(sheet, totalsRow, col, { ...state.workbook.getCell(sheet, totalsRow, col), f: formula });
        state.workbook.removeTable(sheet, table.id);
        state.activeChartId = null;
      });
      app.optional('deselectChart');
      app.syncSheetsContextualTabs();
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
