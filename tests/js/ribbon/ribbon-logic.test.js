'use strict';
// The ribbon's pure logic: the runtime's tables, the selection's common style,
// the contextual tab's priority, drop-down placement and the size box's number.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const ui = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-colors.js', 'editor/assets/js/vemra-suitex/vemra-ui')).VemraUI;

function editorParts() {
  const page = loadScripts(pageScripts('editor/assets/js/sheets-app/ribbon/ribbon-'));
  const app = { state: {}, document: null, root: page, defineSmokeMembers() {}, optional() {} };
  for (const install of page.VemraSheetsAppParts) install(app);
  return app;
}
const app = editorParts();

test('the runtime tables hold 59 commands and 21 groups, with icons and groups as named', () => {
  assert.equal(Object.keys(ui.RIBBON_COMMANDS).length, 59);
  assert.equal(Object.keys(ui.RIBBON_GROUPS).length, 21);
  assert.deepEqual({ ...ui.RIBBON_COMMANDS.paste }, { icon: 'clipboard-paste', group: 'clipboard' });
  assert.deepEqual({ ...ui.RIBBON_COMMANDS.justify }, { icon: 'align-justify' });
  assert.equal(ui.DESIGN_METRICS.ribbon.fontSizeBox, 56);
  assert.ok(Object.isFrozen(ui.RIBBON_COMMANDS.bold));
});

test('a selection’s common style: one value, mixed values, and empty cells counting the defaults', () => {
  const cells = new Map([['0:0', { s: { bold: true, align: 'center' } }], ['1:0', { s: { bold: true } }], ['0:1', { v: 1 }]]);
  const sheet = { cells };
  const cellAt = (row, col) => cells.get(`${row}:${col}`) || null;
  const eachStored = (visit) => cells.forEach((cell, key) => visit(...key.split(':').map(Number), cell));
  const range = (r1, c1, r2, c2) => ({ start: { row: r1, col: c1 }, end: { row: r2, col: c2 } });
  const cases = [
    [[range(0, 0, 1, 0)], { bold: { value: true, mixed: false }, align: { value: '', mixed: true } }],
    [[range(1, 0, 0, 0)], { bold: { value: true, mixed: false }, align: { value: '', mixed: true } }],
    [[range(0, 0, 0, 1)], { bold: { value: false, mixed: true }, align: { value: '', mixed: true } }],
    [[range(0, 0, 2, 0)], { bold: { value: false, mixed: true }, align: { value: '', mixed: true } }],
    [[range(5, 5, 6, 6)], { bold: { value: false, mixed: false }, align: { value: '', mixed: false } }],
    // A whole column is read through the stored cells.
    [[range(0, 0, 1048575, 0)], { bold: { value: false, mixed: true }, align: { value: '', mixed: true } }],
    [[range(0, 0, 0, 0), range(1, 0, 1, 0)], { bold: { value: true, mixed: false }, align: { value: '', mixed: true } }],
  ];
  for (const [ranges, expected] of cases) {
    assert.deepEqual(JSON.parse(JSON.stringify(app.commonStyleOfRanges(sheet, ranges, ['bold', 'align'], cellAt, eachStored))), expected, JSON.stringify(ranges));
  }
});

test('the contextual tab goes to the chart, then a single picture, then objects, then a table', () => {
  const cases = [
    [{ activeChart: true, selectedObjects: [{ type: 'image' }], inTable: true }, 'chart'],
    [{ activeChart: false, selectedObjects: [{ type: 'image' }], inTable: true }, 'picture'],
    [{ activeChart: false, selectedObjects: [{ type: 'image' }, { type: 'image' }], inTable: true }, 'object'],
    [{ activeChart: false, selectedObjects: [{ type: 'shape' }], inTable: false }, 'object'],
    [{ activeChart: false, selectedObjects: [], inTable: true }, 'table'],
    [{ activeChart: false, selectedObjects: [], inTable: false }, ''],
  ];
  for (const [input, kind] of cases) assert.equal(app.contextualKind(input), kind, JSON.stringify(input));
});

test('a drop-down hangs under its button, opens above it near the bottom, and stays 8 px inside', () => {
  const place = (...args) => ({ ...app.dropdownPosition(...args) });
  const view = { width: 800, height: 600 };
  const size = { width: 200, height: 150 };
  assert.deepEqual(place({ left: 100, top: 40, bottom: 66 }, size, view, 4), { left: 100, top: 70 });
  assert.deepEqual(place({ left: 100, top: 500, bottom: 526 }, size, view, 4), { left: 100, top: 346 });
  assert.deepEqual(place({ left: 700, top: 40, bottom: 66 }, size, view, 5), { left: 592, top: 71 });
  assert.deepEqual(place({ left: -20, top: 60, bottom: 590 }, size, { width: 150, height: 600 }, 4), { left: 8, top: 8 });
});
