// Information functions: the IS tests, NA, N and TYPE.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('information', function (lib) {
    const { ERR, isError } = lib;

    function isNA(value) {
      return isError(value) && value.toUpperCase() === ERR.NA;
    }

    // A one-argument test on the scalar reading (an absent argument reads '').
    function test(name, predicate) {
      return {
        name,
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          const value = args[0] === undefined ? '' : ev.scalar(args[0]);
          return predicate(value);
        },
      };
    }

    function parity(name, wantEven) {
      return {
        name,
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          const n = lib.wholeArg(ev, args[0], 0);
          return typeof n === 'number' ? (Math.abs(n) % 2 === 0) === wantEven : n;
        },
      };
    }

    const isText = (v) => typeof v === 'string' && !isError(v);

    return [
      test('ISERROR', (v) => isError(v)),
      test('ISNA', isNA),
      test('ISNUMBER', (v) => typeof v === 'number' && Number.isFinite(v)),
      test('ISTEXT', isText),
      test('ISNONTEXT', (v) => !isText(v)),
      test('ISLOGICAL', (v) => typeof v === 'boolean'),
      {
        name: 'ISERR',
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          if (args[0] === undefined) return ERR.VALUE;
          return ev.elementwise(args[0], 0, (v) => isError(v) && !isNA(v));
        },
      },
      { name: 'NA', maxArgs: 0, call: () => ERR.NA },
      parity('ISEVEN', true),
      parity('ISODD', false),
      {
        name: 'N',
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          const v = ev.scalar(args[0]);
          if (isError(v) || typeof v === 'number') return v;
          if (typeof v === 'boolean') return v ? 1 : 0;
          return 0;
        },
      },
      {
        name: 'TYPE',
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          const arg = args[0];
          if (lib.isRange(arg) || lib.isArrayResult(arg)) return 64;
          const v = arg === undefined ? '' : ev.scalar(arg);
          if (isError(v)) return 16;
          if (typeof v === 'string') return 2;
          if (typeof v === 'boolean') return 4;
          return 1;
        },
      },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
