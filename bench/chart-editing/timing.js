// Page script of the chart editing benchmark: keeps the editor object
// reachable, builds the bench workbook and times repaints. Loaded before the
// page's own scripts.
(function (root) {
  'use strict';
  const ROWS = 40;
  const COLS = 25;
  const POINTS = 12;
  const BATCH = 5;
  const CHARTS = 20;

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
    // Twenty charts on the sheet: moving one repaints that one only.
    for (let i = 0; i < CHARTS; i += 1) {
      const anchor = { row: 2 + 12 * Math.floor(i / 5), col: 2 + 4 * (i % 5), offsetX: 0, offsetY: 0 };
      model.addChart(view, { minRow: 0, maxRow: 5, minCol: 0, maxCol: 2 }, { sourceSheetId: data.id, anchor });
    }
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

  // Reading a pixel makes the browser draw what the canvas recorded.
  const drawn = (canvas) => canvas.getContext('2d').getImageData(0, 0, 1, 1);

  // An edit of one source cell on the data sheet, as the editor's edits leave
  // the caches: the value written, the calculation told, the statistics emptied.
  function editSource(i) {
    const workbook = editor.state.workbook;
    const data = workbook.sheets.find((sheet) => sheet.name === 'Data');
    const row = (i * 37) % (ROWS * COLS);
    workbook.setCellObject(data, row, 3, { v: 100 + (i % 7) });
    editor.state.calcEngine.invalidateCell(data, row, 3);
    editor.clearConditionalFormatCaches();
  }

  // Full grid repaints at 50% zoom (1,000 sparklines on screen), the same
  // right after an edit of one sparkline's data, then one chart move step
  // (the layer placed, the moved chart painted, as a drag does) and one style
  // preview step.
  function measure(withSparklines, repeats) {
    editor.installWorkbook(benchWorkbook(withSparklines));
    editor.setZoom(0.5);
    editor.render();
    const gridCanvas = root.document.getElementById('gridCanvas');
    const grid = timed(repeats, () => {
      editor.paintGrid();
      drawn(gridCanvas);
    });
    const edited = timed(repeats, (i) => {
      editSource(i);
      editor.paintGrid();
      drawn(gridCanvas);
    });
    const chart = editor.state.workbook.activeSheet().charts[0];
    editor.selectChart(chart.id);
    editor.render();
    const activeCanvas = () => root.document.querySelector('.sheet-chart.active canvas');
    const move = timed(repeats, (i) => {
      chart.anchor = { ...chart.anchor, offsetX: i % 50 };
      editor.renderCharts(chart.id);
      drawn(activeCanvas());
    });
    const preview = timed(repeats, (i) => {
      root.__vemraFoliumSmoke.previewChartStyle(1 + (i % 48));
      drawn(activeCanvas());
    });
    root.__vemraFoliumSmoke.endChartStylePreview();
    return { grid, edited, move, preview };
  }

  // From each pointer move's event time to its repainted chart (pixels
  // read back), noted after the chart layer's own handler ran.
  const pointerSteps = [];
  function notePointerSteps() {
    pointerSteps.length = 0;
    root.document.addEventListener('pointermove', (event) => {
      const active = root.document.querySelector('.sheet-chart.active canvas');
      if (!active) return;
      drawn(active);
      pointerSteps.push(performance.now() - event.timeStamp);
    });
  }

  // The first chart, selected and repainted at 100 %, and where its body and resize handle are.
  function chartTargets() {
    const chart = editor.state.workbook.activeSheet().charts[0];
    editor.setZoom(1);
    editor.selectChart(chart.id);
    editor.render();
    const element = root.document.querySelector(`.sheet-chart[data-chart-id="${chart.id}"]`);
    const box = element.getBoundingClientRect();
    const handle = element.querySelector('.chart-resize-handle').getBoundingClientRect();
    return { body: { x: box.left + box.width / 2, y: box.top + box.height / 2 }, handle: { x: handle.left + handle.width / 2, y: handle.top + handle.height / 2 } };
  }

  function takePointerSteps() {
    const steps = pointerSteps.splice(0);
    return { median: median(steps), fastest: Math.min(...steps), count: steps.length };
  }
  root.VemraChartEditingBench = Object.freeze({ measure, notePointerSteps, chartTargets, takePointerSteps });
})(window);
