'use strict';
// AutoFill of 100,000 cells down in headless Chromium: a linear series and a
// copied formula, from the call to the end of the repaint that shows the filled
// cells. The floor writes the same 100,000 finished cells straight into the
// model and repaints; the ratio is what the fill itself costs (pattern,
// shifting, checks, the undo snapshots).
//
// usage: node bench/auto-fill.bench.js [runs]
const { median, withEditorPage, runBench } = require('./page-bench.js');

const RUNS = Math.max(1, Number(process.argv[2]) || 5);
const CELLS = 100000;

// Each case starts from a new workbook with two seeds in A1:A2 and a formula in B1.
async function measure(page, kind) {
  return page.evaluate(({ kind, count }) => new Promise((resolve) => {
    const app = window.__benchEditor;
    const model = new window.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    model.setCellObject(sheet, 0, 0, { v: 1 });
    model.setCellObject(sheet, 1, 0, { v: 3 });
    model.setCellObject(sheet, 0, 1, { f: '=A1*2' });
    app.installWorkbook(model);
    app.setRange({ row: 0, col: 0 }, { row: 0, col: 0 });
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const start = performance.now();
      const column = { series: 0, formula: 1 }[kind];
      if (kind === 'series') app.applyFill({ minRow: 0, maxRow: 1, minCol: 0, maxCol: 0 }, { minRow: 0, maxRow: count - 1, minCol: 0, maxCol: 0 });
      else if (kind === 'formula') app.applyFill({ minRow: 0, maxRow: 0, minCol: 1, maxCol: 1 }, { minRow: 0, maxRow: count - 1, minCol: 1, maxCol: 1 });
      else {
        for (let row = 2; row < count; row += 1) model.setCellObject(sheet, row, 0, { v: 1 + 2 * row });
        app.clearCalcCache();
        app.scheduleRender();
      }
      requestAnimationFrame(() => {
        const ms = performance.now() - start;
        const last = model.getCell(sheet, count - 1, column === undefined ? 0 : column);
        resolve({ ms, last });
      });
    }));
  }), { kind, count: CELLS });
}

runBench(() =>
  withEditorPage(async (page) => {
    const times = { series: [], formula: [], floor: [] };
    for (let run = 0; run < RUNS; run += 1) {
      for (const kind of Object.keys(times)) {
        const { ms, last } = await measure(page, kind);
        if (!last) throw new Error(`${kind}: the last cell was not written`);
        times[kind].push(ms);
      }
    }
    const floor = median(times.floor);
    console.log(`AutoFill of ${CELLS.toLocaleString('en')} cells down, median of ${RUNS} runs (ms, call to the end of the repaint)`);
    for (const kind of ['series', 'formula']) {
      const ms = median(times[kind]);
      console.log(`  ${kind === 'series' ? 'linear series 1, 3, 5, …' : 'copied formula =A1*2'}: ${ms.toFixed(1)}   direct model writes (floor) ${floor.toFixed(1)}   ratio ${(ms / floor).toFixed(2)}   (goal: under 500)`);
    }
  }),
);
