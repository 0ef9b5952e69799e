'use strict';
// A workbook model with a calculation engine, addressed in A1 text.
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');
const { parseCellRef } = require('../../../engine/formula-engine.js');

function at(address) {
  const cell = parseCellRef(address);
  if (!cell) throw new Error('bad address ' + address);
  return cell;
}

function makeBook(sheetNames = ['Sheet1']) {
  const model = new WorkbookModel();
  model.renameSheet(model.sheets[0].id, sheetNames[0]);
  for (const name of sheetNames.slice(1)) model.addSheet(name, { activate: false });
  const engine = new CalculationEngine(model);
  const sheet = (name = sheetNames[0]) => model.sheets.find((s) => s.name === name);
  const book = {
    model,
    engine,
    sheet,
    // Stores typed input and reports the cell as the editor does.
    put(address, raw, sheetName) {
      const { row, col } = at(address);
      model.setRaw(sheet(sheetName), row, col, raw);
      return engine.invalidateCell(sheet(sheetName), row, col, { formulaChanged: true });
    },
    // Stores without reporting, for building a workbook before the first read.
    set(address, raw, sheetName) {
      const { row, col } = at(address);
      model.setRaw(sheet(sheetName), row, col, raw);
    },
    value(address, sheetName) {
      const { row, col } = at(address);
      return engine.evaluateCell(sheet(sheetName), row, col);
    },
    key(address, sheetName) {
      const { row, col } = at(address);
      return engine.key(sheet(sheetName), row, col);
    },
  };
  return book;
}

module.exports = { makeBook, at };
