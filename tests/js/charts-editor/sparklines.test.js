'use strict';
// Sparklines: items from data and location ranges, the insert checks, the
// series read from cells, the vertical scale and what is drawn in a cell.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorWithCells, plain } = require('../helpers/editor-app.js');
const { createRecordingContext } = require('../helpers/recording-context.js');

const GROUP_DEFAULTS = { type: 'line', showNegative: true, emptyCells: 'zero', minAxisType: 'individual', maxAxisType: 'individual', lineWeight: 1.5, seriesColor: '#13875a', negativeColor: '#d64b45', markerColor: '#33413b', highColor: '#2d7d46', lowColor: '#c56a18', firstColor: '#33413b', lastColor: '#33413b' };
const RECT = { x: 0, y: 0, width: 100, height: 20 };

const editor = (cells = {}) => createEditorWithCells(cells);

const area = (app, text) => {
  const { a, b } = app.parseNameBox(text);
  return { minRow: a.row, maxRow: b.row, minCol: a.col, maxCol: b.col };
};

test('data and location ranges give items by rows, by columns or one; other shapes give none', () => {
  const { app } = editor();
  const cases = [
    ['B2:E4', 'F2:F4', ['F2 B2:E2', 'F3 B3:E3', 'F4 B4:E4']],
    ['B2:E4', 'B5:E5', ['B5 B2:B4', 'C5 C2:C4', 'D5 D2:D4', 'E5 E2:E4']],
    ['B2:B10', 'C2', ['C2 B2:B10']],
    ['B2:E4', 'F2:G4', null],
    ['B2:E4', 'F2:F3', null],
    ['B2:B1002', 'C2:C1002', null],
  ];
  for (const [data, location, expected] of cases) {
    const items = app.sparklineItemsFromRanges(area(app, data), area(app, location), 's');
    const shown = items && plain(items).map((item) => `${app.cellAddress(item.location.row, item.location.col)} ${app.rangeAddressText(item.sourceRange)}`);
    assert.deepEqual(shown, expected, `${data} -> ${location}`);
  }
  assert.equal(app.rangeAddressText(app.defaultSparklineLocation(area(app, 'B2:B10'))), 'C2');
  assert.equal(app.rangeAddressText(app.defaultSparklineLocation(area(app, 'B2:E4'))), 'F2:F4');
});

const settings = (extra) => ({ ...GROUP_DEFAULTS, dataText: 'A1:C1', locationText: 'D1', ...extra });

test('an insert is refused on content, a merge, a spill, the data range or another sparkline, leaving the workbook alone', () => {
  const cases = [
    ['text', (app, sheet) => app.state.workbook.setRaw(sheet, 0, 3, 'note')],
    ['merge', (app, sheet) => app.state.workbook.mergeRange(sheet, { minRow: 0, maxRow: 1, minCol: 3, maxCol: 4 })],
    ['spill', (app, sheet) => app.state.workbook.setRaw(sheet, 0, 4, '=SEQUENCE(1,2)'), { locationText: 'F1' }],
    ['data', () => {}, { locationText: 'B1' }],
  ];
  for (const [name, prepare, extra] of cases) {
    const { app, sheet } = editor({ A1: '1', B1: '2', C1: '3' });
    prepare(app, sheet);
    app.state.calcEngine.invalidateAll();
    const steps = app.state.undoStack.length;
    assert.equal(app.applySparklineSettings(settings(extra)), 'A destination cell already contains data or another sparkline.', name);
    assert.equal(app.state.undoStack.length, steps, name);
    assert.equal(sheet.sparklines.length, 0, name);
  }
  const { app, sheet } = editor({ A1: '1', B1: '2', C1: '3' });
  assert.equal(app.applySparklineSettings(settings()), '');
  assert.equal(app.state.undoStack.at(-1).label, 'Insert sparklines');
  assert.equal(app.applySparklineSettings(settings()), 'A destination cell already contains data or another sparkline.');
  assert.equal(sheet.sparklines.length, 1);
});

