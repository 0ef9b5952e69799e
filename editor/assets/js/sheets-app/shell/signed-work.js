// Long commands on large workbooks show their sign first: the status bar
// names the wait ("Calculating…", "Saving…") with the busy pointer, and only
// once a frame has painted that does the work run. Work given as a generator
// of steps runs in slices of a few milliseconds, each its own task, so the
// window answers input and repaints between them. The sign goes with the
// repaint that shows the result. Such commands run one after another, in the
// order they were asked.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Cells a command reads or writes from which it counts as long: about a
  // tenth of a second of work in the web view, so that with a busy machine
  // the window would freeze for visibly long without a sign.
  const LONG_WORK_CELLS = 20000;

  const isSteps = (value) => value !== null && typeof value === 'object' && typeof value.next === 'function' && typeof value.return === 'function';

  parts.push(function installSignedWork(app) {
    let queue = Promise.resolve();
    let waiting = 0;

    app.isLongWork = (cells) => cells >= LONG_WORK_CELLS;

    // The stored cells of every sheet: what a step over the whole workbook handles.
    app.workbookCellCount = function () {
      let cells = 0;
      for (const sheet of app.state.workbook.sheets) cells += sheet.cells.size;
      return cells;
    };

    // True while a command waits for its sign or runs behind it: a command
    // that must keep its place after it (the next Undo) goes behind it too.
    app.signedWorkWaiting = () => waiting > 0;

    // The caller's message (`key`, in the interface language) for long work
    // that failed, with the error's own words in place of {detail}.
    app.workFailureText = (key, error) => app.t(key).replace('{detail}', () => app.failureText(error, String(error)));

    // Shows the sign named by `textKey`, then runs work() once a frame has
    // painted it and every command asked before has ended. Answers a promise
    // of what the work answers (a generator: what it returns); a failure,
    // also of one of its steps, shows the message `failureKey` names, ends the
    // sign and answers false, so the commands asked after it run.
    app.runWithSign = function (textKey, work, failureKey) {
      const endBusy = app.beginBusy(textKey);
      waiting += 1;
      const run = queue
        .then(() => new Promise((resolve) => app.afterNextPaint(resolve)))
        .then(() => {
          const outcome = work();
          return isSteps(outcome) ? app.runStepsInSlices(outcome) : outcome;
        })
        .catch((error) => {
          app.showToast(app.workFailureText(failureKey, error), 'error');
          return false;
        })
        .finally(() => {
          waiting -= 1;
          app.whenGridPainted(endBusy);
        });
      queue = run;
      return run;
    };

    app.runStepsNow = (steps) => app.root.VemraWorkSteps.runNow(steps);

    // Runs the steps in slices; resolves with what they return, rejects with the error a step threw.
    app.runStepsInSlices = (steps) => app.runAnalysisSlices(steps).ended.then((ended) => ended.value);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
