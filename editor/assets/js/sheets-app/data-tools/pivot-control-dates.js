// The dates a timeline reads from a pivot field: serial numbers in date-formatted
// cells and texts that start with a year-first or day-first date.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DATE_FORMATS = new Set(['date', 'shortDate', 'longDate', 'dateTime']);
  const YEAR_FIRST = /^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T].*)?$/;
  const DAY_FIRST = /^(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})(?:[ T].*)?$/;
  const TIMELINE_SAMPLE = 80;
  // A day is written with a four-digit year; serials outside years 1 to 9999 have no date.
  const FIRST_TIME = new Date(0).setUTCFullYear(1, 0, 1);
  const END_TIME = Date.UTC(10000, 0, 1);

  function calendarTime(year, month, day) {
    const time = Date.UTC(year, month - 1, day);
    const date = new Date(time);
    return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day ? time : null;
  }

  // The UTC time of a value's date, or null when it has none.
  function dateTimeOf(value, style) {
    if (typeof value === 'number') {
      if (!Number.isFinite(value) || !style || !DATE_FORMATS.has(style.numFormat)) return null;
      const moment = root.VemraFormulaEngine.serialMoment(value);
      const time = moment ? moment.getTime() : NaN;
      return time >= FIRST_TIME && time < END_TIME ? time : null;
    }
    if (typeof value !== 'string') return null;
    const text = value.trim();
    let found = YEAR_FIRST.exec(text);
    if (found) return calendarTime(Number(found[1]), Number(found[2]), Number(found[3]));
    found = DAY_FIRST.exec(text);
    return found ? calendarTime(Number(found[3]), Number(found[2]), Number(found[1])) : null;
  }

  const dayOf = (time) => new Date(time).toISOString().slice(0, 10);

  parts.push(function installPivotControlDates(app) {
    app.pivotDateTimeOf = dateTimeOf;
    app.pivotDayOf = dayOf;

    // Each data row's value and date for one field of a source.
    function fieldDates(source, field, limit = Infinity) {
      const col = source.area.minCol + field;
      const entries = [];
      for (let row = source.area.minRow + 1; row <= source.area.maxRow && entries.length < limit; row += 1) {
        const value = app.pivotSourceValue(source.sheet, row, col);
        if (app.pivotValueIsBlank(value)) continue;
        const cell = source.sheet.cells.getAt(row, col);
        entries.push({ value, time: dateTimeOf(value, cell && cell.s) });
      }
      return entries;
    }

    // A field carries a timeline when its first non-blank values are all dates.
    app.pivotFieldHasDates = function (source, field) {
      const sample = fieldDates(source, field, TIMELINE_SAMPLE);
      return sample.length > 0 && sample.every((entry) => entry.time !== null);
    };

    // The field's distinct dated values sorted by date: {value, time, day}.
    app.timelineCatalogue = function (source, field) {
      const seen = new Map();
      for (const entry of fieldDates(source, field)) {
        const key = app.pivotValueKey(entry.value);
        if (entry.time !== null && !seen.has(key)) seen.set(key, { value: entry.value, time: entry.time, day: dayOf(entry.time) });
      }
      return [...seen.values()].sort((a, b) => a.time - b.time);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