test('the dialog checks come in order: ranges, dates, custom axis', () => {
  const { app } = editor({ A1: '1', B1: '2', C1: '3' });
  assert.equal(app.applySparklineSettings(settings({ locationText: 'D1:D1001' })), 'Data and location ranges are not compatible.');
  assert.equal(app.applySparklineSettings(settings({ dateAxis: true, dateText: 'A2:B2' })), 'Date range must be one row or column with the same number of points as every source range.');
  const axis = 'Custom vertical minimum and maximum must be valid numbers, and minimum must be lower than maximum.';
  assert.equal(app.applySparklineSettings(settings({ minAxisType: 'custom', manualMin: 'x' })), axis);
  assert.equal(app.applySparklineSettings(settings({ minAxisType: 'custom', maxAxisType: 'custom', manualMin: '5', manualMax: '5' })), axis);
  assert.equal(app.applySparklineSettings(settings({ dateAxis: true, dateText: 'A2:C2', minAxisType: 'custom', maxAxisType: 'custom', manualMin: '0', manualMax: '9' })), '');
});

test('custom axis ends read as the grid reads typed numbers', () => {
  const { app, sheet } = editor({ A1: '1', B1: '2', C1: '3' });
  assert.equal(app.applySparklineSettings(settings({ minAxisType: 'custom', maxAxisType: 'custom', manualMin: '-1,5', manualMax: '2,5' })), '');
  assert.deepEqual([sheet.sparklines[0].manualMin, sheet.sparklines[0].manualMax], [-1.5, 2.5]);
});

test('series skip hidden and filtered rows unless hidden cells are plotted, and read numbers, texts and dates', () => {
  const { app, sheet } = editor({ A1: '1', A2: '2', A3: '3', A4: 'x', A5: '4', B1: '2024-01-01', B2: '2024-01-02', B3: '2024-01-03', B4: '2024-01-04', B5: '2024-01-11' });
  sheet.hiddenRows.add(1);
  sheet.filteredRows = new Set([2]);
  const item = { location: { row: 0, col: 5 }, sourceSheetId: sheet.id, sourceRange: area(app, 'A1:A5') };
  const group = { ...GROUP_DEFAULTS, items: [item], dateAxis: true, dateRange: area(app, 'B1:B5'), dateSheetId: sheet.id };
  const series = app.sparklineSeries(item, group);
  assert.deepEqual(plain(series.values), [1, null, 4]);
  assert.deepEqual(plain(series.dates), [45292, 45295, 45302]);
  assert.deepEqual(plain(app.sparklineSeries(item, { ...group, displayHidden: true }).values), [1, 2, 3, null, 4]);
});

test('the scale: own, group or custom ends; equal ends widen by one', () => {
  const { app, sheet } = editor({ A1: '5', B1: '5', C1: '5', A2: '-3', B2: '10', C2: '1' });
  const item = (row) => ({ location: { row, col: 4 }, sourceSheetId: sheet.id, sourceRange: { minRow: row, maxRow: row, minCol: 0, maxCol: 2 } });
  const items = [item(0), item(1)];
  const group = { ...GROUP_DEFAULTS, items };
  assert.deepEqual(plain(app.sparklineScale(group, items[0])), { min: 4, max: 6 });
  assert.deepEqual(plain(app.sparklineScale({ ...group, minAxisType: 'group' }, items[0])), { min: -3, max: 5 });
  assert.deepEqual(plain(app.sparklineScale({ ...group, minAxisType: 'custom', manualMin: 0, maxAxisType: 'group' }, items[0])), { min: 0, max: 10 });
  assert.deepEqual(plain(app.sparklineScale({ ...group, minAxisType: 'custom', manualMin: 20 }, items[1])), { min: 10, max: 20 });
});

test('positions follow the dates, and right-to-left mirrors them', () => {
  const { app } = editor();
  assert.deepEqual(plain(app.sparklineXRatios(3, { dateAxis: true }, [1, 2, 10])), [0, 1 / 9, 1]);
  assert.deepEqual(plain(app.sparklineXRatios(3, { rightToLeft: true }, null)), [1, 0.5, 0]);
  assert.deepEqual(plain(app.sparklineXRatios(1, {}, null)), [0.5]);
});

