// Conditional counts, sums, averages and extremes (COUNTIF ... MINIFS) and
// COUNTBLANK, over ranges tested position by position against criteria.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('criteria', function (lib) {
    const { ERR } = lib;
    const { compileCriterion } = parts.criteria;
    const { firstError } = parts.lookupIndex;

    // Criteria tell a blank cell (null) from the empty text of a formula.
    const CRITERIA_READ = Object.freeze({ distinguishBlank: true });

    // A dense list, or the error of a failed read or its first error element
    // (found once for a kept list: formulas over one column read it alike).
    function checkedList(ev, arg, options) {
      const list = lib.denseList(ev, arg, options);
      if (typeof list === 'string') return list;
      return firstError(list, list.length) || list;
    }

    // Masks whose formula is done, lent again to the next one over as many
    // rows: hundreds of formulas over one column would each make a mask as
    // long as it, and large typed arrays made by the hundred cost the web
    // view's engine collections.
    const spareMasks = [];
    const MAX_SPARE_MASKS = 4;

    function newMask(length) {
      const last = spareMasks.length - 1;
      if (last >= 0 && spareMasks[last].length === length) return spareMasks.pop().fill(1);
      return new Uint8Array(length).fill(1);
    }

    // Lends a mask again once nothing reads it any more.
    function giveBack(mask) {
      if (spareMasks.length < MAX_SPARE_MASKS) spareMasks.push(mask);
    }

    // Marks the positions where every criterion holds; `length` is the length
    // every criteria range must have (the first one's when null).
    function matchingPositions(ev, pairs, length) {
      let mask = null;
      for (let i = 0; i < pairs.length; i += 2) {
        const list = checkedList(ev, pairs[i], CRITERIA_READ);
        if (typeof list === 'string') return list;
        if (mask === null) {
          if (length !== null && list.length !== length) return ERR.VALUE;
          mask = newMask(list.length);
        } else if (list.length !== mask.length) {
          return ERR.VALUE;
        }
        const test = compileCriterion(ev.scalar(pairs[i + 1]));
        if (typeof test === 'string') return test;
        for (let p = 0; p < mask.length; p++) {
          if (!mask[p]) continue;
          const outcome = test(list[p]);
          if (typeof outcome === 'string') return outcome;
          mask[p] = outcome === true ? 1 : 0;
        }
      }
      return mask;
    }

    // The number a summed or averaged element contributes, or null.
    function contribution(value, skipBlankAndLogical) {
      if (skipBlankAndLogical && (value === '' || value === null || value === undefined || typeof value === 'boolean')) {
        return null;
      }
      const n = lib.plainNumber(value);
      return Number.isFinite(n) ? n : null;
    }

    // The sum, count, least and greatest of the numbers the matching elements
    // contribute, taken in order as a list of them would give them; summed
    // here rather than gathered first, which costs several times more.
    function tally(values, mask, skipBlankAndLogical) {
      let sum = 0;
      let count = 0;
      let least = 0;
      let greatest = 0;
      for (let p = 0; p < mask.length && p < values.length; p++) {
        if (!mask[p]) continue;
        const n = contribution(values[p], skipBlankAndLogical);
        if (n === null) continue;
        sum += n;
        if (count === 0 || n < least) least = n;
        if (count === 0 || n > greatest) greatest = n;
        count++;
      }
      return { sum, count, least, greatest };
    }

    // The result of a tally of the matching values; the mask is lent again.
    function finishTally(values, mask, skipBlankAndLogical, finish) {
      const found = tally(values, mask, skipBlankAndLogical);
      giveBack(mask);
      return finish(found);
    }

    const sumOf = (found) => found.sum;
    const meanOf = (found) => (found.count === 0 ? ERR.DIV0 : found.sum / found.count);
    const greatestOf = (found) => found.greatest;
    const leastOf = (found) => found.least;

    // SUMIF and AVERAGEIF: range, criteria, value range (default: range).
    function singleCriterion(name, skipBlankAndLogical, finish) {
      return {
        name,
        minArgs: 2,
        maxArgs: 3,
        call(args, ev) {
          const mask = matchingPositions(ev, [args[0], args[1]], null);
          if (typeof mask === 'string') return mask;
          const values = args[2] === undefined ? lib.denseList(ev, args[0]) : checkedList(ev, args[2]);
          if (typeof values === 'string') return values;
          return finishTally(values, mask, skipBlankAndLogical, finish);
        },
      };
    }

    // SUMIFS, AVERAGEIFS, MAXIFS and MINIFS: value range, then criteria pairs.
    function multipleCriteria(name, skipBlankAndLogical, finish) {
      return {
        name,
        minArgs: 3,
        call(args, ev) {
          if (args.length < 3 || args.length % 2 === 0) return ERR.VALUE;
          const values = checkedList(ev, args[0]);
          if (typeof values === 'string') return values;
          const mask = matchingPositions(ev, args.slice(1), values.length);
          if (typeof mask === 'string') return mask;
          return finishTally(values, mask, skipBlankAndLogical, finish);
        },
      };
    }

    // How many positions match (a failed match's error as it is); the mask is lent again.
    function countMatches(mask) {
      if (typeof mask === 'string') return mask;
      let count = 0;
      for (let p = 0; p < mask.length; p++) count += mask[p];
      giveBack(mask);
      return count;
    }

    return [
      {
        name: 'COUNTIF',
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          return countMatches(matchingPositions(ev, [args[0], args[1]], null));
        },
      },
      {
        name: 'COUNTIFS',
        minArgs: 2,
        call(args, ev) {
          if (args.length < 2 || args.length % 2 === 1) return ERR.VALUE;
          return countMatches(matchingPositions(ev, args, null));
        },
      },
      singleCriterion('SUMIF', false, sumOf),
      singleCriterion('AVERAGEIF', true, meanOf),
      multipleCriteria('SUMIFS', false, sumOf),
      multipleCriteria('AVERAGEIFS', true, meanOf),
      multipleCriteria('MAXIFS', true, greatestOf),
      multipleCriteria('MINIFS', true, leastOf),
      {
        name: 'COUNTBLANK',
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          const list = lib.denseList(ev, args[0]);
          if (typeof list === 'string') return list;
          return list.filter((v) => v === '' || v === null || v === undefined).length;
        },
      },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
