'use strict';
// Grid painting into a recording context: layer order, pane clipping, text
// layout (overflow, "#" fill, wrap), merges, borders, untrusted styles, headers.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createDisplayApp, fillCells, attachView, TEST_COLORS } = require('../helpers/display-app.js');
const { createRecordingContext } = require('../helpers/recording-context.js');

function paintSheet(cells, options = {}, prepare = () => {}) {
  const app = createDisplayApp();
  const sheet = fillCells(app, cells);
  prepare(app, sheet);
  const view = attachView(app, options);
  const ctx = createRecordingContext();
  app.paintGridLayers(ctx, view);
  return { app, sheet, view, ctx };
}

const select = (app, start, end = start) => {
  app.state.selection = { start, end, anchor: start };
  app.state.activeCell = start;
};
const index = (ctx, predicate) => ctx.calls.findIndex(predicate);
const clipOf = (call) => call.clip && { from: call.clip.x, to: call.clip.x + call.clip.width };
// The area a cell's text was laid out in (its own or the overflow), as painted.
const areaOf = (painted, row, col) => {
  const clip = painted.app.paintedTextAt(row, col).clip;
  return { from: clip.x, to: clip.x + clip.width };
};

test('layers are painted in their order, the frozen dividers last', () => {
  const { ctx } = paintSheet({ B2: 'text' }, { frozenRows: 1 }, (app, sheet) => {
    app.state.workbook.applyStyle(sheet, { minRow: 1, maxRow: 1, minCol: 1, maxCol: 1 }, { fillColor: '#ffee00', borderBottom: '#123456' });
    sheet.comments = [{ id: 'c', row: 1, col: 1, text: 'note', resolved: false }];
    select(app, { row: 2, col: 2 });
  });
  const order = [
    index(ctx, (call) => call.op === 'fillRect' && call.fillStyle === TEST_COLORS.panel && call.args[2] === 480),
    index(ctx, (call) => call.op === 'fillRect' && call.fillStyle === '#ffee00'),
    index(ctx, (call) => call.op === 'fillRect' && call.fillStyle === TEST_COLORS.selectionFill),
    index(ctx, (call) => call.op === 'stroke' && call.strokeStyle === TEST_COLORS.grid),
    index(ctx, (call) => call.op === 'fillText' && call.args[0] === 'text'),
    index(ctx, (call) => call.op === 'stroke' && call.strokeStyle === '#123456'),
    index(ctx, (call) => call.op === 'fill' && call.fillStyle === '#d64b45'),
    index(ctx, (call) => call.op === 'strokeRect' && call.strokeStyle === TEST_COLORS.selection && call.lineWidth === 2),
    index(ctx, (call) => call.op === 'fillRect' && call.fillStyle === TEST_COLORS.selection),
    index(ctx, (call) => call.op === 'fillRect' && call.fillStyle === TEST_COLORS.lineStrong),
  ];
  assert.ok(order.every((at) => at >= 0), JSON.stringify(order));
  assert.deepEqual(order, [...order].sort((a, b) => a - b));
  assert.equal(ctx.calls.at(-1).fillStyle, TEST_COLORS.lineStrong);
});

test('text overflows into empty neighbours and stops at a filled one', () => {
  const long = 'A rather long text that needs room';
  const width = (text) => text.length * 11 * 0.6 + 10;
  const right = paintSheet({ A1: long, D1: 'stop' });
  assert.deepEqual(areaOf(right, 0, 0), { from: 1, to: 96 * 3 - 1 }, 'runs over B1 and C1, stops before D1');
  assert.ok(width(long) > 96 * 2);

  const blocked = paintSheet({ A1: long, B1: '=1' });
  assert.deepEqual(areaOf(blocked, 0, 0), { from: 1, to: 95 });
  assert.deepEqual(clipOf(blocked.ctx.textCall(long)), { from: 1, to: 95 }, 'text wider than its area is clipped');
  assert.equal(right.ctx.textCall(long).clip, null, 'text that fits its area needs no clip');

  const leftwards = paintSheet({ C1: long }, {}, (app, sheet) => app.state.workbook.applyStyle(sheet, { minRow: 0, maxRow: 0, minCol: 2, maxCol: 2 }, { align: 'right' }));
  assert.deepEqual(areaOf(leftwards, 0, 2), { from: 1, to: 96 * 3 - 1 }, 'reaches A1 from C1');

  const centred = paintSheet({ C1: long }, {}, (app, sheet) => app.state.workbook.applyStyle(sheet, { minRow: 0, maxRow: 0, minCol: 2, maxCol: 2 }, { align: 'center' }));
  assert.deepEqual(areaOf(centred, 0, 2), { from: 96 + 1, to: 96 * 4 - 1 }, 'one column on each side');
  assert.equal(centred.ctx.textCall(long).args[1], 96 * 2.5);
});

