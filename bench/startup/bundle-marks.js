// Loaded at document start by the start-up benchmark's --marks runs: notes when
// each page bundle begins to run, through the first global its first part sets.
(function () {
  'use strict';
  const FIRST_GLOBALS = [
    ['ui-runtime', 'VemraIconsParts'],
    ['engines', 'VemraFormulaEngineParts'],
    ['suite-services', 'VemraPlatformParts'],
    ['editor', 'VemraSheetsAppParts'],
  ];
  const started = {};
  window.__vemraBundleStarts = started;
  for (const [bundle, name] of FIRST_GLOBALS) {
    let value;
    Object.defineProperty(window, name, {
      configurable: true,
      get: () => value,
      set: (next) => {
        if (!(bundle in started)) started[bundle] = performance.now();
        value = next;
      },
    });
  }
})();
