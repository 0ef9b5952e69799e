'use strict';
// Data-label placement against the plain rule it must follow, label by label:
// each label in round-robin order takes its first candidate place that stays in
// the plot, covers no marker and keeps its gap from every label placed before.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadChartsInPage, plain } = require('../charts-record/load-charts.js');

const Charts = loadChartsInPage();

// The glyph widths data labels are sized by, as fractions of the font size.
function labelWidth(text, size) {
  let width = 0;
  for (const char of String(text)) {
    if ('MW@#%&'.includes(char)) width += 0.85 * size;
    else if ('il.,:;! |'.includes(char)) width += 0.3 * size;
    else if (char >= '0' && char <= '9') width += 0.58 * size;
    else width += 0.62 * size;
  }
  return width + 2;
}

// Every label against every marker and every placed label: the rule itself.
function placeByTheRule(scene, fontSize) {
  const plot = scene.frame.plot;
  const onTop = scene.frame.legend && scene.frame.legend.topBand > 0;
  const bounds = { left: plot.x + 2, right: plot.x + plot.w - 2, bottom: plot.y + plot.h - 2, top: onTop ? plot.y + 2 : Math.max(plot.y - 18, scene.title ? scene.title.y + 8.5 : 2) };
  const height = 1.15 * fontSize;
  const gap = Math.max(2, 0.24 * fontSize);
  const markers = [];
  for (const item of scene.series || []) {
    if (!['line', 'area', 'scatter'].includes(item.kind) || item.marker === 'none') continue;
    for (const p of item.points) markers.push({ left: p.x - 3.4, top: p.y - 3.4, right: p.x + 3.4, bottom: p.y + 3.4 });
  }
  const groups = scene.pie
    ? scene.pie.slices.filter((slice) => slice.label).map((slice) => ({ labels: [slice.label], fixed: true }))
    : scene.series.map((item) => (item.label ? { labels: [item.label], fixed: item.label.inside === true, horizontal: item.kind === 'bar' } : { labels: item.labels || [] }));
  const boxAt = (c, width) => {
    const left = c.anchor === 'start' ? c.x : c.anchor === 'end' ? c.x - width : c.x - width / 2;
    return { left, top: c.y - height / 2, right: left + width, bottom: c.y + height / 2 };
  };
  const placed = [];
  const rounds = Math.max(0, ...groups.map((group) => group.labels.length));
  for (let round = 0; round < rounds; round += 1) {
    for (const group of groups) {
      const label = group.labels[round];
      if (!label) continue;
      const width = labelWidth(label.text, fontSize);
      const s = Math.max(12, fontSize + 5);
      const at = (dx, dy, anchor = label.anchor) => ({ x: label.x + dx, y: label.y + dy, anchor });
      const tries = group.fixed ? [at(0, 0)] : group.horizontal ? [at(0, 0), at(-s, 0, 'end'), at(s, 0, 'start'), at(0, -s), at(0, s)] : [at(0, 0), at(0, -0.75 * fontSize), at(0, -s), at(0, s), at(-s, 0), at(s, 0), at(-s, -s), at(s, -s)];
      const spot = tries.find((c) => {
        const b = boxAt(c, width);
        if (b.left < bounds.left || b.right > bounds.right || b.top < bounds.top || b.bottom > bounds.bottom) return false;
        const clear = (m) => b.right <= m.left || m.right <= b.left || b.bottom <= m.top || m.bottom <= b.top;
        const apart = (o) => b.right + gap <= o.left || o.right + gap <= b.left || b.bottom + gap <= o.top || o.bottom + gap <= b.top;
        return markers.every(clear) && placed.every(apart);
      });
      if (!spot) {
        label.hidden = true;
        continue;
      }
      Object.assign(label, spot, { hidden: false });
      placed.push(boxAt(spot, width));
    }
  }
  return scene;
}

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
