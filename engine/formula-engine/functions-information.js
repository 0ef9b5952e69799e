// Information functions: the IS tests, NA, N and TYPE.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('information', function (lib) {
    const { ERR, isError } = lib;

    function isNA(value) {
      return isError(value) && value.toUpperCase() === ERR.NA;
    }

    // An empty cell reads as null, apart from the empty text of a formula.
    const BLANKS_APART = Object.freeze({ distinguishBlank: true });

    // A one-argument test of every value of a range or array, giving an array
    // of the answers, or of one value; an absent argument answers `absent`.
    function test(name, predicate, absent = predicate('')) {
      return {
        name,
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          return args[0] === undefined ? absent : ev.mapValue(args[0], predicate, BLANKS_APART);
        },
      };
    }

    // The parity of every number of a range or array, or of one value: each
    // read as a number argument (an absent one as 0) and truncated.
    function parity(name, wantEven) {
      const answer = (value) => {
        const n = lib.toNumber(value);
        return typeof n === 'number' ? (Math.abs(Math.trunc(n)) % 2 === 0) === wantEven : n;
      };
      return test(name, answer, answer(0));
    }

    const isText = (v) => typeof v === 'string' && !isError(v);

    return [
      test('ISERROR', (v) => isError(v)),
      test('ISNA', isNA),
      test('ISNUMBER', (v) => typeof v === 'number' && Number.isFinite(v)),
      test('ISTEXT', isText),
      test('ISNONTEXT', (v) => !isText(v)),
      test('ISLOGICAL', (v) => typeof v === 'boolean'),
      test('ISERR', (v) => isError(v) && !isNA(v), ERR.VALUE),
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
