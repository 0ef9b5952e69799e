// The texts of the Page Setup fields and their reading back: margins in the
// preferred unit, print areas, and the rows and columns to repeat.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const CM_PER_INCH = 2.54;
  const MAX_MARGIN_INCHES = 10;
  const REPEAT_ROWS = /^\s*\$?(\d+)\s*:\s*\$?(\d+)\s*$/;
  const REPEAT_COLS = /^\s*\$?([A-Za-z]{1,3})\s*:\s*\$?([A-Za-z]{1,3})\s*$/;
  const AREA_SEPARATOR = /\s*[,;]\s*/;

  const SCALE_LIMITS = Object.freeze([10, 400]);
  const FIT_LIMITS = Object.freeze([0, 100]);

  const roundTo4 = (value) => Math.round(value * 10000) / 10000;

  parts.push(function installPageSetupFields(app) {
    const formula = app.engines.formula;
    const letters = (col) => formula.indexToColLetters(col);

    // A typed scale or fit count: rounded into its limits, the fallback when not a number.
    const clampRound = (value, [low, high], fallback) => {
      const number = Math.round(Number(value));
      return Number.isFinite(number) ? Math.min(high, Math.max(low, number)) : fallback;
    };
    app.printScaleOf = (value, fallback) => clampRound(value, SCALE_LIMITS, fallback);
    app.printFitCountOf = (value, fallback) => clampRound(value, FIT_LIMITS, fallback);
    app.PRINT_SCALE_LIMITS = SCALE_LIMITS;
    app.PRINT_FIT_LIMITS = FIT_LIMITS;

    app.printMeasurementUnit = function () {
      const settings = app.root.VemraSettings;
      return settings && typeof settings.measurementUnit === 'function' && settings.measurementUnit() === 'cm' ? 'cm' : 'in';
    };

    app.marginFieldText = (inches, unit) => String(roundTo4(unit === 'cm' ? inches * CM_PER_INCH : inches));
    app.marginFieldMax = (unit) => roundTo4(unit === 'cm' ? MAX_MARGIN_INCHES * CM_PER_INCH : MAX_MARGIN_INCHES);

    // The stored value while the text is still the one shown for it; else the typed number in inches.
    app.marginFromField = function (text, stored, unit) {
      if (String(text) === app.marginFieldText(stored, unit)) return stored;
      const number = Number.parseFloat(String(text).replace(',', '.'));
      const inches = (Number.isFinite(number) ? number : 0) / (unit === 'cm' ? CM_PER_INCH : 1);
      return Math.min(MAX_MARGIN_INCHES, Math.max(0, inches));
    };

    app.printRangeText = function (range) {
      const first = `${letters(range.minCol)}${range.minRow + 1}`;
      const last = `${letters(range.maxCol)}${range.maxRow + 1}`;
      return first === last ? first : `${first}:${last}`;
    };

    app.printAreasText = (areas) => areas.map((area) => app.printRangeText(area)).join(', ');

    // The areas a print area text names, [] for an empty text, null when any part is not a cell or range.
    app.parsePrintAreas = function (text) {
      const trimmed = String(text || '').trim();
      if (!trimmed) return [];
      const areas = [];
      for (const part of trimmed.split(AREA_SEPARATOR)) {
        const parsed = app.parseNameBox(part);
        if (!parsed) return null;
        areas.push(app.engines.model.normalizeRange({ start: parsed.a, end: parsed.b }));
      }
      return areas;
    };

    app.repeatRowsText = (repeat) => (repeat ? `${repeat.start + 1}:${repeat.end + 1}` : '');
    app.repeatColsText = (repeat) => (repeat ? `${letters(repeat.start)}:${letters(repeat.end)}` : '');

    // {start, end} (0-based), null for an empty text, undefined when the text does not read.
    app.parseRepeatRows = function (text) {
      if (!String(text || '').trim()) return null;
      const match = REPEAT_ROWS.exec(text);
      if (!match) return undefined;
      const [first, second] = [Number(match[1]), Number(match[2])];
      if ([first, second].some((row) => row < 1 || row > app.ROW_COUNT)) return undefined;
      return { start: Math.min(first, second) - 1, end: Math.max(first, second) - 1 };
    };

    app.parseRepeatCols = function (text) {
      if (!String(text || '').trim()) return null;
      const match = REPEAT_COLS.exec(text);
      if (!match) return undefined;
      const [first, second] = [match[1], match[2]].map((group) => formula.colLettersToIndex(group.toUpperCase()));
      // Three letters reach past the sheet's last column (XFD).
      if ([first, second].some((col) => !(col >= 0 && col < app.COLUMN_COUNT))) return undefined;
      return { start: Math.min(first, second), end: Math.max(first, second) };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
