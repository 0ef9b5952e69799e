'use strict';
// Scenarios without a page: names and inputs checked on save, values kept
// exactly when unchanged, applying as one undo step, and the comparison table.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

function editor(cells = {}) {
  const made = createEditorApp();
  const { app } = made;
  const workbook = app.state.workbook;
  const sheet = workbook.activeSheet();
  const at = (address) => app.engines.formula.parseCellRef(address);
  for (const [address, raw] of Object.entries(cells)) workbook.setRaw(sheet, at(address).row, at(address).col, raw);
  app.rememberScenarioSheet(sheet);
  // Undo of a workbook step loads a new workbook object, so look it up each time.
  const value = (address) => {
    const current = app.state.workbook;
    const cell = current.getCell(current.activeSheet(), at(address).row, at(address).col);
    return cell ? cell.v : undefined;
  };
  return { ...made, workbook, sheet, value };
}

const typed = (address, text) => ({ address, text, stored: undefined, edited: true });

test('saving checks the name: present, at most 80 characters, unique ignoring case, at most 32 scenarios', () => {
  const { app, sheet } = editor({ A1: 1 });
  const badName = 'Enter a unique name and keep at most 32 scenarios on this sheet.';
  assert.equal(app.saveScenario({ id: '', name: '  ', rows: [typed('A1', '2')] }).text, badName);
  assert.equal(app.saveScenario({ id: '', name: 'x'.repeat(81), rows: [typed('A1', '2')] }).text, badName);
  const first = app.saveScenario({ id: '', name: 'Best case', rows: [typed('A1', '2')] });
  assert.deepEqual(plain({ text: first.text, tone: first.tone }), { text: 'Scenario saved.', tone: 'success' });
  assert.equal(app.saveScenario({ id: '', name: 'BEST CASE', rows: [typed('A1', '3')] }).text, badName);
  assert.equal(app.saveScenario({ id: first.id, name: 'best case', rows: [typed('A1', '3')] }).tone, 'success');
  for (let index = 1; index < 32; index += 1) assert.equal(app.saveScenario({ id: '', name: `S${index}`, rows: [typed('A1', '1')] }).tone, 'success');
  assert.equal(sheet.scenarios.length, 32);
  assert.equal(app.saveScenario({ id: '', name: 'S33', rows: [typed('A1', '1')] }).text, badName);
});

test('saving checks the inputs: distinct addresses, values not formulas, available cells', () => {
  const cases = [
    [[typed('A1', '1'), typed('a1', '2')], 'Enter distinct input cell addresses from this sheet and use values in place of formulas.'],
    [[typed('A1:B2', '1')], 'Enter distinct input cell addresses from this sheet and use values in place of formulas.'],
    [[typed('A1', '=1+1')], 'Enter distinct input cell addresses from this sheet and use values in place of formulas.'],
    [[typed('B1', '4')], 'Choose input cells outside formulas, merged cells, tables, pivot tables and spilled ranges.'],
  ];
  for (const [rows, text] of cases) {
    const { app, sheet } = editor({ A1: 1, B1: '=A1*2' });
    assert.equal(app.saveScenario({ id: '', name: 'One', rows }).text, text);
    assert.equal((sheet.scenarios || []).length, 0);
  }
});

test('an unchanged value keeps its stored value exactly; a changed one is read as typed; blank stores null', () => {
  const { app, sheet } = editor({ A1: 1, A2: 1 });
  const saved = app.saveScenario({ id: '', name: 'Rates', rows: [typed('A1', '12.5%'), typed('A2', '')] });
  assert.deepEqual(plain(sheet.scenarios[0].inputs.map((input) => input.value)), [0.125, null]);
  const rows = [{ address: 'A1', text: '0.13', stored: 0.125, edited: false }, { address: 'A2', text: '007', stored: null, edited: true }];
  app.saveScenario({ id: saved.id, name: 'Rates', rows });
  assert.deepEqual(plain(sheet.scenarios[0].inputs.map((input) => input.value)), [0.125, 7]);
});

test('applying a saved scenario writes its values as one undo step; a blank value clears its cell', () => {
  const { app, value } = editor({ A1: 1, A2: 5, B1: '=A1+A2' });
  const saved = app.saveScenario({ id: '', name: 'Plan', rows: [typed('A1', '10'), typed('A2', '')] });
  assert.equal(app.applyScenario(saved.id, true).text, 'Save the changes before applying this scenario.');
  const steps = app.state.undoStack.length;
  const outcome = app.applyScenario(saved.id, false);
  assert.deepEqual(plain(outcome), { text: 'Scenario applied.', tone: 'success', close: true });
  assert.deepEqual([value('A1'), value('A2')], [10, undefined]);
  assert.equal(app.state.undoStack.length, steps + 1);
  assert.equal(app.state.undoStack.at(-1).label, 'Apply scenario');
  app.undo();
  assert.deepEqual([value('A1'), value('A2')], [1, 5]);
  assert.equal(app.applyScenario('missing', false).text, 'Save a scenario first.');
});

test('comparing lists the current values and each scenario; bad address lists are refused', () => {
  const { app, sheet } = editor({ A1: 1, B5: '=A1*2', B6: '=A1*3', B7: '=A1+100', C1: 4 });
  assert.equal(app.compareScenarios('B5').text, 'Save a scenario first.');
  app.saveScenario({ id: '', name: 'High', rows: [typed('A1', '10')] });
  app.saveScenario({ id: '', name: 'Low', rows: [typed('A1', '0')] });
  const table = app.compareScenarios('B5, B6;B7');
  assert.deepEqual(plain(table.rows), [
    ['Scenario name', 'B5', 'B6', 'B7'],
    ['Current values', '2', '3', '101'],
    ['High', '20', '30', '110'],
    ['Low', '0', '0', '100'],
  ]);
  assert.equal(app.state.workbook.getCell(sheet, 0, 0).v, 1);
  const refused = 'Enter up to 16 distinct addresses of formula cells on this sheet.';
  const seventeen = Array.from({ length: 17 }, (_, index) => `Z${index + 1}`).join(' ');
  for (const text of ['C1', 'B5 b5', seventeen, 'B5 what']) assert.equal(app.compareScenarios(text).text, refused, text);
});

test('a scenario whose input is no longer available shows the invalid text across its row', () => {
  const { app, workbook, sheet } = editor({ A1: 1, B5: '=A1*2' });
  app.saveScenario({ id: '', name: 'Gone', rows: [typed('A1', '3')] });
  workbook.setRaw(sheet, 0, 0, '=7');
  const table = app.compareScenarios('B5');
  assert.deepEqual(plain(table.rows[2]), ['Gone', 'One or more input cells are unavailable or fail data validation.']);
  assert.equal(app.applyScenario(sheet.scenarios[0].id, false).text, 'One or more input cells are unavailable or fail data validation.');
});
