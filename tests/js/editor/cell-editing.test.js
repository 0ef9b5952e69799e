'use strict';
// Committing typed text, styles and their limit, Change Case, clearing and borders, without a page.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const range = (minRow, minCol, maxRow = minRow, maxCol = minCol) => ({ minRow, maxRow, minCol, maxCol });

function editor() {
  const made = createEditorApp();
  const { app } = made;
  const sheet = () => app.state.workbook.activeSheet();
  const cell = (row, col) => plain(app.state.workbook.getCell(sheet(), row, col));
  const select = (...ranges) => {
    const [first, ...rest] = ranges;
    app.setRange({ row: first.minRow, col: first.minCol }, { row: first.maxRow, col: first.maxCol }, undefined, false);
    for (const extra of rest) app.addSelectionRange({ row: extra.minRow, col: extra.minCol }, { row: extra.maxRow, col: extra.maxCol });
  };
  return { ...made, sheet, cell, select, steps: () => plain(app.state.undoStack.map((step) => step.label)) };
}

test('a commit records one step, recalculates what the cell feeds and nothing when unchanged', () => {
  const { app, sheet, cell, steps } = editor();
  app.state.workbook.setRaw(sheet(), 0, 0, '2');
  app.state.workbook.setRaw(sheet(), 0, 1, '=A1*10');
  assert.equal(app.state.calcEngine.evaluateCell(sheet(), 0, 1), 20);
  assert.equal(app.commitCellRaw(0, 0, '5'), true);
  assert.equal(app.state.calcEngine.evaluateCell(sheet(), 0, 1), 50);
  assert.equal(app.commitCellRaw(0, 0, '5'), false);
  assert.deepEqual(steps(), ['Edit cell']);
  app.state.workbook.applyStyle(sheet(), range(1, 0), { numFormat: 'text' });
  app.commitCellRaw(1, 0, '5');
  app.commitCellRaw(2, 0, '=A1');
  assert.deepEqual([cell(1, 0).v, cell(2, 0).f], ['5', '=A1']);
});

test('a protected sheet and a spill child refuse the commit and change nothing', () => {
  const { app, sheet, cell, toasts } = editor();
  app.state.workbook.setRaw(sheet(), 0, 0, '=SEQUENCE(3)');
  app.state.calcEngine.evaluateCell(sheet(), 0, 0);
  assert.equal(app.commitCellRaw(1, 0, '9'), false);
  assert.match(toasts.at(-1)[0], /part of a spill range/);
  sheet().protected = true;
  assert.equal(app.commitCellRaw(5, 5, '9'), false);
  assert.equal(cell(5, 5), null);
  assert.equal(app.state.undoStack.length, 0);
});

test('grouped sheets are written in one step, and a merge on one of them refuses naming it', () => {
  const { app, toasts, steps } = editor();
  const workbook = app.state.workbook;
  const second = workbook.addSheet('Second');
  app.state.groupedSheetIds = new Set([workbook.sheets[0].id, second.id]);
  assert.equal(app.commitCellRaw(0, 0, 'x'), true);
  assert.deepEqual(plain(workbook.sheets.map((sheet) => workbook.getCell(sheet, 0, 0).v)), ['x', 'x']);
  assert.deepEqual(steps(), ['Edit cell (grouped sheets)']);
  second.merges.push(range(3, 0, 4, 1));
  assert.equal(app.commitCellRaw(3, 0, 'y'), false);
  assert.equal(toasts.at(-1)[0], 'Grouped editing is unavailable for tables or spill ranges (Second).');
  assert.equal(workbook.getCell(workbook.sheets[0], 3, 0), null);
});