function draw(app, sheet, values, group) {
  values.forEach((value, col) => app.state.workbook.setRaw(sheet, 0, col, value));
  app.state.calcEngine.invalidateAll();
  const item = { location: { row: 1, col: 0 }, sourceSheetId: sheet.id, sourceRange: { minRow: 0, maxRow: 0, minCol: 0, maxCol: values.length - 1 } };
  const ctx = createRecordingContext();
  app.drawSparkline(ctx, RECT, { ...GROUP_DEFAULTS, items: [item], ...group }, item, 1);
  return ctx;
}

test('a line is clipped inside the cell and padded, breaks at gaps, joins with connect and drops to zero by default', () => {
  const lines = (ctx) => ctx.calls.filter((call) => call.op === 'moveTo' || call.op === 'lineTo').map((call) => [call.op, Math.round(call.args[1] * 10) / 10]);
  const { app, sheet } = editor();
  const zero = draw(app, sheet, ['1', '', '3'], {});
  const pad = Math.max(2, Math.min(5, 0.16 * RECT.height));
  assert.deepEqual(plain(zero.calls.find((call) => call.op === 'stroke').clip), { x: 1, y: 1, width: 98, height: 18 });
  assert.deepEqual(lines(zero), [['moveTo', 20 - pad - (1 / 3) * (20 - 2 * pad)], ['lineTo', 20 - pad], ['lineTo', pad]].map(([op, y]) => [op, Math.round(y * 10) / 10]));
  assert.deepEqual(lines(draw(app, sheet, ['1', '', '3'], { emptyCells: 'gap' })).map(([op]) => op), ['moveTo', 'moveTo']);
  assert.deepEqual(lines(draw(app, sheet, ['1', '', '3'], { emptyCells: 'connect' })).map(([op]) => op), ['moveTo', 'lineTo']);
});

test('a default line has dots only at negative values; a flat line sits in the middle', () => {
  const { app, sheet } = editor();
  const dots = draw(app, sheet, ['2', '-1', '3'], {}).calls.filter((call) => call.op === 'arc');
  assert.equal(dots.length, 1);
  assert.equal(dots[0].fillStyle, '#d64b45');
  const flat = draw(app, sheet, ['5', '5', '5'], {}).calls.filter((call) => call.op === 'lineTo');
  assert.ok(flat.every((call) => call.args[1] === 10));
});

test('win/loss bars go up, down in the negative colour, and 2 pixels for zero; column bars are at most 10 wide', () => {
  const { app, sheet } = editor();
  const bars = draw(app, sheet, ['3', '-2', '0'], { type: 'winLoss' }).calls.filter((call) => call.op === 'fillRect');
  const box = { top: 3.2, height: 20 - 6.4 };
  const middle = box.top + box.height / 2;
  const tall = Math.max(2, 0.38 * box.height);
  assert.deepEqual(bars.map((call) => [call.fillStyle, Math.round(call.args[1] * 100) / 100, Math.round(call.args[3] * 100) / 100]), [
    ['#13875a', Math.round((middle - tall) * 100) / 100, Math.round(tall * 100) / 100],
    ['#d64b45', Math.round(middle * 100) / 100, Math.round(tall * 100) / 100],
    ['#13875a', Math.round((middle - 1) * 100) / 100, 2],
  ]);
  const columns = draw(app, sheet, ['1', '2'], { type: 'column' }).calls.filter((call) => call.op === 'fillRect');
  assert.ok(columns.every((call) => call.args[2] === 10));
});

test('clearing removes the sparklines in the selection as one step, or says there are none', () => {
  const { app, sheet, toasts } = editor({ A1: '1', B1: '2', C1: '3' });
  app.applySparklineSettings(settings());
  app.setRange({ row: 5, col: 5 }, { row: 6, col: 6 });
  assert.equal(app.clearSelectedSparklines(), false);
  assert.deepEqual(toasts.at(-1), ['The selection contains no sparklines.', 'info']);
  app.setRange({ row: 0, col: 3 }, { row: 0, col: 3 });
  assert.equal(app.clearSelectedSparklines(), true);
  assert.equal(sheet.sparklines.length, 0);
  assert.equal(app.state.undoStack.at(-1).label, 'Clear sparklines');
  app.undo();
  assert.equal(app.state.workbook.activeSheet().sparklines.length, 1);
});

