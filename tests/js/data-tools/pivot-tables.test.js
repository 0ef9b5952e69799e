'use strict';
// Pivot tables from the editor's side: aggregates and value keys, the written
// output (layout, texts, styles, widths), its refusals, refresh with undo, and
// the field pane's edits.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorOnActiveSheet, plain } = require('../helpers/editor-app.js');

const HEADER = { fillColor: '#13875a', textColor: '#ffffff', bold: true };
const TOTAL = { fillColor: '#edf8f3', bold: true };
const LABEL = { bold: true };

function editor() {
  const opened = createEditorOnActiveSheet();
  const { app, sheet, cell } = opened;
  // The values of a block of the active sheet, "" for empty cells.
  const values = (range) => {
    const rows = [];
    for (let row = range.minRow; row <= range.maxRow; row += 1) {
      const line = [];
      for (let col = range.minCol; col <= range.maxCol; col += 1) {
        const found = cell(row, col);
        line.push(found && found.v !== undefined ? found.v : '');
      }
      rows.push(line);
    }
    return rows;
  };
  // Opens the pane on a range of the active sheet, sets the fields and applies.
  const build = (range, fields = {}, destination = 'current', grandTotals = true) => {
    app.state.selection = { start: { row: range.minRow, col: range.minCol }, end: { row: range.maxRow, col: range.maxCol } };
    assert.equal(app.openPivotDialog(sheet(), range, null, null), true);
    Object.assign(app.state.pivotBuilderState, fields);
    app.state.pivotPane.destination = destination;
    app.state.pivotPane.grandTotals = grandTotals;
    return app.applyPivotDialog();
  };
  const labels = () => plain(app.state.undoStack.map((step) => step.label));
  return { ...opened, values, build, labels };
}

const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });
const REGIONS = [['Region', 'Amount'], ['East', 10], ['West', 5], ['East', 2]];

test('aggregates count non-blank values and sum, average, min and max the numbers', () => {
  const { app } = editor();
  const mixed = ['', '  ', null, 3, ' 4 ', 'x', true, -2];
  const cases = [['sum', 5], ['count', 5], ['average', 5 / 3], ['min', -2], ['max', 4]];
  for (const [kind, expected] of cases) assert.equal(app.aggregatePivot(mixed, kind), expected, kind);
  for (const [kind] of cases) assert.equal(app.aggregatePivot(['', 'text'], kind), kind === 'count' ? 1 : 0, `${kind} without numbers`);
  assert.deepEqual([1, '1', true, false, 'East', null].map(app.pivotValueKey), ['n:1', 's:1', 'b:1', 'b:0', 's:East', 's:']);
});

test('the default fields write Region / SUM of Amount, groups in first-appearance order and a grand total', () => {
  const { app, fill, sheet, cell, values, build, labels } = editor();
  fill(REGIONS);
  assert.equal(build(range(0, 3, 0, 1)), true);
  const [pivot] = sheet().pivots;
  assert.deepEqual(plain(pivot.outputRange), range(5, 8, 0, 1), 'two rows below the source');
  assert.deepEqual(values(pivot.outputRange), [['Region', 'SUM of Amount'], ['East', 12], ['West', 5], ['Grand Total', 17]]);
  assert.deepEqual([cell(5, 0).s, cell(5, 1).s, cell(6, 0).s, cell(6, 1), cell(8, 0).s, cell(8, 1).s], [HEADER, HEADER, LABEL, { v: 12 }, TOTAL, TOTAL]);
  assert.equal(sheet().colWidths.get(1), 7 * 'SUM of Amount'.length + 22, 'widened to the longest text');
  assert.equal(sheet().colWidths.get(0), 99, '7 x 11 + 22 for "Grand Total"');
  assert.deepEqual(labels(), ['Create Pivot Table']);
  assert.equal(app.pivotAtCell(sheet(), 7, 1), pivot);
  assert.equal(app.pivotAtCell(sheet(), 9, 1), null);
});

