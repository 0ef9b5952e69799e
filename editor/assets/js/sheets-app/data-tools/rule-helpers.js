// What the conditional-format and validation rules share: their ids, the
// range a dialog's field names, and which texts are plain numbers.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const PLAIN_NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;

  // prefix, "-", the time in base 36, "-" and `length` random base-36 characters.
  function newRuleId(prefix, length, now = Date.now(), random = Math.random) {
    let tail = '';
    for (let index = 0; index < length; index += 1) tail += Math.floor(random() * 36).toString(36);
    return `${prefix}-${Math.trunc(now).toString(36)}-${tail}`;
  }

  parts.push(function installRuleHelpers(app) {
    const model = app.engines.model;

    app.newRuleId = newRuleId;
    app.isPlainNumberText = (text) => PLAIN_NUMBER.test(String(text).trim());

    // The range an "A1" or "A1:B2" field names, normalised, or null.
    app.ruleRangeOfText = function (text) {
      const parsed = app.parseNameBox(text);
      return parsed ? model.normalizeRange({ minRow: parsed.a.row, minCol: parsed.a.col, maxRow: parsed.b.row, maxCol: parsed.b.col }) : null;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
