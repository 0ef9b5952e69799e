// Exact matches of the lookups answered from an index of the keys instead of
// a scan. Only a kept value list is indexed: a host marks with `keepList` a
// list it hands out again for a range as long as its cells are unchanged (and
// a new list once they change), so an index kept with the list is dropped
// with it. A list is indexed the second time it is searched, so a one-off
// search scans. The answer is always the scan's: the first key equal to the
// value.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { isError } = parts.values;
  const { textOf, plainNumber, numbersEqual } = parts.coercions;

  // numbersEqual's gap, doubled to cover the larger of the two magnitudes.
  const NEAR_WINDOW = 2 * Math.pow(2, -48);

  const tables = new WeakMap();
  // Not frozen lists: the web view's engine moves a frozen array's elements
  // into slow storage, and freezing and testing for it walk every element.
  const keptLists = new WeakSet();

  function keepList(list) {
    keptLists.add(list);
    return list;
  }

  // What is kept with a kept list, or null.
  function entryOf(list) {
    if (!parts.evaluationBudget.shortcuts() || !keptLists.has(list)) return null;
    let entry = tables.get(list);
    if (entry === undefined) tables.set(list, (entry = { firstError: undefined, held: new Map(), searches: 0, indexes: [] }));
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

  // Whether the list holds the error text anywhere.
  function holdsError(list, error) {
    const entry = entryOf(list);
    if (entry === null) return list.includes(error);
    let held = entry.held.get(error);
    if (held === undefined) entry.held.set(error, (held = list.includes(error)));
    return held;
  }

  const isPlainKey = (v) => typeof v === 'string' || typeof v === 'boolean' || (typeof v === 'number' && Number.isFinite(v));
  const isBlank = (v) => v === null || v === undefined;

  function keepFirst(map, key, position) {
    if (!map.has(key)) map.set(key, position);
  }

  // The keys that compare as numbers, sorted by number, with their positions;
  // equal numbers keep their order.
  function sortedNumbers(list, start, step, numbered) {
    const numberAt = (k) => plainNumber(list[start + k * step]);
    numbered.sort((a, b) => numberAt(a) - numberAt(b) || a - b);
    return { numbers: numbered.map(numberAt), positions: numbered };
  }

  // Lookup equality (MATCH, VLOOKUP, XMATCH): text against anything compares
  // text forms ignoring case, other keys compare as numbers. Keys by their
  // lower-case text form (all of them, and the texts alone) and the others
  // by number.
  const lookupEquality = {
    build(list, start, step, count) {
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
      const { numbers, positions } = sortedNumbers(list, start, step, numbered);
      return { anyByText, textByText, numbers, positions };
    },
    find(index, value) {
      if (typeof value === 'string') return firstOf(index.anyByText.get(value.toLowerCase()), -1);
      return firstOf(index.textByText.get(textOf(value).toLowerCase()), firstNumber(index, plainNumber(value)));
    },
  };

  // Equality of kinds (XLOOKUP): numbers with numbers, texts with texts
  // ignoring case, logicals with logicals; the empty text also matches a blank.
  const kindEquality = {
    build(list, start, step, count) {
      const texts = new Map();
      const logicals = new Map();
      const numbered = [];
      let blank = -1;
      for (let k = 0; k < count; k++) {
        const key = list[start + k * step];
        if (isBlank(key)) {
          if (blank < 0) blank = k;
        } else if (!isPlainKey(key)) {
          return null;
        } else if (typeof key === 'number') {
          numbered.push(k);
        } else if (typeof key === 'boolean') {
          keepFirst(logicals, key, k);
        } else if (!isError(key)) {
          keepFirst(texts, key.toLowerCase(), k);
        }
      }
      const { numbers, positions } = sortedNumbers(list, start, step, numbered);
      return { texts, logicals, blank, numbers, positions };
    },
    find(index, value) {
      if (typeof value === 'number') return firstNumber(index, value);
      if (typeof value === 'boolean') return firstOf(index.logicals.get(value), -1);
      const text = firstOf(index.texts.get(value.toLowerCase()), -1);
      return value === '' ? firstOf(text < 0 ? undefined : text, index.blank) : text;
    },
  };

  // The earlier of a position found in a map (or undefined) and another (-1: none).
  function firstOf(found, other) {
    if (found === undefined) return other;
    return other < 0 ? found : Math.min(found, other);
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

  // The index of a list's keys by an equality, made on first use (null when
  // the keys cannot be indexed). A list has few: one per lookup column or row.
  function indexOf(entry, equality, start, step, count, list) {
    const kept = entry.indexes;
    for (let i = 0; i < kept.length; i++) {
      const at = kept[i];
      if (at.equality === equality && at.start === start && at.step === step && at.count === count) return at.index;
    }
    const index = equality.build(list, start, step, count);
    kept.push({ equality, start, step, count, index });
    return index;
  }

  function position(equality, list, start, step, count, value) {
    if (!isPlainKey(value) || count < 1 || start + (count - 1) * step >= list.length) return undefined;
    if (isError(value)) return -1;
    const entry = entryOf(list);
    if (entry === null || ++entry.searches < 2) return undefined;
    const index = indexOf(entry, equality, start, step, count, list);
    return index === null ? undefined : equality.find(index, value);
  }

  // The first of `count` keys (list[start], list[start + step], ...) equal to
  // the value, -1 when none; undefined when the list is not indexed, so the
  // caller scans. exactPosition uses lookup equality, kindPosition equality of kinds.
  const exactPosition = (list, start, step, count, value) => position(lookupEquality, list, start, step, count, value);
  const kindPosition = (list, start, step, count, value) => position(kindEquality, list, start, step, count, value);

  parts.lookupIndex = Object.freeze({ keepList, exactPosition, kindPosition, firstError, holdsError });
})(typeof globalThis !== 'undefined' ? globalThis : this);