test('field captions are the headers as they show, blanks kept; only an empty header gives the column letters', () => {
  const { app, fill, sheet, values, build } = editor();
  fill([[' Regija ', '   ', ''], ['East', 10, 1], ['West', 5, 2]]);
  assert.deepEqual(plain(app.pivotFieldCaptions(sheet(), range(0, 2, 0, 2))), [' Regija ', '   ', 'C']);
  assert.equal(build(range(0, 2, 0, 2), { rows: [0], values: [{ field: 1, aggregate: 'sum' }] }), true);
  assert.deepEqual(values(sheet().pivots[0].outputRange)[0], [' Regija ', 'SUM of    ']);
});

test('a column field with two value fields has two header rows and grand-total columns at the right', () => {
  const { fill, sheet, values, build } = editor();
  fill([['Region', 'Kind', 'Amount'], ['East', 'A', 10], ['West', 'B', 5], ['East', 'B', 2], ['West', 'A', 1]]);
  const fields = { rows: [0], columns: [1], values: [{ field: 2, aggregate: 'sum' }, { field: 2, aggregate: 'count' }] };
  assert.equal(build(range(0, 4, 0, 2), fields), true);
  assert.deepEqual(values(sheet().pivots[0].outputRange), [
    ['', 'A', 'A', 'B', 'B', 'Grand Total', 'Grand Total'],
    ['Region', 'SUM of Amount', 'COUNT of Amount', 'SUM of Amount', 'COUNT of Amount', 'SUM of Amount', 'COUNT of Amount'],
    ['East', 10, 1, 2, 1, 12, 2],
    ['West', 1, 1, 5, 1, 6, 2],
    ['Grand Total', 11, 2, 7, 2, 18, 4],
  ]);
});

test('one value field under a column field: the tuple heads the column and the totals column says Grand Total', () => {
  const { fill, sheet, values, build } = editor();
  fill([['Region', 'Kind', 'Amount'], ['East', 'A', 10], ['West', 'B', 5]]);
  assert.equal(build(range(0, 2, 0, 2), { rows: [], columns: [1, 0], values: [{ field: 2, aggregate: 'max' }] }, 'current', true), true);
  assert.deepEqual(values(sheet().pivots[0].outputRange), [
    ['', 'A', 'B', 'Grand Total'],
    ['Kind', 'East', 'West', 'Grand Total'],
    ['Grand Total', 10, 5, 10],
  ]);
});

test('filters keep only allowed rows; a filter that allows nothing present writes "No matching data" without totals', () => {
  const cases = [
    [['West'], [['Region', 'SUM of Amount'], ['West', 5], ['Grand Total', 5]]],
    [['North'], [['Region', 'SUM of Amount'], ['No matching data', '']]],
  ];
  for (const [allowed, expected] of cases) {
    const { fill, sheet, values, build } = editor();
    fill(REGIONS);
    assert.equal(build(range(0, 3, 0, 1), { filters: [{ field: 0, allowed }] }), true);
    assert.deepEqual(values(sheet().pivots[0].outputRange), expected, allowed[0]);
  }
});

test('the number 1 and the text 1 group apart', () => {
  const { app, fill, sheet, values, build } = editor();
  fill(REGIONS);
  app.state.workbook.setCellObject(sheet(), 1, 0, { v: 1 });
  app.state.workbook.setCellObject(sheet(), 2, 0, { v: '1' });
  assert.equal(build(range(0, 3, 0, 1), { values: [{ field: 1, aggregate: 'count' }] }), true);
  assert.deepEqual(values(sheet().pivots[0].outputRange), [['Region', 'COUNT of Amount'], [1, 1], ['1', 1], ['East', 1], ['Grand Total', 3]]);
});

