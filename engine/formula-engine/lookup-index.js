// Exact matches of the lookups answered from an index of the keys instead of
// a scan. Only a frozen value list is indexed: a host hands out the same
// frozen list for a range as long as its cells are unchanged (and a new list
// once they change), so an index kept with the list is dropped with it. A
// list is indexed the second time it is searched, so a one-off search scans.
// The answer is always the scan's: the first key equal by lookup equality.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { isError } = parts.values;
  const { textOf, plainNumber, numbersEqual } = parts.coercions;

  // numbersEqual's gap, doubled to cover the larger of the two magnitudes.
  const NEAR_WINDOW = 2 * Math.pow(2, -48);

  const tables = new WeakMap();

  // What is kept with a frozen list, or null.
  function entryOf(list) {
    if (!parts.evaluationBudget.shortcuts() || !Array.isArray(list) || !Object.isFrozen(list)) return null;
    let entry = tables.get(list);
    if (entry === undefined) tables.set(list, (entry = { firstError: undefined, searches: 0, indexes: new Map() }));
    return entry;
  }

  function firstErrorOf(list, count) {
    for (let i = 0; i < count; i++) if (isError(list[i])) return list[i];
    return null;
  }

  // The first error among the first `count` values.
  function firstError(list, count) {
    const entry = count === list.length ? entryOf(list) : null;
    if (entry === null) return firstErrorOf(list, count);
    if (entry.firstError === undefined) entry.firstError = firstErrorOf(list, count);
    return entry.firstError;
  }

  const isPlainKey = (v) => typeof v === 'string' || typeof v === 'boolean' || (typeof v === 'number' && Number.isFinite(v));

  function keepFirst(map, key, position) {
    if (!map.has(key)) map.set(key, position);
  }

  // Keys by their lower-case text form (all of them, and the texts alone) and
  // the other keys by number, sorted, each with its first position. Null when
  // a key is not a text, finite number or logical: those keep the scan.
  function buildIndex(list, start, step, count) {
    const anyByText = new Map();
    const textByText = new Map();
    const numbered = [];
    for (let k = 0; k < count; k++) {
      const key = list[start + k * step];
      if (!isPlainKey(key)) return null;
      if (isError(key)) continue;
      keepFirst(anyByText, textOf(key).toLowerCase(), k);
      if (typeof key === 'string') keepFirst(textByText, key.toLowerCase(), k);
      else numbered.push(k);
    }
    const numberAt = (k) => plainNumber(list[start + k * step]);
    numbered.sort((a, b) => numberAt(a) - numberAt(b) || a - b);
    const numbers = numbered.map(numberAt);
    return { anyByText, textByText, numbers, positions: numbered };
  }

  // The first position among the numbered keys equal to x.
  function firstNumber(index, x) {
    const { numbers, positions } = index;
    const low = x - NEAR_WINDOW * Math.abs(x);
    const high = x + NEAR_WINDOW * Math.abs(x);
    let lo = 0;
    let hi = numbers.length;
    while (lo < hi) {
      const mid = (lo + hi) >>> 1;
      if (numbers[mid] < low) lo = mid + 1;
      else hi = mid;
    }
    let found = -1;
    for (let i = lo; i < numbers.length && numbers[i] <= high; i++) {
      if (numbersEqual(numbers[i], x) && (found < 0 || positions[i] < found)) found = positions[i];
    }
    return found;
  }

  // The first of `count` keys (list[start], list[start + step], ...) equal to
  // the value by lookup equality, -1 when none; undefined when the list is not
  // indexed, so the caller scans.
  function exactPosition(list, start, step, count, value) {
    if (!isPlainKey(value) || count < 1 || start + (count - 1) * step >= list.length) return undefined;
    const entry = entryOf(list);
    if (entry === null || ++entry.searches < 2) return undefined;
    const spec = start + '|' + step + '|' + count;
    let index = entry.indexes.get(spec);
    if (index === undefined) entry.indexes.set(spec, (index = buildIndex(list, start, step, count)));
    if (index === null) return undefined;
    if (typeof value === 'string') {
      if (isError(value)) return -1;
      const found = index.anyByText.get(value.toLowerCase());
      return found === undefined ? -1 : found;
    }
    const asText = index.textByText.get(textOf(value).toLowerCase());
    const asNumber = firstNumber(index, plainNumber(value));
    if (asText === undefined) return asNumber;
    return asNumber < 0 ? asText : Math.min(asText, asNumber);
  }

  parts.lookupIndex = Object.freeze({ exactPosition, firstError });
})(typeof globalThis !== 'undefined' ? globalThis : this);
