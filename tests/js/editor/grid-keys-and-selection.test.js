'use strict';
// The key table, selection arithmetic, Name Box parsing and edge scrolling, without a page.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const { app } = createEditorApp();
const key = (name, modifiers = {}) => ({ key: name, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...modifiers });
const action = (event, context) => plain(app.gridKeyAction(event, context));

test('the key table takes the first row that applies', () => {
  const cases = [
    [key('F1'), { helpInstalled: true }, { name: 'help' }],
    [key('F1'), {}, null],
    [key('a'), { blockingDialog: true }, null],
    [key('z', { ctrlKey: true }), { textEntry: true }, null],
    [key('Escape'), { richText: true }, { name: 'endTextFrameEdit' }],
    [key('a'), { richText: true }, null],
    [key('Delete'), { pivotSelected: true, objectsSelected: true }, { name: 'deletePivotControl' }],
    [key('Backspace'), { objectsSelected: true }, { name: 'deleteActiveObject' }],
    [key('Escape'), { objectsSelected: true, cropping: true }, { name: 'endCropping' }],
    [key('Escape'), { chartSelected: true }, { name: 'deselectChart' }],
    // Keys that do nothing to a selected object, chart or pivot control are taken and leave the cells behind it alone.
    [key('x'), { objectsSelected: true }, { name: 'nothing' }],
    [key('F2'), { chartSelected: true }, { name: 'nothing' }],
    [key('ArrowDown', { altKey: true }), { pivotSelected: true, listValidation: true }, { name: 'nothing' }],
    [key('ArrowDown'), { objectsSelected: true }, { name: 'nothing' }],
    [key('Enter'), { chartSelected: true }, { name: 'nothing' }],
    [key('Tab'), { objectsSelected: true }, { name: 'nothing' }],
    [key('PageDown', { shiftKey: true }), { pivotSelected: true }, { name: 'nothing' }],
    [key('Home', { ctrlKey: true }), { chartSelected: true }, { name: 'nothing' }],
    [key('a', { ctrlKey: true }), { chartSelected: true }, { name: 'nothing' }],
    [key('ContextMenu'), { objectsSelected: true }, { name: 'nothing' }],
    // Commands of the whole editor, and those that act on the selected item, still run.
    [key('z', { ctrlKey: true }), { chartSelected: true }, { name: 'undo' }],
    [key('c', { ctrlKey: true }), { chartSelected: true }, { name: 'copy' }],
    [key('b', { ctrlKey: true }), { objectsSelected: true }, { name: 'toggleStyle', key: 'bold' }],
    [key('f', { ctrlKey: true }), { pivotSelected: true }, { name: 'find' }],
    [key('z', { ctrlKey: true }), {}, { name: 'undo' }],
    [key('Z', { metaKey: true, shiftKey: true }), {}, { name: 'redo' }],
    [key('y', { ctrlKey: true }), {}, { name: 'redo' }],
    [key('x', { ctrlKey: true }), {}, { name: 'cut' }],
    [key('a', { ctrlKey: true }), {}, { name: 'selectAll' }],
    [key('h', { ctrlKey: true }), {}, { name: 'replace' }],
    [key('p', { ctrlKey: true }), {}, { name: 'printPreview' }],
    [key('ArrowDown', { altKey: true }), { listValidation: true }, { name: 'openValidationList' }],
    [key('ArrowDown', { altKey: true }), {}, { name: 'move', rows: 1, cols: 0, extend: false }],
    [key('F10', { shiftKey: true }), {}, { name: 'contextMenu' }],
    [key('ContextMenu'), {}, { name: 'contextMenu' }],
    [key('F2'), {}, { name: 'editCell' }],
    [key('Backspace'), {}, { name: 'clearContents' }],
    [key('Home', { ctrlKey: true }), {}, { name: 'goFirstCell' }],
    [key('End', { metaKey: true }), {}, { name: 'goLastCell' }],
    [key('Enter', { shiftKey: true }), {}, { name: 'move', rows: -1, cols: 0 }],
    [key('Tab', { shiftKey: true }), {}, { name: 'tab', back: true }],
    [key('Unidentified', { shiftKey: true, code: 'Tab' }), {}, { name: 'tab', back: true }],
    [key('Unidentified', { code: 'KeyQ' }), {}, null],
    [key('ArrowLeft', { shiftKey: true }), {}, { name: 'move', rows: 0, cols: -1, extend: true }],
    [key('ArrowRight', { ctrlKey: true }), {}, { name: 'move', rows: 0, cols: 1, extend: false }],
    [key('ArrowUp', { metaKey: true, shiftKey: true }), {}, { name: 'move', rows: -1, cols: 0, extend: true }],
    [key('PageDown', { shiftKey: true }), {}, { name: 'page', direction: 1, extend: true }],
    [key('é'), {}, { name: 'type', text: 'é' }],
    [key('='), {}, { name: 'type', text: '=' }],
    [key('b', { ctrlKey: true }), {}, { name: 'toggleStyle', key: 'bold' }],
    [key('I', { metaKey: true }), {}, { name: 'toggleStyle', key: 'italic' }],
    [key('u', { ctrlKey: true }), {}, { name: 'toggleStyle', key: 'underline' }],
    [key('u', { ctrlKey: true }), { textEntry: true }, null],
    [key('b', { ctrlKey: true, shiftKey: true }), {}, null],
    [key('m', { ctrlKey: true }), {}, null],
    [key('q', { altKey: true }), {}, null],
    [key('Shift', { shiftKey: true }), {}, null],
  ];
  for (const [event, context, expected] of cases) assert.deepEqual(action(event, context), expected, JSON.stringify(event));
});

