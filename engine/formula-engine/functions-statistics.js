// Descriptive statistics: order statistics and ranks, dispersion and shape,
// percentiles and percent ranks, and FREQUENCY.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('statistics', function (lib) {
    const { ERR } = lib;
    const { stableDispersion, percentileInclusive, percentileExclusive, largestMagnitude } = parts.statisticsRoutines;
    const { roundDecimalDirected } = parts.decimalRounding;
    const { mode } = parts.listAggregates;

    const MAX_RANK_DECIMALS = 15;
    const RANK_NUDGE = 2 ** -52;

    // The finite numbers of a dense list (text, empties and errors passed over).
    function finiteNumbers(list) {
      return list.filter((v) => typeof v === 'number' && Number.isFinite(v));
    }

    // A dense list without empty and logical elements, read numerically.
    function numericReadings(list) {
      const numbers = [];
      for (const v of list) {
        if (v === '' || v === null || v === undefined || typeof v === 'boolean') continue;
        const n = lib.plainNumber(v);
        if (Number.isFinite(n)) numbers.push(n);
      }
      return numbers;
    }

    function listOf(ev, arg, reading) {
      const list = lib.denseList(ev, arg);
      return typeof list === 'string' ? list : reading(list);
    }

    function numberListRow(name, compute, extra) {
      return Object.assign(
        {
          name,
          call(args, ev) {
            const numbers = lib.numberList(ev, args);
            return typeof numbers === 'string' ? numbers : compute(numbers);
          },
        },
        extra
      );
    }

    function dispersionRow(name, sample, pick) {
      return numberListRow(name, (numbers) => {
        const d = stableDispersion(numbers, sample);
        return typeof d === 'string' ? d : d[pick];
      });
    }

    function kthRow(name, descending) {
      return {
        name,
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          const numbers = listOf(ev, args[0], finiteNumbers);
          if (typeof numbers === 'string') return numbers;
          const k = lib.wholeArg(ev, args[1], 1);
          if (typeof k !== 'number') return k;
          if (k < 1 || k > numbers.length) return ERR.NUM;
          return numbers.sort((a, b) => (descending ? b - a : a - b))[k - 1];
        },
      };
    }

    function rankRow(name, average) {
      return {
        name,
        minArgs: 2,
        maxArgs: 3,
        call(args, ev) {
          const x = lib.numberArg(ev, args[0]);
          if (typeof x !== 'number') return x;
          const numbers = listOf(ev, args[1], numericReadings);
          if (typeof numbers === 'string') return numbers;
          const order = lib.numberArg(ev, args[2]);
          if (typeof order !== 'number') return order;
          if (numbers.length === 0) return ERR.NA;
          const before = numbers.filter((v) => (order === 0 ? v > x : v < x)).length;
          if (!average) return 1 + before;
          const equal = numbers.filter((v) => v === x).length;
          return equal === 0 ? ERR.NA : 1 + before + (equal - 1) / 2;
        },
      };
    }

    function positiveLogs(numbers) {
      return numbers.length === 0 || numbers.some((v) => v <= 0) ? ERR.NUM : numbers;
    }

    // Centred, scaled values and their sum of squares for SKEW and KURT.
    function shapeTerms(numbers, minimum) {
      const n = numbers.length;
      if (n < minimum) return ERR.DIV0;
      let values = numbers;
      let differences = values.map((v) => v - values[0]);
      if (!differences.every(Number.isFinite)) {
        const largest = largestMagnitude(values);
        if (largest === 0) return ERR.DIV0;
        values = values.map((v) => v / largest);
        differences = values.map((v) => v - values[0]);
      }
      const scale = largestMagnitude(differences);
      if (scale === 0) return ERR.DIV0;
      const scaled = differences.map((d) => d / scale);
      const mean = lib.compensatedSum(scaled) / n;
      const centred = scaled.map((s) => s - mean);
      const ss = lib.compensatedSum(centred.map((c) => c * c));
      if (!(ss > 0)) return ERR.DIV0;
      return { n, centred, ss };
    }

    function skewness(numbers, population) {
      const terms = shapeTerms(numbers, 3);
      if (typeof terms === 'string') return terms;
      const { n, centred, ss } = terms;
      const g = lib.compensatedSum(centred.map((c) => c * c * c)) / (ss * Math.sqrt(ss));
      return population ? Math.sqrt(n) * g : ((n * Math.sqrt(n - 1)) / (n - 2)) * g;
    }

    function kurtosis(numbers) {
      const terms = shapeTerms(numbers, 4);
      if (typeof terms === 'string') return terms;
      const { n, centred, ss } = terms;
      const fourth = lib.compensatedSum(centred.map((c) => c ** 4));
      const denominator = (n - 2) * (n - 3);
      return ((n * (n + 1) * (n - 1)) / denominator) * (fourth / (ss * ss)) - (3 * (n - 1) ** 2) / denominator;
    }

    function trimmean(args, ev) {
      const percent = lib.numberArg(ev, args[1]);
      if (typeof percent !== 'number') return percent;
      if (percent < 0 || percent > 1) return ERR.NUM;
      const list = lib.denseList(ev, args[0]);
      if (typeof list === 'string') return list;
      const error = lib.firstError(list);
      if (error) return error;
      const sorted = finiteNumbers(list).sort((a, b) => a - b);
      if (sorted.length === 0) return ERR.DIV0;
      const drop = Math.floor((sorted.length * percent) / 2);
      return lib.stableMean(sorted.slice(drop, sorted.length - drop));
    }

    function percentileRow(name, percentile, quartile) {
      return {
        name,
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          const numbers = listOf(ev, args[0], numericReadings);
          if (typeof numbers === 'string') return numbers;
          const k = lib.numberArg(ev, args[1]);
          if (typeof k !== 'number') return k;
          if (!quartile) return percentile(numbers, k);
          const [low, high] = quartile;
          return Number.isInteger(k) && k >= low && k <= high ? percentile(numbers, k / 4) : ERR.NUM;
        },
      };
    }

    function percentRankRow(name, rankOf) {
      return {
        name,
        minArgs: 2,
        maxArgs: 3,
        call(args, ev) {
          const list = lib.denseList(ev, args[0]);
          if (typeof list === 'string') return list;
          const error = lib.firstError(list);
          if (error) return error;
          const x = lib.numberArg(ev, args[1]);
          if (typeof x !== 'number') return x;
          const significance = lib.wholeArg(ev, args[2], 3);
          if (typeof significance !== 'number') return significance;
          const sorted = finiteNumbers(list).sort((a, b) => a - b);
          const n = sorted.length;
          if (significance < 1 || n < 2) return ERR.NUM;
          if (x < sorted[0] || x > sorted[n - 1]) return ERR.NA;
          let i = 0;
          while (i < n - 1 && sorted[i + 1] <= x && sorted[i] !== x) i++;
          let rank = rankOf(i, n);
          if (sorted[i] !== x) {
            const fraction = (x - sorted[i]) / (sorted[i + 1] - sorted[i]);
            rank += fraction * (rankOf(i + 1, n) - rank);
          }
          return roundDecimalDirected(rank + RANK_NUDGE, Math.min(significance, MAX_RANK_DECIMALS), 'toward');
        },
      };
    }

    function frequency(args, ev) {
      const data = lib.denseList(ev, args[0]);
      if (typeof data === 'string') return data;
      const bins = lib.denseList(ev, args[1]);
      if (typeof bins === 'string') return bins;
      const error = lib.firstError(data) || lib.firstError(bins);
      if (error) return error;
      const numericBins = finiteNumbers(bins);
      // Bins in increasing order, ties by position, so the later of equal bins stays empty.
      const order = numericBins.map((value, index) => ({ value, index })).sort((a, b) => a.value - b.value || a.index - b.index);
      const counts = new Array(numericBins.length + 1).fill(0);
      for (const v of finiteNumbers(data)) {
        const bin = order.find((b) => v <= b.value);
        counts[bin ? bin.index : numericBins.length]++;
      }
      return lib.arrayResult(counts, counts.length, 1);
    }

    const incRank = (i, n) => i / (n - 1);
    const excRank = (i, n) => (i + 1) / (n + 1);

    return [
      kthRow('LARGE', true),
      kthRow('SMALL', false),
      rankRow('RANK.EQ', false),
      rankRow('RANK.AVG', true),
      numberListRow('MODE.SNGL', (numbers) => {
        const most = mode(numbers, false);
        return most === null ? ERR.NA : most;
      }),
      dispersionRow('VAR.S', true, 'variance'),
      dispersionRow('STDEV.S', true, 'deviation'),
      dispersionRow('VAR.P', false, 'variance'),
      dispersionRow('STDEV.P', false, 'deviation'),
      dispersionRow('AVEDEV', false, 'meanDeviation'),
      dispersionRow('DEVSQ', false, 'sumSquares'),
      numberListRow('GEOMEAN', (numbers) => {
        const valid = positiveLogs(numbers);
        if (typeof valid === 'string') return valid;
        const meanLog = lib.stableMean(valid.map(Math.log));
        return typeof meanLog === 'number' ? Math.exp(meanLog) : meanLog;
      }),
      numberListRow('HARMEAN', (numbers) => {
        const valid = positiveLogs(numbers);
        return typeof valid === 'string' ? valid : valid.length / lib.compensatedSum(valid.map((v) => 1 / v));
      }),
      numberListRow('SKEW', (numbers) => skewness(numbers, false), { minArgs: 1 }),
      numberListRow('SKEW.P', (numbers) => skewness(numbers, true), { minArgs: 1 }),
      numberListRow('KURT', kurtosis, { minArgs: 1 }),
      parts.typedArguments.typedFunction(lib, 'STANDARDIZE', [['number', 0], ['number', 0], ['number', 0]], (x, mean, sd) =>
        sd <= 0 ? ERR.NUM : (x - mean) / sd
      ),
      { name: 'TRIMMEAN', minArgs: 2, maxArgs: 2, call: trimmean },
      percentileRow('PERCENTILE.INC', percentileInclusive, null),
      percentileRow('QUARTILE.INC', percentileInclusive, [0, 4]),
      percentileRow('PERCENTILE.EXC', percentileExclusive, null),
      percentileRow('QUARTILE.EXC', percentileExclusive, [1, 3]),
      percentRankRow('PERCENTRANK.INC', incRank),
      percentRankRow('PERCENTRANK.EXC', excRank),
      { name: 'FREQUENCY', minArgs: 2, maxArgs: 2, call: frequency },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
