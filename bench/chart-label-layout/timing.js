// Page script of the data-label layout benchmark (headless browser and real
// window): scenes of line and column charts with a data label on every point,
// laid out by the chart runtime and by the quadratic peer, each on a fresh copy.
(function (root) {
  'use strict';
  // A large chart on a sheet.
  const SIZE = Object.freeze({ width: 640, height: 380 });
  const CASES = Object.freeze([
    { type: 'line', categories: 1000, series: 32 },
    { type: 'line', categories: 1000, series: 5 },
    { type: 'column', categories: 1000, series: 5 },
    { type: 'scatter', categories: 1000, series: 32 },
  ]);

  function data(categories, series) {
    let seed = 17;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    return {
      categories: Array.from({ length: categories }, (_, i) => `W${i + 1}`),
      series: Array.from({ length: series }, (_, s) => ({
        name: `Class ${s + 1}`,
        values: Array.from({ length: categories }, (_, i) => Math.round(400 + 300 * Math.sin(i / 30 + s) + next() * 80)),
        xValues: Array.from({ length: categories }, (_, i) => i + 1),
      })),
    };
  }

  const labelCount = (scene) => (scene.series || []).reduce((sum, item) => sum + (item.label ? 1 : (item.labels || []).length), 0);
  const shownCount = (scene) => (scene.series || []).reduce((sum, item) => sum + [item.label, ...(item.labels || [])].filter((label) => label && !label.hidden).length, 0);
  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

  // Milliseconds of one layout of a fresh copy of the scene: the page clock may
  // be coarse, so short layouts are repeated within one reading. Answers the
  // median and the last laid-out scene.
  function time(layout, scene, fontSize, runs) {
    const samples = [];
    let last = null;
    for (let run = 0; run < runs; run += 1) {
      let repeat = 1;
      for (;;) {
        const copies = Array.from({ length: repeat }, () => JSON.parse(scene));
        const start = performance.now();
        for (const copy of copies) layout(copy, { fontSize });
        const spent = performance.now() - start;
        last = copies[copies.length - 1];
        if (spent >= 20 || repeat >= 64) {
          samples.push(spent / repeat);
          break;
        }
        repeat *= 4;
      }
    }
    return { ms: median(samples), scene: last };
  }

  function measure({ runs = 7, peerRuns = 1 } = {}) {
    const Charts = root.VemraCharts;
    const scenes = CASES.map((entry) => {
      const chart = Charts.canonicalEmbeddedFromWorksheet({ type: entry.type, title: 'Weekly marks', dataLabelMode: 'value', legendPosition: 'right' }, data(entry.categories, entry.series));
      const scene = Charts.applyPointLabelOverrides(Charts.canonicalEmbeddedChartScene(chart, SIZE.width, SIZE.height, { locale: 'en-GB' }), chart);
      return { entry, scene, text: JSON.stringify(scene), fontSize: chart.labelFontSize };
    });
    // Both layouts run once before timing, as a chart on a sheet is painted again and again.
    for (const { text, fontSize } of scenes) Charts.layoutChartDataLabels(JSON.parse(text), { fontSize });
    root.VemraQuadraticLabelLayout(JSON.parse(scenes[1].text), { fontSize: scenes[1].fontSize });
    return scenes.map(({ entry, scene, text, fontSize }) => {
      const ours = time(Charts.layoutChartDataLabels, text, fontSize, runs);
      const peer = time(root.VemraQuadraticLabelLayout, text, fontSize, peerRuns);
      return {
        name: `${entry.type} ${entry.categories} × ${entry.series}`,
        labels: labelCount(scene),
        shown: shownCount(ours.scene),
        // Both place the same labels at the same places.
        same: JSON.stringify(ours.scene) === JSON.stringify(peer.scene),
        ours: ours.ms,
        peer: peer.ms,
      };
    });
  }

  root.VemraLabelLayoutBench = Object.freeze({ measure });
})(typeof globalThis !== 'undefined' ? globalThis : this);
