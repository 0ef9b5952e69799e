'use strict';
// Charts on the sheet in headless Chromium, 1440 × 900 at 100 %:
// - a scroll step of a sheet showing 20 charts (the nine types in turn) to the
//   repaint of grid and chart layer (goal: one frame, 16 ms); a chart whose
//   picture did not change is placed, not painted again, so the same step is
//   also timed with every chart's title changed (every chart painted anew);
// - a typed cell edit under a column chart over 10,000 source cells (5,000
//   rows × 2 series) to the repainted grid and chart (goal: under 50 ms).
// Each is set beside the same work on the same sheets without the charts (the
// floor); the ratio is what the charts cost. Every timed step ends by reading
// one pixel of each canvas it painted, so the drawing itself is counted and
// not only its recording.
//
// usage: node bench/chart-layer.bench.js [runs]
const fs = require('node:fs');
const path = require('node:path');
const { withEditorPage, median, runBench } = require('./page-bench');

const RUNS = Math.max(3, Number(process.argv[2]) || 21);
const EDIT_ROWS = 5000;
const scrollSheet = fs.readFileSync(path.join(__dirname, 'chart-layer', 'scroll-sheet.js'), 'utf8');

async function measure(page, kind, withCharts, repaintAll = false) {
  return page.evaluate(({ kind, withCharts, repaintAll, runs, rows }) => {
    const app = window.__benchEditor;
    const Model = window.VemraWorkbookModel;
    const model = kind === 'scroll' ? window.VemraChartScrollSheet.workbook(withCharts) : new Model.WorkbookModel();
    const sheet = model.activeSheet();
    if (kind === 'edit') {
      sheet.cells.set('0:0', { v: 'Day' });
      sheet.cells.set('0:1', { v: 'North' });
      sheet.cells.set('0:2', { v: 'South' });
      for (let row = 1; row <= rows; row += 1) {
        sheet.cells.set(`${row}:0`, { v: `D${row}` });
        sheet.cells.set(`${row}:1`, { v: 500 + ((row * 37) % 400) });
        sheet.cells.set(`${row}:2`, { v: 300 + ((row * 53) % 500) });
      }
      if (withCharts) {
        model.addChart(sheet, { minRow: 0, maxRow: rows, minCol: 0, maxCol: 2 }, { type: 'column', title: 'Daily sales', anchor: { row: 2, col: 4, offsetX: 0, offsetY: 0 } });
      }
    }
    app.installWorkbook(model);
    app.render();
    const canvases = () => [document.getElementById('gridCanvas'), ...document.querySelectorAll('#chartLayer canvas')];
    // Reading a pixel makes the browser draw what the canvas recorded.
    const drawn = () => canvases().forEach((canvas) => canvas.getContext('2d').getImageData(0, 0, 1, 1));
    const samples = [];
    for (let run = 0; run <= runs; run += 1) {
      const start = performance.now();
      if (kind === 'scroll') app.setScrollPosition('row', (run % 2) * 66);
      if (repaintAll) for (const chart of app.state.workbook.activeSheet().charts) chart.title = `${chart.type} ${run}`;
      else app.commitCellRaw(1 + ((run * 97) % rows), 1, String(100 + run));
      app.render();
      drawn();
      if (run > 0) samples.push(performance.now() - start);
    }
    const shown = document.querySelectorAll('#chartLayer .sheet-chart').length;
    return { samples, shown };
  }, { kind, withCharts, repaintAll, runs: RUNS, rows: EDIT_ROWS });
}

runBench(() =>
  withEditorPage(async (page) => {
    const figures = {};
    for (const kind of ['scroll', 'edit']) {
      const charts = await measure(page, kind, true);
      const floor = await measure(page, kind, false);
      figures[kind] = { charts: median(charts.samples), floor: median(floor.samples), shown: charts.shown };
    }
    figures.repainted = { charts: median((await measure(page, 'scroll', true, true)).samples), floor: figures.scroll.floor };
    const line = (name, { charts, floor }, goal) =>
      `  ${name}: ${charts.toFixed(2)} ms   without charts (floor) ${floor.toFixed(2)} ms   ratio ${(charts / floor).toFixed(2)}   (goal: under ${goal} ms)`;
    console.log(`charts on the sheet, headless Chromium, median of ${RUNS} steps`);
    console.log(line(`scroll step to the repainted grid and ${figures.scroll.shown} charts`, figures.scroll, 16));
    console.log(line('the same step with every chart painted anew', figures.repainted, 16));
    console.log(line(`cell edit under a chart of ${(EDIT_ROWS * 2).toLocaleString('en')} source cells, to its repaint`, figures.edit, 50));
  }, { initScripts: [[scrollSheet]] }),
);
