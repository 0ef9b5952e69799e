'use strict';
// Chart data sets read from ranges and series references, value-axis bounds,
// ticks, axis number texts, trendlines and data-label texts.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadChartsInPage, plain } = require('../charts-record/load-charts.js');

const Charts = loadChartsInPage();
const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });
const reader = (rows) => (row, col) => (rows[row] && rows[row][col] !== undefined ? rows[row][col] : '');

const GRID = [
  ['', 'North', 'South'],
  ['Jan', 10, 20],
  ['Feb', 30, 40],
];

test('a range with a header row and a label column: categories and named series', () => {
  const set = Charts.datasetFromRange(range(0, 2, 0, 2), reader(GRID));
  assert.deepEqual(plain(set), {
    categories: ['Jan', 'Feb'],
    series: [
      { name: 'North', values: [10, 30] },
      { name: 'South', values: [20, 40] },
    ],
  });
  const noHeader = Charts.datasetFromRange(range(0, 2, 0, 2), reader(GRID), { firstRowHeaders: false });
  assert.deepEqual(plain(noHeader.categories), ['', 'Jan', 'Feb']);
  assert.deepEqual(plain(noHeader.series.map((s) => [s.name, s.values[0]])), [['Series 1', null], ['Series 2', null]]);
});

test('rows orientation is the transpose; an empty series name takes its position', () => {
  const grid = [
    ['', 'Q1', 'Q2', 'Q3'],
    ['North', 1, 2, 3],
    ['', 4, 5, 6],
  ];
  const set = Charts.datasetFromRange(range(0, 2, 0, 3), reader(grid), { dataOrientation: 'rows' });
  assert.deepEqual(plain(set), {
    categories: ['Q1', 'Q2', 'Q3'],
    series: [
      { name: 'North', values: [1, 2, 3] },
      { name: 'Series 2', values: [4, 5, 6] },
    ],
  });
});

test('numeric reading: TRUE is 1, a padded number text counts, errors and words do not', () => {
  const cases = [
    [true, 1],
    [false, 0],
    [' 12 ', 12],
    ['-1.5e2', -150],
    ['#DIV/0!', null],
    ['abc', null],
    ['', null],
    ['0x10', null],
    [Infinity, null],
    [7, 7],
  ];
  for (const [value, expected] of cases) assert.equal(Charts.numericReading(value), expected, JSON.stringify(value));
});

test('the adapter skips empty-label rows only for table-linked charts, with labels from the shown text', () => {
  const grid = [['Item', 'Cost'], ['Rent', 100], ['  ', 5], ['Food', 40]];
  const adapter = Charts.createRangeDataSourceAdapter({
    normalizeRange: (value) => value,
    getValue: reader(grid),
    getLabelValue: (row, col) => `${reader(grid)(row, col)}`.toUpperCase(),
  });
  const source = { type: 'column', sourceRange: range(0, 3, 0, 1) };
  assert.deepEqual(plain(adapter.categories(source)), ['RENT', '  ', 'FOOD']);
  assert.deepEqual(plain(adapter.categories({ ...source, sourceTableId: 'table-1' })), ['RENT', 'FOOD']);
  assert.deepEqual(plain(adapter.series({ ...source, sourceTableId: 'table-1' })), [{ name: 'COST', values: [100, 40] }]);
  assert.ok(Object.isFrozen(adapter));
});

test('scatter: first column is X; swapped axes plot column A against each other column', () => {
  const grid = [['x', 'b', 'c'], [1, 10, 100], [2, 20, 200], [3, 30, 300]];
  const plainSet = Charts.scatterDatasetFromRange(range(0, 3, 0, 2), reader(grid));
  assert.deepEqual(plain(plainSet.xValues), [1, 2, 3]);
  assert.deepEqual(plain(plainSet.categories), ['1', '2', '3']);
  const swapped = Charts.scatterDatasetFromRange(range(0, 3, 0, 2), reader(grid), { scatterSwapAxes: true });
  assert.deepEqual(plain(swapped.series), [
    { name: 'b', values: [1, 2, 3], xValues: [10, 20, 30] },
    { name: 'c', values: [1, 2, 3], xValues: [100, 200, 300] },
  ]);
  assert.deepEqual(plain(Charts.scatterDatasetFromRange(null, reader(grid))), { categories: [], series: [], xValues: [] });
});

