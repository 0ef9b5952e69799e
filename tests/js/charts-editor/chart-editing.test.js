'use strict';
// Chart editing without a page: applying the chart dialog (checks in order,
// table links), dragging, the chart element and panel changes with their step
// labels, and the style gallery.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorWithCells, plain } = require('../helpers/editor-app.js');

const DATA = { B1: 'North', C1: 'South', A2: 'Jan', B2: '1', C2: '2', A3: 'Feb', B3: '3', C3: '4', A4: 'Mar', B4: '5', C4: '6' };

const editor = (cells = DATA) => createEditorWithCells(cells);

const draftFor = (app, text, extra = {}) => ({ ...app.newChartDraft(app.parseChartRange(text)), ...extra });
const insert = (app, text = 'A1:C4', extra = {}) => app.applyChartDraft({ rangeText: text, draft: draftFor(app, text, extra) });
const lastLabel = (app) => app.state.undoStack.at(-1).label;

test('applying the dialog reports the first failing check in order', () => {
  const { app, sheet } = editor({ ...DATA, A6: 'only' });
  const cases = [
    ['A1:C4 x', {}, 'Select at least two cells.'],
    ['A1:CV501', {}, 'Charts are limited to 50,000 source cells.'],
    ['A1', {}, 'Select at least two cells.'],
    ['A2:A4', { type: 'scatter' }, 'Scatter charts require an X column and at least one Y column.'],
    ['A1:C3', { type: 'radar' }, 'Radar charts require at least three data categories.'],
    ['A1:C4', { yAxisMinimum: 5, yAxisMaximum: 1 }, 'Y maximum must be greater than Y minimum.'],
    ['A1:C4', { type: 'combo', secondaryAxisSeries: [0, 1] }, 'At least one combo series must use the primary axis.'],
    ['A2:A4', { firstColLabels: true, firstRowHeaders: false }, 'The chart range has no data cells with these header settings.'],
  ];
  for (const [text, extra, expected] of cases) {
    const draft = { ...app.newChartDraft({ minRow: 0, maxRow: 3, minCol: 0, maxCol: 2 }), ...extra };
    assert.equal(app.applyChartDraft({ rangeText: text, draft }), expected, text);
  }
  assert.equal(sheet.charts.length, 0);
  assert.equal(app.state.undoStack.length, 0);
});

test('a new chart takes the next stacking number, becomes active and is one "Insert chart" step', () => {
  const { app, sheet } = editor();
  assert.equal(insert(app), '');
  assert.equal(insert(app, 'A1:B4'), '');
  assert.deepEqual(plain(sheet.charts.map((chart) => chart.zIndex)), [0, 1]);
  assert.equal(app.state.activeChartId, sheet.charts[1].id);
  assert.equal(lastLabel(app), 'Insert chart');
  app.undo();
  assert.equal(app.state.workbook.activeSheet().charts.length, 1);
});

test('a range equal to a table (with or without totals) links the chart, never for scatter', () => {
  const cases = [
    ['A1:C5', 'column', true],
    ['A1:C4', 'column', true],
    ['A1:C5', 'scatter', false],
    ['A1:B4', 'column', false],
  ];
  for (const [text, type, linked] of cases) {
    const { app, sheet } = editor();
    const table = app.state.workbook.addTable(sheet, { minRow: 0, maxRow: 4, minCol: 0, maxCol: 2 });
    table.showTotals = true;
    assert.equal(insert(app, text, { type }), '', text);
    assert.equal(sheet.charts[0].sourceTableId === table.id, linked, `${text} ${type}`);
  }
});

test('editing keeps the place and drops a table link the new range no longer matches', () => {
  const { app, sheet } = editor();
  const table = app.state.workbook.addTable(sheet, { minRow: 0, maxRow: 3, minCol: 0, maxCol: 2 });
  insert(app);
  const chart = sheet.charts[0];
  assert.equal(chart.sourceTableId, table.id);
  const anchor = plain(chart.anchor);
  assert.equal(app.applyChartDraft({ chartId: chart.id, rangeText: 'A1:B4', draft: { ...plain(chart), title: 'Sales' } }), '');
  const edited = app.state.workbook.activeSheet().charts[0];
  assert.equal(lastLabel(app), 'Edit chart');
  assert.equal(edited.sourceTableId, undefined);
  assert.equal(edited.title, 'Sales');
  assert.deepEqual(plain(edited.anchor), anchor);
});

