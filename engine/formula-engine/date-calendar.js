// Calendar routines on serial day numbers (day 0 is 30 December 1899, UTC):
// conversions, month arithmetic, weekdays, 360-day counts, year fractions and
// workday counting. All calendar fields are UTC, so no time zone shifts a serial.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, EXCEL_EPOCH_UTC, DAY_MS } = parts.values;

  // Date objects reach 8.64e15 ms either side of 1970; serials beyond have no date.
  const DATE_LIMIT_MS = 8.64e15;
  const MIN_SERIAL = (-DATE_LIMIT_MS - EXCEL_EPOCH_UTC) / DAY_MS;
  const MAX_SERIAL = (DATE_LIMIT_MS - EXCEL_EPOCH_UTC) / DAY_MS;

  // setUTCFullYear, unlike Date.UTC, keeps years 0 to 99 as written.
  function utcDate(year, monthIndex, day) {
    const date = new Date(0);
    date.setUTCFullYear(year, monthIndex, day);
    return date;
  }

  // Months (1-based) and days outside their ranges roll over; NaN when the
  // date cannot be represented.
  function dateToExcelSerial(year, month, day) {
    const ms = utcDate(year, month - 1, day).getTime();
    return Number.isFinite(ms) ? (ms - EXCEL_EPOCH_UTC) / DAY_MS : NaN;
  }

  function excelSerialToDate(serial) {
    if (!Number.isFinite(serial)) return null;
    const date = new Date(EXCEL_EPOCH_UTC + Math.floor(serial) * DAY_MS);
    return Number.isNaN(date.getTime()) ? null : date;
  }

  // The moment a serial names, to the millisecond: what every date and time
  // shown, by TEXT or by a cell's format, is read from.
  function serialMoment(serial) {
    if (!Number.isFinite(serial)) return null;
    const date = new Date(EXCEL_EPOCH_UTC + Math.round(serial * DAY_MS));
    return Number.isNaN(date.getTime()) ? null : date;
  }

  function dateFields(serial) {
    const date = excelSerialToDate(serial);
    if (!date) return null;
    return { year: date.getUTCFullYear(), month: date.getUTCMonth() + 1, day: date.getUTCDate() };
  }

  function hasDate(serial) {
    return serial >= MIN_SERIAL && serial < MAX_SERIAL + 1;
  }

  function isLeapYear(year) {
    return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
  }

  function daysInMonth(year, month) {
    return utcDate(year, month, 0).getUTCDate();
  }

  // 0 for Sunday to 6 for Saturday; serial 0 was a Saturday.
  function sundayWeekday(serial) {
    return (((Math.floor(serial) + 6) % 7) + 7) % 7;
  }

  // 0 for Monday to 6 for Sunday, the order of weekend masks.
  function mondayWeekday(serial) {
    return (sundayWeekday(serial) + 6) % 7;
  }

  function addMonthsClamped(serial, months, endOfMonth) {
    const fields = dateFields(serial);
    if (!fields || !Number.isFinite(months)) return ERR.VALUE;
    const total = fields.year * 12 + fields.month - 1 + Math.trunc(months);
    const year = Math.floor(total / 12);
    const month = total - year * 12 + 1;
    const lastDay = daysInMonth(year, month);
    const result = dateToExcelSerial(year, month, endOfMonth ? lastDay : Math.min(fields.day, lastDay));
    return Number.isFinite(result) ? result : ERR.NUM;
  }

  const WEEKEND_TEXT = /^[01]{7}$/;

  // A list of seven flags, Monday first, true for a weekend day; #VALUE! when
  // the weekend argument is neither a mask text nor one of the codes.
  function weekendMask(code) {
    if (typeof code === 'string' && WEEKEND_TEXT.test(code)) {
      return code === '1111111' ? ERR.VALUE : Array.from(code, (c) => c === '1');
    }
    if (typeof code !== 'number') return ERR.VALUE;
    const n = Math.trunc(code);
    const mask = [false, false, false, false, false, false, false];
    if (n >= 1 && n <= 7) {
      mask[(n + 4) % 7] = true;
      mask[(n + 5) % 7] = true;
    } else if (n >= 11 && n <= 17) {
      mask[(n - 5) % 7] = true;
    } else {
      return ERR.VALUE;
    }
    return mask;
  }

  const SATURDAY_SUNDAY = Object.freeze([false, false, false, false, false, true, true]);

  function lastDayOfMonth(fields) {
    return fields.day === daysInMonth(fields.year, fields.month);
  }

  function days360Value(startSerial, endSerial, european) {
    const start = dateFields(startSerial);
    const end = dateFields(endSerial);
    if (!start || !end) return ERR.VALUE;
    let d1 = start.day;
    let d2 = end.day;
    if (european) {
      d1 = Math.min(d1, 30);
      d2 = Math.min(d2, 30);
    } else {
      if (lastDayOfMonth(start)) d1 = 30;
      if (d1 >= 30 && (lastDayOfMonth(end) || d2 === 31)) d2 = 30;
    }
    return (end.year - start.year) * 360 + (end.month - start.month) * 30 + (d2 - d1);
  }

  function yearLength(year) {
    return isLeapYear(year) ? 366 : 365;
  }

  // Actual days, each piece of the span divided by the length of its own year.
  function actualYearFraction(from, to) {
    const first = dateFields(from);
    const last = dateFields(to);
    if (!first || !last) return ERR.VALUE;
    if (first.year === last.year) return (to - from) / yearLength(first.year);
    const head = (dateToExcelSerial(first.year + 1, 1, 1) - from) / yearLength(first.year);
    const tail = (to - dateToExcelSerial(last.year, 1, 1)) / yearLength(last.year);
    return head + (last.year - first.year - 1) + tail;
  }

  function yearFracValue(startSerial, endSerial, basis) {
    const b = Math.trunc(basis);
    if (!(b >= 0 && b <= 4)) return ERR.NUM;
    if (startSerial === endSerial) return 0;
    const sign = endSerial < startSerial ? -1 : 1;
    const from = Math.min(startSerial, endSerial);
    const to = Math.max(startSerial, endSerial);
    let fraction;
    if (b === 0 || b === 4) {
      const days = days360Value(from, to, b === 4);
      fraction = typeof days === 'number' ? days / 360 : days;
    } else if (b === 1) {
      fraction = actualYearFraction(from, to);
    } else {
      fraction = (to - from) / (b === 2 ? 360 : 365);
    }
    return typeof fraction === 'number' ? sign * fraction : fraction;
  }

  // Workdays for the given weekend mask and holidays (whole serials). Whole
  // weeks are counted arithmetically, so spans of any length answer at once.
  function workCalendar(mask, holidayList) {
    const perWeek = mask.filter((weekend) => !weekend).length;
    const isWeekday = (serial) => !mask[mondayWeekday(serial)];
    const holidays = Array.from(new Set(holidayList.filter((d) => hasDate(d) && isWeekday(d)))).sort((a, b) => a - b);

    // Holidays on weekdays that are at most `serial`.
    function holidaysUpTo(serial) {
      let low = 0;
      let high = holidays.length;
      while (low < high) {
        const mid = (low + high) >> 1;
        if (holidays[mid] <= serial) low = mid + 1;
        else high = mid;
      }
      return low;
    }

    function weekdaysBetween(from, to) {
      const days = to - from + 1;
      const weeks = Math.floor(days / 7);
      let count = weeks * perWeek;
      for (let serial = from + weeks * 7; serial <= to; serial++) if (isWeekday(serial)) count++;
      return count;
    }

    // Workdays from `from` to `to`, both whole and included; days without a date do not count.
    function countBetween(from, to) {
      const low = Math.max(from, MIN_SERIAL);
      const high = Math.min(to, MAX_SERIAL);
      if (low > high) return 0;
      return weekdaysBetween(low, high) - (holidaysUpTo(high) - holidaysUpTo(low - 1));
    }

    // The weekday reached after passing `count` weekdays from `from` in `direction`.
    function passWeekdays(from, count, direction) {
      const weeks = Math.floor((count - 1) / perWeek);
      let serial = from + direction * weeks * 7;
      if (!hasDate(serial)) return NaN;
      let remaining = count - weeks * perWeek;
      while (remaining > 0) {
        serial += direction;
        if (isWeekday(serial)) remaining--;
      }
      return serial;
    }

    // Holidays passed on the way are made up by further steps until none is left.
    function advance(from, days) {
      const direction = days < 0 ? -1 : 1;
      let serial = from;
      let remaining = Math.abs(days);
      while (remaining > 0) {
        const reached = passWeekdays(serial, remaining, direction);
        if (!hasDate(reached)) return NaN;
        const low = Math.min(serial, reached);
        const high = Math.max(serial, reached);
        remaining = direction > 0 ? holidaysUpTo(high) - holidaysUpTo(low) : holidaysUpTo(high - 1) - holidaysUpTo(low - 1);
        serial = reached;
      }
      return serial;
    }

    return { countBetween, advance };
  }

  parts.calendar = Object.freeze({
    MIN_SERIAL,
    MAX_SERIAL,
    SATURDAY_SUNDAY,
    dateToExcelSerial,
    excelSerialToDate,
    serialMoment,
    dateFields,
    hasDate,
    isLeapYear,
    sundayWeekday,
    mondayWeekday,
    addMonthsClamped,
    weekendMask,
    days360Value,
    yearFracValue,
    workCalendar,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
