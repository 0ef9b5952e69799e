'use strict';
// Formulas computed against a small workbook by the calculation engine, the
// host students' formulas run in: it tells an empty cell from a formula that
// gives the empty text, and a cell reference from the value in it.
const assert = require('node:assert/strict');
const engine = require('../../../engine/formula-engine.js');
const { makeBook, at } = require('../calculation-engine/fixture.js');
const { plain } = require('./fake-formula-context.js');

// cells: { A1: 5, A2: 'text', A3: true, A4: '=""' }; a text that begins with
// "=" is a formula, any other value is stored as it is (so '5' stays text).
// options.textLocale: the language whose alphabet orders texts.
function workbookWith(cells, options = {}) {
  const book = makeBook();
  book.engine.setTextLocale(options.textLocale);
  for (const [address, value] of Object.entries(cells)) {
    const { row, col } = at(address);
    const record = typeof value === 'string' && value.startsWith('=') ? { f: value } : { v: value };
    book.model.setCellObject(book.sheet(), row, col, record);
  }
  return book;
}

// The formula's value as if it stood in a cell far from the others; arrays as their rows.
function computed(book, formula) {
  const context = book.engine.namedFormulaContext(book.sheet(), 500, 200);
  return plain(engine.evaluateFormula(formula, context));
}

// rows: [formula, expected]; every formula against one workbook of the cells.
function checkWorkbookTable(cells, rows, options) {
  const book = workbookWith(cells, options);
  for (const [formula, expected] of rows) assert.deepEqual(computed(book, formula), expected, formula);
}

module.exports = { workbookWith, computed, checkWorkbookTable };
