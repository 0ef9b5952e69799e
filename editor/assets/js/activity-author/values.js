// Activity Author part: how typed expected values and tolerances are read.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});

  const PLAIN_DECIMAL = /^[+-]?(?:\d+\.?\d*|\.\d+)$/;

  // Loose reading: "007" is 7, "[1,2]" a list, "abc" stays text.
  function readExpected(typed) {
    const text = String(typed ?? '');
    const trimmed = text.trim();
    if (trimmed === '') return '';
    if (trimmed === 'true') return true;
    if (trimmed === 'false') return false;
    if (trimmed === 'null') return null;
    if (PLAIN_DECIMAL.test(trimmed)) return Number(trimmed);
    try {
      return JSON.parse(trimmed);
    } catch {
      return text;
    }
  }

  // What the form shows for a stored expected value.
  const showExpected = (value) => (typeof value === 'string' ? value : value === undefined ? '' : JSON.stringify(value));

  // A decimal comma is accepted; only a tolerance above 0 counts.
  function readTolerance(typed) {
    const number = Number(String(typed ?? '').trim().replace(',', '.'));
    return Number.isFinite(number) && number > 0 ? number : 0;
  }

  parts.values = Object.freeze({ readExpected, showExpected, readTolerance });
})(typeof globalThis !== 'undefined' ? globalThis : this);