test('series references: categories from the first cat reference, missing ones numbered', () => {
  const cells = {
    cat: [{ value: 'a', label: 'A' }, { value: 'b', label: 'B' }],
    v1: [{ value: 1, label: '1' }, { value: 2, label: '2' }, { value: 3, label: '3' }],
    name: [{ value: '', label: '' }],
  };
  const read = (ref) => cells[ref.id];
  const set = Charts.datasetFromSeriesRefs([{ cat: { id: 'cat' }, val: { id: 'v1' }, tx: { id: 'name' } }, { tx: { id: 'name' } }], read, false);
  assert.deepEqual(plain(set), { categories: ['A', 'B', '3'], series: [{ name: 'Series 1', values: [1, 2, 3] }] });
  const scatter = Charts.datasetFromSeriesRefs([{ tx: { id: 'name' } }, { xVal: { id: 'v1' }, val: { id: 'v1' } }], read, true);
  assert.deepEqual(plain(scatter.series.map((s) => s.name)), ['Series 2']);
  assert.deepEqual(plain(scatter.categories), ['1', '2', '3']);
});

test('automatic bounds: equal values, zero-based integer steps, padded ranges', () => {
  const cases = [
    [[5, 5, 5], true, { min: 0, max: 5, autoMajorUnit: 1 }],
    [[-3], true, { min: -3, max: 0 }],
    [[10, 11], false, { min: 9.96, max: 11.04 }],
    [Array.from({ length: 98 }, (_, i) => i), true, { min: 0, max: 100, autoMajorUnit: 20 }],
    [[0.1, 0.37], true, { min: 0, max: 0.4, autoMajorUnit: 0.2 }],
    [[-40, -7], true, { min: -40, max: 0, autoMajorUnit: 10 }],
    [[-12, 30], true, { min: -20, max: 40, autoMajorUnit: 10 }],
    [[], true, { min: 0, max: 1, autoMajorUnit: null, integerPreferred: true }],
  ];
  for (const [values, includeZero, expected] of cases) {
    const bound = plain(Charts.numericBounds(values, includeZero));
    for (const [key, value] of Object.entries(expected)) assert.equal(bound[key], value, `${JSON.stringify(values)} ${key}`);
    assert.equal(bound.span, Number((bound.max - bound.min).toPrecision(12)));
  }
});

test('manual ends replace the automatic ones and drop the automatic unit', () => {
  assert.deepEqual(plain(Charts.axisBounds([1, 2], true, 50, 40)), { min: 50, max: 55, span: 5, integerPreferred: true, autoMajorUnit: null });
  assert.deepEqual(plain(Charts.axisBounds([1, 2], true, 0, -1)).max, 0.1);
  assert.equal(Charts.axisBounds([1, 2], true, null, '').autoMajorUnit, 1);
});

test('ticks: multiples of the unit inside the bound, at most 40, five even ones as a last resort', () => {
  const bound = Charts.numericBounds([0, 97], true);
  assert.deepEqual(plain(Charts.tickValues(bound)), [0, 20, 40, 60, 80, 100]);
  assert.deepEqual(plain(Charts.tickValues({ min: 0, max: 1, span: 1, autoMajorUnit: null }, 0.1)).slice(0, 4), [0, 0.1, 0.2, 0.3]);
  assert.equal(Charts.tickValues(bound, 0.001).length, 40);
  assert.deepEqual(plain(Charts.tickValues({ min: 0.2, max: 0.3, span: 0.1, autoMajorUnit: 5 })), [0.2, 0.225, 0.25, 0.275, 0.3]);
  assert.deepEqual(plain(Charts.minorTickValues(bound, 10, Charts.tickValues(bound))), [10, 30, 50, 70, 90]);
  assert.deepEqual(plain(Charts.minorTickValues(bound, null, [])), []);
  const lengths = ['outside', 'inside', 'cross', 'none', 'bogus'].map((axisTickPosition) => Charts.tickLength({ axisTickPosition }));
  assert.deepEqual(lengths, [4, -4, 3, 0, 4]);
});

test('axis numbers: short forms, exponents and the locale number format', () => {
  const cases = [
    [2500000, 'en-GB', '2.5M'],
    [1234567890, 'en-GB', '1.235B'],
    [-3000000, 'en-GB', '-3M'],
    [0.00001234, 'en-GB', '1.23e-5'],
    [15000, 'en-GB', '15,000'],
    [15000, 'hr-HR', '15.000'],
    [0.1 + 0.2, 'en-GB', '0.3'],
    [1.5, 'hr-HR', '1,5'],
    [1.5, 'not a locale', '1.5'],
    [NaN, 'en-GB', ''],
    [0, 'en-GB', '0'],
  ];
  for (const [value, locale, expected] of cases) assert.equal(Charts.formatNumber(value, locale), expected, `${value} ${locale}`);
});

