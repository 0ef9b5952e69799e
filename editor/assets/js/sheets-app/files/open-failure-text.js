// What a refused open tells the student. The host refuses in plain English;
// its refusals that name the file are told in the interface language, any
// other text is shown as it came.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // The host's words for a file its archive reader could not read, by key.
  const NAMED_REFUSALS = Object.freeze([
    [/^The file “(.+)” is damaged or is not a workbook\.$/s, 'openDamaged'],
    [/^The file “(.+)” is too large to open\.$/s, 'openTooLarge'],
  ]);

  parts.push(function installOpenFailureText(app) {
    app.openFailureText = function (error, fallback) {
      const raw = app.failureText(error, fallback);
      for (const [pattern, key] of NAMED_REFUSALS) {
        const match = pattern.exec(raw);
        if (match) return app.t(key).replace('{file}', () => match[1]);
      }
      return raw;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
