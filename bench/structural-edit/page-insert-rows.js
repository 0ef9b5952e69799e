'use strict';
// Page side of the structural-edit bench: opens the document in the editor,
// lets the first repaint and idle work settle, then times the Insert Rows
// command at A1 to the end of the repaint that shows it, with where the time
// went. Runs inside the page (passed to page.evaluate), with call-clock.js
// loaded as an init script.
async function insertRowsInPage({ doc, view }) {
  const app = window.__benchEditor;
  const frames = (count) => new Promise((resolve) => {
    const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
    next(count);
  });
  app.installWorkbook(new window.VemraWorkbookModel.WorkbookModel(doc));
  app.setRange({ row: 0, col: 0 }, { row: 0, col: 0 });
  await frames(2);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const model = app.state.workbook;
  const engine = app.state.calcEngine;
  const times = {};
  const clock = (object, name, label) => window.VemraBenchClock.clock(times, label, object, name);
  let captures = 0;
  clock(model, 'captureDocument', () => (captures++ === 0 ? 'before capture' : 'after capture'));
  clock(model, 'insertRows', 'model shift');
  clock(engine, 'invalidateAll', 'drop values');
  // Values computed for the view, outermost calls only (a formula evaluates its inputs inside).
  const evaluate = engine.evaluateCell;
  let depth = 0;
  engine.evaluateCell = function (...args) {
    if (depth > 0) return evaluate.apply(this, args);
    depth += 1;
    const start = performance.now();
    try {
      return evaluate.apply(this, args);
    } finally {
      depth -= 1;
      times['visible values'] = (times['visible values'] || 0) + performance.now() - start;
    }
  };
  // An empty cell in view makes the engine look for dynamic arrays over the sheet.
  clock(engine, 'ensureDynamicSpills', 'dynamic-array scan');
  clock(app, 'paintGrid', 'paint');
  const painted = new Promise((resolve) => {
    const render = app.render;
    app.render = function () {
      const start = performance.now();
      render.call(this);
      // A repaint that only showed "Calculating…" puts the painting off to the next frame.
      if (app.state.renderScheduled) return;
      app.render = render;
      resolve({ renderStart: start, end: performance.now() });
    };
  });
  const start = performance.now();
  if (!app.insertRows()) throw new Error('Insert Rows was refused');
  const commandEnd = performance.now();
  const { renderStart, end } = await painted;
  const step = app.state.undoStack[app.state.undoStack.length - 1];
  if (!step || step.label !== 'Insert rows') throw new Error('the editor recorded no insertion step');
  times.paint -= (times['visible values'] || 0) + (times['dynamic-array scan'] || 0);
  times['rest of the command'] = commandEnd - start - ['before capture', 'model shift', 'after capture', 'drop values'].reduce((sum, label) => sum + (times[label] || 0), 0);
  times['wait for the frame'] = renderStart - commandEnd;
  times.total = end - start;
  engine.evaluateCell = evaluate;
  let sum = 0;
  const sheet = model.activeSheet();
  for (let r = 0; r < view.rows; r += 1) for (let c = 0; c < view.cols; c += 1) sum += Number(engine.evaluateCell(sheet, r, c)) || 0;
  return { times, sum };
}

module.exports = { insertRowsInPage };
