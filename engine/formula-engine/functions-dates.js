// Date and time functions on serial day numbers.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  parts.defineFunctions('dates', function (lib) {
    const cal = parts.calendar;
    const { typedFunction, readArguments } = parts.typedArguments;
    const { ERR } = lib;
    const row = (name, specs, compute, extra) => typedFunction(lib, name, specs, compute, extra);
    // Rows whose later arguments may be left out.
    const ONE_NEEDED = { minArgs: 1 };
    const TWO_NEEDED = { minArgs: 2 };

    const X = ['number', 0];
    const WHOLE = ['whole', 0];
    const SECONDS_PER_DAY = 86400;

    function fieldOf(name, field) {
      return row(name, [X], (serial) => {
        const fields = cal.dateFields(serial);
        return fields ? fields[field] : ERR.VALUE;
      });
    }

    // Whole seconds of the time of day; negative serials wrap into the day before.
    function secondsOfDay(serial) {
      return Math.round((serial - Math.floor(serial)) * SECONDS_PER_DAY) % SECONDS_PER_DAY;
    }

    function timeOf(name, seconds) {
      return row(name, [X], (serial) => seconds(secondsOfDay(serial)));
    }

    // The context's clock when it gives a valid date, else the system clock.
    function currentMoment(ev) {
      const context = ev.context || {};
      if (typeof context.now === 'function') {
        try {
          const moment = new Date(context.now());
          if (!Number.isNaN(moment.getTime())) return moment;
        } catch (ignored) {
          // a failing clock falls back to the system clock
        }
      }
      return new Date();
    }

    function localDateSerial(moment) {
      return cal.dateToExcelSerial(moment.getFullYear(), moment.getMonth() + 1, moment.getDate());
    }

    // First day of the week (0 Sunday to 6 Saturday) for WEEKDAY and WEEKNUM types.
    const WEEK_START = { 1: 0, 2: 1, 11: 1, 12: 2, 13: 3, 14: 4, 15: 5, 16: 6, 17: 0 };

    function isoWeek(serial) {
      const thursday = Math.floor(serial) - cal.mondayWeekday(serial) + 3;
      const fields = cal.dateFields(thursday);
      if (!fields) return ERR.NUM;
      return Math.ceil((thursday - cal.dateToExcelSerial(fields.year, 1, 1) + 1) / 7);
    }

    // Holidays as whole serials: numeric readings only, errors and text passed
    // over; an absent argument is one empty value, serial 0.
    function holidayList(ev, value) {
      if (value === undefined) return [0];
      const list = lib.denseList(ev, value);
      if (!Array.isArray(list)) return list;
      const serials = [];
      for (const item of list) {
        const n = lib.plainNumber(item);
        if (Number.isFinite(n)) serials.push(Math.floor(n));
      }
      return serials;
    }

    function weekendArg(ev, value) {
      if (value === undefined) return cal.weekendMask(1);
      const scalar = ev.scalar(value);
      if (lib.isError(scalar)) return scalar;
      const mask = cal.weekendMask(scalar);
      if (Array.isArray(mask) || typeof scalar === 'number') return mask;
      const n = lib.toNumber(scalar);
      return typeof n === 'number' ? cal.weekendMask(n) : ERR.VALUE;
    }

    // Reads start and end (or days), then the weekend and the holidays, in argument order.
    function workdayCall(secondSpec, weekendIndex, compute) {
      return function (args, ev) {
        const numbers = readArguments(lib, ev, args, [X, secondSpec]);
        if (!Array.isArray(numbers)) return numbers;
        const mask = weekendIndex < 0 ? cal.SATURDAY_SUNDAY : weekendArg(ev, args[weekendIndex]);
        if (!Array.isArray(mask)) return mask;
        const holidays = holidayList(ev, args[weekendIndex < 0 ? 2 : 3]);
        if (!Array.isArray(holidays)) return holidays;
        return compute(numbers[0], numbers[1], cal.workCalendar(mask, holidays));
      };
    }

    function networkDays(start, end, calendar) {
      const from = Math.floor(start);
      const to = Math.floor(end);
      return to >= from ? calendar.countBetween(from, to) : -calendar.countBetween(to, from);
    }

    function workday(start, days, calendar) {
      const result = calendar.advance(Math.floor(start), days);
      return cal.hasDate(result) ? result : ERR.NUM;
    }

    return [
      row('DATE', [WHOLE, ['whole', 1], ['whole', 1]], (year, month, day) => {
        const y = year >= 0 && year <= 1899 ? year + 1900 : year;
        if (y < 0 || y > 9999) return ERR.NUM;
        return cal.dateToExcelSerial(y, month, day);
      }),
      row('TODAY', [], (ev) => localDateSerial(currentMoment(ev)), { volatile: true }),
      row(
        'NOW',
        [],
        (ev) => {
          const moment = currentMoment(ev);
          const seconds =
            moment.getHours() * 3600 + moment.getMinutes() * 60 + moment.getSeconds() + moment.getMilliseconds() / 1000;
          return localDateSerial(moment) + seconds / SECONDS_PER_DAY;
        },
        { volatile: true }
      ),
      fieldOf('YEAR', 'year'),
      fieldOf('MONTH', 'month'),
      fieldOf('DAY', 'day'),
      row('TIME', [X, X, X], (hour, minute, second) => {
        if (hour < 0 || minute < 0 || second < 0) return ERR.NUM;
        return ((hour * 3600 + minute * 60 + second) % SECONDS_PER_DAY) / SECONDS_PER_DAY;
      }),
      timeOf('HOUR', (s) => Math.floor(s / 3600)),
      timeOf('MINUTE', (s) => Math.floor((s % 3600) / 60)),
      timeOf('SECOND', (s) => s % 60),
      row('DAYS', [X, X], (end, start) => Math.trunc(end - start)),
      row('EDATE', [X, X], (start, months) => cal.addMonthsClamped(start, months, false)),
      row('EOMONTH', [X, X], (start, months) => cal.addMonthsClamped(start, months, true)),
      row('WEEKDAY', [X, ['whole', 1]], (serial, type) => {
        if (!cal.hasDate(serial)) return ERR.NUM;
        if (type === 3) return cal.mondayWeekday(serial);
        const start = WEEK_START[type];
        return start === undefined ? ERR.NUM : ((cal.sundayWeekday(serial) - start + 7) % 7) + 1;
      }, ONE_NEEDED),
      row('WEEKNUM', [X, ['whole', 1]], (serial, type) => {
        const fields = cal.dateFields(serial);
        if (!fields) return ERR.NUM;
        if (type === 21) return isoWeek(serial);
        const start = WEEK_START[type];
        if (start === undefined) return ERR.NUM;
        const january1 = cal.dateToExcelSerial(fields.year, 1, 1);
        const offset = (cal.sundayWeekday(january1) - start + 7) % 7;
        return Math.floor((Math.floor(serial) - january1 + offset) / 7) + 1;
      }, ONE_NEEDED),
      row('ISOWEEKNUM', [X], (serial) => (cal.hasDate(serial) ? isoWeek(serial) : ERR.NUM)),
      row('DAYS360', [X, X, ['logical', false]], (start, end, european) => cal.days360Value(start, end, european), TWO_NEEDED),
      row('YEARFRAC', [X, X, WHOLE], (start, end, basis) => cal.yearFracValue(start, end, basis), TWO_NEEDED),
      { name: 'NETWORKDAYS', minArgs: 2, maxArgs: 3, call: workdayCall(X, -1, networkDays) },
      { name: 'NETWORKDAYS.INTL', minArgs: 2, maxArgs: 4, call: workdayCall(X, 2, networkDays) },
      { name: 'WORKDAY', minArgs: 2, maxArgs: 3, call: workdayCall(WHOLE, -1, workday) },
      { name: 'WORKDAY.INTL', minArgs: 2, maxArgs: 4, call: workdayCall(WHOLE, 2, workday) },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
