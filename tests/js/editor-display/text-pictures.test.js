'use strict';
// Cell texts kept as pictures on the screen grid: what a repaint shows must be
// what drawing each text would show (text, font, colour, alignment, place,
// clip), after any change to the cell, its style, the theme, the zoom or the
// device pixel ratio, and the pictures kept stay bounded.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createDisplayApp, fillCells, attachView, TEST_COLORS } = require('../helpers/display-app.js');
const { createRecordingContext, shownTexts } = require('../helpers/recording-context.js');

const range = (address) => ({ A1: { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, B2: { minRow: 1, maxRow: 1, minCol: 1, maxCol: 1 }, C1: { minRow: 0, maxRow: 0, minCol: 2, maxCol: 2 } })[address];

// A sheet with left, right and centred texts, numbers, an overflowing and a
// clipped text, wrapped lines, bold, italic, underlined and coloured cells,
// and a text repeated at another sub-pixel offset.
function mixedSheet(app) {
  const sheet = fillCells(app, {
    A1: 'North',
    B1: '1234.5',
    C1: 'centred',
    A2: 'A rather long text that runs over its neighbours',
    B2: 'bold',
    C2: '=B1*3',
    D2: 'stop',
    C3: 'A long text that is clipped by its neighbour',
    D3: 'x',
    A4: 'one two three four',
    B4: 'underlined',
    C4: 'italic',
    A5: 'North',
  });
  const { workbook } = app.state;
  workbook.applyStyle(sheet, range('C1'), { align: 'center' });
  workbook.applyStyle(sheet, range('B2'), { bold: true, fontSize: 14, textColor: '#1f4e79' });
  workbook.applyStyle(sheet, { minRow: 3, maxRow: 3, minCol: 0, maxCol: 0 }, { wrap: true });
  workbook.applyStyle(sheet, { minRow: 3, maxRow: 3, minCol: 1, maxCol: 1 }, { underline: true });
  workbook.applyStyle(sheet, { minRow: 3, maxRow: 3, minCol: 2, maxCol: 2 }, { italic: true, fillColor: '#203040' });
  return sheet;
}

// Paints as the screen does: a context scaled to the device pixel ratio, with or without the kept pictures.
function paint(app, { scale = 1, shift = { x: 0, y: 0 }, zoom = 1, pictures = true, rowHeights = { 3: 40 } } = {}) {
  const ctx = createRecordingContext();
  ctx.setTransform(scale, 0, 0, scale, shift.x, shift.y);
  const view = attachView(app, { zoom, rowHeights });
  if (app.testTheme) app.canvasColors = () => app.testTheme;
  app.paintGridLayers(ctx, view, pictures ? app.gridTextPictures : null);
  return shownTexts(ctx);
}

// Texts get pictures a few paints after they are first shown.
const settle = (app) => {
  for (let round = 0; round < 3; round += 1) paint(app);
};
const withoutPicture = (shown) => shown.map(({ picture, ...rest }) => rest);

test('repaints copy kept pictures that show each text as drawing it would', () => {
  // The context's scale (device pixel ratio) and shift in device pixels.
  const transforms = [
    { scale: 1 },
    { scale: 2 },
    { scale: 1.25 },
    { scale: 1, shift: { x: 3, y: 2 } },
    { scale: 1, shift: { x: 0.5, y: 0.25 } },
    { scale: 2, shift: { x: 1, y: 0 } },
  ];
  for (const { scale, shift } of transforms) {
    for (const zoom of [1, 0.5, 1.5]) {
      const app = createDisplayApp();
      mixedSheet(app);
      const drawn = withoutPicture(paint(app, { scale, shift, zoom, pictures: false }));
      const first = paint(app, { scale, shift, zoom });
      paint(app, { scale, shift, zoom });
      paint(app, { scale, shift, zoom });
      const copied = paint(app, { scale, shift, zoom });
      const label = `scale ${scale}, shift ${JSON.stringify(shift)}, zoom ${zoom}`;
      assert.ok(drawn.length >= 14, label);
      assert.deepEqual(withoutPicture(first), drawn, label);
      assert.ok(copied.every((text) => text.picture && text.picture.scale === scale), `${label}: every text copied from its picture`);
      assert.deepEqual(withoutPicture(copied), drawn, label);
    }
  }
});

test('a change to a kept text shows the new text, not the kept picture', () => {
  const cases = [
    ['a new value', (app, sheet) => app.state.workbook.setRaw(sheet, 0, 0, 'South')],
    ['a formula result', (app, sheet) => app.state.workbook.setRaw(sheet, 0, 1, '77')],
    ['a text colour', (app, sheet) => app.state.workbook.applyStyle(sheet, range('A1'), { textColor: '#c00000' })],
    ['a font', (app, sheet) => app.state.workbook.applyStyle(sheet, range('A1'), { bold: true, fontFamily: 'Georgia' })],
    ['an alignment', (app, sheet) => app.state.workbook.applyStyle(sheet, range('A1'), { align: 'right' })],
    ['a conditional format', (app, sheet) => (sheet.conditionalFormats = [{ id: 'cf', type: 'contains', value: 'or', range: range('A1'), value2: '', style: { textColor: '#00a000' }, visual: null }])],
    ['the dark theme', (app) => (app.testTheme = { ...TEST_COLORS, panel: '#1e1e1e', text: '#e8e8e8' })],
  ];
  for (const [name, change] of cases) {
    const app = createDisplayApp();
    const sheet = mixedSheet(app);
    settle(app);
    const before = paint(app);
    change(app, sheet);
    app.state.calcEngine.invalidateAll();
    const after = paint(app);
    const expected = withoutPicture(paint(app, { pictures: false }));
    assert.notDeepEqual(withoutPicture(before), expected, `${name} changes what is shown`);
    assert.deepEqual(withoutPicture(after), expected, `${name}: first repaint`);
    paint(app);
    paint(app);
    const settled = paint(app);
    assert.ok(settled.some((text) => text.picture), name);
    assert.deepEqual(withoutPicture(settled), expected, `${name}: from new pictures`);
  }
});

test('another zoom or device pixel ratio never copies pictures kept for the old one', () => {
  const cases = [
    ['zoom', { zoom: 1.25 }],
    ['device pixel ratio', { scale: 2 }],
    ['both', { zoom: 0.5, scale: 1.5 }],
  ];
  for (const [name, next] of cases) {
    const app = createDisplayApp();
    mixedSheet(app);
    settle(app);
    const expected = withoutPicture(paint(app, { ...next, pictures: false }));
    for (let round = 0; round < 4; round += 1) {
      const shown = paint(app, next);
      assert.deepEqual(withoutPicture(shown), expected, `${name}, repaint ${round + 1}`);
      assert.ok(shown.every((text) => !text.picture || text.picture.scale === (next.scale || 1)), name);
      if (round === 3) assert.ok(shown.some((text) => text.picture), `${name}: new pictures in use`);
    }
  }
});

test('fonts that finish loading drop the kept pictures', () => {
  const app = createDisplayApp();
  mixedSheet(app);
  settle(app);
  assert.ok(paint(app).every((text) => text.picture));
  app.document.fonts.dispatchEvent(new Event('loadingdone'));
  assert.ok(paint(app).every((text) => !text.picture), 'drawn as text again');
});

test('a view of ever new values keeps a bounded number of picture pages and shows the right texts', () => {
  const app = createDisplayApp();
  const sheet = app.state.workbook.activeSheet();
  let pages = 0;
  const createElement = app.document.createElement;
  app.document.createElement = (tag) => {
    pages += 1;
    return createElement(tag);
  };
  // Each step shows 50 values never shown before, as scrolling down a sheet of unique numbers does.
  const showStep = (step) => {
    for (let row = 0; row < 10; row += 1) for (let col = 0; col < 5; col += 1) app.state.workbook.setRaw(sheet, row, col, String((step * 50 + row * 5 + col) * 7 + 0.25));
    app.state.calcEngine.invalidateAll();
  };
  const counts = [];
  for (let step = 0; step < 300; step += 1) {
    showStep(step);
    settle(app);
    if (step === 100 || step === 299) counts.push(pages);
  }
  assert.ok(counts[0] > 0 && counts[0] <= 4, `pages made: ${counts}`);
  assert.equal(counts[1], counts[0], 'no new pages once the bound is reached');
  const shown = paint(app);
  assert.ok(shown.length === 50 && shown.every((text) => text.picture));
  assert.deepEqual(withoutPicture(shown), withoutPicture(paint(app, { pictures: false })));
});

// The grid and its two headers painted as the screen paints them; the texts each header shows.
function paintWithHeaders(app, { scale = 1, headerScale = scale, pictures = true, frozenCols = 0, scrollX = 0 } = {}) {
  const ctx = createRecordingContext();
  ctx.setTransform(scale, 0, 0, scale, 0, 0);
  const view = attachView(app, { width: 480, frozenCols, scrollX });
  const kept = pictures ? app.gridTextPictures : null;
  app.paintGridLayers(ctx, view, kept);
  const columns = createRecordingContext();
  const rows = createRecordingContext();
  columns.setTransform(headerScale, 0, 0, headerScale, 0, 0);
  rows.setTransform(headerScale, 0, 0, headerScale, 0, 0);
  app.drawColumnHeaders(columns, view, TEST_COLORS, app.selectedRanges(), kept);
  app.drawRowHeaders(rows, view, TEST_COLORS, app.selectedRanges(), kept);
  return { columns: shownTexts(columns), rows: shownTexts(rows) };
}

test('header labels copied from kept pictures show as drawn, in the selection colour and clipped to their pane', () => {
  const select = (app, col) => {
    app.state.selection = { start: { row: 0, col }, end: { row: 0, col }, anchor: { row: 0, col } };
    app.state.activeCell = { row: 0, col };
  };
  const cases = [
    ['scale 1', {}],
    ['scale 1.25', { scale: 1.25 }],
    ['scale 2, a frozen column with a column under its edge', { scale: 2, frozenCols: 1, scrollX: 60 }],
  ];
  for (const [name, options] of cases) {
    const app = createDisplayApp();
    mixedSheet(app);
    select(app, 0);
    const drawn = paintWithHeaders(app, { ...options, pictures: false });
    for (let round = 0; round < 3; round += 1) paintWithHeaders(app, options);
    const copied = paintWithHeaders(app, options);
    for (const axis of ['columns', 'rows']) {
      assert.ok(drawn[axis].length >= 4, `${name}: ${axis}`);
      assert.ok(copied[axis].every((text) => text.picture), `${name}: every ${axis} label copied`);
      assert.deepEqual(withoutPicture(copied[axis]), withoutPicture(drawn[axis]), `${name}: ${axis}`);
    }
    // Another selected column and row: their labels change colour on the first repaint.
    select(app, 2);
    const expected = paintWithHeaders(app, { ...options, pictures: false });
    assert.notDeepEqual(withoutPicture(expected.columns), withoutPicture(drawn.columns), `${name}: the selection shows`);
    const after = paintWithHeaders(app, options);
    assert.deepEqual(withoutPicture(after.columns), withoutPicture(expected.columns), `${name}: columns after a selection`);
    assert.deepEqual(withoutPicture(after.rows), withoutPicture(expected.rows), `${name}: rows after a selection`);
  }
});

test('a header canvas of another scale than the grid draws its labels as text', () => {
  const app = createDisplayApp();
  mixedSheet(app);
  const drawn = paintWithHeaders(app, { scale: 1.25, headerScale: 1.2, pictures: false });
  for (let round = 0; round < 3; round += 1) paintWithHeaders(app, { scale: 1.25, headerScale: 1.2 });
  const shown = paintWithHeaders(app, { scale: 1.25, headerScale: 1.2 });
  assert.ok(shown.columns.every((text) => !text.picture) && shown.rows.every((text) => !text.picture));
  assert.deepEqual(shown, drawn);
});
