// Page script of the grid repaint benchmarks (headless browser and real window):
// keeps the editor object reachable, fills the bench sheet and times full
// repaints. Loaded before the page's own scripts.
(function (root) {
  'use strict';
  const ROWS = 100000;
  const COLS = 20;
  const WORDS = ['North', 'South', 'East', 'West', 'Central region', 'Overseas and other markets'];
  // Repaints are timed in batches: the page clock may be coarse (a millisecond in WebKit).
  const BATCH = 5;

  // The editor object, from an installer that runs before the others.
  let editor = null;
  (root.VemraSheetsAppParts || (root.VemraSheetsAppParts = [])).push((app) => (editor = app));

  // Every fourth column text, every fourth a formula over two numbers, the rest numbers (one column formatted).
  function benchWorkbook(filled) {
    const model = new root.VemraWorkbookModel.WorkbookModel();
    if (!filled) return model;
    const sheet = model.activeSheet();
    for (let row = 0; row < ROWS; row += 1) {
      for (let col = 0; col < COLS; col += 1) {
        const kind = col % 4;
        let record;
        if (kind === 0) record = { v: WORDS[(row + col) % WORDS.length] };
        else if (kind === 3) record = { f: `=B${row + 1}*2+C${row + 1}` };
        else record = { v: Math.round(((row * 37 + col * 11) % 9973) * 1.37 * 100) / 100 };
        if (kind === 2) record.s = { numFormat: 'number', decimals: 2 };
        sheet.cells.set(row + ':' + col, record);
      }
    }
    return model;
  }

  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

  // Times `step` followed by a repaint, in batches: the median and the fastest batch.
  function timeSteps(count, step) {
    const batches = [];
    for (let done = 0; done < count; done += BATCH) {
      const start = performance.now();
      for (let i = 0; i < BATCH; i += 1) {
        step();
        editor.paintGrid();
      }
      batches.push((performance.now() - start) / BATCH);
    }
    return { median: median(batches), fastest: Math.min(...batches) };
  }

  // Scroll steps down from the top, each bringing `rows` new rows into the view, each followed by a repaint.
  function scrollSteps(rows, steps) {
    editor.setScrollPosition('row', 0);
    editor.render();
    editor.paintGrid();
    return timeSteps(steps, () => {
      for (let row = 0; row < rows; row += 1) editor.scrollByCell('row', 1);
    });
  }

  // Time of one full repaint (grid, headers, status bar) per zoom, in ms: the
  // median and the fastest batch (the one a loaded machine disturbed least);
  // and at 50% a scroll step of three rows (a wheel notch) and of forty rows
  // (half the view: most texts are new), each with its repaint.
  function measure(filled, repaints) {
    editor.installWorkbook(benchWorkbook(filled));
    const result = {};
    for (const zoom of [1, 0.5]) {
      editor.setZoom(zoom);
      editor.render();
      editor.paintGrid();
      result[zoom] = timeSteps(repaints, () => {});
    }
    result.scroll = { 3: scrollSteps(3, repaints), 40: scrollSteps(40, repaints) };
    editor.setScrollPosition('row', 0);
    return result;
  }

  // Full repaints of the bench sheet at one zoom for a while, for a profiler
  // watching the web process: the clock time of the first and last repaint
  // (Date.now, which the profiler's clock is matched to) and their count.
  function repaintFor(filled, zoom, milliseconds) {
    editor.installWorkbook(benchWorkbook(filled));
    editor.setZoom(zoom);
    editor.render();
    editor.paintGrid();
    const start = Date.now();
    let paints = 0;
    while (Date.now() - start < milliseconds) {
      editor.paintGrid();
      paints += 1;
    }
    return { start, end: Date.now(), paints };
  }

  root.VemraGridPaintBench = Object.freeze({ measure, repaintFor });
})(window);
