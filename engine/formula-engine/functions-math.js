// Scalar mathematics: rounding and integer functions, powers, logarithms,
// trigonometry, combinatorics, DELTA and GESTEP.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('math', function (lib) {
    const { ERR } = lib;
    const { typedFunction } = parts.typedArguments;
    const { roundDecimalDirected, toSignificant15 } = parts.decimalRounding;

    // Reciprocal functions lose all precision beyond this magnitude.
    const RECIPROCAL_LIMIT = 134217728; // 2^27
    const FACT_LIMIT = 170;
    const FACTDOUBLE_LIMIT = 300;

    const NUMBER = ['number', 0];
    const WHOLE = ['whole', 0];
    // Rows whose later arguments may be left out.
    const ONE_NEEDED = { minArgs: 1 };

    const numberRow = (name, compute, extra) => typedFunction(lib, name, [NUMBER], compute, extra);
    const twoNumbers = (name, compute) => typedFunction(lib, name, [NUMBER, NUMBER], compute);
    const twoWholes = (name, compute) => typedFunction(lib, name, [WHOLE, WHOLE], compute);

    function finiteOrNum(value) {
      return typeof value === 'number' && !Number.isFinite(value) ? ERR.NUM : value;
    }

    // Element-wise rows read each element as a number; an error element stays.
    function elementNumber(value) {
      return lib.toNumber(value === undefined ? 0 : value);
    }

    function unaryElementwise(name, compute) {
      return {
        name,
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          return ev.mapValue(args[0], (element) => {
            const x = elementNumber(element);
            return typeof x === 'number' ? finiteOrNum(compute(x)) : x;
          });
        },
      };
    }

    function binaryElementwise(name, compute, requireFirst) {
      return {
        name,
        minArgs: requireFirst ? 1 : 2,
        maxArgs: 2,
        call(args, ev) {
          if (requireFirst && args[0] === undefined) return ERR.VALUE;
          return ev.elementwise(args[0], args[1], (a, b) => {
            const x = elementNumber(a);
            if (typeof x !== 'number') return x;
            const y = elementNumber(b);
            if (typeof y !== 'number') return y;
            return finiteOrNum(compute(x, y));
          });
        },
      };
    }

    const nonNegative = (compute) => (x) => (x < 0 ? ERR.NUM : compute(x));
    const positive = (compute) => (x) => (x <= 0 ? ERR.NUM : compute(x));
    const unitInterval = (compute) => (x) => (x < -1 || x > 1 ? ERR.NUM : compute(x));
    // 1/f(x) for the reciprocal functions; poles at 0 give #DIV/0!.
    const reciprocal = (f, poleAtZero) => (x) => {
      if (Math.abs(x) >= RECIPROCAL_LIMIT) return ERR.NUM;
      if (poleAtZero && x === 0) return ERR.DIV0;
      return 1 / f(x);
    };

    // Magnitude rounded up to an integer of the wanted parity, sign kept.
    function roundToParity(x, odd) {
      if (x === 0) return odd ? 1 : 0;
      let magnitude = Math.ceil(Math.abs(x));
      if ((magnitude % 2 === 1) !== odd) magnitude += 1;
      return x < 0 ? -magnitude : magnitude;
    }

    // Quotients are cleaned to 15 significant digits first, so 0.3/0.1 counts as 3.
    function toMultiple(x, significance, mode, roundQuotient) {
      const s = Math.abs(significance);
      if (s === 0) return 0;
      if (x < 0 && mode !== 0) return toSignificant15(-roundQuotient(toSignificant15(-x / s)) * s);
      return toSignificant15(roundQuotient(toSignificant15(x / s)) * s);
    }

    function mround(x, multiple) {
      if (multiple === 0) return 0;
      if (x < 0 !== multiple < 0) return ERR.NUM;
      const m = Math.abs(multiple);
      // Math.round sends halves toward positive infinity, as MROUND(-5,-2) = -4 needs.
      return toSignificant15(Math.round(toSignificant15(x / m)) * m);
    }

    function factorial(n, step, limit) {
      if (n < 0 || n > limit) return ERR.NUM;
      let product = 1;
      for (let i = n; i > 1; i -= step) product *= i;
      return product;
    }

    // The partial products only grow (each is itself a binomial coefficient or
    // a falling factorial), so the loops end once they overflow: a few hundred
    // factors at most, however large n and k are.
    function combinations(n, k) {
      if (n < 0 || k < 0 || k > n) return ERR.NUM;
      const m = Math.min(k, n - k);
      let result = 1;
      for (let i = 1; i <= m; i++) {
        const factor = n - m + i;
        // Dividing after multiplying keeps small results exact; near the top the order flips.
        const product = result * factor;
        result = Number.isFinite(product) ? product / i : result * (factor / i);
        if (!Number.isFinite(result)) return ERR.NUM;
      }
      return Math.round(result);
    }

    function permutations(n, k) {
      if (n < 0 || k < 0 || k > n) return ERR.NUM;
      let result = 1;
      for (let i = 0; i < k; i++) {
        result *= n - i;
        if (!Number.isFinite(result)) return ERR.NUM;
      }
      return result;
    }

    function directed(mode) {
      return (x, digits) => roundDecimalDirected(x, digits, mode);
    }

    // The rounding functions first take their number at 15 significant digits,
    // as other programs hold it, so 8.94-8 (0.9399999999999995) rounds down to 0.94.
    // Three arguments after the number cover every row (the last is the evaluation); no rest list.
    const at15 = (compute) => (x, a, b, c) => compute(toSignificant15(x), a, b, c);

    // A negative number with a negative significance rounds away from zero
    // (CEILING) or toward it (FLOOR), as the mode asks; the .MATH forms use
    // the significance's magnitude only.
    function multipleRow(name, roundQuotient, signedSignificance) {
      const compute = at15((x, s, mode) => toMultiple(x, s, signedSignificance && x < 0 && s < 0 ? 1 : mode, roundQuotient));
      return typedFunction(lib, name, [NUMBER, ['number', 1], WHOLE], compute, ONE_NEEDED);
    }

    return [
      typedFunction(lib, 'ROUND', [NUMBER, WHOLE], at15((x, digits) => lib.roundDecimal(x, digits)), ONE_NEEDED),
      typedFunction(lib, 'ROUNDUP', [NUMBER, WHOLE], at15(directed('away')), ONE_NEEDED),
      typedFunction(lib, 'ROUNDDOWN', [NUMBER, WHOLE], at15(directed('toward')), ONE_NEEDED),
      typedFunction(lib, 'TRUNC', [NUMBER, WHOLE], at15(directed('toward')), ONE_NEEDED),
      numberRow('INT', at15(Math.floor)),
      numberRow('EVEN', (x) => roundToParity(x, false)),
      numberRow('ODD', (x) => roundToParity(x, true)),
      twoNumbers('MROUND', at15(mround)),
      multipleRow('CEILING', Math.ceil, true),
      multipleRow('CEILING.MATH', Math.ceil, false),
      multipleRow('FLOOR', Math.floor, true),
      multipleRow('FLOOR.MATH', Math.floor, false),
      twoNumbers('QUOTIENT', (n, d) => (d === 0 ? ERR.DIV0 : Math.trunc(n / d))),
      twoNumbers('MOD', (n, d) => (d === 0 ? ERR.DIV0 : n - d * Math.floor(n / d))),
      numberRow('ABS', Math.abs),
      numberRow('SIGN', (x) => (x > 0 ? 1 : x < 0 ? -1 : 0)),

      numberRow('SQRT', nonNegative(Math.sqrt)),
      twoNumbers('POWER', Math.pow),
      numberRow('EXP', Math.exp),
      numberRow('LN', positive(Math.log)),
      typedFunction(lib, 'LOG', [NUMBER, ['number', 10]], (x, base) => (
        x <= 0 || base <= 0 || base === 1 ? ERR.NUM : Math.log(x) / Math.log(base)
      ), ONE_NEEDED),
      numberRow('LOG10', positive(Math.log10)),
      { name: 'PI', minArgs: 0, maxArgs: 0, call: () => Math.PI },
      numberRow('SIN', Math.sin),
      numberRow('COS', Math.cos),
      numberRow('TAN', Math.tan),
      numberRow('ATAN', Math.atan),
      numberRow('ASIN', unitInterval(Math.asin)),
      numberRow('ACOS', unitInterval(Math.acos)),
      numberRow('DEGREES', (x) => (x * 180) / Math.PI),
      numberRow('RADIANS', (x) => (x * Math.PI) / 180),
      // The angle of the point (x, y); y + 0 turns a negative zero into 0.
      binaryElementwise('ATAN2', (x, y) => (x === 0 && y === 0 ? ERR.DIV0 : Math.atan2(y + 0, x))),
      unaryElementwise('SQRTPI', nonNegative((x) => Math.sqrt(Math.PI * x))),
      unaryElementwise('ACOT', (x) => Math.atan2(1, x)),
      unaryElementwise('ACOTH', (x) => (Math.abs(x) <= 1 ? ERR.NUM : Math.atanh(1 / x))),
      unaryElementwise('ACOSH', Math.acosh),
      unaryElementwise('ASINH', Math.asinh),
      unaryElementwise('ATANH', Math.atanh),
      unaryElementwise('COSH', Math.cosh),
      unaryElementwise('SINH', Math.sinh),
      unaryElementwise('TANH', Math.tanh),
      unaryElementwise('COT', reciprocal(Math.tan, true)),
      unaryElementwise('COTH', reciprocal(Math.tanh, true)),
      unaryElementwise('CSC', reciprocal(Math.sin, true)),
      unaryElementwise('CSCH', reciprocal(Math.sinh, true)),
      unaryElementwise('SEC', reciprocal(Math.cos, false)),
      unaryElementwise('SECH', reciprocal(Math.cosh, false)),

      typedFunction(lib, 'FACT', [WHOLE], (n) => factorial(n, 1, FACT_LIMIT)),
      typedFunction(lib, 'FACTDOUBLE', [WHOLE], (n) => factorial(n, 2, FACTDOUBLE_LIMIT)),
      twoWholes('COMBIN', combinations),
      twoWholes('COMBINA', (n, k) => {
        if (n < 0 || k < 0) return ERR.NUM;
        if (n === 0 && k === 0) return 1;
        return n < 1 ? ERR.NUM : combinations(n + k - 1, k);
      }),
      twoWholes('PERMUT', permutations),
      // With repetition any k is allowed: PERMUTATIONA(3,5) = 3^5.
      twoWholes('PERMUTATIONA', (n, k) => (n < 0 || k < 0 ? ERR.NUM : Math.pow(n, k))),

      binaryElementwise('DELTA', (a, b) => (a === b ? 1 : 0), true),
      binaryElementwise('GESTEP', (a, b) => (a >= b ? 1 : 0), true),
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
