'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorWithClipboard, plain } = require('../helpers/editor-app.js');

const range = (minRow, minCol, maxRow = minRow, maxCol = minCol) => ({ minRow, maxRow, minCol, maxCol });

// An editor whose host clipboard holds text in memory.
function clipboardEditor() {
  const made = createEditorWithClipboard();
  const { app, clipboard } = made;
  const sheet = () => app.state.workbook.activeSheet();
  const put = (row, col, raw) => app.state.workbook.setRaw(sheet(), row, col, raw);
  const raw = (row, col, on = sheet()) => app.rawCellValue(app.state.workbook.getCell(on, row, col));
  const select = (area, active = { row: area.minRow, col: area.minCol }) => app.selectStructureArea(area, active);
  const at = (row, col) => select(range(row, col));
  const errors = () => made.toasts.filter(([, type]) => type === 'error').map(([message]) => message);
  return { ...made, clipboard, sheet, put, raw, select, at, errors };
}

test('clipboard text: tab-separated rows out; tabs, CR LF, lone CR and a trailing line break in', () => {
  const { app } = clipboardEditor();
  assert.equal(app.matrixToTsv([['a', '"b"'], ['', '1']]), 'a\t"b"\n\t1');
  const cases = [
    ['a\tb\r\nc\td\r\n', true, [['a', 'b'], ['c', 'd']]],
    ['"x\ty"\rz', true, [['"x', 'y"'], ['z']]],
    ['a\n\n', true, [['a'], ['']]],
    ['a\n', false, [['a'], ['']]],
  ];
  for (const [text, external, rows] of cases) assert.deepEqual(plain(app.parseClipboardText(text, { external })), rows, JSON.stringify(text));
});

test('an internal paste shifts formulas by the offset; outside text keeps them as typed', async () => {
  const e = clipboardEditor();
  e.put(0, 0, '1');
  e.put(0, 1, '=A1');
  e.select(range(0, 0, 1, 1));
  assert.equal(e.app.copySelection(false), true);
  await new Promise((resolve) => setTimeout(resolve, 0));
  assert.equal(e.clipboard.text, '1\t=A1\n\t');
  e.at(4, 3);
  assert.equal(await e.app.pasteSelection('all'), true);
  assert.equal(e.raw(4, 4), '=D5');
  e.clipboard.text = '1\t=A1';
  e.at(9, 3);
  assert.equal(await e.app.pasteSelection('all'), true);
  assert.equal(e.raw(9, 4), '=A1');
  assert.deepEqual(plain(e.app.state.undoStack.map((step) => step.label)).slice(-2), ['Paste', 'Paste']);
});

test('a whole column copies down to the used range only', () => {
  const e = clipboardEditor();
  e.put(9, 0, 'last');
  e.select(range(0, 0, 1048575, 0));
  e.app.copySelection(false);
  assert.equal(e.app.state.lastCopy.matrix.length, 10);
  assert.deepEqual(plain(e.app.state.lastCopy.range), range(0, 0, 9, 0));
});

test('after Copy an edited source does not change the paste; after Cut the paste is refused', async () => {
  const e = clipboardEditor();
  e.put(0, 0, 'one');
  e.at(0, 0);
  e.app.copySelection(false);
  e.put(0, 0, 'two');
  e.at(2, 2);
  await e.app.pasteClipboardText(e.app.state.lastCopy.text, 'all');
  assert.equal(e.raw(2, 2), 'one');
  e.at(0, 0);
  e.app.copySelection(true);
  e.put(0, 0, 'three');
  e.at(4, 4);
  assert.equal(e.app.pasteClipboardText(e.app.state.lastCopy.text, 'all'), false);
  assert.deepEqual(e.errors(), ['The cut cells have changed. Cut the range again.']);
  assert.equal(e.raw(4, 4), '');
});

test('a cut pasted on the same sheet moves the cells and the references to them, once', async () => {
  const e = clipboardEditor();
  e.put(1, 1, '5');
  e.put(2, 2, '=B2*2');
  e.put(0, 6, '=B2+C3');
  e.select(range(1, 1, 2, 2));
  e.app.copySelection(true);
  await new Promise((resolve) => setTimeout(resolve, 0));
  e.at(4, 4);
  assert.equal(await e.app.pasteSelection('all'), true);
  assert.deepEqual([e.raw(1, 1), e.raw(2, 2), e.raw(4, 4), e.raw(5, 5), e.raw(0, 6)], ['', '', '5', '=E5*2', '=E5+F6']);
  assert.equal(e.app.state.lastCopy, null);
  assert.deepEqual(plain(e.app.normalizeSelection()), range(4, 4, 5, 5));
  assert.equal(e.app.state.undoStack.at(-1).label, 'Move cells');
  e.at(9, 9);
  assert.equal(await e.app.pasteSelection('all'), true, 'the same text again is an outside paste');
  assert.equal(e.raw(10, 10), '=B2*2');
  e.app.undo();
  e.app.undo();
  assert.deepEqual([e.raw(1, 1), e.raw(0, 6)], ['5', '=B2+C3']);
});

