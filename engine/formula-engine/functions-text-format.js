// The TEXT function and its format language: up to four sections, quoted
// literals and backslash escapes, colour tags, date-time codes with elapsed
// hours, scientific and plain number formats.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  const MAX_FORMAT_LENGTH = 512;
  const MAX_DECIMALS = 15;
  const MAX_INTEGER_DIGITS = 21;
  const MAX_DATE_SERIAL = 2958465.999999;
  const COLOUR_TAG = /^\[(?:red|blue|green|black|white|yellow|magenta|cyan)\]/i;
  const ELAPSED_TAG = /^\[(h+|m+|s+)\]/i;
  const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October',
    'November', 'December'];
  const WEEKDAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];

  // Splits a format into its pieces: { literal } for quoted text and escaped
  // characters, { code } for everything else, one character or tag each.
  // Returns null for an unclosed quote.
  function tokenizeSection(section) {
    const pieces = [];
    let i = 0;
    while (i < section.length) {
      const c = section[i];
      if (c === '"') {
        const close = section.indexOf('"', i + 1);
        if (close < 0) return null;
        pieces.push({ literal: section.slice(i + 1, close) });
        i = close + 1;
      } else if (c === '\\' && i + 1 < section.length) {
        pieces.push({ literal: section[i + 1] });
        i += 2;
      } else if (c === '[') {
        const close = section.indexOf(']', i);
        const tag = close < 0 ? section.slice(i) : section.slice(i, close + 1);
        pieces.push({ code: tag });
        i += tag.length;
      } else {
        pieces.push({ code: c });
        i++;
      }
    }
    return pieces;
  }

  // Sections split at ";" outside literals; null for an unclosed quote.
  function splitSections(format) {
    const sections = [];
    let current = '';
    for (let i = 0; i < format.length; i++) {
      const c = format[i];
      if (c === '"') {
        const close = format.indexOf('"', i + 1);
        if (close < 0) return null;
        current += format.slice(i, close + 1);
        i = close;
      } else if (c === '\\' && i + 1 < format.length) {
        current += format.slice(i, i + 2);
        i++;
      } else if (c === ';') {
        sections.push(current);
        current = '';
      } else {
        current += c;
      }
    }
    sections.push(current);
    return sections;
  }

  // Removes colour tags; null when another bracket is not an elapsed-time tag.
  function withoutColourTags(pieces) {
    const kept = [];
    for (const piece of pieces) {
      if (piece.code !== undefined && piece.code[0] === '[') {
        if (COLOUR_TAG.test(piece.code)) continue;
        if (!ELAPSED_TAG.test(piece.code) || ELAPSED_TAG.exec(piece.code)[0] !== piece.code) return null;
      }
      kept.push(piece);
    }
    return kept;
  }

  function codeText(pieces) {
    return pieces.map((p) => (p.code === undefined ? ' ' : p.code)).join('');
  }

  // Month codes alone make a date format too; beside digit placeholders an m
  // is a unit's letter (0.0 mm), as the number path writes it.
  function isDateTimeSection(code) {
    return /y{2,4}|d|[hs]|am\/pm|\[(?:h+|m+|s+)\]/i.test(code) || (/m/i.test(code) && !/[0#?]/.test(code));
  }

  // ---- dates and times

  function pad(n, width) {
    return String(n).padStart(width, '0');
  }

  function formatDateTime(value, pieces) {
    if (value < 0 || value > MAX_DATE_SERIAL) return parts.values.ERR.VALUE;
    const days = Math.floor(value);
    const seconds = Math.round((value - days) * 86400);
    const date = parts.calendar.serialMoment(days + seconds / 86400);
    const totalSeconds = days * 86400 + seconds;
    const twelveHour = /am\/pm/i.test(codeText(pieces));
    const hour = date.getUTCHours();
    const clock = {
      year: date.getUTCFullYear(),
      month: date.getUTCMonth(),
      day: date.getUTCDate(),
      weekday: date.getUTCDay(),
      hour: twelveHour ? hour % 12 || 12 : hour,
      minute: date.getUTCMinutes(),
      second: date.getUTCSeconds(),
      noon: hour >= 12,
    };
    const code = pieces.map((p) => (p.code === undefined ? '\u0000' : p.code)).join('');
    let out = '';
    let literalIndex = 0;
    const literals = pieces.filter((p) => p.code === undefined);
    let i = 0;
    while (i < code.length) {
      const rest = code.slice(i);
      let m;
      if (code[i] === '\u0000') {
        out += literals[literalIndex++].literal;
        i++;
      } else if ((m = ELAPSED_TAG.exec(rest))) {
        const unit = m[1][0].toLowerCase();
        const amount = Math.floor(totalSeconds / (unit === 'h' ? 3600 : unit === 'm' ? 60 : 1));
        out += pad(amount, m[1].length);
        i += m[0].length;
      } else if (/^am\/pm/i.test(rest)) {
        out += clock.noon ? 'PM' : 'AM';
        i += 5;
      } else if ((m = /^(yyyy|mmmmm|mmmm|dddd|mmm|ddd|yy|mm|dd|hh|ss|y|m|d|h|s)/i.exec(rest))) {
        out += dateTimeCode(m[1].toLowerCase(), clock, code.slice(0, i), code.slice(i + m[1].length));
        i += m[1].length;
      } else {
        out += code[i];
        i++;
      }
    }
    return out;
  }

  // "m" and "mm" are minutes right after hours and a colon, or right before
  // a colon and seconds; otherwise they are the month.
  function isMinutes(before, after) {
    return /(?:h|\[h+\]):\s*$/i.test(before) || /^\s*:\s*ss?/i.test(after);
  }

  function dateTimeCode(token, clock, before, after) {
    switch (token) {
      case 'yyyy': return String(clock.year);
      case 'yy': case 'y': return pad(clock.year % 100, 2);
      case 'mmmmm': return MONTHS[clock.month][0];
      case 'mmmm': return MONTHS[clock.month];
      case 'mmm': return MONTHS[clock.month].slice(0, 3);
      case 'dddd': return WEEKDAYS[clock.weekday];
      case 'ddd': return WEEKDAYS[clock.weekday].slice(0, 3);
      case 'mm': return pad(isMinutes(before, after) ? clock.minute : clock.month + 1, 2);
      case 'm': return String(isMinutes(before, after) ? clock.minute : clock.month + 1);
      case 'dd': return pad(clock.day, 2);
      case 'd': return String(clock.day);
      case 'hh': return pad(clock.hour, 2);
      case 'h': return String(clock.hour);
      case 'ss': return pad(clock.second, 2);
      default: return String(clock.second);
    }
  }

  // ---- numbers

  function literalText(pieces) {
    return pieces.map((p) => (p.code === undefined ? p.literal : p.code)).join('');
  }

  // Digits of a non-negative number rounded half away from zero to
  // `decimals` places, as written in decimal.
  function fixedDigits(magnitude, decimals) {
    const rounded = parts.numeric.roundDecimal(magnitude, decimals);
    if (rounded < 1e21) return rounded.toFixed(decimals);
    return BigInt(rounded).toString() + (decimals > 0 ? '.' + '0'.repeat(decimals) : '');
  }

  function groupThousands(digits) {
    return digits.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
  }

  const SCIENTIFIC = /[0#?]+(?:\.([0#?]*))?[eE]([+-])([0#]+)/;
  const PLACEHOLDER_RUN = /[0#?,]*[0#?][0#?,]*(?:\.[0#?]+,*)?|\.[0#?]+,*/g;
  // Characters that show as themselves in a section with no digits.
  const PLAIN_LITERAL = /^[\s$\-+()/:!^&'~{}<>=]*$/;

  function formatScientific(magnitude, sign, pieces, code, match) {
    const decimals = (match[1] || '').length;
    if (decimals > MAX_DECIMALS) return parts.values.ERR.VALUE;
    let mantissa = 0;
    let exponent = 0;
    if (magnitude !== 0) {
      const written = magnitude.toExponential();
      const at = written.indexOf('e');
      exponent = Number(written.slice(at + 1));
      mantissa = parts.numeric.roundDecimal(Number(written.slice(0, at)), decimals);
      if (mantissa >= 10) {
        mantissa /= 10;
        exponent += 1;
      }
    }
    const exponentSign = exponent < 0 ? '-' : match[2] === '+' ? '+' : '';
    const letter = /[eE]/.exec(match[0])[0];
    const number = mantissa.toFixed(decimals) + letter + exponentSign + pad(Math.abs(exponent), match[3].length);
    const split = splitAtCode(pieces, match.index, match.index + match[0].length);
    return sign + literalText(split.before) + number + literalText(split.after);
  }

  // The pieces before and after the code positions [from, to).
  function splitAtCode(pieces, from, to) {
    const before = [];
    const after = [];
    let position = 0;
    for (const piece of pieces) {
      const width = piece.code === undefined ? 1 : piece.code.length;
      if (position < from) before.push(piece);
      else if (position >= to) after.push(piece);
      position += width;
    }
    return { before, after };
  }

  function formatPlain(value, sign, pieces, code) {
    const runs = code.match(PLACEHOLDER_RUN) || [];
    if (runs.length === 0) {
      return PLAIN_LITERAL.test(pieces.filter((p) => p.code !== undefined).map((p) => p.code).join(''))
        ? literalText(pieces)
        : parts.values.ERR.VALUE;
    }
    if (runs.length > 1) return parts.values.ERR.VALUE;
    const run = runs[0];
    const at = code.indexOf(run);
    const point = run.indexOf('.');
    const integerPart = point < 0 ? run : run.slice(0, point);
    const fraction = point < 0 ? '' : run.slice(point + 1).replace(/,+$/, '');
    if (fraction.length > MAX_DECIMALS) return parts.values.ERR.VALUE;
    // Commas closing the integer part, or the decimals (0.0,,), scale by thousands.
    const integerScaling = /,*$/.exec(integerPart)[0].length;
    const scalingCommas = integerScaling + (point < 0 ? 0 : /,*$/.exec(run)[0].length);
    const grouped = integerPart.slice(0, integerPart.length - integerScaling).includes(',');
    const minInteger = Math.min(MAX_INTEGER_DIGITS, (integerPart.match(/0/g) || []).length);
    const minDecimals = (fraction.match(/0/g) || []).length;
    const percents = (code.match(/%/g) || []).length;

    const magnitude = Math.abs(value) / Math.pow(1000, scalingCommas) * Math.pow(100, percents);
    if (!Number.isFinite(magnitude)) return parts.values.ERR.NUM;
    let [whole, decimals = ''] = fixedDigits(magnitude, fraction.length).split('.');
    while (decimals.length > minDecimals && decimals.endsWith('0')) decimals = decimals.slice(0, -1);
    if (whole === '0') whole = minInteger === 0 ? '' : '0';
    whole = whole.padStart(minInteger, '0');
    if (grouped) whole = groupThousands(whole);
    const digits = fraction.length > 0 ? whole + '.' + decimals : whole;
    const split = splitAtCode(pieces, at, at + run.length);
    return sign + literalText(split.before) + digits + literalText(split.after);
  }

  // Formats a finite number; the result is text or an error value.
  function excelTextFormat(value, format) {
    const ERR = parts.values.ERR;
    if (format.toUpperCase() === 'GENERAL') return parts.coercions.textOf(value);
    const sections = splitSections(format);
    if (sections === null || sections.length > 4) return ERR.VALUE;
    let index = 0;
    if (value < 0 && sections.length >= 2) index = 1;
    else if (value === 0 && sections.length >= 3) index = 2;
    const section = sections[index];
    if (section === '') return '';
    const tokenized = tokenizeSection(section);
    const pieces = tokenized && withoutColourTags(tokenized);
    if (pieces === null) return ERR.VALUE;
    const shown = index === 1 ? Math.abs(value) : value;
    const code = codeText(pieces);
    if (isDateTimeSection(code)) return formatDateTime(shown, pieces);
    const sign = shown < 0 ? '-' : '';
    const scientific = SCIENTIFIC.exec(code);
    if (scientific) return formatScientific(Math.abs(shown), sign, pieces, code, scientific);
    return formatPlain(shown, sign, pieces, code);
  }

  parts.textFormat = Object.freeze({ excelTextFormat });

  parts.defineFunctions('text-format', function (lib) {
    return [
      {
        name: 'TEXT',
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          const value = ev.scalar(args[0]);
          const format = ev.scalar(args[1]);
          const error = lib.firstError([value, format]);
          if (error) return error;
          if (typeof format !== 'string' || format.length < 1 || format.length > MAX_FORMAT_LENGTH) return lib.ERR.VALUE;
          const number = lib.toNumber(value);
          if (typeof number !== 'number') return number;
          return excelTextFormat(number, format);
        },
      },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
