'use strict';
// Chart scenes as plain data for each type, data-label placement and custom
// labels, and the painter over a canvas that records what it is asked to draw.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadChartsInPage, plain } = require('../charts-record/load-charts.js');

const Charts = loadChartsInPage();

function embedded(type, data, settings = {}) {
  return Charts.canonicalEmbeddedFromWorksheet({ type, title: 'Chart title', ...settings }, data);
}
const twoSeries = { categories: ['A', 'B', 'C'], series: [{ name: 'One', values: [1, 2, 3] }, { name: 'Two', values: [3, -2, 1] }] };
const scene = (chart, width = 440, height = 280) => plain(Charts.placedChartScene(chart, width, height, { locale: 'en-GB' }));

test('padding shrinks with small charts; a hidden title lays the plot out from 10 + p', () => {
  const cases = [
    [{}, 440, 280, 20],
    [{}, 220, 160, 12],
    [{ chartPadding: 0 }, 440, 280, 0],
  ];
  for (const [settings, width, height, p] of cases) {
    const result = scene(embedded('line', twoSeries, { ...settings, showTitle: false }), width, height);
    assert.equal(result.chart.chartPadding, p, `${width}x${height}`);
    assert.equal(result.frame.plot.y, 10 + p + 8);
    assert.equal(result.title, null);
  }
  const titled = scene(embedded('line', twoSeries, { titleAlign: 'left' }));
  assert.deepEqual(titled.title, { text: 'Chart title', x: 30, y: 38, anchor: 'start' });
});

test('at most eight category labels show, every n-th from the first', () => {
  const categories = Array.from({ length: 30 }, (_, i) => `C${i}`);
  const result = scene(embedded('column', { categories, series: [{ name: 'S', values: categories.map((_, i) => i) }] }));
  assert.deepEqual(result.categories.filter((c) => c.visible).map((c) => c.index), [0, 4, 8, 12, 16, 20, 24, 28]);
});

test('pie: no slices without a positive value; one slice is a whole circle from 12 o\'clock', () => {
  const none = scene(embedded('pie', { categories: ['a', 'b'], series: [{ name: 'S', values: [0, -4] }] }));
  assert.deepEqual(none.pie.slices, []);
  const single = scene(embedded('doughnut', { categories: ['a', 'b'], series: [{ name: 'S', values: [0, 4] }] }, { dataLabelMode: 'percentage' }));
  const [zero, whole] = single.pie.slices;
  assert.equal(zero.endAngle - zero.startAngle, 0);
  assert.equal(zero.label, null);
  assert.equal(whole.startAngle, -Math.PI / 2);
  assert.ok(Math.abs(whole.endAngle - whole.startAngle - 2 * Math.PI) < 1e-12);
  assert.equal(whole.label.text, '100%');
  assert.equal(single.pie.innerRadius, 0.52 * single.pie.radius);
  assert.deepEqual(single.legend.map((item) => item.label), ['a', 'b']);
});

test('percentage-stacked columns: shares of the category total on a 0-100 axis by 20', () => {
  const result = scene(embedded('column', { categories: ['Q'], series: [{ name: 'a', values: [1] }, { name: 'b', values: [3] }] }, { stackMode: 'percentage', dataLabelMode: 'percentage' }));
  assert.deepEqual(result.series.map((bar) => bar.value), [25, 75]);
  assert.deepEqual(result.valueAxis.major.map((tick) => tick.label), ['0%', '20%', '40%', '60%', '80%', '100%']);
  const [low, high] = result.series;
  assert.ok(Math.abs(low.y - (high.y + high.h)) < 1e-9, 'the second segment sits on the first');
  assert.equal(high.label.text, '75%');
  assert.equal(high.label.inside, true);
});

test('clustered columns: a negative value hangs below the zero line with its label 7 below', () => {
  const result = scene(embedded('column', twoSeries, { dataLabelMode: 'value' }));
  const negative = result.series.find((bar) => bar.raw === -2);
  assert.ok(Math.abs(negative.y - result.valueAxis.zero) < 1e-9);
  assert.equal(negative.label.text, '-2');
  assert.ok(Math.abs(negative.label.y - (negative.y + negative.h + 7)) < 1e-9);
  assert.equal(result.series.length, 6);
});

test('stacked bars grow right from zero; areas stack on the series below', () => {
  const bars = scene(embedded('bar', { categories: ['A'], series: [{ name: 'a', values: [2] }, { name: 'b', values: [3] }] }, { stackMode: 'stacked' }));
  assert.ok(Math.abs(bars.series[1].x - (bars.series[0].x + bars.series[0].w)) < 1e-9);
  const areas = scene(embedded('area', { categories: ['A', 'B'], series: [{ name: 'a', values: [2, 2] }, { name: 'b', values: [3, 3] }] }, { stackMode: 'stacked' }));
  assert.deepEqual(areas.series[1].base.map((p) => p.y), areas.series[0].points.map((p) => p.y));
  assert.equal(areas.valueAxis.bound.max, 5);
});

