'use strict';
// Painting one chart of 1,000 points into its canvas, each of the nine types,
// in headless Chromium at 100 % (pixel ratio 1), against the grid's frame
// budget of 8 ms. Every type is painted once before timing, so the figures
// are not the script engine's first compilation; each paint ends by reading
// one pixel, so the drawing itself is counted and not only its recording.
//
// usage: node bench/chart-paint.bench.js [runs]
const { withEditorPage, runBench } = require('./page-bench.js');

const RUNS = Math.max(3, Number(process.argv[2]) || 21);
const POINTS = 1000;

async function measure(page) {
  return page.evaluate(({ runs, points }) => {
    const Charts = window.VemraCharts;
    const categories = Array.from({ length: points }, (_, index) => `P${index + 1}`);
    const wave = (phase) => categories.map((_, index) => Math.round(500 + 400 * Math.sin(index / 40 + phase)));
    const xValues = categories.map((_, index) => index + 1);
    const data = { categories, series: [{ name: 'Marks', values: wave(0), xValues }, { name: 'Goals', values: wave(1), xValues }] };
    const canvas = document.createElement('canvas');
    Object.assign(canvas.style, { width: '640px', height: '380px', position: 'fixed', left: '0', top: '0' });
    document.body.appendChild(canvas);
    const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
    const time = (paint) => {
      const samples = [];
      for (let run = 0; run < runs; run += 1) {
        const start = performance.now();
        paint();
        samples.push(performance.now() - start);
      }
      return median(samples);
    };
    const charts = Charts.CHART_TYPES.map((type) => [type, Charts.canonicalEmbeddedFromWorksheet({ type, title: `${type} of ${points} points` }, data)]);
    // Reading a pixel makes the browser draw what the canvas recorded.
    const paint = (chart) => {
      Charts.paintEmbeddedChartCanvas(canvas, chart, { pixelRatio: 1, locale: 'en-GB' });
      canvas.getContext('2d').getImageData(0, 0, 1, 1);
    };
    for (const [, chart] of charts) paint(chart);
    const results = {};
    for (const [type, chart] of charts) results[type] = time(() => paint(chart));
    canvas.remove();
    return results;
  }, { runs: RUNS, points: POINTS });
}

runBench(() =>
  withEditorPage(async (page) => {
    const results = await measure(page);
    console.log(`one chart of ${POINTS.toLocaleString('en')} points painted into a 640 × 380 canvas, median of ${RUNS} runs (ms; goal: under 8)`);
    for (const [type, ms] of Object.entries(results)) {
      console.log(`  ${type.padEnd(10)} ${ms.toFixed(2).padStart(7)}   ${ms < 8 ? 'within' : 'over'} the budget`);
    }
  }),
);
