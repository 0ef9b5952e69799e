'use strict';
// Data-label placement against the plain rule it must follow, label by label:
// each label in round-robin order takes its first candidate place that stays in
// the plot, covers no marker and keeps its gap from every label placed before.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadChartsInPage, plain } = require('../charts-record/load-charts.js');

const Charts = loadChartsInPage();

// The plain rule, every label against every marker and every label placed
// before it: the placement as it was, kept as the layout benchmark's peer.
require('../../../bench/chart-label-layout/quadratic-layout.js');
const placeByTheRule = (scene, fontSize) => globalThis.VemraQuadraticLabelLayout(scene, { fontSize });
const labelWidth = globalThis.VemraQuadraticLabelLayout.labelWidth;

function randomData(seed, categories, series) {
  let state = seed;
  const next = () => (state = (state * 1103515245 + 12345) % 2147483648) / 2147483648;
  return {
    categories: Array.from({ length: categories }, (_, i) => `K${i}`),
    series: Array.from({ length: series }, (_, s) => ({ name: `S${s}`, values: Array.from({ length: categories }, () => Math.round((next() - 0.3) * 1000) / 10), xValues: Array.from({ length: categories }, () => Math.round(next() * 500)) })),
  };
}

const labelsOf = (scene) =>
  [...(scene.series || []).flatMap((item) => [item.label, ...(item.labels || [])]), ...(scene.pie ? scene.pie.slices.map((slice) => slice.label) : [])]
    .filter(Boolean)
    .map((label) => [label.text, label.x, label.y, label.anchor, label.hidden]);

test('labels are placed exactly where the plain rule places them, for every kind of mark', () => {
  const cases = [
    ['line', 40, 4, {}, 440, 280],
    ['line', 300, 6, { legendPosition: 'top' }, 640, 380],
    ['area', 60, 3, {}, 440, 280],
    ['column', 30, 3, {}, 520, 300],
    ['column', 20, 4, { stackMode: 'stacked' }, 440, 280],
    ['bar', 25, 3, {}, 440, 320],
    ['scatter', 120, 3, { labelFontSize: 14 }, 560, 340],
    ['combo', 50, 3, { secondaryAxisSeries: [2] }, 600, 320],
    ['pie', 12, 1, { dataLabelMode: 'percentage' }, 440, 280],
  ];
  cases.forEach(([type, categories, series, settings, width, height], index) => {
    const chart = Charts.canonicalEmbeddedFromWorksheet({ type, title: 'Marks', dataLabelMode: 'value', pointLabelOverrides: { '0:1': 'Best of all' }, ...settings }, randomData(index + 3, categories, series));
    const fresh = () => Charts.applyPointLabelOverrides(Charts.canonicalEmbeddedChartScene(chart, width, height, { locale: 'en-GB' }), chart);
    const placed = Charts.layoutChartDataLabels(fresh(), { fontSize: chart.labelFontSize });
    const expected = placeByTheRule(plain(fresh()), Math.min(32, Math.max(7, chart.labelFontSize)));
    const shown = labelsOf(plain(placed));
    assert.deepEqual(shown, labelsOf(expected), `${type} ${categories} × ${series}`);
    assert.ok(shown.some((label) => label[4] === false), `${type}: some labels show`);
  });
});

test('a thousand points by 32 series keep every shown label off the markers and apart from the others', () => {
  const chart = Charts.canonicalEmbeddedFromWorksheet({ type: 'line', dataLabelMode: 'value' }, randomData(11, 1000, 32));
  const scene = plain(Charts.placedChartScene(chart, 1200, 800, { locale: 'en-GB' }));
  const shown = scene.series.flatMap((item) => item.labels).filter((label) => !label.hidden);
  const all = scene.series.flatMap((item) => item.labels);
  assert.equal(all.length, 32000);
  assert.ok(shown.length > 0 && shown.length < all.length);
  const size = chart.labelFontSize;
  const boxes = shown.map((label) => {
    const width = labelWidth(label.text, size);
    const left = label.anchor === 'start' ? label.x : label.anchor === 'end' ? label.x - width : label.x - width / 2;
    return { left, right: left + width, top: label.y - 0.575 * size, bottom: label.y + 0.575 * size };
  });
  const gap = Math.max(2, 0.24 * size);
  for (let i = 0; i < boxes.length; i += 1) {
    for (let j = i + 1; j < boxes.length; j += 1) {
      const [a, b] = [boxes[i], boxes[j]];
      assert.ok(a.right + gap <= b.left || b.right + gap <= a.left || a.bottom + gap <= b.top || b.bottom + gap <= a.top, `labels ${i} and ${j} overlap`);
    }
  }
});
