'use strict';
// A small fake workbook sheet for formula tests: cells by A1 address, with
// the range readers, stored formulas and row visibility a host provides.
const assert = require('node:assert/strict');
const path = require('node:path');
const { repoRoot } = require('../helpers/page-scripts.js');

const engine = require(path.join(repoRoot, 'engine/formula-engine.js'));
const READ_LIMIT = 200000;

// cells: { A1: value | { f: '=...', v: value } }; hiddenRows: 0-based rows.
function sheet(cells = {}, hiddenRows = []) {
  const valueAt = (r, c) => {
    const cell = cells[engine.cellRef(r, c)];
    return cell !== null && typeof cell === 'object' ? cell.v : cell;
  };
  function read(start, end, keep) {
    const rows = Math.abs(end.row - start.row) + 1;
    const cols = Math.abs(end.col - start.col) + 1;
    if (rows * cols > READ_LIMIT) return ['#VALUE!'];
    const out = [];
    for (let r = Math.min(start.row, end.row); r < Math.min(start.row, end.row) + rows; r++) {
      for (let c = Math.min(start.col, end.col); c < Math.min(start.col, end.col) + cols; c++) keep(out, valueAt(r, c));
    }
    return out;
  }
  return {
    getCellValue: (r, c) => (valueAt(r, c) === undefined ? 0 : valueAt(r, c)),
    getCellRaw: (r, c) => {
      const cell = cells[engine.cellRef(r, c)];
      if (cell === undefined) return null;
      return cell !== null && typeof cell === 'object' ? cell : { v: cell };
    },
    getRangeValues: (start, end, sheetName, options) =>
      read(start, end, (out, v) => {
        if (v === undefined) return;
        if (v === '' && !(options && options.preserveEmptyText)) return;
        out.push(v);
      }),
    getDenseRangeValues: (start, end) => read(start, end, (out, v) => out.push(v === undefined ? '' : v)),
    getRowVisibility: (row) => ({ hidden: hiddenRows.includes(row), filtered: false }),
  };
}

// Compares a result with an expected value: numbers within a relative
// tolerance (exact by default), arrays element by element.
function assertValue(actual, expected, tolerance, label) {
  if (Array.isArray(expected)) {
    assert.ok(engine.isArrayResult(actual), `${label}: expected an array, got ${JSON.stringify(actual)}`);
    const rows = expected.length;
    const cols = expected[0].length;
    assert.deepEqual([actual.rows, actual.cols], [rows, cols], `${label}: shape`);
    expected.flat().forEach((v, i) => assertValue(actual.values[i], v, tolerance, `${label}[${i}]`));
    return;
  }
  if (typeof expected === 'number' && tolerance) {
    assert.equal(typeof actual, 'number', `${label}: got ${JSON.stringify(actual)}`);
    const scale = Math.max(Math.abs(expected), 1e-300);
    const near = Math.abs(actual - expected) <= tolerance * scale || Math.abs(actual - expected) <= tolerance;
    assert.ok(near, `${label}: ${actual} is not ${expected}`);
    return;
  }
  assert.deepEqual(actual, expected, label);
}

// rows: [formula, expected, tolerance?]; evaluated against one sheet.
function checkTable(rows, cells, hiddenRows) {
  const context = sheet(cells, hiddenRows);
  for (const [formula, expected, tolerance] of rows) {
    assertValue(engine.evaluateFormula(formula, context), expected, tolerance, formula);
  }
}

module.exports = { engine, sheet, checkTable };
