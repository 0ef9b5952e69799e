// A number typed into a dialog's field, read as the grid reads typed entry:
// a decimal comma or point, groups, a percentage, a currency sign or a date.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installTypedNumber(app) {
    const model = app.engines.model;

    // The finite number the text stands for, else null.
    app.readTypedNumber = function (text) {
      const parsed = model.parseRawInput(String(text === undefined || text === null ? '' : text).trim());
      return parsed && typeof parsed.v === 'number' && Number.isFinite(parsed.v) ? parsed.v : null;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
