'use strict';
// A small FormulaContext over a map of A1 addresses to values, with the
// engine's answers for empty cells (0 from getCellValue, '' or null in
// dense reads, skipped in sparse reads).
const engine = require('../../../engine/formula-engine.js');

function fakeContext(cells = {}) {
  const stored = (r, c) => (Object.prototype.hasOwnProperty.call(cells, engine.cellRef(r, c)) ? cells[engine.cellRef(r, c)] : null);
  function each(start, end, visit) {
    for (let r = Math.min(start.row, end.row); r <= Math.max(start.row, end.row); r++) {
      for (let c = Math.min(start.col, end.col); c <= Math.max(start.col, end.col); c++) visit(stored(r, c));
    }
  }
  return {
    getCellValue: (r, c) => (stored(r, c) === null ? 0 : stored(r, c)),
    getRangeValues(start, end) {
      const out = [];
      each(start, end, (v) => v !== null && out.push(v));
      return out;
    },
    getDenseRangeValues(start, end, sheetName, options) {
      const out = [];
      each(start, end, (v) => out.push(v === null ? (options && options.distinguishBlank ? null : '') : v));
      return out;
    },
  };
}

// A result as plain data: arrays as their rows, everything else itself.
function plain(value) {
  if (!engine.isArrayResult(value)) return value;
  const rows = [];
  for (let r = 0; r < value.rows; r++) rows.push(value.values.slice(r * value.cols, (r + 1) * value.cols));
  return rows;
}

function evaluate(formula, cells) {
  return plain(engine.evaluateFormula(formula, fakeContext(cells)));
}

module.exports = { engine, fakeContext, evaluate, plain };