test('Paste values gives a formula result as a constant and keeps the destination style', () => {
  const e = clipboardEditor();
  e.put(0, 0, '=2*3');
  e.app.state.workbook.setCellObject(e.sheet(), 3, 3, { v: 'old', s: { fill: '#ffff00' } });
  e.at(0, 0);
  e.app.copySelection(false);
  e.at(3, 3);
  assert.equal(e.app.pasteClipboardText(e.app.state.lastCopy.text, 'values'), true);
  assert.deepEqual(plain(e.app.state.workbook.getCell(e.sheet(), 3, 3)), { v: 6, s: { fill: '#ffff00' } });
  assert.equal(e.app.state.undoStack.at(-1).label, 'Paste values');
});

test('one empty formatted cell copied is pasted as an internal copy, though its text is empty', async () => {
  const e = clipboardEditor();
  const style = { fill: '#ffcc00', bold: true };
  e.app.state.workbook.setCellObject(e.sheet(), 0, 0, { s: style });
  e.at(0, 0);
  assert.equal(e.app.copySelection(false), true);
  await new Promise((resolve) => setTimeout(resolve, 0));
  assert.equal(e.clipboard.text, '');
  for (const [mode, row] of [['all', 3], ['formatting', 5]]) {
    e.put(row, 2, 'kept');
    e.at(row, 2);
    assert.equal(await e.app.pasteSelection(mode), true, mode);
    const pasted = plain(e.app.state.workbook.getCell(e.sheet(), row, 2));
    assert.deepEqual(pasted.s, style, mode);
    assert.equal(pasted.v, mode === 'all' ? undefined : 'kept', `${mode}: all empties the value, formatting keeps it`);
  }
  e.app.state.lastCopy = null;
  e.at(8, 2);
  assert.equal(await e.app.pasteSelection('all'), false, 'an empty clipboard without a copy of ours pastes nothing');
  assert.equal(e.app.state.workbook.getCell(e.sheet(), 8, 2), null);
});

test('the special modes build the cell the table describes', () => {
  const { app } = clipboardEditor();
  const destination = { v: 'd', s: { fill: '#ff0000', numFormat: 'percent', borderTop: '#000000' } };
  const source = { f: '=A1', s: { bold: true, numFormat: 'currency', currencyCode: 'EUR', borderTop: '#00ff00' } };
  const cases = [
    ['formatting', { v: 'd', s: source.s }],
    ['formulas', { f: '=B3', s: destination.s }],
    ['formulasFormats', { f: '=B3', s: { fill: '#ff0000', numFormat: 'currency', borderTop: '#000000', currencyCode: 'EUR' } }],
    ['valuesFormats', { v: 4, s: { fill: '#ff0000', numFormat: 'currency', borderTop: '#000000', currencyCode: 'EUR' } }],
    ['values', { v: 4, s: destination.s }],
  ];
  for (const [mode, expected] of cases) assert.deepEqual(plain(app.pasteClipboardCell(mode, destination, source, 4, 2, 1)), expected, mode);
  assert.deepEqual(plain(app.pasteCellWithoutBorders(source)), { f: '=A1', s: { bold: true, numFormat: 'currency', currencyCode: 'EUR' } });
});

test('refusals: internal-only modes from outside text, the cell limits, merges and spills at the destination', () => {
  const e = clipboardEditor();
  e.at(0, 0);
  assert.equal(e.app.pasteClipboardText('x', 'formatting'), false);
  const big = Array.from({ length: 400 }, () => new Array(300).fill('1').join('\t')).join('\n');
  assert.equal(e.app.pasteClipboardText(big, 'all'), false);
  e.at(1048575, 0);
  assert.equal(e.app.pasteClipboardText('a\nb', 'all'), false);
  e.app.state.workbook.sheets[0].merges.push(range(5, 5, 6, 6));
  e.at(6, 4);
  assert.equal(e.app.pasteClipboardText('a\tb', 'all'), false);
  e.at(5, 5);
  assert.equal(e.app.pasteClipboardText('top', 'all'), true, 'the merge\'s top-left cell alone may be pasted over');
  e.put(10, 0, '=SEQUENCE(3)');
  e.at(11, 0);
  assert.equal(e.app.pasteClipboardText('a\nb\nc', 'all'), false);
  e.at(10, 0);
  assert.equal(e.app.pasteClipboardText('anchor', 'all'), true);
  assert.deepEqual(e.errors(), [
    'This paste option requires content copied from Vemra Tallomy.',
    'Paste is limited to 100,000 cells per operation.',
    'Paste range exceeds worksheet limits.',
    'Paste intersects a merged cell.',
    'Edit the source formula before changing part of a spilled range.',
  ]);
});

