'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadChartsInPage, plain } = require('./load-charts.js');

const Charts = loadChartsInPage();
const normalize = (raw) => plain(Charts.normalizeWorksheetChart(raw));

test('an empty record takes every default', () => {
  const chart = normalize({});
  assert.deepEqual(
    {
      type: chart.type,
      width: chart.width,
      height: chart.height,
      legendPosition: chart.legendPosition,
      dataLabelMode: chart.dataLabelMode,
      showDataLabels: chart.showDataLabels,
      chartStyleId: chart.chartStyleId,
      showGridlines: chart.showGridlines,
      showXAxis: chart.showXAxis,
      showYAxis: chart.showYAxis,
      stackMode: chart.stackMode,
    },
    {
      type: 'column',
      width: 440,
      height: 280,
      legendPosition: 'right',
      dataLabelMode: 'none',
      showDataLabels: false,
      chartStyleId: 10,
      showGridlines: true,
      showXAxis: true,
      showYAxis: true,
      stackMode: 'none',
    }
  );
  assert.equal('zIndex' in chart, false);
  assert.equal('id' in chart || 'sourceRange' in chart || 'anchor' in chart, false);
});

test('a missing or non-object argument reads as an empty record', () => {
  const empty = normalize({});
  for (const raw of [undefined, null, 5, 'column', [1, 2]]) assert.deepEqual(normalize(raw), empty);
});

test('the result keeps the record key order from type to chartPadding', () => {
  const keys = Object.keys(normalize({ zIndex: 3, sourceTableId: 'table-1', sourcePivotId: 7 }));
  assert.equal(keys[0], 'type');
  assert.deepEqual(keys.slice(-4), ['chartPadding', 'zIndex', 'sourceTableId', 'sourcePivotId']);
  assert.equal(keys.length, 72);
});

const CASES = [
  ['width text', { width: 'abc' }, 'width', 220],
  ['width null', { width: null }, 'width', 440],
  ['height above bound', { height: 5000 }, 'height', 800],
  ['style 0', { chartStyleId: 0 }, 'chartStyleId', 1],
  ['style 10.6', { chartStyleId: 10.6 }, 'chartStyleId', 11],
  ['style text', { chartStyleId: 'x' }, 'chartStyleId', 10],
  ['style 49', { chartStyleId: 49 }, 'chartStyleId', 48],
  ['type from chartType', { chartType: 'radar' }, 'type', 'radar'],
  ['type wins over chartType', { type: 'pie', chartType: 'bar' }, 'type', 'pie'],
  ['unknown type', { type: 'Column' }, 'type', 'column'],
  ['scatter forces labels', { type: 'scatter', firstColLabels: false }, 'firstColLabels', true],
  ['column keeps labels off', { type: 'column', firstColLabels: false }, 'firstColLabels', false],
  ['rows orientation', { dataOrientation: 'rows' }, 'dataOrientation', 'rows'],
  ['orientation exact case', { dataOrientation: 'Rows' }, 'dataOrientation', 'columns'],
  ['title cut', { title: 'x'.repeat(200) }, 'title', 'x'.repeat(160)],
  ['labels from flag', { showDataLabels: true }, 'dataLabelMode', 'value'],
  ['labels flag derived', { showDataLabels: true }, 'showDataLabels', true],
  ['percentage labels', { dataLabelMode: 'percentage' }, 'showDataLabels', true],
  ['mode none wins over flag', { dataLabelMode: 'none', showDataLabels: true }, 'showDataLabels', false],
  ['stacked line', { type: 'line', stackMode: 'stacked' }, 'stackMode', 'none'],
  ['stacked column', { type: 'column', stackMode: 'stacked' }, 'stackMode', 'stacked'],
  ['stacked area percentage', { type: 'area', stackMode: 'percentage' }, 'stackMode', 'percentage'],
  ['bold-italic', { titleFontStyle: 'bold-italic' }, 'titleFontStyle', 'boldItalic'],
  ['transparent background', { chartBackground: ' Transparent' }, 'chartBackground', 'transparent'],
  ['background alias', { background: '#ABCDEF' }, 'chartBackground', '#abcdef'],
  ['three-digit colour', { chartBorderColor: '#ABC' }, 'chartBorderColor', '#cfd8d3'],
  ['border alias', { borderColor: '#000000', borderWidth: 40, radius: -2 }, 'chartBorderWidth', 12],
  ['radius alias', { radius: -2 }, 'chartBorderRadius', 0],
  ['axis label family alias', { labelFontFamily: '  Georgia ' }, 'axisLabelFontFamily', 'Georgia'],
  ['empty family', { titleFontFamily: '   ' }, 'titleFontFamily', 'Inter'],
  ['long family', { legendFontFamily: 'f'.repeat(130) }, 'legendFontFamily', 'f'.repeat(120)],
  ['secondary axis', { secondaryAxisSeries: [3, '1', 1, 40, -1, 2.5] }, 'secondaryAxisSeries', [1, 3]],
  ['series colours keep places', { seriesColors: ['#AABBCC', 'red', null] }, 'seriesColors', ['#aabbcc', null, null]],
  ['colour refs', { seriesColorRefs: [{ theme: 1 }, 'x', [1]] }, 'seriesColorRefs', [{ theme: 1 }, null, null]],
  ['line widths', { seriesLineWidths: [null, '', 9, 'abc', 3.5] }, 'seriesLineWidths', [null, null, 6, 1, 3.5]],
  ['line styles', { seriesLineStyles: ['dash', 'wavy', null] }, 'seriesLineStyles', ['dash', null, null]],
  ['series types', { seriesTypes: ['line', 'area', 'column'] }, 'seriesTypes', ['line', 'column', 'column']],
  ['trendlines', { trendlineTypes: ['linear', 'spline'] }, 'trendlineTypes', ['linear', 'none']],
  ['series lists cut to 32', { seriesTypes: Array(40).fill('line') }, 'seriesTypes', Array(32).fill('line')],
  ['trendline order', { trendlineOrder: 9 }, 'trendlineOrder', 6],
  ['trendline period', { trendlinePeriod: 1 }, 'trendlinePeriod', 2],
  ['axis minimum text number', { yAxisMinimum: '5' }, 'yAxisMinimum', 5],
  ['axis minimum empty', { yAxisMinimum: '' }, 'yAxisMinimum', null],
  ['negative minimum kept', { xAxisMinimum: -4 }, 'xAxisMinimum', -4],
  ['unit must be positive', { yAxisMajorUnit: 0 }, 'yAxisMajorUnit', null],
  ['unit infinite', { xAxisMinorUnit: Infinity }, 'xAxisMinorUnit', null],
  ['zIndex null reads 0', { zIndex: null }, 'zIndex', 0],
  ['zIndex floored', { zIndex: 4.8 }, 'zIndex', 4],
  ['zIndex negative', { zIndex: -3 }, 'zIndex', 0],
  ['table binding as text', { sourceTableId: 12 }, 'sourceTableId', '12'],
  ['legend position', { legendPosition: 'middle' }, 'legendPosition', 'right'],
  ['tick position', { axisTickPosition: 'cross' }, 'axisTickPosition', 'cross'],
];