test('styles: one step over several ranges, keys removed by null, the limit checked before anything', () => {
  const { app, cell, select, steps, toasts } = editor();
  select(range(0, 0, 1, 0), range(3, 2));
  app.applyStyle({ bold: true, textColor: '#ff0000' });
  assert.deepEqual([cell(1, 0).s, cell(3, 2).s], [{ bold: true, textColor: '#ff0000' }, { bold: true, textColor: '#ff0000' }]);
  app.applyTextColor(null);
  assert.deepEqual(cell(0, 0).s, { bold: true });
  assert.deepEqual(steps(), ['Format cells', 'Automatic font color']);
  app.undo();
  assert.equal(cell(3, 2).s.textColor, '#ff0000');
  for (const big of [range(0, 0, 199999, 0), range(0, 0, 1048575, 0)]) {
    select(big);
    assert.equal(app.applyStyle({ bold: true }), false);
    assert.equal(toasts.at(-1)[0], 'Formatting is limited to 100,000 cells per operation.');
  }
  assert.equal(cell(5000, 0), null);
  select(range(0, 0));
  app.applyStyle({ numFormat: 'currency' });
  assert.deepEqual([cell(0, 0).s.currencySymbol, cell(0, 0).s.currencyPosition], ['€', 'after']);
});

test('font size and decimals step within their bounds', () => {
  const { app } = editor();
  const cases = [[app.steppedFontSize, 11, 1, 12], [app.steppedFontSize, 240, 1, 240], [app.steppedFontSize, 1, -1, 1],
    [app.steppedDecimals, undefined, 1, 3], [app.steppedDecimals, 0, -1, 0], [app.steppedDecimals, 10, 1, 10]];
  for (const [step, current, by, expected] of cases) assert.equal(step(current, by), expected);
});

test('Change Case converts only plain texts; title case starts words after non-letters and digits', () => {
  const { app, sheet, cell, select, steps } = editor();
  assert.equal(app.changeCase('hello wORLD-wide 2nd', 'title', 'en'), 'Hello World-Wide 2nd');
  assert.equal(app.changeCase('čudo ŠUMA', 'title', 'hr'), 'Čudo Šuma');
  const workbook = app.state.workbook;
  workbook.setRaw(sheet(), 0, 0, 'mixed Case');
  workbook.setRaw(sheet(), 1, 0, '="text"');
  workbook.setRaw(sheet(), 2, 0, '12');
  select(range(0, 0, 2, 0));
  app.applyChangeCase('upper');
  assert.deepEqual([cell(0, 0).v, cell(1, 0).f, cell(2, 0).v], ['MIXED CASE', '="text"', 12]);
  assert.deepEqual(steps(), ['Change Case']);
});

test('clearing C3 inside a rule on A1:E5 leaves four pieces in order, the first keeping the id', () => {
  const { app } = editor();
  const rules = [{ id: 'cf-1', type: 'formula', value: '=A1>0', range: range(0, 0, 4, 4) }];
  const pieces = plain(app.clearRuleRegions(rules, [range(2, 2)], { now: 36, shiftFormula: (formula, rows, cols) => `${formula}@${rows},${cols}` }));
  assert.deepEqual(pieces.map((rule) => [rule.id, rule.range, rule.value]), [
    ['cf-1', range(0, 0, 1, 4), '=A1>0'],
    ['cf-1-part-10-1', range(3, 0, 4, 4), '=A1>0@3,0'],
    ['cf-1-part-10-2', range(2, 0, 2, 1), '=A1>0@2,0'],
    ['cf-1-part-10-3', range(2, 3, 2, 4), '=A1>0@2,3'],
  ]);
  assert.deepEqual(plain(app.clearRuleRegions(rules, [range(0, 0, 9, 9)])), []);
});