test('an output over a typed value is refused and the workbook restored; over its own output it is rewritten', () => {
  const { app, fill, sheet, cell, build, labels, toasts } = editor();
  fill(REGIONS);
  fill([['in the way']], 7, 1);
  assert.equal(build(range(0, 3, 0, 1)), false);
  assert.deepEqual(toasts.at(-1), ['Unable to create or update Pivot Table because the destination is occupied or outside the worksheet.', 'error']);
  assert.equal(sheet().pivots.length, 0);
  assert.equal(cell(5, 0), null);
  assert.deepEqual(labels(), []);

  fill([['']], 7, 1);
  assert.equal(build(range(0, 3, 0, 1)), true);
  app.state.workbook.setRaw(sheet(), 2, 0, 'East');
  assert.equal(app.materializePivot(sheet(), sheet().pivots[0]), true, 'its own previous output may be overwritten');
  assert.deepEqual(plain(sheet().pivots[0].outputRange), range(5, 7, 0, 1), 'the output shrank by one row');
  assert.equal(cell(8, 0), null, 'the old grand-total row is gone');
});

test('a refused output is reported in the language of the interface', () => {
  for (const [language, message] of [
    ['hr', 'Zaokretnu tablicu nije moguće stvoriti ni ažurirati jer je odredište zauzeto ili izvan radnog lista.'],
    ['sl', 'Vrtilne tabele ni mogoče ustvariti ali posodobiti, ker je cilj zaseden ali zunaj delovnega lista.'],
  ]) {
    const { app, fill, build, toasts } = editor();
    app.state.language = language;
    fill(REGIONS);
    fill([['in the way']], 7, 1);
    assert.equal(build(range(0, 3, 0, 1)), false);
    assert.deepEqual(toasts.at(-1), [message, 'error'], language);
  }
});

test('an output passing 100,000 cells is refused before anything is written', () => {
  const { app, sheet, build, toasts } = editor();
  const rows = [['Key', 'Amount']];
  for (let index = 0; index < 50001; index += 1) rows.push([`k${index}`, index]);
  rows.forEach((row, r) => row.forEach((raw, c) => sheet().cells.setAt(r, c, { v: raw })));
  assert.equal(build(range(0, 50001, 0, 1), {}, 'new'), false);
  assert.deepEqual(toasts.at(-1), ['The Pivot Table output would exceed 100,000 cells.', 'error']);
  assert.equal(app.state.workbook.sheets.length, 1, 'the new sheet was not kept');
});

test('refresh rewrites the output from the edited source as one step; undo and redo bring back outputs and widths', () => {
  const { app, fill, sheet, values, build, labels, toasts } = editor();
  fill(REGIONS);
  assert.equal(build(range(0, 3, 0, 1)), true);
  const pivot = () => sheet().pivots[0];
  const before = values(pivot().outputRange);
  const widthsBefore = plain([...sheet().colWidths]);
  fill([['A much longer region name'], [40]], 3, 0);
  fill([[40]], 3, 1);
  app.state.activeCell = { row: 0, col: 5 };
  assert.equal(app.refreshPivotTables(), true);
  const after = [['Region', 'SUM of Amount'], ['East', 10], ['West', 5], ['A much longer region name', 40], ['Grand Total', 55]];
  assert.deepEqual(values(pivot().outputRange), after);
  assert.deepEqual(toasts.at(-1), ['Pivot Table refreshed.', undefined]);
  assert.deepEqual(labels(), ['Create Pivot Table', 'Refresh Pivot Table']);
  assert.equal(sheet().colWidths.get(0), 180, 'capped at 180');

  app.undo();
  assert.deepEqual(values(range(5, 9, 0, 1)), [...before, ['', '']]);
  assert.deepEqual(plain(pivot().outputRange), range(5, 8, 0, 1));
  assert.deepEqual(plain([...sheet().colWidths]), widthsBefore);
  app.redo();
  assert.deepEqual(values(pivot().outputRange), after);
  assert.equal(sheet().colWidths.get(0), 180);
});

test('refresh without a pivot table says so; one that would overwrite data changes nothing', () => {
  const { app, fill, sheet, cell, build, toasts, labels } = editor();
  assert.equal(app.refreshPivotTables(), false);
  assert.deepEqual(toasts.at(-1), ['No Pivot Table on this sheet.', 'error']);
  fill(REGIONS);
  assert.equal(build(range(0, 3, 0, 1)), true);
  fill([['North', 1]], 4, 0);
  app.state.workbook.sheets[0].pivots[0].sourceRange = range(0, 4, 0, 1);
  fill([['blocker']], 9, 0);
  assert.equal(app.refreshPivotTables(), false);
  assert.deepEqual(toasts.at(-1), ['Pivot Table could not be refreshed because its output would overwrite existing data.', 'error']);
  assert.equal(cell(8, 1).v, 17, 'the old output stays');
  assert.deepEqual(labels(), ['Create Pivot Table']);
  assert.equal(sheet().pivots[0].outputRange.maxRow, 8);
});