test('reading rules', async (t) => {
  for (const [name, raw, key, expected] of CASES) {
    await t.test(name, () => assert.deepEqual(normalize(raw)[key], expected));
  }
});

test('zIndex that is not a number and empty bindings are left out', () => {
  const chart = normalize({ zIndex: 'top', sourceTableId: '', sourcePivotId: 0 });
  assert.equal('zIndex' in chart, false);
  assert.equal('sourceTableId' in chart, false);
  assert.equal('sourcePivotId' in chart, false);
});

test('point label overrides keep only well-formed keys with text', () => {
  const overrides = { '0:3': 'three', '32:0': 'too far', '1:01': 'zero padded', '2:4': 7, '31:9999': 'y'.repeat(150) };
  assert.deepEqual(normalize({ pointLabelOverrides: overrides }).pointLabelOverrides, {
    '0:3': 'three',
    '31:9999': 'y'.repeat(100),
  });
  assert.deepEqual(normalize({ pointLabelOverrides: ['a'] }).pointLabelOverrides, {});
});

test('only the first 1000 label overrides are read', () => {
  const overrides = {};
  for (let i = 0; i < 1001; i += 1) overrides[`${i % 32}:${Math.floor(i / 32)}`] = 't';
  const kept = normalize({ pointLabelOverrides: overrides }).pointLabelOverrides;
  assert.equal(Object.keys(kept).length, 1000);
  assert.equal('8:31' in kept, false);
});

test('normalising does not change its argument and copies colour refs', () => {
  const raw = { seriesColorRefs: [{ theme: 2 }], seriesColors: ['#AABBCC'], width: 'abc' };
  const before = JSON.stringify(raw);
  const chart = Charts.normalizeWorksheetChart(raw);
  assert.equal(JSON.stringify(raw), before);
  assert.notEqual(chart.seriesColorRefs[0], raw.seriesColorRefs[0]);
});

test('a normalised record normalises to itself', () => {
  const chart = normalize({ type: 'combo', stackMode: 'stacked', showXAxis: false, chartStyleId: 33, zIndex: 2 });
  assert.deepEqual(normalize(chart), chart);
  assert.equal(chart.showXAxis, false);
});

test('helpers exported for the editor follow the same rules', () => {
  assert.equal(Charts.worksheetDataLabelMode({ showDataLabels: true }), 'value');
  assert.equal(Charts.worksheetDataLabelMode({ dataLabelMode: 'category' }), 'category');
  assert.equal(Charts.chartTypeOf({ chartType: 'pie', type: 'bar' }), 'pie');
  assert.equal(Charts.chartTypeOf({ type: 'bar' }), 'bar');
  assert.equal(Charts.chartTypeOf(null), 'column');
  assert.equal(Charts.finiteOrNull('2.5'), 2.5);
  assert.equal(Charts.finiteOrNull(-1, true), null);
  assert.equal(Charts.finiteOrNull(true), null);
  assert.equal(Charts.finiteOrNull(null), null);
});
