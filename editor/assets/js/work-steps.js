// Long work written as steps: a generator that yields between small pieces of
// work and returns its result. The editor runs such steps in slices behind a
// sign; whoever needs the result at once runs them to the end here.
(function (root) {
  'use strict';
  if (root.VemraWorkSteps) return;

  // Runs the steps to their end; answers what they return.
  function runNow(steps) {
    for (;;) {
      const step = steps.next();
      if (step.done) return step.value;
    }
  }

  root.VemraWorkSteps = Object.freeze({ runNow });
})(typeof globalThis !== 'undefined' ? globalThis : this);
