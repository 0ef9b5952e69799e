// Long what-if runs (the Solver, Data Table) step their work generator in
// slices of a few milliseconds, each slice its own task, so the window keeps
// painting and answering input; Stop or closing the dialog ends the run
// between two steps.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SLICE_MS = 12;

  parts.push(function installAnalysisSlices(app) {
    // steps: a generator yielding progress records (merged field by field) or
    // null. Returns { stop(), ended }: ended resolves to { done: true, value }
    // or, once stopped, { done: false, progress }. onProgress(progress) runs
    // after each slice that ends unfinished.
    app.runAnalysisSlices = function (steps, { onProgress = () => {}, sliceMs = SLICE_MS } = {}) {
      let progress = {};
      let stopping = false;
      let resolve;
      const ended = new Promise((done) => {
        resolve = done;
      });
      const tasks = app.newTaskQueue();
      const end = (outcome) => {
        tasks.close();
        resolve(outcome);
      };
      function slice() {
        if (stopping) {
          steps.return();
          return end({ done: false, progress });
        }
        const deadline = Date.now() + sliceMs;
        for (;;) {
          const step = steps.next();
          if (step.done) return end({ done: true, value: step.value });
          if (step.value) progress = { ...progress, ...step.value };
          if (Date.now() >= deadline) break;
        }
        onProgress(progress);
        return tasks.post(slice);
      }
      tasks.post(slice);
      return {
        ended,
        stop() {
          stopping = true;
        },
      };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