test('series colours: one per series (per category for pie), at most 32', () => {
  const { app } = editor();
  const data = { series: new Array(40).fill({}), categories: ['a', 'b', 'c'] };
  assert.equal(app.chartSeriesColors({ type: 'column', chartStyleId: 10 }, data).length, 32);
  assert.equal(app.chartSeriesColors({ type: 'pie', chartStyleId: 10 }, data).length, 3);
});

test('dragging moves by the travel divided by the zoom and resizes within 220..1200 x 160..800', () => {
  const { app } = editor();
  const start = { offsetX: 4, offsetY: 6, width: 440, height: 280 };
  assert.deepEqual(plain(app.draggedChartGeometry({ ...start, mode: 'move' }, 300, -40, 2)), { offsetX: 154, offsetY: -14, width: 440, height: 280 });
  const cases = [
    [-1000, -1000, 220, 160],
    [2000, 2000, 1200, 800],
    [60, 20, 470, 290],
  ];
  for (const [dx, dy, width, height] of cases) {
    assert.deepEqual(plain(app.draggedChartGeometry({ ...start, mode: 'resize' }, dx, dy, 2)), { offsetX: 4, offsetY: 6, width, height });
  }
});

test('turning the title on with none gives "Chart Title"; Croatian gets its own text', () => {
  for (const [language, expected] of [['en', 'Chart Title'], ['hr', 'Naslov grafikona']]) {
    const { app, sheet } = editor();
    app.state.language = language;
    insert(app, 'A1:C4', { title: '', showTitle: false });
    app.setChartElement(sheet.charts[0].id, 'title', true);
    assert.equal(app.state.workbook.activeSheet().charts[0].title, expected);
    assert.equal(lastLabel(app), 'Chart elements');
  }
});

test('the secondary axis is refused for the last primary series of a combo chart', () => {
  const { app, sheet } = editor();
  insert(app, 'A1:C4', { type: 'combo' });
  const id = sheet.charts[0].id;
  app.setSeriesSecondary(id, 1, true);
  app.setSeriesSecondary(id, 0, true);
  assert.deepEqual(plain(app.state.workbook.activeSheet().charts[0].secondaryAxisSeries), [1]);
  assert.equal(lastLabel(app), 'Change series axis or type');
});

test('panel changes: colour fills the style palette, custom label turns labels on, axis numbers are checked', () => {
  const { app, sheet } = editor();
  insert(app);
  const id = sheet.charts[0].id;
  const chart = () => app.state.workbook.activeSheet().charts[0];
  const palette = app.root.VemraCharts.chartStylePalette(chart().chartStyleId);
  app.setSeriesColor(id, 1, '#ABCDEF');
  assert.deepEqual(plain(chart().seriesColors), [palette[0], '#abcdef']);
  assert.equal(lastLabel(app), 'Format chart series');
  app.setPointLabel(id, 0, 2, `  ${'x'.repeat(120)} `);
  assert.equal(chart().pointLabelOverrides['0:2'].length, 100);
  assert.equal(chart().dataLabelMode, 'value');
  assert.equal(app.setChartAxisNumber(id, 'yAxisMajorUnit', '0'), 'Interval must be positive');
  app.setChartAxisNumber(id, 'yAxisMaximum', '10');
  assert.equal(app.setChartAxisNumber(id, 'yAxisMinimum', '10'), 'Minimum must be smaller than maximum');
  const steps = app.state.undoStack.length;
  assert.equal(app.setChartAxisNumber(id, 'yAxisMinimum', 'abc'), '');
  assert.equal(app.state.undoStack.length, steps);
  for (const [key, value, expected] of [['titleFontSize', '99', 72], ['axisLabelFontSize', '99', 32], ['legendFontSize', 'big', 11], ['chartPadding', '500', 64]]) {
    app.setChartElementValue(id, key, value);
    assert.equal(chart()[key], expected, key);
  }
  app.setTrendlineParameter(id, 'trendlineOrder', 'z');
  assert.equal(chart().trendlineOrder, 2);
  app.undo();
  assert.equal(app.state.workbook.activeSheet().charts[0].trendlineOrder, 2);
});