test('a number that does not fit shows a row of "#" inside its cell', () => {
  const { ctx, app } = paintSheet({ A1: '123456789', B1: '12' }, { colWidths: { 0: 40 } });
  const hashes = ctx.texts().find((call) => /^#+$/.test(call.args[0]));
  assert.ok(hashes && hashes.args[0].length >= 3 && hashes.args[0].length <= 24, hashes && hashes.args[0]);
  assert.ok(areaOf({ app }, 0, 0).to <= 40);
  assert.equal(app.paintedTextAt(0, 0).lines[0].text, hashes.args[0]);
  assert.equal(ctx.textCall('12').textAlign, 'right');
});

test('wrapped text shows the lines that fit, centred as a block', () => {
  const words = 'one two three four five';
  const { ctx } = paintSheet({ A1: words }, { colWidths: { 0: 40 }, rowHeights: { 0: 42 } }, (app, sheet) =>
    app.state.workbook.applyStyle(sheet, { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, { wrap: true })
  );
  const lines = ctx.texts().filter((call) => words.split(' ').includes(call.args[0]));
  const lineHeight = 11 * 1.15;
  assert.equal(lines.length, Math.floor(40 / lineHeight));
  const ys = lines.map((call) => call.args[2]);
  assert.ok(Math.abs((ys[0] + ys.at(-1)) / 2 - 21) < 1e-9, 'centred on the row');
});

test('top-aligned text sits by the zoomed font size', () => {
  for (const zoom of [1, 2]) {
    const { ctx } = paintSheet({ A1: 'top' }, { zoom, rowHeights: { 0: 60 } }, (app, sheet) =>
      app.state.workbook.applyStyle(sheet, { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, { valign: 'top' })
    );
    assert.equal(ctx.textCall('top').args[2], 0.75 * 11 * zoom);
  }
});

test('a repaint at another zoom, or after a font change, draws with the new font', () => {
  const app = createDisplayApp();
  const sheet = fillCells(app, { A1: 'plain', B1: 'styled' });
  const paintAt = (zoom) => {
    const ctx = createRecordingContext();
    app.paintGridLayers(ctx, attachView(app, { zoom }));
    return ctx;
  };
  const fontsAt = (zoom) => ['plain', 'styled'].map((text) => paintAt(zoom).textCall(text).font);
  const family = 'Inter, Segoe UI, Arial, sans-serif';
  assert.deepEqual(fontsAt(1), [`400 11px ${family}`, `400 11px ${family}`]);
  assert.deepEqual(fontsAt(2), [`400 22px ${family}`, `400 22px ${family}`]);
  app.state.workbook.applyStyle(sheet, { minRow: 0, maxRow: 0, minCol: 1, maxCol: 1 }, { bold: true, fontSize: 14 });
  assert.deepEqual(fontsAt(2), [`400 22px ${family}`, `700 28px ${family}`]);
  assert.deepEqual(fontsAt(0.5), [`400 5.5px ${family}`, `700 7px ${family}`]);
});

test('frozen cells keep scrolled text and its overflow out of their pane', () => {
  const long = 'Scrolled text running to the left edge of the pane';
  const { ctx, view } = paintSheet({ A1: 'fixed', B1: long }, { frozenCols: 1, scrollX: 60 });
  const scrolled = ctx.textCall(long);
  assert.ok(scrolled.clip.x >= view.frozenWidth, 'scrolled text is clipped to the scrolling pane');
  const frozen = ctx.textCall('fixed');
  assert.ok(frozen.clip.x + frozen.clip.width <= view.frozenWidth);
  assert.ok(ctx.calls.indexOf(frozen) > ctx.calls.indexOf(scrolled), 'frozen cells paint after scrolling ones');
});

test('a merge is tinted only when the selection meets it, and its text spans it', () => {
  const merged = (app, sheet) => app.state.workbook.mergeRange(sheet, { minRow: 1, maxRow: 2, minCol: 1, maxCol: 2 });
  const tints = (ctx) => ctx.calls.filter((call) => call.op === 'fillRect' && call.fillStyle === TEST_COLORS.selectionFill);
  const apart = paintSheet({ B2: 'merged' }, {}, (app, sheet) => {
    merged(app, sheet);
    select(app, { row: 1, col: 4 });
  });
  assert.ok(tints(apart.ctx).every((call) => call.args[0] >= 96 * 4), 'only E2 is tinted');
  const meeting = paintSheet({ B2: 'merged' }, {}, (app, sheet) => {
    merged(app, sheet);
    select(app, { row: 1, col: 2 }, { row: 1, col: 4 });
  });
  assert.ok(tints(meeting.ctx).some((call) => call.args[0] === 97 && call.args[2] === 96 * 2 - 2), 'the whole merge is tinted');
  assert.equal(meeting.ctx.textCall('merged').args[1], 96 + 5, 'left-aligned in the merge');
  assert.deepEqual(areaOf(meeting, 1, 1), { from: 97, to: 96 * 3 - 1 });
});

test('borders follow their style and zoom', () => {
  const { ctx } = paintSheet({}, { zoom: 2 }, (app, sheet) =>
    app.state.workbook.applyStyle(sheet, { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, {
      borderTop: { color: '#112233', style: 'dashed', width: 2 },
      borderBottom: { color: '#445566', style: 'double' },
      borderLeft: { color: 'not a colour', style: 'dotted' },
    })
  );
  const strokes = (color) => ctx.calls.filter((call) => call.op === 'stroke' && call.strokeStyle === color);
  assert.deepEqual([strokes('#112233').length, strokes('#112233')[0].lineWidth, [...strokes('#112233')[0].dash]], [1, 4, [10, 6]]);
  assert.equal(strokes('#445566').length, 2, 'double is two lines');
  assert.deepEqual([strokes('#69756f').length, [...strokes('#69756f')[0].dash]], [1, [2, 4]], 'an invalid colour takes the default');
});

test('colours and fonts from the workbook are checked before the canvas sees them', () => {
  const { ctx } = paintSheet({ A1: 'styled' }, {}, (app, sheet) =>
    app.state.workbook.applyStyle(sheet, { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, {
      fillColor: 'red; background: url(x)',
      textColor: 'expression(alert(1))',
      fontFamily: 'Liberation Serif, "Bad;Font", 30px x',
    })
  );
  const text = ctx.textCall('styled');
  assert.equal(text.fillStyle, TEST_COLORS.text);
  // Names become quoted family names; one with other characters is dropped.
  assert.equal(text.font, '400 11px "Liberation Serif", "30px x", Inter, Segoe UI, Arial, sans-serif');
  assert.ok(!ctx.calls.some((call) => String(call.fillStyle).includes('url')));
});

test('conditional visuals paint under the text, and icons move it right', () => {
  const { ctx } = paintSheet({ A1: '0', A2: '50', A3: '100', B1: 'low', B2: 'mid', B3: 'high' }, {}, (app, sheet) => {
    sheet.conditionalFormats = [
      { id: 'cf-icons', type: 'iconSet', range: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 }, visual: { iconSet: 'arrows' }, style: {} },
      { id: 'cf-scale', type: 'colorScale', range: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 }, visual: {}, style: {} },
    ];
    app.state.workbook.applyStyle(sheet, { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 }, { align: 'left' });
  });
  const icon = ctx.textCall('▲');
  assert.equal(icon.fillStyle, '#2f9b62');
  assert.ok(!ctx.calls.some((call) => call.op === 'fillRect' && call.fillStyle === '#63be7b'), 'the first visual rule wins');
  assert.equal(icon.args[1], 4);
  assert.equal(ctx.textCall('100').args[1], 18 + 5, 'the text starts after the icon');
  assert.ok(ctx.calls.indexOf(icon) > ctx.calls.indexOf(ctx.textCall('100')));
});

test('headers mark the selection, skip hidden columns and labels that do not fit', () => {
  const app = createDisplayApp();
  fillCells(app, {});
  const view = attachView(app, { width: 320, height: 88, colWidths: { 1: 0, 2: 6 } });
  select(app, { row: 1, col: 3 }, { row: 2, col: 3 });
  const columns = createRecordingContext();
  app.drawColumnHeaders(columns, view, TEST_COLORS, app.selectedRanges());
  const labels = columns.texts().map((call) => call.args[0]);
  assert.deepEqual(labels, ['A', 'D', 'E', 'F'], 'B is hidden, C too narrow for its letter');
  assert.equal(columns.textCall('D').fillStyle, TEST_COLORS.selection);
  const rows = createRecordingContext();
  app.drawRowHeaders(rows, view, TEST_COLORS, app.selectedRanges());
  assert.deepEqual(rows.texts().map((call) => [call.args[0], call.args[1], call.textAlign]).slice(0, 2), [['1', 41, 'right'], ['2', 41, 'right']]);
  assert.equal(rows.textCall('3').fillStyle, TEST_COLORS.selection);
});

test('a header reaching across the frozen edge is clipped to its pane; the others are not clipped', () => {
  const app = createDisplayApp();
  fillCells(app, {});
  const view = attachView(app, { width: 480, height: 88, frozenCols: 1, scrollX: 60 });
  const columns = createRecordingContext();
  app.drawColumnHeaders(columns, view, TEST_COLORS, app.selectedRanges());
  assert.deepEqual(clipOf(columns.textCall('A')), { from: 0, to: 96 }, 'the frozen column stays in its strip');
  assert.deepEqual(clipOf(columns.textCall('B')), { from: 96, to: 480 }, 'the scrolled column under the strip');
  assert.equal(columns.textCall('B').args[1], (96 + 132) / 2, 'its letter centred in the part that shows');
  assert.equal(columns.textCall('C').clip, null);
});

test('automatic text stays readable on a light fill in the dark theme', () => {
  const app = createDisplayApp();
  assert.equal(app.automaticTextColor(null, '#e8edf3'), '#e8edf3');
  assert.equal(app.automaticTextColor('#fff4d6', '#e8edf3'), '#17202a');
  assert.equal(app.automaticTextColor('#fff4d6', '#17202a'), '#17202a');
  assert.equal(app.automaticTextColor('#1f3a93', '#17202a'), '#ffffff');
});