test('New worksheet puts the output at A1 of "<source> Pivot"; editing replaces the fields; deleting clears the output', () => {
  const { app, fill, sheet, values, build, labels } = editor();
  fill(REGIONS);
  const source = sheet();
  app.resetSheetGroup(source.id);
  assert.equal(build(range(0, 3, 0, 1), {}, 'new'), true);
  assert.equal(sheet().name, `${source.name} Pivot`);
  assert.deepEqual([...app.state.groupedSheetIds], [sheet().id], 'the new sheet alone is selected, not grouped with the source');
  assert.deepEqual(plain(sheet().pivots[0].outputRange), range(0, 3, 0, 1));
  assert.equal(app.showPivotFields(), true);
  assert.deepEqual(plain(app.state.pivotDialogEditing), { pivotId: sheet().pivots[0].id, sheetId: sheet().id });
  app.state.pivotBuilderState.values = [{ field: 1, aggregate: 'average' }];
  assert.equal(app.applyPivotDialog(), true);
  assert.deepEqual(values(range(0, 3, 0, 1)), [['Region', 'AVERAGE of Amount'], ['East', 6], ['West', 5], ['Grand Total', 17 / 3]]);
  app.showPivotFields();
  assert.equal(app.deletePivotFromDialog(), true);
  assert.equal(sheet().pivots.length, 0);
  assert.equal(sheet().cells.size, 0);
  assert.deepEqual(labels(), ['Create Pivot Table', 'Edit Pivot Table', 'Delete Pivot Table']);
});

test('a pivot on a new worksheet is refused while the workbook structure is protected; in place it is not', () => {
  const { app, fill, sheet, build, labels, toasts } = editor();
  fill(REGIONS);
  app.state.workbook.properties.protectStructure = true;
  assert.equal(build(range(0, 3, 0, 1), {}, 'new'), false);
  assert.equal(app.state.workbook.sheets.length, 1);
  assert.deepEqual(labels(), []);
  assert.deepEqual(toasts.at(-1), ['Workbook structure is protected.', 'error']);
  assert.equal(build(range(0, 3, 0, 1)), true);
  assert.equal(sheet().pivots.length, 1);
});

test('the pane refuses a one-row selection and a state without values', () => {
  const { app, fill, sheet, toasts } = editor();
  fill(REGIONS);
  app.state.selection = { start: { row: 0, col: 0 }, end: { row: 0, col: 1 } };
  assert.equal(app.showPivotDialog(), false);
  assert.deepEqual(toasts.at(-1), ['Select a range with headers and at least one data row.', 'error']);
  app.openPivotDialog(sheet(), range(0, 3, 0, 1), null, null);
  assert.deepEqual(plain(app.state.pivotBuilderState), { rows: [0], columns: [], values: [{ field: 1, aggregate: 'sum' }], filters: [] });
  app.state.pivotBuilderState.values = [];
  assert.equal(app.applyPivotDialog(), false);
  assert.deepEqual(toasts.at(-1), ['Add at least one Values field.', 'error']);
});