test('a custom label shows with data labels off; crowded labels are hidden, not overlapped', () => {
  const custom = scene(embedded('column', twoSeries, { pointLabelOverrides: { '0:2': 'Best' } }));
  const labelled = custom.series.filter((bar) => bar.label);
  assert.deepEqual(labelled.map((bar) => [bar.seriesIndex, bar.categoryIndex, bar.label.text]), [[0, 2, 'Best']]);
  const categories = Array.from({ length: 60 }, (_, i) => `C${i}`);
  const crowded = scene(embedded('line', { categories, series: [{ name: 'S', values: categories.map((_, i) => 1000 + (i % 2)) }] }, { dataLabelMode: 'value' }));
  const labels = crowded.series[0].labels;
  assert.ok(labels.some((label) => label.hidden) && labels.some((label) => !label.hidden));
  const plot = crowded.frame.plot;
  for (const label of labels.filter((entry) => !entry.hidden)) {
    assert.ok(label.x > plot.x && label.x < plot.x + plot.w && label.y <= plot.y + plot.h);
  }
});

test('legends: equal cells when rows run out, several columns at the side', () => {
  const names = Array.from({ length: 40 }, (_, i) => ({ name: `A rather long series name ${i}`, values: [1] }));
  const bottom = scene(embedded('column', { categories: ['x'], series: names.slice(0, 32) }, { legendPosition: 'bottom' }), 440, 280);
  const rows = new Map();
  for (const item of bottom.legend) rows.set(item.text.y, (rows.get(item.text.y) || 0) + 1);
  assert.ok(rows.size > 1 && bottom.legend.every((item) => item.label.endsWith('…')));
  const right = scene(embedded('line', { categories: ['x'], series: names.slice(0, 32) }, { legendPosition: 'right' }), 440, 280);
  const columns = new Set(right.legend.map((item) => item.swatch.x));
  assert.ok(columns.size > 1, 'several columns');
  const sideMax = 440 - 2 * 28 - 72;
  assert.ok(Math.max(...right.legend.map((item) => item.swatch.x)) - Math.min(...right.legend.map((item) => item.swatch.x)) <= sideMax / 2, 'each column at most its share');
  assert.ok(right.legend.every((item) => item.swatch.x > right.frame.plot.x + right.frame.plot.w));
});

test('radar needs three categories; its rings follow the value axis', () => {
  const two = scene(embedded('radar', { categories: ['a', 'b'], series: [{ name: 'S', values: [1, 2] }] }));
  assert.equal(two.radar, null);
  assert.equal(two.title.text, 'Chart title');
  assert.equal(two.legend.length, 1);
  const five = scene(embedded('radar', { categories: ['a', 'b', 'c', 'd', 'e'], series: [{ name: 'S', values: [2, 4, 6, 8, 10] }] }));
  assert.deepEqual(five.radar.rings.map((ring) => ring.value), [2, 4, 6, 8, 10]);
  assert.ok(Math.abs(five.radar.spokes[0].x - five.radar.cx) < 1e-9 && five.radar.spokes[0].y < five.radar.cy, 'first spoke points up');
});

test('combo: the only series on the secondary axis also sets the primary bound', () => {
  const result = scene(embedded('combo', { categories: ['a', 'b'], series: [{ name: 'S', values: [100, 250] }] }, { secondaryAxisSeries: [0] }));
  assert.ok(result.hasSecondary);
  assert.deepEqual(result.primaryAxis.bound, result.secondaryAxis.bound);
  assert.equal(result.series[0].axis, 'secondary');
  assert.equal(result.secondaryAxis.major[0].gridLine, null);
});

test('scatter: each series against its own X values; series without numbers are left out', () => {
  const data = {
    categories: ['1', '2'],
    series: [
      { name: 'b', values: [1, 2], xValues: [10, 20] },
      { name: 'c', values: [1, 2], xValues: [100, 200] },
    ],
  };
  const result = scene(embedded('scatter', data));
  assert.deepEqual(result.series.map((s) => s.points.map((p) => p.xValue)), [[10, 20], [100, 200]]);
  assert.ok(result.xAxis.bound.min < 10 && result.xAxis.bound.max > 200);
  assert.ok(result.series[1].points[1].x > result.series[0].points[1].x);
});

