// Value kinds shared by every part of the formula engine: error texts,
// range markers, array results, lambda values and the omitted-argument marker.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});

  const MAX_ROWS = 1048576;
  const MAX_COLS = 16384;
  // Range reads larger than this fail with #VALUE! instead of stalling the page.
  const RANGE_READ_LIMIT = 200000;
  const EXCEL_EPOCH_UTC = Date.UTC(1899, 11, 30);
  const DAY_MS = 86400000;

  const ERR = Object.freeze({
    DIV0: '#DIV/0!',
    VALUE: '#VALUE!',
    REF: '#REF!',
    NAME: '#NAME?',
    CYCLE: '#CYCLE!',
    NUM: '#NUM!',
    NA: '#N/A',
    CALC: '#CALC!',
    SPILL: '#SPILL!',
  });

  const ERROR_SHAPE = /^#[A-Z0-9/?]+!?#?$/i;

  // The length is tested first: the first unit of an empty text (an empty
  // cell read) is out of bounds, and once that happens often enough the web
  // view's engine stops inlining the read and calls it for every value.
  function isError(value) {
    return typeof value === 'string' && value.length > 0 && value.charCodeAt(0) === 35 && ERROR_SHAPE.test(value);
  }

  const OMITTED = Object.freeze({ __omitted: true });

  function isOmitted(value) {
    return value === OMITTED || (value !== null && typeof value === 'object' && value.__omitted === true);
  }

  function rangeMarker(start, end) {
    return { __range: true, start, end };
  }

  function isRange(value) {
    return value !== null && typeof value === 'object' && value.__range === true;
  }

  function arrayResult(values, rows, cols) {
    const r = wholeCount(rows);
    const c = wholeCount(cols);
    const size = r * c;
    // Loaded before the budget: only evaluations made after it make arrays.
    parts.evaluationBudget.stepArray(size);
    const list = Array.isArray(values) ? values.slice(0, size) : [];
    while (list.length < size) list.push('');
    return { __array: true, rows: r, cols: c, values: list };
  }

  function wholeCount(value) {
    const n = Math.trunc(Number(value));
    return Number.isFinite(n) && n > 0 ? n : 0;
  }

  function isArrayResult(value) {
    return (
      value !== null &&
      typeof value === 'object' &&
      value.__array === true &&
      Number.isInteger(value.rows) &&
      Number.isInteger(value.cols) &&
      Array.isArray(value.values)
    );
  }

  function isLambda(value) {
    return (
      value !== null &&
      typeof value === 'object' &&
      value.__lambda === true &&
      Array.isArray(value.params) &&
      typeof value.body === 'string'
    );
  }

  // Internal failure of a parse or evaluation; it ends as #VALUE!, never shown.
  class ParseFailure extends Error {}
  parts.ParseFailure = ParseFailure;

  parts.values = Object.freeze({
    MAX_ROWS,
    MAX_COLS,
    RANGE_READ_LIMIT,
    EXCEL_EPOCH_UTC,
    DAY_MS,
    ERR,
    isError,
    OMITTED,
    isOmitted,
    rangeMarker,
    isRange,
    arrayResult,
    isArrayResult,
    isLambda,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