test('trendlines: 60 samples of the fit, none when the fit is singular or the data too few', () => {
  const linear = plain(Charts.trendlinePoints([0, 1, 2], [1, 3, 5], 'linear'));
  assert.equal(linear.length, 60);
  assert.deepEqual([linear[0], linear[59]], [{ x: 0, y: 1 }, { x: 2, y: 5 }]);
  for (const point of linear) assert.ok(Math.abs(point.y - (1 + 2 * point.x)) < 1e-9);
  assert.deepEqual(plain(Charts.trendlinePoints([0, 1, 2], [-1, 0, -5], 'exponential')), []);
  assert.deepEqual(plain(Charts.trendlinePoints([0, 1, 2, 3], [1, 4, 9, 2], 'polynomial', 4)), []);
  assert.deepEqual(plain(Charts.trendlinePoints([2, 2, 2], [1, 2, 3], 'linear')), [], 'no x spread');
  assert.deepEqual(plain(Charts.trendlinePoints([0, 1], [1, 2], 'none')), []);
  const quadratic = plain(Charts.trendlinePoints([0, 1, 2, 3], [0, 1, 4, 9], 'polynomial', 2));
  assert.ok(quadratic.every((p) => Math.abs(p.y - p.x * p.x) < 1e-9));
  const exponential = plain(Charts.trendlinePoints([0, 1, 2], [1, Math.E, Math.E ** 2], 'exponential'));
  assert.ok(Math.abs(exponential[59].y - Math.E ** 2) < 1e-9);
  const logarithmic = plain(Charts.trendlinePoints([0, 1, Math.E], [5, 0, 1], 'logarithmic'));
  assert.ok(logarithmic.every((p) => p.x > 0), 'samples at x <= 0 are dropped');
  assert.deepEqual(plain(Charts.trendlinePoints([0, 1, 2, 3], [2, 4, 6, null], 'movingAverage', 2, 2)), [{ x: 1, y: 3 }, { x: 2, y: 5 }]);
});

test('data-label texts by mode; a percentage is of the series total unless a total is given', () => {
  const chart = (dataLabelMode) => ({ dataLabelMode });
  const context = { value: 25, category: 'Q1', xValue: 3, seriesValues: [25, 75, -10] };
  assert.equal(Charts.worksheetDataLabelText(chart('none'), context), '');
  assert.equal(Charts.worksheetDataLabelText(chart('value'), context), '25');
  assert.equal(Charts.worksheetDataLabelText(chart('category'), context), 'Q1');
  assert.equal(Charts.worksheetDataLabelText(chart('category'), { ...context, category: '' }), '3');
  assert.equal(Charts.worksheetDataLabelText(chart('percentage'), context), '25%');
  assert.equal(Charts.worksheetDataLabelText(chart('percentage'), { ...context, total: 50 }), '50%');
  assert.equal(Charts.worksheetDataLabelText(chart('percentage'), { value: 5, allValues: [-5, 5] }), '0%');
  assert.equal(Charts.worksheetDataLabelText({ showDataLabels: true }, context), '25');
});

test('text columns right after the label column label the categories; they are never series', () => {
  const grid = [
    ['Student', 'Class', 'Score', 'Rank'],
    ['Ana', '3A', 91, 2],
    ['Ivo', '3B', 78, ''],
    ['Eva', '', '85', 1],
  ];
  const cases = [
    ['a text second column joins the categories', range(0, 3, 0, 2), {}, ['Ana 3A', 'Ivo 3B', 'Eva'], [['Score', [91, 78, 85]]]],
    ['only leading text columns: a later one stays a series', range(0, 3, 0, 3), {}, ['Ana 3A', 'Ivo 3B', 'Eva'], [['Score', [91, 78, 85]], ['Rank', [2, null, 1]]]],
    ['the last column is always a series', range(0, 3, 0, 1), {}, ['Ana', 'Ivo', 'Eva'], [['Class', [null, null, null]]]],
    ['without a label column the rule does not apply', range(0, 3, 1, 2), { firstColLabels: false }, ['1', '2', '3'], [['Class', [null, null, null]], ['Score', [91, 78, 85]]]],
  ];
  for (const [name, area, options, categories, series] of cases) {
    const set = Charts.datasetFromRange(area, reader(grid), options);
    assert.deepEqual(plain(set.categories), categories, name);
    assert.deepEqual(plain(set.series.map((entry) => [entry.name, entry.values])), series, name);
  }
  const transposed = [
    ['', 'Q1', 'Q2'],
    ['Term', 'spring', 'autumn'],
    ['North', 4, 6],
  ];
  const rows = Charts.datasetFromRange(range(0, 2, 0, 2), reader(transposed), { dataOrientation: 'rows' });
  assert.deepEqual(plain(rows), { categories: ['Q1 spring', 'Q2 autumn'], series: [{ name: 'North', values: [4, 6] }] });
});
