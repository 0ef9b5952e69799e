// Database functions (DSUM ... DVARP): a field of the rows of a database range
// that match any row of a criteria range.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('database', function (lib) {
    const { ERR, isError } = lib;
    const { smallest, largest, product } = parts.listAggregates;
    const { stableDispersion } = parts.statisticsRoutines;

    const OPERATORS = ['<=', '>=', '<>', '=', '<', '>'];
    const { compileWildcard, segmentsWild, wildcardMatchesWhole } = parts.lookupMatching;

    function isBlank(value) {
      return value === '' || value === null || value === undefined;
    }

    function headerKey(value) {
      return lib.textOf(value).trim().toLowerCase();
    }

    // A database or criteria argument as rows of values, or an error.
    function table(ev, arg) {
      if (!lib.isRange(arg) || parts.isSpan(arg.start)) return ERR.VALUE;
      const { rows, cols } = ev.rangeShape(arg);
      if (rows < 2 || rows * cols > lib.RANGE_READ_LIMIT) return ERR.VALUE;
      const m = ev.matrix(arg);
      return typeof m === 'string' ? ERR.VALUE : m;
    }

    // The needle as a test of a text: * any run, ? one character, ~ makes a
    // following *, ? or ~ literal; from the start of the text, to its end when
    // `whole` or the needle holds a wildcard (else a prefix). Matched by the
    // lookups' linear matcher.
    function patternOf(needle, whole) {
      const segments = compileWildcard(needle, '*?~');
      if (!whole && !segmentsWild(segments)) segments.push([]);
      return (text) => wildcardMatchesWhole(segments, text);
    }

    // Numbers equal to the last few bits count as equal here as in formulas.
    const same = lib.numbersEqual;
    const NUMERIC_TESTS = {
      '=': (a, b) => same(a, b),
      '<>': (a, b) => !same(a, b),
      '<': (a, b) => a < b && !same(a, b),
      '<=': (a, b) => a <= b || same(a, b),
      '>': (a, b) => a > b && !same(a, b),
      '>=': (a, b) => a >= b || same(a, b),
    };

    // A condition of a criteria cell as a test of one database value.
    function conditionTest(condition) {
      if (typeof condition === 'number' || typeof condition === 'boolean') {
        const text = lib.textOf(condition).toLowerCase();
        return (value) => (typeof value === 'number' ? same(value, condition) : lib.textOf(value).toLowerCase() === text);
      }
      const raw = lib.textOf(condition);
      const op = OPERATORS.find((candidate) => raw.startsWith(candidate)) || '';
      const needle = raw.slice(op.length);
      if (needle === '' && (op === '=' || op === '<>')) return (value) => isBlank(value) === (op === '=');
      const numeric = needle.trim() === '' ? NaN : lib.plainNumber(needle);
      const ordering = op === '<' || op === '<=' || op === '>' || op === '>=';
      const pattern = ordering ? null : patternOf(needle, op !== '');
      return (value) => {
        if (isBlank(value)) return false;
        if (typeof value === 'number' && Number.isFinite(numeric)) return NUMERIC_TESTS[op || '='](value, numeric);
        if (ordering) return NUMERIC_TESTS[op](lib.textOf(value).toLowerCase(), needle.toLowerCase());
        return pattern(lib.textOf(value)) !== (op === '<>');
      };
    }

    // Criteria rows as lists of [column, test]; an error for a faulty range.
    function compileCriteria(criteria, headers) {
      const columns = criteria[0].map((header) => (isBlank(header) ? -1 : headers.indexOf(headerKey(header))));
      if (criteria[0].some((header, c) => !isBlank(header) && columns[c] < 0)) return ERR.VALUE;
      const compiled = [];
      for (const row of criteria.slice(1)) {
        const tests = [];
        for (let c = 0; c < row.length; c++) {
          if (isBlank(row[c])) continue;
          if (isError(row[c])) return row[c];
          if (columns[c] < 0) return ERR.VALUE;
          tests.push([columns[c], conditionTest(row[c])]);
        }
        compiled.push(tests);
      }
      return compiled;
    }

    function fieldColumn(field, headers, allowEmpty) {
      if (isBlank(field)) return allowEmpty ? null : ERR.VALUE;
      if (typeof field === 'number' && Number.isInteger(field)) {
        return field >= 1 && field <= headers.length ? field - 1 : ERR.VALUE;
      }
      const column = headers.indexOf(headerKey(field));
      return column < 0 ? ERR.VALUE : column;
    }

    // The field's values in the matching rows (the rows themselves for a
    // DCOUNT without field), or an error.
    function matchingValues(args, ev, allowEmptyField) {
      const database = table(ev, args[0]);
      if (typeof database === 'string') return database;
      const criteria = table(ev, args[2]);
      if (typeof criteria === 'string') return criteria;
      const headerError = lib.firstError(database[0]) || lib.firstError(criteria[0]);
      if (headerError) return headerError;
      const headers = database[0].map(headerKey);
      if (headers.includes('')) return ERR.VALUE;
      const field = ev.scalar(args[1]);
      if (isError(field)) return field;
      const column = fieldColumn(field, headers, allowEmptyField);
      if (typeof column === 'string') return column;
      const rules = compileCriteria(criteria, headers);
      if (typeof rules === 'string') return rules;
      const matches = database.slice(1).filter((row) => rules.some((tests) => tests.every(([c, test]) => test(row[c]))));
      return column === null ? matches : matches.map((row) => row[column]);
    }

    function finiteNumbers(values) {
      return values.filter((v) => typeof v === 'number' && Number.isFinite(v));
    }

    function dispersion(sample, pick) {
      return (numbers) => {
        const d = stableDispersion(numbers, sample);
        return typeof d === 'string' ? d : d[pick];
      };
    }

    const NUMERIC_FORMS = {
      DSUM: lib.compensatedSum,
      DAVERAGE: lib.stableMean,
      DPRODUCT: product,
      DMIN: smallest,
      DMAX: largest,
      DSTDEV: dispersion(true, 'deviation'),
      DSTDEVP: dispersion(false, 'deviation'),
      DVAR: dispersion(true, 'variance'),
      DVARP: dispersion(false, 'variance'),
    };

    function row(name, allowEmptyField, finish) {
      return {
        name,
        minArgs: 3,
        maxArgs: 3,
        call(args, ev) {
          const values = matchingValues(args, ev, allowEmptyField);
          return typeof values === 'string' ? values : finish(values);
        },
      };
    }

    return [
      // Without a field, DCOUNT counts the matching rows themselves.
      row('DCOUNT', true, (values) => values.filter((v) => Array.isArray(v) || (typeof v === 'number' && Number.isFinite(v))).length),
      row('DCOUNTA', false, (values) => values.filter((v) => !isBlank(v)).length),
      row('DGET', false, (values) => (values.length === 0 ? ERR.VALUE : values.length > 1 ? ERR.NUM : values[0])),
      ...Object.entries(NUMERIC_FORMS).map(([name, compute]) =>
        row(name, false, (values) => lib.firstError(values) || compute(finiteNumbers(values)))
      ),
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
