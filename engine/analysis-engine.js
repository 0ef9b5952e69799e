// Goal seek and the solver are not part of this build yet: every member refuses
// with a clear message, so the editor starts and the tools say why they do nothing.
(function (root, factory) {
  'use strict';
  const api = factory();
  root.VemraAnalysisEngine = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';
  const UNAVAILABLE = 'Goal seek and the solver are not available in this version.';
  const refuse = () => {
    throw new Error(UNAVAILABLE);
  };
  return Object.freeze({
    goalSeek: refuse,
    solve: refuse,
    solveNonlinear: refuse,
    solveSimplexLP: refuse,
    constraintViolation: refuse,
    verifySolution: refuse,
  });
});
