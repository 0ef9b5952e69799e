'use strict';
// A small FormulaContext over a map of A1 addresses to values, and table checks
// with a stated relative tolerance.
const assert = require('node:assert/strict');
const path = require('node:path');
const { repoRoot } = require('../helpers/page-scripts.js');

const engine = require(path.join(repoRoot, 'engine', 'formula-engine.js'));

function sheetContext(cells = {}, extra = {}) {
  const read = (row, col) => {
    const value = cells[engine.cellRef(row, col)];
    return value === undefined ? null : value;
  };
  const rectangle = (start, end, keep) => {
    const list = [];
    for (let r = Math.min(start.row, end.row); r <= Math.max(start.row, end.row); r++) {
      for (let c = Math.min(start.col, end.col); c <= Math.max(start.col, end.col); c++) {
        const value = read(r, c);
        if (keep(value)) list.push(value === null ? '' : value);
      }
    }
    return list;
  };
  return {
    getCellValue: (row, col) => {
      const value = read(row, col);
      return value === null ? 0 : value;
    },
    getRangeValues: (start, end) => rectangle(start, end, (value) => value !== null),
    getDenseRangeValues: (start, end) => rectangle(start, end, () => true),
    ...extra,
  };
}

// Each case: [formula, expected, relative tolerance (numbers only)]. Texts
// (error values) must match exactly; an expected 0 is checked absolutely.
function checkTable(cases, context = sheetContext()) {
  for (const [formula, expected, tolerance = 1e-9] of cases) {
    const actual = engine.evaluateFormula(formula, context);
    if (typeof expected === 'number') {
      assert.equal(typeof actual, 'number', `${formula} gave ${actual}`);
      const allowed = tolerance * Math.max(Math.abs(expected), expected === 0 ? 1 : 0);
      assert.ok(Math.abs(actual - expected) <= allowed, `${formula} gave ${actual}, expected ${expected}`);
    } else {
      assert.equal(actual, expected, formula);
    }
  }
}

module.exports = { engine, sheetContext, checkTable };
