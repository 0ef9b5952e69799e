// Plain aggregates of a list of numbers shared by MIN/MAX, MEDIAN, PRODUCT,
// SUBTOTAL, AGGREGATE and the database functions. Loops rather than spreads:
// a range argument may hold 200,000 numbers.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});

  // 0 for an empty list, as MIN() and MAX() give.
  function smallest(list) {
    if (list.length === 0) return 0;
    let best = list[0];
    for (let i = 1; i < list.length; i++) if (list[i] < best) best = list[i];
    return best;
  }

  function largest(list) {
    if (list.length === 0) return 0;
    let best = list[0];
    for (let i = 1; i < list.length; i++) if (list[i] > best) best = list[i];
    return best;
  }

  function product(list) {
    if (list.length === 0) return 0;
    let result = 1;
    for (let i = 0; i < list.length; i++) result *= list[i];
    return result;
  }

  // meanOfTwo(a, b) averages the two middle values of an even count.
  function median(list, meanOfTwo) {
    const sorted = list.slice().sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 === 1 ? sorted[middle] : meanOfTwo(sorted[middle - 1], sorted[middle]);
  }

  function counts(list) {
    const seen = new Map();
    for (let i = 0; i < list.length; i++) seen.set(list[i], (seen.get(list[i]) || 0) + 1);
    return seen;
  }

  // The most frequent value; ties go to the one met first, or with
  // `preferSmallest` to the smallest. null when no value repeats.
  function mode(list, preferSmallest) {
    let best = null;
    let bestCount = 1;
    for (const [value, count] of counts(list)) {
      if (count > bestCount || (count === bestCount && best !== null && preferSmallest && value < best)) {
        best = value;
        bestCount = count;
      }
    }
    return best;
  }

  parts.listAggregates = Object.freeze({ smallest, largest, product, median, mode });
})(typeof globalThis !== 'undefined' ? globalThis : this);
