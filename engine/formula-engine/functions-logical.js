// Logical functions: IFERROR, IFNA, IFS, SWITCH, AND, OR, XOR, NOT, and TRUE()
// and FALSE(), which files from other programs write as calls.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('logical', function (lib) {
    const { ERR, isError, truthy } = lib;
    const { lookupEqual } = parts.lookupMatching;

    function isNA(value) {
      return isError(value) && value.toUpperCase() === ERR.NA;
    }

    // Counts the TRUE readings of every value: ranges and arrays give their
    // stored values (empty ones skipped), other arguments themselves.
    function countTrue(args, ev) {
      let count = 0;
      let seen = 0;
      for (const arg of args) {
        const fromCells = arg !== null && typeof arg === 'object';
        const list = ev.values(arg);
        if (typeof list === 'string') return list;
        for (const value of list) {
          if (fromCells && (value === null || value === undefined || value === '')) continue;
          const t = truthy(value);
          if (isError(t)) return t;
          seen++;
          if (t) count++;
        }
      }
      return { count, seen };
    }

    // With `needsValue`, arguments that leave no value to test (only empty
    // cells) give #VALUE!; no argument at all gives decide's answer.
    function logicalFold(decide, needsValue = false) {
      return function call(args, ev) {
        const tally = countTrue(args, ev);
        if (typeof tally === 'string') return tally;
        if (needsValue && args.length > 0 && tally.seen === 0) return ERR.VALUE;
        return decide(tally.count, tally.seen);
      };
    }

    return [
      {
        name: 'IFERROR',
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          const value = ev.scalar(args[0]);
          return isError(value) ? ev.scalar(args[1]) : value;
        },
      },
      {
        name: 'IFNA',
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          const value = ev.scalar(args[0]);
          return isNA(value) ? ev.scalar(args[1]) : value;
        },
      },
      {
        name: 'IFS',
        minArgs: 2,
        call(args, ev) {
          if (args.length % 2 !== 0) return ERR.VALUE;
          for (let i = 0; i < args.length; i += 2) {
            const test = truthy(ev.scalar(args[i]));
            if (isError(test)) return test;
            if (test) return ev.scalar(args[i + 1]);
          }
          return ERR.NA;
        },
      },
      {
        name: 'SWITCH',
        minArgs: 3,
        call(args, ev) {
          const expression = ev.scalar(args[0]);
          if (isError(expression)) return expression;
          const rest = args.slice(1);
          for (let i = 0; i + 1 < rest.length; i += 2) {
            const equal = lookupEqual(expression, ev.scalar(rest[i]));
            if (isError(equal)) return equal;
            if (equal) return ev.scalar(rest[i + 1]);
          }
          return rest.length % 2 === 1 ? ev.scalar(rest[rest.length - 1]) : ERR.NA;
        },
      },
      { name: 'TRUE', minArgs: 0, maxArgs: 0, call: () => true },
      { name: 'FALSE', minArgs: 0, maxArgs: 0, call: () => false },
      // A cell given by reference arrives as a one-cell range, so an empty
      // one is skipped as in a range: =AND(B2>=50,C2) holds while C2 is empty.
      { name: 'AND', args: 'references', call: logicalFold((count, seen) => count === seen, true) },
      { name: 'OR', args: 'references', call: logicalFold((count) => count > 0, true) },
      { name: 'XOR', call: logicalFold((count) => count % 2 === 1) },
      {
        name: 'NOT',
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          const value = lib.logicalArg(ev, args[0], false);
          return isError(value) ? value : !value;
        },
      },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
