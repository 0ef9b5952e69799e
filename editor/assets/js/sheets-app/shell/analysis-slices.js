// Long what-if runs (the Solver, Data Table) step their work generator in
// slices of a few milliseconds, each slice its own task, so the window keeps
// painting and answering input; Stop or closing the dialog ends the run
// between two steps. Every other long work of the editor runs here too.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SLICE_MS = 12;

  parts.push(function installAnalysisSlices(app) {
    // steps: a generator yielding progress records (merged field by field) or
    // null. Returns { stop(), ended }: ended resolves to { done: true, value }
    // or, once stopped, { done: false, progress }; a step (or onProgress) that
    // throws ends the run, and ended rejects with that error, so whoever waits
    // learns of it. onProgress(progress) runs after each slice that ends
    // unfinished.
    app.runAnalysisSlices = function (steps, { onProgress = () => {}, sliceMs = SLICE_MS } = {}) {
      let progress = {};
      let stopping = false;
      let settle;
      const ended = new Promise((resolve, reject) => {
        settle = { resolve, reject };
      });
      const tasks = app.newTaskQueue();
      const end = (outcome) => {
        tasks.close();
        settle.resolve(outcome);
      };
      function runSlice() {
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
      function slice() {
        try {
          runSlice();
        } catch (error) {
          tasks.close();
          try {
            steps.return();
          } catch {
            // The run ends with the first error.
          }
          settle.reject(error);
        }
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