test('a page step moves the rows of 22 px that fit, at least one', () => {
  assert.equal(app.pageRows(440, 1), 20);
  assert.equal(app.pageRows(440, 2), 10);
  assert.equal(app.pageRows(10, 1), 1);
});

test('selecting a cell takes a whole merge; extending runs from the anchor without widening', () => {
  const merge = { minRow: 1, maxRow: 2, minCol: 1, maxCol: 2 };
  const start = { selection: { start: { row: 0, col: 0 }, end: { row: 0, col: 0 }, anchor: { row: 0, col: 0 } }, activeCell: { row: 0, col: 0 }, extraSelections: [{ start: { row: 9, col: 9 }, end: { row: 9, col: 9 } }] };
  const inMerge = plain(app.selectionAt(start, 2, 2, {}, [merge]));
  assert.deepEqual(inMerge, { selection: { start: { row: 1, col: 1 }, end: { row: 2, col: 2 }, anchor: { row: 1, col: 1 } }, activeCell: { row: 1, col: 1 }, extraSelections: [] });
  const extended = plain(app.selectionAt(inMerge, 1, 3, { extend: true }, [merge]));
  assert.deepEqual([extended.selection.start, extended.selection.end, extended.activeCell], [{ row: 1, col: 1 }, { row: 1, col: 3 }, { row: 1, col: 3 }]);
  const clamped = plain(app.selectionAt(start, -4, 99999, { preserveMulti: true }));
  assert.deepEqual([clamped.activeCell, clamped.extraSelections.length], [{ row: 0, col: 16383 }, 1]);
});

test('added ranges keep the primary one first and no duplicates', () => {
  const fresh = createEditorApp().app;
  fresh.setRange({ row: 0, col: 0 }, { row: 2, col: 0 });
  fresh.addSelectionRange({ row: 4, col: 1 }, { row: 4, col: 1 });
  fresh.addSelectionRange({ row: 0, col: 0 }, { row: 2, col: 0 });
  assert.deepEqual(plain(fresh.selectedRanges().map(fresh.smartRangeLabel)), ['A1:A3', 'B5']);
  fresh.selectHeaderRange('col', 2);
  fresh.selectHeaderRange('col', 4, { extend: true });
  assert.deepEqual(plain(fresh.selectedRanges().map(fresh.smartRangeLabel)), ['C:E']);
  fresh.selectHeaderRange('row', 6, { additive: true });
  assert.deepEqual(plain(fresh.selectedRanges().map(fresh.smartRangeLabel)), ['7:7', 'C:E']);
  assert.deepEqual(plain(fresh.state.activeCell), { row: 6, col: 4 });
});

test('the Name Box reads one address or a pair, and nothing else', () => {
  const cases = [
    ['A1', { a: { row: 0, col: 0 }, b: { row: 0, col: 0 } }],
    [' b2:$C$5 ', { a: { row: 1, col: 1 }, b: { row: 4, col: 2 } }],
    ['A1:B2:C3', null],
    ['A1:', null],
    ['', null],
    ['Sales', null],
    ['XFE1', null],
  ];
  for (const [text, expected] of cases) assert.deepEqual(plain(app.parseNameBox(text)), expected, text);
});

test('edge scrolling looks at the far zones and past the frozen strip, never over frozen cells', () => {
  const size = { width: 600, height: 300 };
  const none = { width: 0, height: 0 };
  const cases = [
    [{ x: 300, y: 150 }, none, { col: 0, row: 0 }],
    [{ x: 590, y: 290 }, none, { col: 1, row: 1 }],
    [{ x: 700, y: 400 }, none, { col: 1, row: 1 }],
    [{ x: 10, y: -20 }, none, { col: -1, row: -1 }],
    [{ x: 50, y: 150 }, { width: 40, height: 0 }, { col: -1, row: 0 }],
    [{ x: 20, y: 150 }, { width: 40, height: 0 }, { col: 0, row: 0 }],
    [{ x: 590, y: 150 }, { width: 600, height: 0 }, { col: 0, row: 0 }],
  ];
  for (const [pointer, frozen, expected] of cases) assert.deepEqual(plain(app.rangeDragEdgeDirections(pointer, size, frozen)), expected, JSON.stringify([pointer, frozen]));
});
