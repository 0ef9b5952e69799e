'use strict';
// A cell's text layout is kept from one paint to the next: after any change
// that moves, resizes, restyles or rewrites a text, the repaint must draw what
// a first paint of the changed sheet draws.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createDisplayApp, fillCells, attachView } = require('../helpers/display-app.js');
const { createRecordingContext } = require('../helpers/recording-context.js');

const A1 = { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 };
const B1 = { minRow: 0, maxRow: 0, minCol: 1, maxCol: 1 };
const C1 = { minRow: 0, maxRow: 0, minCol: 2, maxCol: 2 };

function sheetOf(app) {
  const sheet = fillCells(app, { A1: 'North wind', B1: '1234.5', C1: '42', D1: '17', A2: 'one two three four five', B3: 'spills over its neighbours' });
  app.state.workbook.applyStyle(sheet, { minRow: 1, maxRow: 1, minCol: 0, maxCol: 0 }, { wrap: true });
  app.state.workbook.applyStyle(sheet, B1, { numFormat: 'number', decimals: 2 });
  app.state.workbook.applyStyle(sheet, C1, { align: 'left' });
  return sheet;
}

// Every drawn text with its place, font, alignment and clip.
function drawnTexts(app, viewOptions) {
  const ctx = createRecordingContext();
  app.paintGridLayers(ctx, attachView(app, viewOptions));
  return ctx.calls
    .filter((call) => call.op === 'fillText')
    .map((call) => ({ text: call.args[0], x: call.args[1], y: call.args[2], font: call.font, align: call.textAlign, clip: call.clip || null }));
}

// The lines each cell of the sheet's corner was painted with in the last paint (null for none).
function paintedTexts(app) {
  const painted = [];
  for (let row = 0; row < 4; row += 1) {
    for (let col = 0; col < 5; col += 1) {
      const layout = app.paintedTextAt(row, col);
      painted.push(layout && Array.from(layout.lines, (line) => line.text));
    }
  }
  return painted;
}

const style = (target, patch) => (app, sheet) => app.state.workbook.applyStyle(sheet, target, patch);

test('a repaint after a change draws the texts a first paint of the changed sheet draws', () => {
  const cases = [
    ['a new value', (app, sheet) => app.state.workbook.setRaw(sheet, 0, 0, 'South')],
    ['the same digits as text', (app, sheet) => app.state.workbook.setRaw(sheet, 0, 3, '="17"')],
    ['a number format', style(B1, { numFormat: 'percent', decimals: 0 })],
    ['a bold font', style(A1, { bold: true })],
    ['a font size', style(A1, { fontSize: 16 })],
    ['a font family', style(A1, { fontFamily: 'Georgia' })],
    ['italic', style(A1, { italic: true })],
    ['a superscript', style(A1, { script: 'super' })],
    ['an alignment', style(A1, { align: 'right' })],
    ['a vertical alignment', style(A1, { valign: 'top' })],
    ['wrapping turned off', style({ minRow: 1, maxRow: 1, minCol: 0, maxCol: 0 }, { wrap: false })],
    ['a column width', null, { colWidths: { 0: 40 } }],
    ['a row height', null, { rowHeights: { 0: 60 } }],
    ['a zoom', null, { zoom: 1.5 }],
    ['a zoom with the same cell size', null, { zoom: 2, colWidths: { 0: 48 }, rowHeights: { 0: 11 } }],
    ['a scroll', null, { scrollX: 30 }],
    ['a merge', (app, sheet) => app.state.workbook.mergeRange(sheet, { minRow: 0, maxRow: 0, minCol: 0, maxCol: 1 })],
    ['a conditional style', (app, sheet) => (sheet.conditionalFormats = [{ id: 'cf', type: 'contains', value: 'wind', range: A1, value2: '', style: { bold: true }, visual: null }])],
    ['conditional icons', (app, sheet) => (sheet.conditionalFormats = [{ id: 'cf', type: 'iconSet', range: C1, visual: { iconSet: 'arrows' }, style: {} }])],
    ['another language', (app) => (app.localeTag = () => 'hr-HR')],
    ['a neighbour filled', (app, sheet) => app.state.workbook.setRaw(sheet, 2, 2, 'stop')],
    ['a neighbour emptied', (app, sheet) => app.state.workbook.setRaw(sheet, 0, 1, '')],
  ];
  for (const [name, change, viewOptions = {}] of cases) {
    const app = createDisplayApp();
    const sheet = sheetOf(app);
    const before = drawnTexts(app, {});
    assert.deepEqual(drawnTexts(app, {}), before, `${name}: an unchanged repaint draws the same`);
    if (change) change(app, sheet);
    app.state.calcEngine.invalidateAll();
    const repainted = drawnTexts(app, viewOptions);

    const fresh = createDisplayApp();
    const freshSheet = sheetOf(fresh);
    if (change) change(fresh, freshSheet);
    fresh.state.calcEngine.invalidateAll();
    const expected = drawnTexts(fresh, viewOptions);
    assert.notDeepEqual(before, expected, `${name} changes what is drawn`);
    assert.deepEqual(repainted, expected, name);
    assert.deepEqual(paintedTexts(app), paintedTexts(fresh), `${name}: the texts the paint reports`);
    for (let round = 2; round <= 3; round += 1) {
      assert.deepEqual(drawnTexts(app, viewOptions), expected, `${name}, repaint ${round}`);
      assert.deepEqual(paintedTexts(app), paintedTexts(fresh), `${name}, repaint ${round}: the texts the paint reports`);
    }
  }
});