test('clear commands: contents keep styles, formats keep hyperlinks, all removes cells, comments and rule parts', () => {
  const { app, sheet, cell, select, steps, toasts } = editor();
  const workbook = app.state.workbook;
  workbook.setCellObject(sheet(), 0, 0, { v: 'a', s: { bold: true } });
  workbook.setCellObject(sheet(), 0, 1, { s: { italic: true } });
  workbook.setCellObject(sheet(), 0, 2, { v: 'site', link: 'https://example.org', s: { textColor: '#0563C1', underline: true, bold: true } });
  sheet().comments = [{ id: 'comment-1', row: 1, col: 1, text: 'note' }];
  sheet().conditionalFormats = [{ id: 'cf-1', type: 'greater', value: '1', range: range(0, 0, 1, 1) }];
  select(range(0, 0));
  app.clearContents();
  assert.deepEqual(cell(0, 0), { s: { bold: true } });
  select(range(0, 1, 0, 2));
  app.clearSelectedCells('formatting');
  assert.deepEqual([cell(0, 1), cell(0, 2)], [null, { v: 'site', link: 'https://example.org' }]);
  app.undo();
  app.clearSelectedCells('hyperlinks');
  assert.deepEqual(cell(0, 2), { v: 'site', s: { bold: true } });
  select(range(1, 1));
  app.clearSelectedCells('all');
  assert.deepEqual([plain(sheet().comments), plain(sheet().conditionalFormats.map((rule) => rule.range))], [[], [range(0, 0, 0, 1), range(1, 0)]]);
  assert.deepEqual(steps(), ['Clear contents', 'Clear hyperlinks', 'Clear all']);
  sheet().protected = true;
  select(range(0, 0), range(4, 4));
  assert.equal(app.clearContents(), false);
  assert.equal(toasts.at(-1)[0], 'Protected sheet: Sheet1');
});

test('outside borders on B2:D4 edge the corners and leave the middle; none removes them', () => {
  const { app, cell, select } = editor();
  select(range(1, 1, 3, 3));
  app.borderStylePatch('outside');
  const pen = { color: '#69756f', width: 1, style: 'solid' };
  assert.deepEqual(cell(1, 1).s, { borderTop: pen, borderLeft: pen });
  assert.equal(cell(2, 2), null);
  assert.deepEqual(cell(3, 3).s, { borderBottom: pen, borderRight: pen });
  app.borderStylePatch('inside');
  assert.deepEqual(plain(Object.keys(cell(2, 2).s).sort()), ['borderBottom', 'borderLeft', 'borderRight', 'borderTop']);
  app.borderStylePatch('none');
  assert.equal(cell(2, 2), null);
  assert.deepEqual(plain(app.state.undoStack.map((step) => step.label)), ['Borders', 'Borders', 'Borders']);
});

test('the Format Painter gives the picked style exactly, once, after a release', () => {
  const { app, cell, select, steps } = editor();
  const workbook = app.state.workbook;
  workbook.setCellObject(workbook.activeSheet(), 0, 0, { v: 1, s: { bold: true, fillColor: '#ffee00' } });
  workbook.setCellObject(workbook.activeSheet(), 2, 0, { v: 2, s: { italic: true } });
  select(range(0, 0));
  app.captureFormatPainter();
  select(range(2, 0, 3, 0));
  assert.equal(app.applyFormatPainterAfterRelease(), true);
  assert.deepEqual([cell(2, 0), cell(3, 0).s], [{ v: 2, s: { bold: true, fillColor: '#ffee00' } }, { bold: true, fillColor: '#ffee00' }]);
  assert.equal(app.applyFormatPainterAfterRelease(), false);
  assert.deepEqual(steps(), ['Format Painter']);
});

