'use strict';
// The Activity Author's parts loaded with the condition language and the
// runtime parts they build on; a condition bridge over a table of cells.
const { loadScripts, pageScripts } = require('./page-scripts.js');

const page = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-csv-export.js', 'editor/assets/js/activity-validator.js', 'editor/assets/js/activity-engine/', 'editor/assets/js/activity-author/'));
const parts = page.VemraActivityAuthorParts;
const validation = page.VemraActivityValidation;
const plain = (value) => JSON.parse(JSON.stringify(value));

// cells: { 'Sheet!A1': { v, f, s, computed } }
function tableBridge(cells, workbook = { sheets: [{ name: 'List1' }] }, selection = null) {
  const key = (sheet, row, col) => `${sheet}!${validation.formatA1(row, col)}`;
  return {
    cell: (sheet, row, col) => cells[key(sheet, row, col)] || null,
    value: (sheet, row, col) => {
      const cell = cells[key(sheet, row, col)];
      return cell ? (cell.computed !== undefined ? cell.computed : cell.v) : '';
    },
    workbook: () => workbook,
    selection: () => selection || { range: { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, activeCell: { row: 0, col: 0 }, sheetName: 'List1' },
  };
}

module.exports = { page, parts, validation, plain, tableBridge };
