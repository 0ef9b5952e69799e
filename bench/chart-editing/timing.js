// Page script of the chart editing benchmark: keeps the editor object
// reachable, builds the bench workbook and times repaints. Loaded before the
// page's own scripts.
(function (root) {
  'use strict';
  const ROWS = 40;
  const COLS = 25;
  const POINTS = 12;
  const BATCH = 5;

  let editor = null;
  (root.VemraSheetsAppParts || (root.VemraSheetsAppParts = [])).push((app) => (editor = app));

  // A sheet of 1,000 line sparklines (one group per row) over a data sheet, and one chart.
  function benchWorkbook(withSparklines) {
    const model = new root.VemraWorkbookModel.WorkbookModel();
    const view = model.activeSheet();
    const data = model.addSheet('Data', { activate: false });
    for (let row = 0; row < ROWS * COLS; row += 1) {
      for (let col = 0; col < POINTS; col += 1) data.cells.set(`${row}:${col}`, { v: Math.sin(row + col) * 50 + ((row * col) % 7) });
    }
    if (withSparklines) {
      for (let row = 0; row < ROWS; row += 1) {
        const items = [];
        for (let col = 0; col < COLS; col += 1) {
          const source = row * COLS + col;
          items.push({ location: { row, col }, sourceSheetId: data.id, sourceRange: { minRow: source, maxRow: source, minCol: 0, maxCol: POINTS - 1 } });
        }
        model.addSparklineGroup(view, { type: 'line', showMarkers: true, showHigh: true, minAxisType: 'group', items });
      }
    }
    model.addChart(view, { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, { sourceSheetId: data.id, anchor: { row: 2, col: 2, offsetX: 0, offsetY: 0 } });
    return model;
  }

  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

  function timed(repeats, step) {
    step();
    const batches = [];
    for (let done = 0; done < repeats; done += BATCH) {
      const start = performance.now();
      for (let i = 0; i < BATCH; i += 1) step(i + done);
      batches.push((performance.now() - start) / BATCH);
    }
    return { median: median(batches), fastest: Math.min(...batches) };
  }

  // Full grid repaints at 50% zoom (1,000 sparklines on screen), then one chart
  // move step and one style preview step, each with the layer repainted.
  function measure(withSparklines, repeats) {
    editor.installWorkbook(benchWorkbook(withSparklines));
    editor.setZoom(0.5);
    editor.render();
    const grid = timed(repeats, () => editor.paintGrid());
    const chart = editor.state.workbook.activeSheet().charts[0];
    editor.selectChart(chart.id);
    editor.render();
    const move = timed(repeats, (i) => {
      chart.anchor = { ...chart.anchor, offsetX: i % 50 };
      editor.renderCharts();
    });
    const preview = timed(repeats, (i) => root.__vemraFoliumSmoke.previewChartStyle(1 + (i % 48)));
    root.__vemraFoliumSmoke.endChartStylePreview();
    return { grid, move, preview };
  }

  root.VemraChartEditingBench = Object.freeze({ measure });
})(window);
