// The style a cell is painted with: its table's row look, then its own style,
// then the patch of the conditional formats it matches.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TABLE_PALETTES = Object.freeze({
    green: { header: '#13875a', band: '#edf8f3', darkBand: '#253a32' },
    blue: { header: '#3178b5', band: '#edf4fb', darkBand: '#273744' },
    orange: { header: '#c66b18', band: '#fff3e8', darkBand: '#423229' },
    gray: { header: '#667085', band: '#f2f4f7', darkBand: '#30363e' },
  });
  const HEADER_TEXT = '#ffffff';

  // The row look of a table cell: header, totals or a banded body row; null for a plain row.
  function tableStylePatch(table, row, dark) {
    const palette = TABLE_PALETTES[table.style] || TABLE_PALETTES.green;
    const top = Math.min(table.range.minRow, table.range.maxRow);
    const bottom = Math.max(table.range.minRow, table.range.maxRow);
    if (table.showHeader !== false && row === top) return { fillColor: palette.header, textColor: HEADER_TEXT, bold: true };
    if (table.showTotals === true && row === bottom) return { bold: true };
    const firstBody = table.showHeader !== false ? top + 1 : top;
    if (table.bandedRows !== false && (row - firstBody) % 2 === 1) return { fillColor: dark ? palette.darkBand : palette.band };
    return null;
  }

  function hasKeys(value) {
    for (const key in value) if (Object.prototype.hasOwnProperty.call(value, key)) return true;
    return false;
  }

  parts.push(function installEffectiveStyle(app) {
    const state = app.state;

    // `dark` picks the band colour; by default the one the sheet is painted with.
    app.tableStylePatch = (table, row, dark = app.optional('sheetIsDark') === true) => tableStylePatch(table, row, dark);

    app.effectiveCellForRender = function (sheet, row, col, cell) {
      const table = sheet.tables && sheet.tables.length ? state.workbook.tableAt(sheet, row, col) : null;
      const tablePatch = table ? app.tableStylePatch(table, row) : null;
      const conditional = app.conditionalEffectsForCell(sheet, row, col, cell).style;
      if (!hasKeys(tablePatch) && !hasKeys(conditional)) return cell;
      const style = Object.assign({}, tablePatch, cell && cell.s, conditional);
      return Object.assign({}, cell, { s: style });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