test('adding and dropping fields keeps rows, columns and filters exclusive and moves chips in place', () => {
  const { app } = editor();
  const state = () => ({ rows: [0], columns: [], values: [{ field: 1, aggregate: 'sum' }], filters: [] });
  const payload = (field, origin = 'none', index = -1, aggregate = null) => ({ field, origin, index, aggregate });
  const cases = [
    ['add to columns takes the field from rows', (s) => app.addPivotFieldToArea(s, 0, 'columns', false), { rows: [], columns: [0] }],
    ['add to values appends count for text', (s) => app.addPivotFieldToArea(s, 0, 'values', false), { values: [{ field: 1, aggregate: 'sum' }, { field: 0, aggregate: 'count' }] }],
    ['add to filters appends "All"', (s) => app.addPivotFieldToArea(s, 2, 'filters', true), { filters: [{ field: 2, allowed: [] }] }],
    ['drop a field before a row chip', (s) => app.dropPivotField(s, payload(3), 'rows', 0, false), { rows: [3, 0] }],
    ['drop a row chip on columns moves it', (s) => app.dropPivotField(s, payload(0, 'rows', 0), 'columns', null, false), { rows: [], columns: [0] }],
    ['a value chip keeps its aggregate within values', (s) => {
      s.values.push({ field: 2, aggregate: 'max' });
      app.dropPivotField(s, payload(2, 'values', 1, 'max'), 'values', 0, true);
    }, { values: [{ field: 2, aggregate: 'max' }, { field: 1, aggregate: 'sum' }] }],
    ['a value chip dropped on rows leaves values', (s) => app.dropPivotField(s, payload(1, 'values', 0, 'sum'), 'rows', null, true), { rows: [0, 1], values: [] }],
    ['move down and remove', (s) => {
      s.rows = [0, 2, 3];
      app.movePivotChip(s, 'rows', 0, 1);
      app.removePivotChip(s, 'rows', 2);
    }, { rows: [2, 0] }],
  ];
  for (const [name, edit, expected] of cases) {
    const edited = state();
    edit(edited);
    assert.deepEqual(plain(edited), { ...state(), ...expected }, name);
  }
});

test('only a "vemra-pivot-field" payload naming a source field is read from a drop', () => {
  const { app } = editor();
  const payload = (value) => JSON.stringify({ kind: 'vemra-pivot-field', origin: 'rows', index: 0, aggregate: null, ...value });
  assert.deepEqual(plain(app.readPivotDragPayload(payload({ field: 1 }), 2)), { field: 1, origin: 'rows', index: 0, aggregate: null });
  for (const text of [payload({ field: 2 }), payload({ field: -1 }), payload({ field: '1' }), payload({ field: 1, kind: 'other' }), 'not json', '"text"', 'null']) {
    assert.equal(app.readPivotDragPayload(text, 2), null, text);
  }
});

test('Pivot Chart opens the chart dialog on the output, linked to the pivot table; the chart follows the output', () => {
  const { app, fill, sheet, build, labels, toasts } = editor();
  assert.equal(app.showPivotChart(), false);
  assert.deepEqual(toasts.at(-1), ['Select a cell inside a Pivot Table.', 'error']);
  fill(REGIONS);
  assert.equal(build(range(0, 3, 0, 1)), true);
  app.state.activeCell = { row: 6, col: 0 };
  const opened = [];
  app.showChartDialog = (...args) => opened.push(plain(args)) > 0;
  assert.equal(app.showPivotChart(), true);
  assert.deepEqual(opened, [[null, range(5, 8, 0, 1), sheet().pivots[0].id]]);
  assert.equal(sheet().charts.length, 0, 'nothing is inserted before the dialog is applied');
  const [, forced, pivotId] = opened[0];
  assert.equal(app.applyChartDraft({ pivotId, rangeText: app.rangeAddressText(forced), draft: app.newChartDraft(forced) }), '');
  const [chart] = sheet().charts;
  assert.equal(chart.sourcePivotId, sheet().pivots[0].id);
  assert.deepEqual(plain(chart.sourceRange), range(5, 8, 0, 1));
  fill([['North', 4]], 4, 0);
  sheet().pivots[0].sourceRange = range(0, 4, 0, 1);
  assert.equal(app.refreshPivotTables(), true);
  assert.deepEqual(plain(sheet().charts[0].sourceRange), range(5, 9, 0, 1));
  app.undo();
  assert.deepEqual(plain(sheet().charts[0].sourceRange), range(5, 8, 0, 1), 'undo puts the chart range back');
  assert.deepEqual(labels(), ['Create Pivot Table', 'Insert chart']);
});
