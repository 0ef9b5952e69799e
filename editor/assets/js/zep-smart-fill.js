// Smart fill: the patterns that continue text dates (ISO or dotted), numbered
// labels such as "Item9" or "Q01", and date serial numbers. Pure functions over
// the seed values; the editor applies what they produce.
(function (root, factory) {
  'use strict';
  const api = factory();
  root.VemraSmartFill = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const MAX_SEEDS = 100;
  const YEARS = Object.freeze({ min: 100, maxSeed: 9998, maxOutput: 9999 });
  const SERIALS = Object.freeze({ min: 1, max: 2958465 });
  const DAY_MS = 86400000;
  // Serial 0 is 30 December 1899.
  const SERIAL_EPOCH = Date.UTC(1899, 11, 30);

  const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
  const DOTTED_DATE = /^(\d{1,2})\.(\d{1,2})\.(\d{4})(\.?)$/;
  const NUMBERED = /^(.*\D)(\d+)$/;

  const daysInMonth = (year, month) => new Date(Date.UTC(year, month, 0)).getUTCDate();
  const dayNumber = (date) => Math.round(Date.UTC(date.year, date.month - 1, date.day) / DAY_MS);
  const pad = (value, width) => String(value).padStart(width, '0');

  function fromDayNumber(days) {
    const when = new Date(days * DAY_MS);
    return { year: when.getUTCFullYear(), month: when.getUTCMonth() + 1, day: when.getUTCDate() };
  }

  // The first date moved by whole months, its day clamped to the target month's length.
  function addMonths(date, months) {
    const total = date.year * 12 + (date.month - 1) + months;
    const year = Math.floor(total / 12);
    const month = total - year * 12 + 1;
    return { year, month, day: Math.min(date.day, daysInMonth(year, month)) };
  }

  const sameDate = (a, b) => a.year === b.year && a.month === b.month && a.day === b.day;

  // {year, month, day, style, dayWidth, monthWidth, trailingDot} of a text date, else null.
  function parseDate(text) {
    if (typeof text !== 'string') return null;
    const value = text.trim();
    let found = ISO_DATE.exec(value);
    let date = null;
    if (found) {
      date = { year: Number(found[1]), month: Number(found[2]), day: Number(found[3]), style: 'iso', dayWidth: 2, monthWidth: 2, trailingDot: false };
    } else if ((found = DOTTED_DATE.exec(value))) {
      date = {
        year: Number(found[3]), month: Number(found[2]), day: Number(found[1]),
        style: 'dotted', dayWidth: found[1].length, monthWidth: found[2].length, trailingDot: found[4] === '.',
      };
    }
    if (!date || date.year < YEARS.min || date.year > YEARS.maxSeed) return null;
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > daysInMonth(date.year, date.month)) return null;
    return date;
  }

  function formatDate(date, seed) {
    if (seed.style === 'iso') return `${pad(date.year, 4)}-${pad(date.month, 2)}-${pad(date.day, 2)}`;
    return `${pad(date.day, seed.dayWidth)}.${pad(date.month, seed.monthWidth)}.${pad(date.year, 4)}${seed.trailingDot ? '.' : ''}`;
  }

  // The date `index` steps from the first seed: {dateAt(index)} or null when the seeds keep no step.
  function dateSteps(dates) {
    const first = dates[0];
    if (dates.length === 1) return (index) => fromDayNumber(dayNumber(first) + index);
    const months = (dates[1].year - first.year) * 12 + (dates[1].month - first.month);
    if (months !== 0 && dates.every((date, index) => sameDate(date, addMonths(first, index * months)))) {
      return (index) => addMonths(first, index * months);
    }
    const days = dayNumber(dates[1]) - dayNumber(first);
    if (days === 0 || !dates.every((date, index) => dayNumber(date) === dayNumber(first) + index * days)) return null;
    return (index) => fromDayNumber(dayNumber(first) + index * days);
  }

  function sameStyle(dates) {
    const first = dates[0];
    return dates.every((date) => date.style === first.style && date.trailingDot === first.trailingDot);
  }

  function datePattern(values) {
    const dates = values.map(parseDate);
    if (dates.some((date) => date === null) || !sameStyle(dates)) return null;
    const dateAt = dateSteps(dates);
    if (!dateAt) return null;
    const inRange = (date) => date.year >= YEARS.min && date.year <= YEARS.maxOutput;
    return {
      kind: 'date',
      dateAt: (index) => {
        const date = dateAt(index);
        return inRange(date) ? date : null;
      },
      at: (index) => {
        const date = dateAt(index);
        return inRange(date) ? formatDate(date, dates[0]) : null;
      },
    };
  }

  const looksLikeDate = (text) => ISO_DATE.test(text.trim()) || DOTTED_DATE.test(text.trim());

  function numberedPattern(values) {
    if (values.some(looksLikeDate)) return null;
    const pieces = values.map((text) => NUMBERED.exec(text));
    if (pieces.some((piece) => piece === null)) return null;
    const prefix = pieces[0][1];
    const numbers = pieces.map((piece) => Number(piece[2]));
    if (pieces.some((piece) => piece[1] !== prefix) || !numbers.every(Number.isSafeInteger)) return null;
    const step = numbers.length === 1 ? 1 : numbers[1] - numbers[0];
    if (step === 0 || !numbers.every((number, index) => number === numbers[0] + index * step)) return null;
    const digits = pieces[0][2];
    const width = digits.length > 1 && digits[0] === '0' ? digits.length : 0;
    return {
      kind: 'numbered-text',
      at: (index) => {
        const number = numbers[0] + index * step;
        if (number < 0 || !Number.isSafeInteger(number)) return null;
        return prefix + pad(number, width);
      },
    };
  }

  // A date or numbered-label pattern for 1 to 100 seeds, else null.
  function detect(values) {
    if (!Array.isArray(values) || values.length === 0 || values.length > MAX_SEEDS) return null;
    if (values.some((value) => typeof value === 'number' && !Number.isFinite(value))) return null;
    if (!values.every((value) => typeof value === 'string')) return null;
    const dated = datePattern(values);
    if (dated) return { kind: dated.kind, at: dated.at };
    return numberedPattern(values);
  }

  const isoOfSerial = (serial) => {
    const date = fromDayNumber(Math.round(SERIAL_EPOCH / DAY_MS) + serial);
    return `${pad(date.year, 4)}-${pad(date.month, 2)}-${pad(date.day, 2)}`;
  };
  const serialOf = (date) => dayNumber(date) - Math.round(SERIAL_EPOCH / DAY_MS);

  // Date serial numbers continued by the calendar: one month after 31 January is the last of February.
  function detectSerialDates(values) {
    if (!Array.isArray(values) || values.length === 0) return null;
    if (!values.every((value) => Number.isInteger(value) && value >= SERIALS.min && value <= SERIALS.max)) return null;
    if (values.length > MAX_SEEDS) return null;
    const dated = datePattern(values.map(isoOfSerial));
    if (!dated) return null;
    return {
      kind: 'date-serial',
      at: (index) => {
        const date = dated.dateAt(index);
        const serial = date ? serialOf(date) : null;
        return serial !== null && serial >= SERIALS.min && serial <= SERIALS.max ? serial : null;
      },
    };
  }

  return Object.freeze({ detect, parseDate, detectSerialDates });
});