test('typing beside and inside a table widens it, makes columns calculated and records exceptions', () => {
  const { app, sheet, cell, steps } = editor();
  const workbook = app.state.workbook;
  workbook.setRaw(sheet(), 0, 0, 'Name');
  workbook.setRaw(sheet(), 0, 1, 'Price');
  workbook.setRaw(sheet(), 1, 0, 'Tea');
  workbook.setRaw(sheet(), 1, 1, '3');
  const table = workbook.addTable(sheet(), range(0, 0, 1, 1));
  assert.equal(app.commitCellRaw(2, 0, ''), false, 'an empty text under the table widens nothing');
  assert.equal(app.commitCellRaw(2, 0, 'Coffee'), true);
  assert.deepEqual(plain(workbook.tableAt(sheet(), 2, 0).range), range(0, 0, 2, 1));
  app.commitCellRaw(1, 2, '=B2*2');
  assert.deepEqual(plain(workbook.tableAt(sheet(), 1, 2).range), range(0, 0, 2, 2));
  assert.equal(cell(2, 2).f, '=B3*2', 'the new column is calculated down its data rows');
  app.commitCellRaw(2, 2, '7');
  assert.deepEqual(plain(table.calculatedColumns[2].exceptions), [2]);
  app.commitCellRaw(0, 1, 'Cost');
  assert.equal(cell(0, 1).v, 'Cost');
  assert.deepEqual(steps(), ['Expand table', 'Expand table', 'Calculated column exception', 'Edit cell']);
  assert.deepEqual(plain(app.tableCellCase([{ range: range(0, 0, 3, 1), showTotals: true }], 4, 0, 'x', () => range(1, 0, 2, 1))), null);
});

test('Tab on the last data cell of a table with totals adds a row only when the row below is free', () => {
  const { app, sheet, toasts } = editor();
  const workbook = app.state.workbook;
  for (const [row, values] of [[0, ['A', 'B']], [1, ['1', '2']]]) values.forEach((value, col) => workbook.setRaw(sheet(), row, col, value));
  workbook.addTable(sheet(), range(0, 0, 1, 1));
  const table = workbook.tableAt(sheet(), 0, 0);
  workbook.setTableTotals(sheet(), table, true);
  app.setSelection(1, 1);
  app.advanceTabNavigation();
  assert.deepEqual([plain(app.state.activeCell), toasts.at(-1)[0]], [{ row: 2, col: 0 }, 'Table expanded']);
  assert.equal(plain(workbook.tableAt(sheet(), 0, 0).range).maxRow, 3);
  workbook.setRaw(sheet(), 4, 1, 'blocked');
  app.setSelection(2, 1);
  app.advanceTabNavigation();
  assert.deepEqual(plain(app.state.activeCell), { row: 2, col: 2 });
});

test('More Borders edges: reading, choosing, the pen, presets and the governing edge of each side', () => {
  const { app } = editor();
  const borders = app.moreBorders;
  const red = { color: '#FF0000', width: 9, style: 'wavy' };
  const styles = { '0:0': { borderTop: red }, '1:0': { borderTop: { color: '#00ff00', width: 3, style: 'dotted' } } };
  let state = borders.readEdges(range(0, 0, 2, 2), (row, col) => styles[`${row}:${col}`] || {});
  assert.deepEqual(plain(state.edges.top), { color: '#ff0000', width: 1, style: 'solid' });
  assert.deepEqual(plain(state.edges.insideH), { color: '#00ff00', width: 3, style: 'dotted' });
  assert.deepEqual(plain(state.pen), { color: '#ff0000', width: 1, style: 'solid' });
  state = borders.chooseEdge(state, 'insideH');
  assert.equal(state.pen.style, 'dotted', 'a present edge gives the pen its style');
  state = borders.chooseEdge(state, 'insideH');
  assert.equal(state.edges.insideH, null, 'choosing the current edge again removes it');
  state = borders.chooseEdge(state, 'left');
  state = borders.changePen(state, { width: 4 });
  assert.equal(state.edges.left.width, 4, 'the pen restyles the current edge at once');
  state = borders.applyPreset(state, 'inside', { insideH: true, insideV: false });
  assert.deepEqual(plain([state.edges.top, state.edges.insideV, state.edges.insideH && state.edges.insideH.width]), [null, null, 4]);
  assert.deepEqual(plain(state.touched).sort(), ['bottom', 'insideH', 'left', 'right', 'top']);
  const sides = plain(borders.cellSides(state, range(0, 0, 2, 2), 1, 0));
  assert.deepEqual(sides, { top: { color: '#00ff00', width: 4, style: 'dotted' }, bottom: { color: '#00ff00', width: 4, style: 'dotted' }, left: false });
});