const linePoints = (ctx) => ctx.calls.filter((call) => call.op === 'moveTo' || call.op === 'lineTo').map((call) => Math.round(call.args[1] * 100) / 100);

// The heights of the points a grid paint draws for the sparkline in D1.
function paintedPoints(app, sheet) {
  const ctx = createRecordingContext();
  app.paintSparkline(ctx, app.sparklineAt(sheet, 0, 3), RECT, { zoom: 1 });
  return linePoints(ctx);
}

test('kept series follow edits: a repaint reads no cells until a source changes', () => {
  const cases = [
    ['an edit of a source cell', (app) => app.commitCellRaw(0, 1, '9')],
    ['an undone edit', (app) => {
      app.commitCellRaw(0, 1, '9');
      paintedPoints(app, app.state.workbook.activeSheet());
      app.undo();
    }],
    ['a source cell changed in the model', (app, sheet) => app.state.workbook.setRaw(sheet, 0, 1, '9')],
    ['a hidden source column', (app, sheet) => sheet.hiddenCols.add(1)],
  ];
  for (const [name, change] of cases) {
    const { app, sheet } = editor({ A1: '1', B1: '2', C1: '3' });
    assert.equal(app.applySparklineSettings(settings()), '', name);
    const read = app.sparklineSeries;
    let reads = 0;
    app.sparklineSeries = (...args) => {
      reads += 1;
      return read(...args);
    };
    const before = paintedPoints(app, sheet);
    assert.deepEqual(paintedPoints(app, sheet), before, name);
    assert.equal(reads, 1, `${name}: the repaint kept the series`);
    change(app, sheet);
    const current = app.state.workbook.activeSheet();
    const after = paintedPoints(app, current);
    const { group, item } = app.sparklineAt(current, 0, 3);
    const fresh = createRecordingContext();
    app.drawSparkline(fresh, RECT, group, { ...item }, 1);
    assert.deepEqual(after, linePoints(fresh), name);
    if (name !== 'an undone edit') assert.notDeepEqual(after, before, name);
    else assert.deepEqual(after, before, name);
  }
});

test('an edit drops only the sparklines whose data it touched', () => {
  // D1 reads row 1; D2 a formula over A1; D3 a row in the same block of rows as
  // row 1; D301 a row far away; D5 and D6 share a group scale.
  const cells = { A1: '1', B1: '2', C1: '3', A2: '=A1*2', B2: '5', C2: '6', A3: '7', B3: '8', C3: '9', A301: '4', B301: '5', C301: '6', A5: '1', B5: '2', C5: '3', A6: '4', B6: '5', C6: '6' };
  const groups = [['A1:C1', 'D1'], ['A2:C2', 'D2'], ['A3:C3', 'D3'], ['A301:C301', 'D301'], ['A5:C6', 'D5:D6', { minAxisType: 'group', maxAxisType: 'group' }]];
  const shown = ['D1', 'D2', 'D3', 'D301', 'D5', 'D6'];
  const cases = [
    ['B1', '9', ['D1']],
    ['A1', '5', ['D1', 'D2']],
    ['E10', '1', []],
    ['A5', '100', ['D5', 'D6']],
    ['B301', '5', []],
  ];
  for (const [cell, raw, redrawn] of cases) {
    const { app, sheet } = editor(cells);
    for (const [dataText, locationText, extra] of groups) assert.equal(app.applySparklineSettings(settings({ dataText, locationText, ...extra })), '', dataText);
    const kept = () => Object.fromEntries(shown.map((address) => {
      const { a } = app.parseNameBox(address);
      const { group, item } = app.sparklineAt(sheet, a.row, a.col);
      return [address, app.keptSparkline(item, group)];
    }));
    const before = kept();
    const { a } = app.parseNameBox(cell);
    app.commitCellRaw(a.row, a.col, raw);
    const after = kept();
    assert.deepEqual(shown.filter((address) => after[address] !== before[address]), redrawn, `${cell} := ${raw}`);
    for (const address of shown) {
      const { a: at } = app.parseNameBox(address);
      const { group, item } = app.sparklineAt(sheet, at.row, at.col);
      assert.deepEqual(plain(after[address].series), plain(app.sparklineSeries(item, group)), `${cell}: ${address} shows its current values`);
    }
  }
});