test('a style change clears the series colours; choosing the current style adds nothing', () => {
  const { app, sheet } = editor();
  insert(app);
  const id = sheet.charts[0].id;
  app.setSeriesColor(id, 0, '#123456');
  app.selectChart(id);
  const steps = app.state.undoStack.length;
  assert.equal(app.applyRibbonChartStyle(app.state.workbook.activeSheet().charts[0].chartStyleId), false);
  assert.equal(app.state.undoStack.length, steps);
  assert.equal(app.applyRibbonChartStyle(3), true);
  const chart = app.state.workbook.activeSheet().charts[0];
  assert.equal(chart.chartStyleId, 3);
  assert.deepEqual(plain(chart.seriesColors), []);
  assert.equal(lastLabel(app), 'Change chart style');
});

test('the data range field refuses too many cells and no data, and the same range changes nothing', () => {
  const { app, sheet } = editor();
  insert(app);
  const id = sheet.charts[0].id;
  const steps = app.state.undoStack.length;
  assert.equal(app.setChartDataRange(id, 'A1:KN200'), 'Charts are limited to 50,000 source cells.');
  assert.equal(app.setChartDataRange(id, 'A1'), 'The chart range has no data cells with these header settings.');
  assert.equal(app.setChartDataRange(id, 'A1:C4'), '');
  assert.equal(app.state.undoStack.length, steps);
  assert.equal(app.setChartDataRange(id, 'A1:B4'), '');
  assert.equal(lastLabel(app), 'Change chart data range');
});

test('a protected sheet refuses chart changes without the object permission', () => {
  const { app, sheet, toasts } = editor();
  insert(app);
  sheet.protected = true;
  sheet.protection = { allow: {} };
  const steps = app.state.undoStack.length;
  assert.equal(app.deleteChart(sheet.charts[0].id), false);
  assert.equal(insert(app), null);
  assert.equal(app.state.undoStack.length, steps);
  assert.ok(toasts.length > 0);
  sheet.protection.allow.editObjects = true;
  assert.equal(app.deleteChart(sheet.charts[0].id), true);
  assert.equal(lastLabel(app), 'Delete chart');
});

test('element picking: slices, bars and points from last to first, then legend, title and axes', () => {
  const { app } = editor();
  const pick = (scene, x, y) => plain(app.pickChartElement(scene, x, y));
  const pie = { width: 400, height: 300, pie: { cx: 200, cy: 150, radius: 100, innerRadius: 40, slices: [{ index: 0, startAngle: -Math.PI / 2, endAngle: Math.PI / 2 }, { index: 1, startAngle: Math.PI / 2, endAngle: 1.5 * Math.PI }] }, legend: [] };
  assert.deepEqual(pick(pie, 250, 150), { kind: 'point', series: 0, category: 0 });
  assert.deepEqual(pick(pie, 150, 150), { kind: 'point', series: 0, category: 1 });
  assert.equal(pick(pie, 200, 150), null);
  const scene = {
    width: 400,
    height: 300,
    title: { text: 'T' },
    frame: { plot: { x: 50, y: 60, w: 300, h: 200 } },
    legend: [{ swatch: { x: 360, y: 100, w: 10, h: 10 }, text: { x: 376, y: 105 } }],
    series: [
      { seriesIndex: 0, categoryIndex: 2, x: 100, y: 150, w: 20, h: 110 },
      { seriesIndex: 1, points: [{ index: 3, x: 110, y: 150 }] },
    ],
  };
  assert.deepEqual(pick(scene, 112, 152), { kind: 'point', series: 1, category: 3 });
  assert.deepEqual(pick(scene, 96, 200), { kind: 'point', series: 0, category: 2 });
  assert.deepEqual(pick(scene, 365, 120), { kind: 'legend' });
  assert.deepEqual(pick(scene, 200, 20), { kind: 'title' });
  assert.deepEqual(pick(scene, 250, 270), { kind: 'axes' });
  assert.equal(pick(scene, 250, 120), null);
});

