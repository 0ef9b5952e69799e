// ODS writer: a serial day number as the date-time or duration text that a
// reader turns back into exactly that number, or null where no such text
// does (the cell then holds the number itself).
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});

  const DAY_SECONDS = 86400;
  const DAY_MS = 86400000;
  const EPOCH_MS = Date.UTC(1899, 11, 30);
  // 10000-01-01: a date text has four digits of year. Durations keep to the
  // same span, whose hours every reader counts without overflow.
  const SPAN_END = 2958466;
  // Seconds get as few decimals as give the number back, at most a dozen
  // (readers take any count): a number that needs more is written as itself.
  const MAX_SECOND_DECIMALS = 12;

  const pad2 = (n) => String(n).padStart(2, '0');
  const inSpan = (serial) => serial >= 0 && serial < SPAN_END;

  // `seconds` with `decimals` decimals as whole hours (any count), minutes
  // and the seconds text.
  function clockOf(seconds, decimals) {
    const [whole, fraction] = seconds.toFixed(decimals).split('.');
    const total = Number(whole);
    return {
      hours: Math.floor(total / 3600),
      minutes: Math.floor(total / 60) % 60,
      seconds: pad2(total % 60) + (fraction === undefined ? '' : `.${fraction}`),
    };
  }

  // The seconds a reader adds up from a clock, in its order: hours, minutes, seconds.
  const readSeconds = (clock) => clock.hours * 3600 + clock.minutes * 60 + Number(clock.seconds);

  // The clock with the fewest decimals whose seconds, read back, `keeps` the number.
  function exactClock(seconds, keeps) {
    for (let decimals = 0; decimals <= MAX_SECOND_DECIMALS; decimals++) {
      const clock = clockOf(seconds, decimals);
      if (keeps(clock)) return clock;
    }
    return null;
  }

  const clockText = (clock) => `${pad2(clock.hours)}:${pad2(clock.minutes)}:${clock.seconds}`;
  const isoText = (ms) => new Date(ms).toISOString();

  // { value, shown } of `serial` as a date (a whole day without `withTime`)
  // or a date and time: the day, and the time of day that reads back as its
  // fraction (the day plus the seconds over 86,400). Shown to the second.
  function dateText(serial, withTime) {
    if (!inSpan(serial)) return null;
    const day = Math.floor(serial);
    const date = isoText(EPOCH_MS + day * DAY_MS).slice(0, 10);
    if (!withTime && day === serial) return { value: date, shown: date };
    const clock = exactClock((serial - day) * DAY_SECONDS, (at) => at.hours < 24 && day + readSeconds(at) / DAY_SECONDS === serial);
    if (!clock) return null;
    const shown = withTime ? isoText(EPOCH_MS + Math.round(serial * DAY_MS)).slice(0, 19).replace('T', ' ') : date;
    return { value: `${date}T${clockText(clock)}`, shown };
  }

  // { value, shown } of `serial` as a duration of hours, minutes and seconds
  // that reads back as the seconds over 86,400; shown as the time of day to
  // the second.
  function durationText(serial) {
    if (!inSpan(serial)) return null;
    const clock = exactClock(serial * DAY_SECONDS, (at) => readSeconds(at) / DAY_SECONDS === serial);
    if (!clock) return null;
    const ofDay = clockOf(Math.round((serial - Math.floor(serial)) * DAY_SECONDS) % DAY_SECONDS, 0);
    return { value: `PT${pad2(clock.hours)}H${pad2(clock.minutes)}M${clock.seconds}S`, shown: clockText(ofDay) };
  }

  parts.serialTexts = Object.freeze({ dateText, durationText });
})(typeof globalThis !== 'undefined' ? globalThis : this);
