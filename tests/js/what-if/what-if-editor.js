'use strict';
// The composed editor with a few cells typed in, a Data Table selection and a
// Solver form, as the what-if tests use them.
const { createEditorApp } = require('../helpers/editor-app.js');

function editor(cells = {}) {
  const made = createEditorApp();
  const workbook = made.app.state.workbook;
  const sheet = workbook.activeSheet();
  const cellAt = (address) => made.app.engines.formula.parseCellRef(address);
  for (const [address, raw] of Object.entries(cells)) {
    const ref = cellAt(address);
    workbook.setRaw(sheet, ref.row, ref.col, raw);
  }
  const value = (address) => {
    const cell = workbook.getCell(sheet, cellAt(address).row, cellAt(address).col);
    return cell ? cell.v : undefined;
  };
  return { ...made, workbook, sheet, value, cellAt };
}

function selectRange(app, first, last) {
  const a = app.engines.formula.parseCellRef(first);
  const b = app.engines.formula.parseCellRef(last);
  app.state.selection = { start: a, end: b, anchor: a };
  app.state.activeCell = a;
  app.showDataTable();
}

const form = (fields) => ({
  objective: 'C1', variables: 'A1:B1', mode: 'max', target: '0', method: 'simplex', nonNegative: true,
  answer: false, sensitivity: false, sensitivityOption: false, constraints: [{ left: '', relation: '<=', right: '0' }], ...fields,
});

module.exports = { editor, selectRange, form };
