// Long work written as steps: a generator that yields between small pieces of
// work and returns its result. The editor runs such steps in slices behind a
// sign; whoever needs the result at once runs them to the end here. Steps
// that write a file encode it a piece at a time and join the bytes at the end.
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

  // One array of the byte chunks, in order.
  function joinBytes(chunks) {
    let length = 0;
    for (const chunk of chunks) length += chunk.length;
    const all = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      all.set(chunk, at);
      at += chunk.length;
    }
    return all;
  }

  root.VemraWorkSteps = Object.freeze({ runNow, joinBytes });
})(typeof globalThis !== 'undefined' ? globalThis : this);
