// Financial functions: annuities, amortization, cash-flow values and rates,
// and depreciation. Period counts come from arguments, so amortization and
// declining balances use closed forms instead of one loop step per period.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  const NEWTON_ITERATIONS = 100;
  const RATE_FLOOR = -0.999999999;

  parts.defineFunctions('financial', function (lib) {
    const { typedFunction, readArguments } = parts.typedArguments;
    const { ERR, isError } = lib;
    const NUM = ERR.NUM;
    const row = (name, specs, compute, extra) => typedFunction(lib, name, specs, compute, extra);

    const X = ['number', 0];
    const WHOLE = ['whole', 0];
    // Annuity rows need rate, periods and one amount; the rest may be left out.
    const THREE_NEEDED = { minArgs: 3 };

    // (1 + rate)^periods - 1, without the rounding of 1 + rate that a small
    // rate raised to many periods would magnify.
    function growthMinusOne(rate, periods) {
      return rate > -1 ? Math.expm1(periods * Math.log1p(rate)) : Math.pow(1 + rate, periods) - 1;
    }

    // w = (1 + rate)^nper as w - 1; null when w is not finite or is 0.
    function compoundMinusOne(rate, nper) {
      const grown = growthMinusOne(rate, nper);
      return Number.isFinite(grown) && grown !== -1 ? grown : null;
    }

    function financialPayment(rate, nper, pv, fv, type) {
      if (![rate, nper, pv, fv, type].every(Number.isFinite) || nper === 0) return NUM;
      if (rate === 0) return -(pv + fv) / nper;
      const grown = compoundMinusOne(rate, nper);
      if (grown === null) return NUM;
      return (-rate * (fv + pv * (1 + grown))) / ((1 + rate * type) * grown);
    }

    // Balance after `period` periods of the amortization schedule. With type 1
    // the first payment falls at the start and earns no interest.
    function balanceAfter(rate, pv, payment, type, period) {
      const startsEarly = type === 1 && period >= 1;
      const base = startsEarly ? pv + payment : pv;
      const periods = startsEarly ? period - 1 : period;
      if (rate === 0) return base + payment * periods;
      const grown = growthMinusOne(rate, periods);
      return base * (1 + grown) + (payment * grown) / rate;
    }

    function interestOf(rate, pv, payment, type, period) {
      if (rate === 0 || (period === 1 && type === 1)) return 0;
      return -balanceAfter(rate, pv, payment, type, period - 1) * rate;
    }

    // Newton's method with a central-difference derivative; NaN when the search ends or runs out.
    function newton(f, guess, tolerance) {
      let r = guess;
      for (let i = 0; i < NEWTON_ITERATIONS; i++) {
        const y = f(r);
        if (!Number.isFinite(y)) return NaN;
        if (Math.abs(y) < 1e-10) return r;
        const h = Math.max(1e-7, Math.abs(r) * 1e-5);
        const slope = (f(r + h) - f(r - h)) / (2 * h);
        if (!Number.isFinite(slope) || Math.abs(slope) < 1e-14) return NaN;
        const next = r - y / slope;
        if (!Number.isFinite(next) || next <= RATE_FLOOR) return NaN;
        if (Math.abs(next - r) < tolerance) return next;
        r = next;
      }
      return NaN;
    }

    // Newton from the guess first, so a converging search keeps its result;
    // a bracketing search when it stops without one.
    function rateRoot(f, guess, tolerance) {
      const rate = newton(f, guess, tolerance);
      return Number.isNaN(rate) ? parts.bracketedRoot(f, guess) : rate;
    }

    function annuityValue(rate, nper, pmt, pv, fv, type) {
      if (rate <= RATE_FLOOR) return NaN;
      if (Math.abs(rate) < 1e-12) return pv + pmt * nper + fv;
      const grown = growthMinusOne(rate, nper);
      return pv * (1 + grown) + (pmt * (1 + rate * type) * grown) / rate + fv;
    }

    // Σ v_i / (1 + rate)^i, counting i from 0.
    function presentValue(values, rate) {
      let sum = 0;
      for (let i = 0; i < values.length; i++) sum += values[i] / Math.pow(1 + rate, i);
      return sum;
    }

    function irr(values, guess) {
      let r = guess;
      for (let iteration = 0; iteration < NEWTON_ITERATIONS; iteration++) {
        let f = 0;
        let slope = 0;
        for (let i = 0; i < values.length; i++) {
          const growth = Math.pow(1 + r, i);
          if (!Number.isFinite(growth) || growth === 0) return NUM;
          f += values[i] / growth;
          slope -= (i * values[i]) / (growth * (1 + r));
        }
        if (Math.abs(f) < 1e-10) return r;
        if (!Number.isFinite(slope) || Math.abs(slope) < 1e-14) return NUM;
        const next = r - f / slope;
        if (!Number.isFinite(next) || next <= RATE_FLOOR) return NUM;
        if (Math.abs(next - r) < 1e-10) return next;
        r = next;
      }
      return NUM;
    }

    function hasBothSigns(values) {
      return values.some((v) => v > 0) && values.some((v) => v < 0);
    }

    // Cash flows of a dense list: blanks and logicals left out, numeric
    // readings kept; the first error among the elements is returned instead.
    function cashFlows(ev, value) {
      const list = lib.denseList(ev, value);
      if (!Array.isArray(list)) return list;
      const error = lib.firstError(list);
      if (error) return error;
      const flows = [];
      for (const item of list) {
        if (item === '' || item === null || item === undefined || typeof item === 'boolean') continue;
        const n = lib.plainNumber(item);
        if (Number.isFinite(n)) flows.push(n);
      }
      return flows;
    }

    // Values and dates for XNPV and XIRR: every cell must read as a number,
    // else the result is `unreadable`.
    function datedFlows(ev, valuesArg, datesArg, unreadable) {
      const values = lib.denseList(ev, valuesArg);
      if (!Array.isArray(values)) return values;
      const dates = lib.denseList(ev, datesArg);
      if (!Array.isArray(dates)) return dates;
      const error = lib.firstError(values) || lib.firstError(dates);
      if (error) return error;
      if (values.length !== dates.length || values.length === 0) return NUM;
      const read = (list) => list.map((item) => (item === undefined ? 0 : lib.plainNumber(item)));
      const amounts = read(values);
      const days = read(dates);
      if (!amounts.concat(days).every(Number.isFinite)) return unreadable;
      return { amounts, days };
    }

    function datedValue(rate, flows) {
      let sum = 0;
      for (let i = 0; i < flows.amounts.length; i++) {
        sum += flows.amounts[i] / Math.pow(1 + rate, (flows.days[i] - flows.days[0]) / 365);
      }
      return sum;
    }

    // Depreciation of one period when the book value falls by factor/life a
    // period until it would pass the salvage value: cost·r^k after k periods.
    function decliningBalance(cost, salvage, life, period, factor) {
      const r = Math.max(0, 1 - factor / life);
      const bookBefore = cost * Math.pow(r, period - 1);
      if (cost * Math.pow(r, period) > salvage) return (bookBefore * factor) / life;
      return bookBefore > salvage ? bookBefore - salvage : 0;
    }

    function amortizationCall(compute) {
      return function (args, ev) {
        const values = readArguments(lib, ev, args, [X, ['whole', 1], WHOLE, X, X, WHOLE]);
        if (!Array.isArray(values)) return values;
        const [rate, per, nper, pv, fv, type] = values;
        if (per < 1 || per > nper || nper < 1 || (type !== 0 && type !== 1)) return NUM;
        const payment = financialPayment(rate, nper, pv, fv, type);
        if (isError(payment)) return payment;
        return compute(payment, interestOf(rate, pv, payment, type, per));
      };
    }

    function cumulativeCall(compute) {
      return function (args, ev) {
        const values = readArguments(lib, ev, args, [X, WHOLE, X, WHOLE, WHOLE, WHOLE]);
        if (!Array.isArray(values)) return values;
        const [rate, nper, pv, start, end, type] = values;
        if (!(rate > 0) || nper < 1 || !(pv > 0) || start < 1 || end < start || end > nper) return NUM;
        if (type !== 0 && type !== 1) return NUM;
        const payment = financialPayment(rate, nper, pv, 0, type);
        if (isError(payment)) return payment;
        const principal = balanceAfter(rate, pv, payment, type, end) - balanceAfter(rate, pv, payment, type, start - 1);
        return compute(payment * (end - start + 1), principal);
      };
    }

    return [
      row('PMT', [X, X, X, X, X], financialPayment, THREE_NEEDED),
      row('FV', [X, X, X, X, X], (rate, nper, pmt, pv, type) => {
        if (nper === 0) return NUM;
        if (rate === 0) return -(pv + pmt * nper);
        const grown = compoundMinusOne(rate, nper);
        if (grown === null) return NUM;
        return -(pv * (1 + grown) + (pmt * (1 + rate * type) * grown) / rate);
      }, THREE_NEEDED),
      row('PV', [X, X, X, X, X], (rate, nper, pmt, fv, type) => {
        if (nper === 0) return NUM;
        if (rate === 0) return -(fv + pmt * nper);
        const grown = compoundMinusOne(rate, nper);
        if (grown === null) return NUM;
        return -(fv + (pmt * (1 + rate * type) * grown) / rate) / (1 + grown);
      }, THREE_NEEDED),
      row('NPER', [X, X, X, X, X], (rate, pmt, pv, fv, type) => {
        if (rate === 0) return pmt === 0 ? NUM : -(pv + fv) / pmt;
        if (rate <= -1) return NUM;
        const a = pmt * (1 + rate * type);
        const num = a - fv * rate;
        const den = pv * rate + a;
        if (num === 0 || den === 0 || !(num / den > 0)) return NUM;
        return Math.log(num / den) / Math.log(1 + rate);
      }, THREE_NEEDED),
      row('RATE', [X, X, X, X, X, ['number', 0.1]], (nper, pmt, pv, fv, type, guess) => {
        if (!(nper > 0)) return NUM;
        return rateRoot((r) => annuityValue(r, nper, pmt, pv, fv, type), guess, 1e-12);
      }, THREE_NEEDED),
      { name: 'IPMT', minArgs: 4, maxArgs: 6, call: amortizationCall((payment, interest) => interest) },
      { name: 'PPMT', minArgs: 4, maxArgs: 6, call: amortizationCall((payment, interest) => payment - interest) },
      { name: 'CUMIPMT', minArgs: 6, maxArgs: 6, call: cumulativeCall((payments, principal) => payments - principal) },
      { name: 'CUMPRINC', minArgs: 6, maxArgs: 6, call: cumulativeCall((payments, principal) => principal) },
      {
        name: 'NPV',
        minArgs: 2,
        call(args, ev) {
          const rate = lib.numberArg(ev, args[0]);
          if (isError(rate)) return rate;
          if (rate <= -1) return NUM;
          let sum = 0;
          let k = 0;
          for (let i = 1; i < args.length; i++) {
            const list = ev.values(args[i]);
            if (!Array.isArray(list)) return list;
            for (const item of list) {
              if (isError(item)) return item;
              if (item === '' || item === null || item === undefined || typeof item === 'boolean') continue;
              const n = lib.plainNumber(item);
              if (Number.isFinite(n)) sum += n / Math.pow(1 + rate, ++k);
            }
          }
          return sum;
        },
      },
      {
        name: 'IRR',
        minArgs: 1,
        maxArgs: 2,
        call(args, ev) {
          const flows = cashFlows(ev, args[0]);
          if (!Array.isArray(flows)) return flows;
          const guess = lib.numberArg(ev, args[1], 0.1);
          if (isError(guess)) return guess;
          if (flows.length < 2 || !hasBothSigns(flows)) return NUM;
          const rate = irr(flows, guess);
          return rate === NUM ? parts.bracketedRoot((r) => presentValue(flows, r), guess) : rate;
        },
      },
      {
        name: 'XNPV',
        minArgs: 3,
        maxArgs: 3,
        call(args, ev) {
          const rate = lib.numberArg(ev, args[0]);
          if (isError(rate)) return rate;
          if (rate <= -1) return NUM;
          const flows = datedFlows(ev, args[1], args[2], ERR.VALUE);
          return typeof flows === 'string' ? flows : datedValue(rate, flows);
        },
      },
      {
        name: 'XIRR',
        minArgs: 2,
        maxArgs: 3,
        call(args, ev) {
          const flows = datedFlows(ev, args[0], args[1], NUM);
          if (typeof flows === 'string') return flows;
          const guess = lib.numberArg(ev, args[2], 0.1);
          if (isError(guess)) return guess;
          if (flows.amounts.length < 2 || !hasBothSigns(flows.amounts)) return NUM;
          return rateRoot((r) => (r <= RATE_FLOOR ? NaN : datedValue(r, flows)), guess, 1e-10);
        },
      },
      row('EFFECT', [X, WHOLE], (rate, n) => (!(rate > 0) || n < 1 ? NUM : Math.pow(1 + rate / n, n) - 1)),
      row('NOMINAL', [X, WHOLE], (rate, n) => (!(rate > 0) || n < 1 ? NUM : n * (Math.pow(1 + rate, 1 / n) - 1))),
      row('RRI', [X, X, X], (nper, pv, fv) => (!(nper > 0) || !(pv > 0) || fv < 0 ? NUM : Math.pow(fv / pv, 1 / nper) - 1)),
      row('SLN', [X, X, X], (cost, salvage, life) => (!(life > 0) ? NUM : (cost - salvage) / life)),
      row('SYD', [X, X, X, X], (cost, salvage, life, per) => {
        if (!(life > 0) || per < 1 || per > life) return NUM;
        return ((cost - salvage) * (life - per + 1) * 2) / (life * (life + 1));
      }),
      row('DDB', [X, X, X, WHOLE, ['number', 2]], (cost, salvage, life, period, factor) => {
        if (cost < 0 || salvage < 0 || !(life > 0) || period < 1 || period > life || !(factor > 0)) return NUM;
        return decliningBalance(cost, salvage, life, period, factor);
      }, { minArgs: 4 }),
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
