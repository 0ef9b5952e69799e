'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { loadChartsInPage, plain } = require('./load-charts.js');
const { repoRoot } = require('../helpers/page-scripts.js');

const Charts = loadChartsInPage();

test('style palettes: the examples of each variant', () => {
  assert.deepEqual(plain(Charts.chartStylePalette(1)), plain(Charts.DEFAULT_PALETTE));
  assert.deepEqual(plain(Charts.chartStylePalette(10)).slice(0, 3), ['#5a93c4', '#e19c50', '#d1717c']);
  assert.deepEqual(plain(Charts.chartStylePalette()), plain(Charts.chartStylePalette(10)));
  assert.deepEqual(plain(Charts.chartStylePalette(25)).slice(0, 3), ['#13875a', '#2d946c', '#47a17e']);
  assert.deepEqual(plain(Charts.chartStylePalette(48)), [
    '#8b6f47', '#2497a8', '#7c5cc4', '#c64e5b', '#d98324', '#3178b5', '#13875a', '#65758b',
  ]);
});

test('style palettes: darkening, alternating and ramp variants', () => {
  // Style 17: rotation 0, 18 % toward black; style 33: odd entries lighter, even darker.
  assert.equal(Charts.chartStylePalette(17)[0], '#106f4a');
  assert.equal(Charts.chartStylePalette(33)[0], '#117c53');
  assert.equal(Charts.chartStylePalette(33)[1], '#4e8bbf');
  // The ramp stops mixing at 72 %.
  assert.equal(Charts.chartStylePalette(25)[7], '#bdddd1');
});

