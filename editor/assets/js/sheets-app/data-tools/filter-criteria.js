// What a filter criterion lets through: value lists, conditions, top and
// bottom items, averages, date periods, colours and icons. The figures a
// criterion needs from its whole column (thresholds, the average) are worked
// out once per column by `filterColumnFigures` and handed in with the context.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DAY_MS = 86400000;
  const DATE_FORMATS = new Set(['shortDate', 'longDate', 'date', 'dateTime']);
  const DATE_CODE = /yy|dd|mm/i;
  const DEFAULT_TOP = 10;
  const QUARTER = /^q([1-4])$/i;
  const MONTH = /^m([1-9]|1[0-2])$/i;
  const RELATIVE = /^(last|this|next)(Week|Month|Year)$/;
  const DAY_OFFSETS = Object.freeze({ yesterday: -1, today: 0, tomorrow: 1 });
  const STEPS = Object.freeze({ last: -1, this: 0, next: 1 });

  const isBlank = (value) => value === undefined || value === null || value === '';
  const readTyped = root.VemraWorkbookModel.parseRawInput;

  function filterValueKey(value) {
    if (isBlank(value)) return 'blank:';
    if (typeof value === 'number' && Number.isFinite(value)) return `number:${value}`;
    if (typeof value === 'boolean') return `boolean:${value ? 1 : 0}`;
    return `string:${String(value)}`;
  }

  // A value as a finite number: numbers as they are, texts read as typed entry; null otherwise.
  function numberOf(value) {
    if (typeof value === 'number') return Number.isFinite(value) ? value : null;
    if (typeof value !== 'string' || !value.trim()) return null;
    const typed = readTyped(value);
    return typed && typeof typed.v === 'number' && Number.isFinite(typed.v) ? typed.v : null;
  }

  // Top/bottom and average columns count an empty cell as 0.
  const figureOf = (value) => (isBlank(value) ? 0 : numberOf(value));

  function textOf(value) {
    if (isBlank(value)) return '';
    if (typeof value === 'boolean') return value ? 'TRUE' : 'FALSE';
    return String(value);
  }

  // The numbers of a column's data values, ascending, and their average.
  function filterColumnFigures(values) {
    const numbers = [];
    let sum = 0;
    for (const value of values) {
      const number = figureOf(value);
      if (number === null) continue;
      numbers.push(number);
      sum += number;
    }
    numbers.sort((a, b) => a - b);
    return { numbers, average: numbers.length ? sum / numbers.length : null, thresholds: new Map() };
  }

  function topThreshold(criterion, figures) {
    const { numbers } = figures;
    if (!numbers.length) return null;
    if (figures.thresholds.has(criterion)) return figures.thresholds.get(criterion);
    const given = Number(criterion.value);
    const requested = Math.max(1, Number.isFinite(given) && given !== 0 ? given : DEFAULT_TOP);
    const count = criterion.percent
      ? Math.max(1, Math.ceil((numbers.length * Math.min(100, requested)) / 100))
      : Math.max(1, Math.min(numbers.length, Math.floor(requested)));
    const threshold = criterion.top === false ? numbers[count - 1] : numbers[numbers.length - count];
    figures.thresholds.set(criterion, threshold);
    return threshold;
  }

  const isDateFormat = (format) => typeof format === 'string' && (DATE_FORMATS.has(format) || DATE_CODE.test(format));

  // The calendar day {year, month (0-based), day} a value names, or null.
  function calendarDay(value, format) {
    let serial = null;
    if (typeof value === 'number') serial = isDateFormat(format) ? value : null;
    else if (typeof value === 'string' && value.trim()) {
      const typed = readTyped(value);
      serial = typed && typed.inferredNumFormat === 'shortDate' ? typed.v : null;
    }
    if (serial === null || !Number.isFinite(serial)) return null;
    const date = root.VemraFormulaEngine.serialMoment(serial);
    if (!date) return null;
    return { year: date.getUTCFullYear(), month: date.getUTCMonth(), day: date.getUTCDate() };
  }

  const localDay = (date) => ({ year: date.getFullYear(), month: date.getMonth(), day: date.getDate() });
  const dayNumber = (day) => Date.UTC(day.year, day.month, day.day) / DAY_MS;
  // Day numbers count from a Thursday (1 January 1970); weeks start on Monday.
  const mondayOf = (number) => number - ((new Date(number * DAY_MS).getUTCDay() + 6) % 7);
  const monthNumber = (day) => day.year * 12 + day.month;

  const hasOwn = (object, name) => Object.prototype.hasOwnProperty.call(object, name);
  const isDatePeriod = (type) =>
    typeof type === 'string' && (RELATIVE.test(type) || hasOwn(DAY_OFFSETS, type) || type === 'yearToDate' || QUARTER.test(type) || MONTH.test(type));

  // Whether a day lies in the named date period around today.
  function inPeriod(type, day, today) {
    const relative = RELATIVE.exec(type);
    if (relative) {
      const step = STEPS[relative[1]];
      if (relative[2] === 'Week') return mondayOf(dayNumber(day)) === mondayOf(dayNumber(today)) + 7 * step;
      if (relative[2] === 'Month') return monthNumber(day) === monthNumber(today) + step;
      return day.year === today.year + step;
    }
    if (hasOwn(DAY_OFFSETS, type)) return dayNumber(day) === dayNumber(today) + DAY_OFFSETS[type];
    if (type === 'yearToDate') return day.year === today.year && dayNumber(day) <= dayNumber(today);
    const quarter = QUARTER.exec(type);
    if (quarter) return day.year === today.year && Math.floor(day.month / 3) + 1 === Number(quarter[1]);
    const month = MONTH.exec(type);
    return day.year === today.year && day.month + 1 === Number(month[1]);
  }

  function dynamicMatches(criterion, value, context) {
    const type = criterion.dynamicType;
    if (type === 'aboveAverage' || type === 'belowAverage') {
      const number = figureOf(value);
      const average = context.figures ? context.figures.average : null;
      if (number === null || average === null) return false;
      return type === 'aboveAverage' ? number > average : number < average;
    }
    if (!isDatePeriod(type)) return true;
    const day = calendarDay(value, context.format);
    return day !== null && inPeriod(type, day, localDay(context.today || new Date()));
  }

  function conditionMatches(criterion, value, context) {
    const target = criterion.value;
    const a = numberOf(value);
    const b = numberOf(target);
    const numeric = a !== null && b !== null;
    const lower = (text) => textOf(text).toLocaleLowerCase(context.locale);
    const same = () => context.collator.compare(textOf(value), textOf(target)) === 0;
    switch (criterion.operator) {
      case 'greater': return numeric && a > b;
      case 'greaterEqual': return numeric && a >= b;
      case 'less': return numeric && a < b;
      case 'lessEqual': return numeric && a <= b;
      case 'equal': return numeric ? a === b : same();
      case 'notEqual': return numeric ? a !== b : !same();
      case 'contains': return lower(value).includes(lower(target));
      case 'begins': return lower(value).startsWith(lower(target));
      case 'ends': return lower(value).endsWith(lower(target));
      default: return true;
    }
  }

  // Value lists are looked up as sets, made once per criterion.
  const allowedSets = new WeakMap();
  function allowedSet(criterion) {
    if (!allowedSets.has(criterion)) allowedSets.set(criterion, new Set(criterion.allowed.map(String)));
    return allowedSets.get(criterion);
  }

  function iconMatches(criterion, context) {
    const icon = context.icon ? context.icon() : null;
    if (!icon) return false;
    if (Number.isInteger(criterion.iconId) && icon.band !== criterion.iconId) return false;
    return !(criterion.iconSet && icon.name && criterion.iconSet !== icon.name);
  }

  function colorMatches(criterion, context) {
    const style = (context.style && context.style()) || {};
    const color = criterion.colorType === 'font' ? style.textColor : style.fillColor;
    return String(color || '').toLowerCase() === String(criterion.color || '').toLowerCase();
  }

  // context: { collator, locale, figures (of the column), format (the cell's
  // number format), today (a Date), style() (the effective style), icon() ({band, name} or null) }.
  function filterCriterionMatches(criterion, value, context) {
    if (!criterion || typeof criterion !== 'object') return true;
    switch (criterion.type) {
      case 'values':
        return !Array.isArray(criterion.allowed) || allowedSet(criterion).has(filterValueKey(value));
      case 'condition':
        return conditionMatches(criterion, value, context);
      case 'compound': {
        const first = filterCriterionMatches(criterion.first, value, context);
        const second = filterCriterionMatches(criterion.second, value, context);
        return criterion.logic === 'or' ? first || second : first && second;
      }
      case 'top10': {
        const number = figureOf(value);
        const threshold = context.figures ? topThreshold(criterion, context.figures) : null;
        if (number === null || threshold === null || threshold === undefined) return false;
        return criterion.top === false ? number <= threshold : number >= threshold;
      }
      case 'dynamic':
        return dynamicMatches(criterion, value, context);
      case 'color':
        return colorMatches(criterion, context);
      case 'icon':
        return iconMatches(criterion, context);
      default:
        return true;
    }
  }

  // Whether a criterion needs its column's figures.
  function needsFigures(criterion) {
    if (!criterion || typeof criterion !== 'object') return false;
    if (criterion.type === 'compound') return needsFigures(criterion.first) || needsFigures(criterion.second);
    return criterion.type === 'top10' || (criterion.type === 'dynamic' && (criterion.dynamicType === 'aboveAverage' || criterion.dynamicType === 'belowAverage'));
  }

  parts.push(function installFilterCriteria(app) {
    // Texts in the interface language's alphabet, as the formulas that sort texts order them.
    app.textCollator = () => app.engines.formula.textCollator(app.localeTag ? app.localeTag() : undefined);

    app.filterValueKey = filterValueKey;
    app.filterCriterionMatches = filterCriterionMatches;
    app.filterColumnFigures = filterColumnFigures;
    app.filterNeedsFigures = needsFigures;
    app.filterCalendarDay = calendarDay;
    app.filterNumberOf = numberOf;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
