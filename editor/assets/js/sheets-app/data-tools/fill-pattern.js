// What a fill continues: the direction it runs in, and the first pattern that
// fits the source cells: date serials, a linear series, a fill list, smart
// fill. Reads copies of the source cells only. Also the user's fill lists in
// this computer's page storage.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DATE_FORMATS = new Set(['shortdate', 'longdate', 'date']);
  const LINEAR_TOLERANCE = 1e-10;

  const isFormula = (cell) => Boolean(cell) && typeof cell.f === 'string' && cell.f !== '';
  const constantOf = (cell) => (cell && !isFormula(cell) && cell.v !== undefined && cell.v !== null ? cell.v : null);
  const isDateFormatted = (cell) => Boolean(cell && cell.s && typeof cell.s.numFormat === 'string' && DATE_FORMATS.has(cell.s.numFormat.toLowerCase()));

  // "vertical" along the source's one column, "horizontal" along its one row, else "block".
  function fillDirection(source, target) {
    if (source.minCol === source.maxCol && target.minCol === source.minCol && target.maxCol === source.maxCol) return 'vertical';
    if (source.minRow === source.maxRow && target.minRow === source.minRow && target.maxRow === source.maxRow) return 'horizontal';
    return 'block';
  }

  const nearlyEqual = (a, b) => Math.abs(a - b) <= LINEAR_TOLERANCE * Math.max(1, Math.abs(a), Math.abs(b));

  // {first, step} when two or more finite numbers grow by one step, else null.
  function linearSeries(values) {
    if (values.length < 2 || !values.every((value) => typeof value === 'number' && Number.isFinite(value))) return null;
    const first = values[0];
    const step = values[1] - first;
    return values.every((value, index) => nearlyEqual(value, first + index * step)) ? { first, step } : null;
  }

  // sources: the source cells along the fill (copies), in order.
  // Returns {kind: 'series', first, step} | {kind: 'pattern', pattern, smart} | null.
  function fillPattern(sources, lists) {
    const { smartFill, fillLists, userLists, language } = lists;
    if (sources.length > 0 && sources.every((cell) => Number.isInteger(constantOf(cell)) && isDateFormatted(cell)) && smartFill) {
      const dates = smartFill.detectSerialDates(sources.map(constantOf));
      if (dates) return { kind: 'pattern', pattern: dates, smart: true };
    }
    const series = linearSeries(sources.map(constantOf));
    if (series) return { kind: 'series', ...series };
    const values = sources.map(constantOf);
    const listed = fillLists ? fillLists.detect(values, userLists, language) : null;
    if (listed) return { kind: 'pattern', pattern: listed, smart: false };
    const smart = smartFill ? smartFill.detect(values) : null;
    return smart ? { kind: 'pattern', pattern: smart, smart: true } : null;
  }

  parts.push(function installFillPattern(app) {
    app.fillDirection = fillDirection;

    // Page storage can be refused (private modes, policies); it then reads as no user lists.
    function storage() {
      try {
        return app.root.localStorage || null;
      } catch {
        return null;
      }
    }

    const fillLists = () => app.root.VemraCustomFillLists;

    app.userFillLists = () => (fillLists() ? fillLists().load(storage()) : []);

    // Stores the user lists; false when there is no storage or it refused.
    app.storeUserFillLists = function (lists) {
      const store = storage();
      return Boolean(store && fillLists() && fillLists().save(store, lists));
    };

    // The pattern of a vertical or horizontal fill; null for a block fill or plain copies.
    app.fillPatternFor = function (sources, direction) {
      if (direction === 'block') return null;
      return fillPattern(sources, {
        smartFill: app.root.VemraSmartFill,
        fillLists: fillLists(),
        userLists: app.userFillLists(),
        language: app.state.language,
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
