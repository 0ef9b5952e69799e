// The long searches are generators that yield after each unit of work (an
// evaluation, a pivot, a node), so the editor can run them in short slices and
// stop between two; `drain` runs one to its end at once, with the same result.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});

  function drain(steps) {
    for (;;) {
      const step = steps.next();
      if (step.done) return step.value;
    }
  }

  parts.steps = Object.freeze({ drain });
})(typeof globalThis !== 'undefined' ? globalThis : this);
