'use strict';
// The 250,000-cell bench workbook: 12,500 rows by 20 columns of numbers,
// texts and formulas, a third of them styled. In every fourth row the B
// cell sums B1 down to itself, a cycle of one cell; its cycle-free twin
// (`{ cycleFree: true }`) sums B1 down to the row above instead.
const path = require('node:path');
const Model = require(path.join(__dirname, '..', 'engine', 'workbook-model.js'));

const ROWS = 12500;
const COLS = 20;

function buildWorkbook({ cycleFree = false } = {}) {
  const model = new Model.WorkbookModel();
  const sheet = model.sheets[0];
  const styles = [{ bold: true }, { numFormat: 'currency', decimals: 2 }, { fillColor: '#ffeeaa', borderTop: { color: '#000000', width: 1, style: 'solid' } }];
  for (let row = 0; row < ROWS; row += 1) {
    for (let col = 0; col < COLS; col += 1) {
      const kind = (row + col) % 4;
      const sumTo = cycleFree && col === 1 ? row : row + 1;
      const cell = kind === 0 ? { v: row * col + 0.5 } : kind === 1 ? { v: `Item ${row}-${col}` } : kind === 2 ? { f: `=A${row + 1}*${col}+SUM(B1:B${sumTo})` } : { v: row };
      if (col % 3 === 0) cell.s = styles[row % styles.length];
      sheet.cells.set(Model.key(row, col), cell);
    }
  }
  return model;
}

// The time a call takes, in milliseconds, with what it answered.
function time(fn) {
  const start = process.hrtime.bigint();
  const result = fn();
  return { ms: Number(process.hrtime.bigint() - start) / 1e6, result };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

module.exports = { Model, ROWS, COLS, buildWorkbook, time, median };