test('a copy holding part of a merge, or a cut holding part of a table, is refused', () => {
  const e = clipboardEditor();
  e.sheet().merges.push(range(0, 0, 1, 1));
  e.select(range(0, 0, 0, 3));
  assert.equal(e.app.copySelection(false), false);
  e.sheet().merges.length = 0;
  e.sheet().tables.push({ id: 't1', range: range(0, 0, 3, 1) });
  e.select(range(0, 0, 1, 1));
  assert.equal(e.app.copySelection(true), false);
  assert.deepEqual(e.errors(), ['Selection must contain complete merged cells before copying.', 'Selection must contain the complete table before cutting.']);
  assert.equal(e.app.state.lastCopy, null);
});

test('a transposed block swaps rows and columns and shifts each formula by its own offset', () => {
  const e = clipboardEditor();
  e.put(0, 0, '1');
  e.put(0, 1, '2');
  e.put(0, 2, '=A1');
  e.put(1, 0, '=B1');
  e.select(range(0, 0, 1, 2));
  e.app.copySelection(false);
  e.at(5, 5);
  assert.equal(e.app.pasteClipboardText(e.app.state.lastCopy.text, 'transpose'), true);
  assert.deepEqual([e.raw(5, 5), e.raw(6, 5), e.raw(7, 5), e.raw(5, 6)], ['1', '2', '=D8', '=H5']);
  assert.equal(e.app.state.undoStack.at(-1).label, 'Paste transpose');
});

test('a Stop rule that rejects a pasted value refuses the paste with its message', () => {
  const e = clipboardEditor();
  e.sheet().dataValidations.push({ id: 'v1', type: 'whole', range: range(0, 3, 5, 3), errorStyle: 'stop', errorMessage: 'Whole numbers only.' });
  e.app.valuePassesValidation = (sheet, row, col, raw) => /^\d+$/.test(raw);
  e.at(0, 3);
  assert.equal(e.app.pasteClipboardText('4\n=1/2', 'all'), false);
  assert.deepEqual(e.errors(), ['Whole numbers only.']);
  assert.equal(e.raw(0, 3), '');
  assert.equal(e.app.pasteClipboardText('4\n=1+1', 'all'), true);
});

test('grouped sheets take the same paste in one step; after Cut grouped paste is refused', () => {
  const e = clipboardEditor();
  const second = e.app.state.workbook.addSheet('Two', { activate: false });
  e.app.state.groupedSheetIds = new Set([e.sheet().id, second.id]);
  e.at(1, 1);
  assert.equal(e.app.pasteClipboardText('a\t=A1', 'all'), true);
  assert.deepEqual([e.raw(1, 2), e.raw(1, 2, second)], ['=A1', '=A1']);
  assert.equal(e.app.state.undoStack.length, 1);
  assert.equal(e.app.state.undoStack[0].label, 'Paste (grouped sheets)');
  e.app.copySelection(true);
  assert.equal(e.app.pasteClipboardText(e.app.state.lastCopy.text, 'all'), false);
  assert.deepEqual(e.errors(), ['Grouped paste is unavailable after Cut. Use Copy.']);
});

test('a copy of two ranges pastes each at its offset from the active cell as one step', () => {
  const e = clipboardEditor();
  e.put(0, 0, 'a');
  e.put(2, 2, 'c');
  e.app.selectStructureArea(range(0, 0));
  e.app.state.extraSelections = [{ start: { row: 2, col: 2 }, end: { row: 2, col: 2 }, anchor: { row: 2, col: 2 } }];
  e.app.copySelection(false);
  assert.equal(e.app.state.lastCopy.text, 'a\n\nc');
  e.at(10, 10);
  assert.equal(e.app.pasteClipboardText('a\n\nc', 'all'), true);
  assert.deepEqual([e.raw(10, 10), e.raw(12, 12), e.raw(11, 11)], ['a', 'c', '']);
  assert.equal(e.app.state.undoStack.at(-1).label, 'Paste multiple ranges');
  assert.equal(e.app.pasteClipboardText('a\n\nc', 'columnWidths'), false);
  e.app.state.extraSelections = [{ start: { row: 2, col: 2 }, end: { row: 2, col: 2 }, anchor: { row: 2, col: 2 } }];
  assert.equal(e.app.copySelection(true), false);
  assert.deepEqual(e.errors(), ['Column widths are not available when pasting non-contiguous multiple selections.', 'Cutting non-contiguous multiple selections is not supported yet.']);
});

test('dragging the border moves cells and rewrites references; a merge at the target refuses', () => {
  const e = clipboardEditor();
  e.put(1, 1, '7');
  e.put(2, 2, '=B2');
  e.put(0, 5, '=SUM(B2:C3)');
  assert.equal(e.app.moveCells(range(1, 1, 2, 2), range(3, 1, 4, 2)), true);
  assert.deepEqual([e.raw(1, 1), e.raw(3, 1), e.raw(4, 2), e.raw(0, 5)], ['', '7', '=B4', '=SUM(B4:C5)']);
  assert.equal(e.app.state.undoStack.at(-1).label, 'Move cells');
  e.sheet().merges.push(range(6, 1, 6, 3));
  assert.equal(e.app.moveSelectionRange(range(3, 1, 4, 2), range(5, 1, 6, 2)), false);
  assert.deepEqual(e.errors(), ['Destination intersects an existing merged cell.']);
});
