'use strict';
// Conditional formats in headless Chromium: applying a colour scale to
// 100,000 cells, from the call to the end of the repaint (goal: under 200 ms),
// and a full repaint of a screen whose cells each carry three rules (goal:
// within the grid's 8 ms). Each is set beside the same work without the rules
// (the floor): the ratio is what the rules cost.
//
// usage: node bench/conditional-formats.bench.js [runs]
const { median, withEditorPage, runBench } = require('./page-bench.js');

const RUNS = Math.max(3, Number(process.argv[2]) || 7);
const ROWS = 20000;
const COLS = 5;

// A fresh workbook of ROWS × COLS numbers; `rules` applies the rules under test.
async function measure(page, kind) {
  return page.evaluate(({ kind, rows, cols }) => new Promise((resolve) => {
    const app = window.__benchEditor;
    const model = new window.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    for (let row = 0; row < rows; row += 1) for (let col = 0; col < cols; col += 1) model.setCellObject(sheet, row, col, { v: (row * 7 + col * 13) % 100 });
    app.installWorkbook(model);
    const range = `A1:E${rows}`;
    const frame = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    frame().then(async () => {
      if (kind === 'threeRules') {
        app.applyConditionalRule({ rangeText: range, type: 'greaterThan', value: '50', fillColor: '#ffc7ce' });
        app.applyConditionalRule({ rangeText: range, type: 'dataBar' });
        app.applyConditionalRule({ rangeText: range, type: 'iconSet' });
        await frame();
      }
      let start = performance.now();
      if (kind === 'colorScale') app.applyConditionalRule({ rangeText: range, type: 'colorScale' });
      else if (kind === 'floorApply') app.scheduleRender();
      if (kind === 'colorScale' || kind === 'floorApply') {
        requestAnimationFrame(() => resolve(performance.now() - start));
        return;
      }
      // A full repaint of the screen, timed around the paint itself, once the
      // rules' statistics are known (the repaint after the rules were applied).
      app.paintGrid();
      start = performance.now();
      app.paintGrid();
      resolve(performance.now() - start);
    });
  }), { kind, rows: ROWS, cols: COLS });
}

runBench(() =>
  withEditorPage(async (page) => {
    const times = { colorScale: [], floorApply: [], threeRules: [], floorPaint: [] };
    for (let run = 0; run < RUNS; run += 1) for (const kind of Object.keys(times)) times[kind].push(await measure(page, kind));
    const [scale, applyFloor, three, paintFloor] = Object.values(times).map(median);
    const cells = (ROWS * COLS).toLocaleString('en');
    console.log(`conditional formats, median of ${RUNS} runs (ms)`);
    console.log(`  colour scale over ${cells} cells, call to repaint: ${scale.toFixed(1)}   repaint alone (floor) ${applyFloor.toFixed(1)}   ratio ${(scale / applyFloor).toFixed(2)}   (goal: under 200)`);
    console.log(`  repaint of a screen with three rules per cell: ${three.toFixed(2)}   without rules (floor) ${paintFloor.toFixed(2)}   ratio ${(three / paintFloor).toFixed(2)}   (goal: under 8)`);
  }),
);
