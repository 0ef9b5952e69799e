// XMATCH and XLOOKUP: exact, next-smaller, next-larger and wildcard matches,
// scanning from either end or halving over sorted keys.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('xlookup', function (lib) {
    const { ERR, isError, plainNumber } = lib;
    const { lookupEqual, compileWildcard, hasWildcard, wildcardMatchesWhole } = parts.lookupMatching;
    const { exactPosition, kindPosition, firstError, holdsError } = parts.lookupIndex;
    const { contextTextOrder } = parts.textCollation;

    const isBlank = (v) => v === null || v === undefined;

    // ---- XMATCH

    // Halving search over numbers sorted increasing (direction 1) or
    // decreasing (-1); the position, or the last one passed on the side the
    // match mode asks for.
    function halvingSearch(numbers, target, direction, matchMode) {
      let lo = 0;
      let hi = numbers.length - 1;
      let smaller = -1;
      let larger = -1;
      while (lo <= hi) {
        const mid = Math.floor((lo + hi) / 2);
        const x = numbers[mid];
        if (lib.numbersEqual(x, target)) return mid;
        if (x < target) smaller = mid;
        else larger = mid;
        if ((x < target) === (direction === 1)) lo = mid + 1;
        else hi = mid - 1;
      }
      return matchMode === -1 ? smaller : matchMode === 1 ? larger : -1;
    }

    // The nearest element on the asked side among those that read as numbers.
    function nearestNumber(list, target, matchMode) {
      let best = -1;
      list.forEach((v, i) => {
        const x = plainNumber(v);
        if (!Number.isFinite(x)) return;
        const onSide = matchMode === -1 ? x <= target : x >= target;
        const closer = best < 0 || (matchMode === -1 ? x > plainNumber(list[best]) : x < plainNumber(list[best]));
        if (onSide && closer) best = i;
      });
      return best;
    }

    // The first element the test accepts, from the end when searchMode is -1.
    function firstFound(list, test, searchMode) {
      for (let k = 0; k < list.length; k++) {
        const i = searchMode === 1 ? k : list.length - 1 - k;
        if (test(list[i])) return i;
      }
      return -1;
    }

    function xmatch(args, ev) {
      const value = ev.scalar(args[0]);
      if (isError(value)) return value;
      const list = ev.denseValues(args[1]);
      if (typeof list === 'string') return list;
      const error = firstError(list, list.length);
      if (error) return error;
      if (list.length === 0) return ERR.NA;
      const matchMode = lib.wholeArg(ev, args[2], 0);
      if (typeof matchMode !== 'number') return matchMode;
      const searchMode = lib.wholeArg(ev, args[3], 1);
      if (typeof searchMode !== 'number') return searchMode;
      if (![-1, 0, 1, 2].includes(matchMode) || ![1, -1, 2, -2].includes(searchMode)) return ERR.VALUE;
      let found;
      if (Math.abs(searchMode) === 2) {
        const target = plainNumber(value);
        const numbers = list.map(plainNumber);
        if (!Number.isFinite(target) || !numbers.every(Number.isFinite)) return ERR.NA;
        found = halvingSearch(numbers, target, Math.sign(searchMode), matchMode);
      } else {
        const pattern = matchMode === 2 && typeof value === 'string' ? compileWildcard(value, true) : null;
        const equal = (v) => (pattern ? wildcardMatchesWhole(pattern, lib.textOf(v)) : lookupEqual(v, value) === true);
        const indexed = pattern === null && searchMode === 1 ? exactPosition(list, 0, 1, list.length, value) : undefined;
        found = indexed !== undefined ? indexed : firstFound(list, equal, searchMode);
        const target = plainNumber(value);
        if (found < 0 && (matchMode === -1 || matchMode === 1) && Number.isFinite(target)) {
          found = nearestNumber(list, target, matchMode);
        }
      }
      return found < 0 ? ERR.NA : found + 1;
    }

    // ---- XLOOKUP

    // Kinds in key order: blank < number < text < logical.
    function kindOf(v) {
      if (isBlank(v)) return 0;
      if (typeof v === 'number') return 1;
      if (typeof v === 'string') return 2;
      return 3;
    }

    // Texts in `textOrder`, the language's alphabet.
    function keyOrder(a, b, textOrder) {
      const ka = kindOf(a);
      const kb = kindOf(b);
      if (ka !== kb) return ka < kb ? -1 : 1;
      if (ka === 0 || (ka === 1 && lib.numbersEqual(a, b))) return 0;
      if (ka === 2) return textOrder(a, b);
      return a < b ? -1 : a > b ? 1 : 0;
    }

    // Tracks the exact match and the nearest candidate on the asked side.
    function makeMatcher(value, matchMode, textOrder) {
      const pattern = matchMode === 2 && typeof value === 'string' ? compileWildcard(value, true) : null;
      let candidate = -1;
      let candidateKey;
      return {
        usesWildcard: pattern !== null && hasWildcard(value),
        matches(key) {
          if (isError(key)) return false;
          if (value === undefined || value === '') {
            if (isBlank(key)) return true;
            if (value === undefined) return false;
          }
          if (pattern) return typeof key === 'string' && wildcardMatchesWhole(pattern, key);
          // Texts equal in the alphabet's order are those equal ignoring case, found sooner so.
          return keyOrder(key, value, lib.caselessOrder) === 0;
        },
        consider(key, i) {
          if (isError(key) || (matchMode !== -1 && matchMode !== 1) || kindOf(key) !== kindOf(value)) return;
          const side = keyOrder(key, value, textOrder);
          if (side === 0 || side !== matchMode) return;
          if (candidate < 0 || keyOrder(key, candidateKey, textOrder) === -matchMode) {
            candidate = i;
            candidateKey = key;
          }
        },
        candidate: () => candidate,
      };
    }

    function searchKeys(keys, matcher, value, searchMode, textOrder) {
      const halving = Math.abs(searchMode) === 2 && value !== undefined && !matcher.usesWildcard && !keys.some(isError);
      if (halving) {
        let lo = 0;
        let hi = keys.length - 1;
        while (lo <= hi) {
          const mid = Math.floor((lo + hi) / 2);
          if (matcher.matches(keys[mid])) return mid;
          matcher.consider(keys[mid], mid);
          if ((keyOrder(keys[mid], value, textOrder) < 0) === (searchMode === 2)) lo = mid + 1;
          else hi = mid - 1;
        }
        return matcher.candidate();
      }
      for (let k = 0; k < keys.length; k++) {
        const i = searchMode > 0 ? k : keys.length - 1 - k;
        if (matcher.matches(keys[i])) return i;
        matcher.consider(keys[i], i);
      }
      return matcher.candidate();
    }

    function xlookup(args, ev) {
      if (args[1] === undefined || args[2] === undefined) return ERR.VALUE;
      const value = args[0] === undefined ? undefined : ev.scalar(args[0]);
      const matchMode = lib.numberArg(ev, args[4], 0);
      const searchMode = lib.numberArg(ev, args[5], 1);
      const error = lib.firstError([value, matchMode, searchMode]);
      if (error) return error;
      if (![-1, 0, 1, 2].includes(matchMode) || ![-2, -1, 1, 2].includes(searchMode)) return ERR.VALUE;
      const keyShape = ev.rangeShape(args[1]);
      const returnShape = ev.rangeShape(args[2]);
      const vertical = keyShape.cols === 1;
      if (!vertical && keyShape.rows !== 1) return ERR.VALUE;
      if (vertical ? returnShape.rows !== keyShape.rows : returnShape.cols !== keyShape.cols) return ERR.VALUE;
      const keys = ev.denseValues(args[1], { distinguishBlank: true });
      if (typeof keys === 'string') return keys;
      if (holdsError(keys, ERR.CYCLE)) return ERR.CYCLE;
      // An exact match found in the index is the scan's answer in every mode but wildcards.
      const indexed = matchMode !== 2 && searchMode === 1 ? kindPosition(keys, 0, 1, keys.length, value) : undefined;
      const textOrder = contextTextOrder(ev.context);
      const found = indexed !== undefined && (indexed >= 0 || matchMode === 0) ? indexed : searchKeys(keys, makeMatcher(value, matchMode, textOrder), value, searchMode, textOrder);
      if (found < 0) return args[3] === undefined ? ERR.NA : ev.scalar(args[3]);
      const results = ev.denseValues(args[2], { distinguishBlank: true });
      if (typeof results === 'string') return results;
      const shown = (v) => (isBlank(v) ? 0 : v);
      if (vertical) {
        if (returnShape.cols === 1) return shown(results[found]);
        const row = results.slice(found * returnShape.cols, (found + 1) * returnShape.cols).map(shown);
        return lib.arrayResult(row, 1, returnShape.cols);
      }
      if (returnShape.rows === 1) return shown(results[found]);
      const column = [];
      for (let r = 0; r < returnShape.rows; r++) column.push(shown(results[r * returnShape.cols + found]));
      return lib.arrayResult(column, returnShape.rows, 1);
    }

    return [
      { name: 'XMATCH', minArgs: 2, maxArgs: 4, call: xmatch },
      { name: 'XLOOKUP', args: 'references', minArgs: 3, maxArgs: 6, call: xlookup },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