test('every style id gives eight lower-case colours; ids are rounded and clamped', () => {
  for (const id of Charts.CHART_STYLE_IDS) {
    const palette = Charts.chartStylePalette(id);
    assert.equal(palette.length, 8);
    for (const colour of palette) assert.match(colour, /^#[0-9a-f]{6}$/);
  }
  assert.deepEqual(plain(Charts.chartStylePalette(0)), plain(Charts.chartStylePalette(1)));
  assert.deepEqual(plain(Charts.chartStylePalette(99)), plain(Charts.chartStylePalette(48)));
  assert.deepEqual(plain(Charts.chartStylePalette('x')), plain(Charts.chartStylePalette(10)));
});

test('a base palette with invalid entries uses the fallback green', () => {
  const palette = Charts.chartStylePalette(1, ['#FF0000', 'blue']);
  assert.deepEqual(plain(palette).slice(0, 3), ['#ff0000', '#13875a', '#13875a']);
});

test('series colours: stored colours by index, else the style palette, cycling', () => {
  const colours = plain(Charts.normalizedSeriesColors({ chartStyleId: 1, seriesColors: ['#AABBCC', 'red'] }, 10));
  assert.equal(colours.length, 10);
  assert.deepEqual(colours.slice(0, 3), ['#aabbcc', '#3178b5', '#d98324']);
  assert.equal(colours[9], '#3178b5');
  assert.equal(Charts.normalizedSeriesColors({}, 0).length, 1);
});

test('embedded chart defaults', () => {
  const chart = plain(Charts.normalizeEmbeddedChart({}));
  assert.equal(chart.chartType, 'column');
  assert.equal(chart.title, 'Chart');
  assert.equal(chart.legendPosition, 'bottom');
  assert.equal(chart.dataLabelMode, 'none');
  assert.deepEqual(chart.categories, ['Category 1', 'Category 2', 'Category 3', 'Category 4']);
  assert.deepEqual(chart.series, []);
  for (const absent of ['type', 'showDataLabels', 'width', 'height', 'seriesColors', 'seriesLineWidths', 'zIndex', 'anchor']) {
    assert.equal(absent in chart, false, absent);
  }
});

test('embedded chart options: allowed types, defaults and limits', () => {
  const options = {
    allowedTypes: ['line', 'pie'],
    defaultTitle: 'Sales',
    legendPosition: 'top',
    maxCategories: 2,
    dropEmptyCategories: true,
    defaultSeries: [{ values: [1, 2] }],
  };
  const chart = plain(Charts.normalizeEmbeddedChart({ chartType: 'bar', categories: ['', 'a', null, 'b', 'c'] }, options));
  assert.equal(chart.chartType, 'line');
  assert.equal(chart.title, 'Sales');
  assert.equal(chart.legendPosition, 'top');
  assert.deepEqual(chart.categories, ['a', 'b']);
  assert.deepEqual(chart.series.map((s) => [s.name, s.values]), [['Series 1', [1, 2]]]);
  const empty = plain(Charts.normalizeEmbeddedChart({ categories: [] }, { allowedTypes: ['line', 'pie'] }));
  assert.deepEqual(empty.categories, ['Category 1']);
  assert.equal(empty.chartType, 'line');
});

test('embedded value axis fills the Y axis keys only where they are absent', () => {
  const chart = Charts.normalizeEmbeddedChart({ valueAxisMin: 5, valueAxisMax: 9, valueAxisMajor: -1, yAxisMaximum: 20 });
  assert.equal(chart.yAxisMinimum, 5);
  assert.equal(chart.yAxisMaximum, 20);
  assert.equal(chart.valueAxisMajor, null);
  assert.equal(chart.yAxisMajorUnit, null);
});

test('series entries: one value per category, colours, markers and limits', () => {
  const series = plain(
    Charts.normalizeSeries(
      [
        { name: 'A', values: [1, '', 'x', '4'], color: '#ABCDEF', lineWidth: 30, marker: 'star', pointColors: ['#FF0000', 'bad', '#00ff00', '#0000ff'] },
        { values: [2], lineStyle: 'dot', colorRef: { theme: 3 }, xValues: ['1', null] },
      ],
      ['a', 'b', 'c'],
      { palette: ['#111111', '#222222'] }
    )
  );
  assert.deepEqual(series[0], {
    name: 'A',
    values: [1, 0, 0],
    color: '#abcdef',
    lineWidth: 12,
    lineStyle: 'solid',
    marker: 'circle',
    pointColors: ['#ff0000', '#00ff00', '#0000ff'],
  });
  assert.deepEqual(series[1], {
    name: 'Series 2',
    values: [2, 0, 0],
    color: '#222222',
    colorRef: { theme: 3 },
    lineWidth: 2,
    lineStyle: 'dot',
    marker: 'circle',
    xValues: [1, 0, 0],
  });
  const many = Array.from({ length: 300 }, () => ({ values: [] }));
  assert.equal(Charts.normalizeSeries(many, ['a']).length, 12);
  assert.equal(Charts.normalizeSeries(many, ['a'], { maxSeries: 0 }).length, 1);
  assert.equal(Charts.normalizeSeries(many, ['a'], { maxSeries: 1000 }).length, 256);
});

test('pie charts keep one series; X values stay only on scatter charts', () => {
  const series = [{ values: [1], xValues: [3] }, { values: [2], xValues: [4] }];
  assert.equal(Charts.normalizeEmbeddedChart({ chartType: 'pie', series, categories: ['a'] }).series.length, 1);
  assert.equal('xValues' in Charts.normalizeEmbeddedChart({ chartType: 'line', series, categories: ['a'] }).series[0], false);
  assert.deepEqual(plain(Charts.normalizeEmbeddedChart({ chartType: 'scatter', series, categories: ['a'] }).series[1].xValues), [4]);
});

test('worksheet chart with its data set becomes an embedded chart', () => {
  const record = Charts.normalizeWorksheetChart({
    type: 'bar',
    title: 'Totals',
    chartStyleId: 1,
    seriesColors: [null, '#ABCDEF'],
    seriesLineWidths: [5],
    seriesLineStyles: [null, 'dash'],
    xAxisMinimum: 1,
    xAxisMaximum: 9,
    yAxisMaximum: 100,
    showXAxis: false,
  });
  const data = { categories: ['a', 'b'], series: [{ name: 'One', values: [1, 'n/a'] }, { values: [3, null], color: 'bad' }, { values: [] }] };
  const chart = plain(Charts.canonicalEmbeddedFromWorksheet(record, data));
  assert.equal(chart.chartType, 'bar');
  assert.equal(chart.showTitle, true);
  assert.equal(chart.legendPosition, 'right');
  assert.equal(chart.valueAxisMin, 1);
  assert.equal(chart.valueAxisMax, 9);
  assert.equal(chart.yAxisMaximum, 100);
  assert.equal(chart.showXAxis, false);
  assert.deepEqual(
    chart.series.map((s) => [s.name, s.values, s.color, s.lineWidth, s.lineStyle]),
    [
      ['One', [1, 0], '#13875a', 5, 'solid'],
      ['Series 2', [3, 0], '#abcdef', 2, 'dash'],
      ['Series 3', [0, 0], '#d98324', 2, 'solid'],
    ]
  );
});

test('pie conversion colours each category; no series stays no series', () => {
  const record = Charts.normalizeWorksheetChart({ type: 'pie', title: '', chartStyleId: 1 });
  const pie = plain(Charts.canonicalEmbeddedFromWorksheet(record, { categories: ['a', 'b', 'c'], series: [{ values: [1, 2, 3] }, { values: [4] }] }));
  assert.equal(pie.showTitle, false);
  assert.equal(pie.series.length, 1);
  assert.deepEqual(pie.series[0].pointColors, ['#13875a', '#3178b5', '#d98324']);
  const none = plain(Charts.canonicalEmbeddedFromWorksheet(record, { categories: ['a'], series: [] }));
  assert.deepEqual(none.series, []);
});

test('validation issues in order', () => {
  const range = (rows, cols) => ({ minRow: 0, maxRow: rows - 1, minCol: 0, maxCol: cols - 1 });
  const codes = (chart, context) => plain(Charts.validateWorksheetChart(chart, context)).map((issue) => issue.code);
  assert.deepEqual(plain(Charts.validateWorksheetChart({}, { sourceRange: range(1, 1) })), [{ code: 'source-too-small', field: 'sourceRange' }]);
  assert.deepEqual(codes({}, { sourceRange: range(300, 200) }), ['source-too-large']);
  assert.deepEqual(codes({}, { sourceRange: range(10, 10), maxSourceCells: 50 }), ['source-too-large']);
  assert.deepEqual(codes({ type: 'scatter' }, { sourceRange: range(1, 1) }), ['source-too-small', 'scatter-needs-xy']);
  assert.deepEqual(codes({ type: 'radar' }, { sourceRange: range(3, 2), categoryCount: 2 }), ['radar-needs-three-categories']);
  assert.deepEqual(codes({ type: 'radar' }, { sourceRange: range(3, 2), categoryCount: 0 }), []);
  assert.deepEqual(codes({ type: 'combo', secondaryAxisSeries: [0, 1] }, { sourceRange: range(3, 3), seriesCount: 2 }), ['combo-all-secondary']);
  assert.deepEqual(codes({ type: 'combo', secondaryAxisSeries: [1] }, { seriesCount: 2 }), []);
  assert.deepEqual(
    plain(Charts.validateWorksheetChart({ xAxisMinimum: 5, xAxisMaximum: 5, yAxisMinimum: 1, yAxisMaximum: 2, secondaryAxisMinimum: 3, secondaryAxisMaximum: -1 })),
    [
      { code: 'x-axis-order', field: 'xAxisMaximum' },
      { code: 'secondary-axis-order', field: 'secondaryAxisMaximum' },
    ]
  );
  assert.deepEqual(codes({ type: 'scatter' }, {}), []);
});

test('the runtime is frozen and the same in Node as in the page', () => {
  const required = require(path.join(repoRoot, 'editor/assets/js/vemra-suitex/vemra-charts.js'));
  assert.ok(Object.isFrozen(Charts));
  assert.ok(Object.isFrozen(Charts.CHART_TYPES));
  assert.equal(Charts.VERSION, '1.32.0');
  assert.deepEqual(Object.keys(required), Object.keys(Charts));
  assert.deepEqual(plain(required.normalizeWorksheetChart({ width: 9999 })), plain(Charts.normalizeWorksheetChart({ width: 9999 })));
});