test('a chart change that changes nothing records no step and leaves a saved workbook clean', () => {
  const { app, sheet } = editor();
  insert(app, 'A1:C4', { type: 'line' });
  const id = sheet.charts[0].id;
  app.markSaved();
  const steps = app.state.undoStack.length;
  const unchanged = [
    () => app.chartTitleTool(id, 'center'),
    () => app.setChartFlag(id, 'showLegend', true),
    () => app.setChartLayout(id, 'type', 'line'),
    () => app.setChartDataLabels(id, 'none'),
    () => app.setSeriesLine(id, 0, 'style', 'solid'),
    () => app.setChartElement(id, 'gridlines', true),
    () => app.resetChartElement(id, 'legend'),
  ];
  // The reset above changed the legend once; doing it again changes nothing.
  unchanged.forEach((run) => run());
  const afterReset = app.state.undoStack.length;
  assert.equal(afterReset, steps + 1, 'only the first legend reset was a change');
  app.markSaved();
  unchanged.forEach((run, index) => assert.equal(run(), false, `change ${index}`));
  assert.equal(app.state.undoStack.length, afterReset);
  assert.equal(app.workbookIsDirty(), false);
});

test('line styles are stored as the record keeps them and a second pick of the same style adds nothing', () => {
  const { app, sheet } = editor();
  insert(app, 'A1:C4', { type: 'line' });
  const id = sheet.charts[0].id;
  for (const style of ['dash', 'dot']) {
    assert.equal(app.setSeriesLine(id, 1, 'style', style), true);
    assert.deepEqual(plain(app.state.workbook.activeSheet().charts[0].seriesLineStyles), [null, style]);
    assert.equal(app.setSeriesLine(id, 1, 'style', style), false);
  }
});

test('a combo series type keeps the types drawn before it: the first series a column, the others lines', () => {
  const { app, sheet } = editor();
  insert(app, 'A1:C4', { type: 'combo' });
  const id = sheet.charts[0].id;
  const chart = () => app.state.workbook.activeSheet().charts[0];
  const runtime = app.root.VemraCharts;
  assert.deepEqual([0, 1].map((index) => runtime.comboSeriesType(chart(), index)), ['column', 'line']);
  assert.equal(app.setSeriesType(id, 1, 'line'), false, 'the shown type is the drawn one');
  assert.equal(app.setSeriesType(id, 2, 'column'), true);
  assert.deepEqual(plain(chart().seriesTypes), ['column', 'line', 'column']);
  assert.equal(app.setSeriesType(id, 1, 'column'), true);
  assert.deepEqual([0, 1, 2].map((index) => runtime.comboSeriesType(chart(), index)), ['column', 'column', 'column']);
});

test('a line chart over names, a text column and scores draws the scores only, labelled by name and class', () => {
  const { app, sheet } = editor({ A1: 'Student', B1: 'Class', C1: 'Score', A2: 'Ana', B2: '3A', C2: '91', A3: 'Ivo', B3: '3B', C3: '78' });
  assert.equal(insert(app, 'A1:C3', { type: 'line' }), '');
  const chart = sheet.charts[0];
  const data = app.chartData(chart);
  assert.deepEqual(plain(data), { categories: ['Ana 3A', 'Ivo 3B'], series: [{ name: 'Score', values: [91, 78] }] });
  const scene = app.root.VemraCharts.canonicalEmbeddedChartScene(app.root.VemraCharts.canonicalEmbeddedFromWorksheet(chart, data), 440, 280);
  assert.deepEqual(plain(scene.series.map((item) => item.points.map((point) => point.value))), [[91, 78]]);
});
