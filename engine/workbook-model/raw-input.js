// Workbook model: typed entry. Turns what a user types into a cell record.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;

  const MS_PER_DAY = 86400000;
  const SERIAL_EPOCH = Date.UTC(1899, 11, 30);
  const MIN_DATE_YEAR = 100;
  const YEAR_FIRST = /^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})$/;
  const YEAR_LAST = /^(\d{1,2})[-/.](\d{1,2})[-/.](\d{4})$/;
  const EXPONENT = /[eE][+-]?\d+$/;
  const BLANK_GROUPED = /^\d{1,3}(?:[ '\u2019]\d{3})+(?:[.,]\d+)?$/;
  const NO_BREAK_SPACES = /[\u00a0\u202f]/g;

  const grouped = (digits, mark) => new RegExp(`^\\d{1,3}(?:\\${mark}\\d{3})+$`).test(digits);
  const count = (textValue, mark) => textValue.split(mark).length - 1;

  // The digits and marks after sign and exponent are set aside, as plain decimal text, or null.
  function decimalText(rest) {
    if (!/^[\d.,]+$/.test(rest)) return null;
    const dots = count(rest, '.');
    const commas = count(rest, ',');
    if (dots && commas) {
      const decimal = rest.lastIndexOf('.') > rest.lastIndexOf(',') ? '.' : ',';
      const group = decimal === '.' ? ',' : '.';
      if (count(rest, decimal) !== 1) return null;
      const [before, after] = rest.split(decimal);
      if (!/^\d+$/.test(after)) return null;
      if (!grouped(before, group)) return null;
      return `${before.split(group).join('')}.${after}`;
    }
    const mark = dots ? '.' : commas ? ',' : '';
    if (!mark) return rest;
    if (count(rest, mark) > 1) return grouped(rest, mark) ? rest.split(mark).join('') : null;
    return rest.replace(',', '.');
  }

  function flexibleNumber(input) {
    let rest = String(input).replace(NO_BREAK_SPACES, ' ').trim();
    if (!rest) return null;
    let exponent = '';
    const exponentMatch = EXPONENT.exec(rest);
    if (exponentMatch) {
      exponent = exponentMatch[0];
      rest = rest.slice(0, -exponent.length);
    }
    let sign = '';
    if (rest[0] === '+' || rest[0] === '-') {
      sign = rest[0];
      rest = rest.slice(1);
    }
    if (!rest) return null;
    if (/[ '\u2019]/.test(rest)) {
      if (!BLANK_GROUPED.test(rest)) return null;
      rest = rest.replace(/[ '\u2019]/g, '');
    }
    const decimal = decimalText(rest);
    if (decimal === null || decimal === '.') return null;
    const number = Number(sign + decimal + exponent);
    return Number.isFinite(number) ? number : null;
  }

  function dateSerial(trimmed) {
    let match = YEAR_FIRST.exec(trimmed);
    let year;
    let month;
    let day;
    if (match) [, year, month, day] = match.map(Number);
    else if ((match = YEAR_LAST.exec(trimmed))) [, day, month, year] = match.map(Number);
    else return null;
    if (year < MIN_DATE_YEAR || month < 1 || month > 12 || day < 1) return null;
    const time = Date.UTC(year, month - 1, day);
    const date = new Date(time);
    if (date.getUTCFullYear() !== year || date.getUTCMonth() !== month - 1 || date.getUTCDate() !== day) return null;
    return Math.round((time - SERIAL_EPOCH) / MS_PER_DAY);
  }

  const inferred = (v, inferredNumFormat) => ({ v, inferredNumFormat });

  function parseRawInput(raw) {
    if (raw === null || raw === undefined || raw === '') return null;
    if (typeof raw === 'number' || typeof raw === 'boolean') return { v: raw };
    const typed = String(raw);
    if (typed[0] === '=') return { f: typed };
    const trimmed = typed.trim();
    const upper = trimmed.toUpperCase();
    if (upper === 'TRUE' || upper === 'FALSE') return { v: upper === 'TRUE' };
    if (trimmed.endsWith('%')) {
      const number = flexibleNumber(trimmed.slice(0, -1));
      if (number !== null) return inferred(number / 100, 'percent');
    }
    if (trimmed.startsWith('€') || trimmed.endsWith('€')) {
      const number = flexibleNumber(trimmed.replace(/^€/, '').replace(/€$/, ''));
      if (number !== null) return inferred(number, 'currency');
    }
    const serial = dateSerial(trimmed);
    if (serial !== null) return inferred(serial, 'shortDate');
    const number = flexibleNumber(trimmed);
    if (number !== null) return { v: number };
    return { v: typed };
  }

  const styleOf = (record) => (record && g.isObject(record.s) && Object.keys(record.s).length ? record.s : null);

  // The record typed input makes of a cell: the old style stays, an inferred
  // format fills a general one, and a cell formatted as text takes the input as
  // text. Null when the cell is left with nothing.
  function typedCellRecord(current, raw) {
    const style = styleOf(current);
    let parsed;
    if (style && style.numFormat === 'text') parsed = raw === undefined || raw === null || raw === '' ? null : { v: String(raw) };
    else parsed = parseRawInput(raw);
    if (!parsed) return style ? { s: g.deepCopy(style) } : null;
    const record = 'f' in parsed ? { f: parsed.f } : { v: parsed.v };
    const nextStyle = style ? g.deepCopy(style) : {};
    if (parsed.inferredNumFormat && (!nextStyle.numFormat || nextStyle.numFormat === 'general')) {
      nextStyle.numFormat = parsed.inferredNumFormat;
    }
    if (Object.keys(nextStyle).length) record.s = nextStyle;
    return record;
  }

  parts.rawInput = Object.freeze({ parseRawInput, flexibleNumber, styleOf, typedCellRecord });
})(typeof globalThis !== 'undefined' ? globalThis : this);