// A canvas whose context records the texts and shapes it is asked to draw.
function recordingCanvas(width, height) {
  const calls = [];
  const ctx = new Proxy(
    { measureText: (text) => ({ width: String(text).length * 6 }) },
    {
      get(target, name) {
        if (name in target) return target[name];
        return (...args) => calls.push([name, ...args]);
      },
      set(target, name, value) {
        calls.push([`set:${String(name)}`, value]);
        return true;
      },
    }
  );
  return { calls, clientWidth: width, clientHeight: height, width: 0, height: 0, getContext: () => ctx };
}

test('the painter sizes the canvas and draws every text as canvas text', () => {
  const canvas = recordingCanvas(440, 280);
  const chart = embedded('column', twoSeries, { dataLabelMode: 'value', xAxisTitle: 'Month', yAxisTitle: 'Amount', titleUnderline: true });
  assert.equal(Charts.paintEmbeddedChartCanvas(canvas, chart, { locale: 'en-GB', pixelRatio: 3 }), true);
  assert.deepEqual([canvas.width, canvas.height], [880, 560], 'the ratio is bounded to 2');
  const texts = canvas.calls.filter(([name]) => name === 'fillText').map(([, text]) => text);
  for (const expected of ['Chart title', 'One', 'Two', 'A', 'B', 'C', 'Month', 'Amount', '3', '-2']) assert.ok(texts.includes(expected), expected);
  assert.ok(canvas.calls.some(([name, value]) => name === 'set:textBaseline' && value === 'middle'));
  const empty = recordingCanvas(0, 0);
  Charts.paintEmbeddedChartCanvas(empty, chart, { pixelRatio: 1 });
  assert.deepEqual([empty.width, empty.height], [560, 315]);
  assert.equal(Charts.paintEmbeddedChartCanvas({ clientWidth: 10, clientHeight: 10, getContext: () => null }, chart), false);
});

test('a repaint at the same size keeps the backing store and starts from a fresh state', () => {
  const canvas = recordingCanvas(300, 200);
  let resized = 0;
  let size = { width: 0, height: 0 };
  Object.defineProperties(canvas, {
    width: { get: () => size.width, set: (value) => { resized += 1; size = { ...size, width: value }; } },
    height: { get: () => size.height, set: (value) => { resized += 1; size = { ...size, height: value }; } },
  });
  const chart = embedded('line', twoSeries);
  Charts.paintEmbeddedChartCanvas(canvas, chart, { pixelRatio: 1 });
  assert.equal(resized, 2);
  canvas.calls.length = 0;
  Charts.paintEmbeddedChartCanvas(canvas, chart, { pixelRatio: 1 });
  assert.equal(resized, 2, 'the same size is not set again');
  const names = canvas.calls.map(([name]) => name);
  assert.ok(names.indexOf('reset') >= 0 && names.indexOf('reset') < names.indexOf('clearRect'), names.slice(0, 4).join());
  canvas.clientWidth = 320;
  Charts.paintEmbeddedChartCanvas(canvas, chart, { pixelRatio: 1 });
  assert.deepEqual([canvas.width, canvas.height, resized], [320, 200, 4], 'a new size resizes');
});

test('data labels over the plot get a rim of the chart background; white labels inside segments and transparent charts do not', () => {
  const cases = [
    ['column', { chartBackground: '#fef3c7' }, '#fef3c7', ['3', '-2']],
    ['column', { chartBackground: 'transparent' }, null, []],
    ['bar', { chartBackground: '#ffffff', stackMode: 'stacked' }, '#ffffff', []],
  ];
  for (const [type, settings, halo, rimmed] of cases) {
    const canvas = recordingCanvas(440, 280);
    Charts.paintEmbeddedChartCanvas(canvas, embedded(type, twoSeries, { dataLabelMode: 'value', ...settings }), { pixelRatio: 1 });
    const strokes = [];
    let strokeStyle = null;
    for (const [name, value] of canvas.calls) {
      if (name === 'set:strokeStyle') strokeStyle = value;
      if (name === 'strokeText') strokes.push([value, strokeStyle]);
    }
    for (const text of rimmed) assert.ok(strokes.some(([stroked, color]) => stroked === text && color === halo), `${type} ${text}`);
    if (!rimmed.length) assert.deepEqual(strokes, [], `${type} ${JSON.stringify(settings)}`);
  }
});

test('every type paints without failing, with and without data', () => {
  for (const type of Charts.CHART_TYPES) {
    for (const data of [twoSeries, { categories: [], series: [] }]) {
      const canvas = recordingCanvas(300, 200);
      assert.equal(Charts.paintEmbeddedChartCanvas(canvas, embedded(type, data, { legendPosition: 'top' }), { pixelRatio: 1 }), true, type);
      assert.ok(canvas.calls.some(([name, text]) => name === 'fillText' && text === 'Chart title'), type);
    }
  }
});
