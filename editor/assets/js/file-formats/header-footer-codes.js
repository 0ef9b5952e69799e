// Header and footer codes ("&P of &N", "&B", "&"Arial,Bold"", "&14", ...)
// read into runs of one formatting each, so the printed page and the ODS
// writer read a code text the same way.
(function (root) {
  'use strict';

  const SIZE_LIMITS = Object.freeze([5, 72]);
  const HEX6 = /^[0-9a-f]{6}$/i;
  const FONT_SIZE_CODE = /^\d{1,3}/;
  // Page, pages, sheet, file title, file path, date, time.
  const FIELDS = new Set(['P', 'N', 'A', 'F', 'Z', 'D', 'T']);
  const PLAIN = Object.freeze({ bold: false, italic: false, underline: false, double: false, strike: false, superscript: false, subscript: false, color: '', font: '', size: 0 });

  const TOGGLES = Object.freeze({
    B: (format) => (format.bold = !format.bold),
    I: (format) => (format.italic = !format.italic),
    U: (format) => {
      format.underline = !format.underline;
      if (!format.underline) format.double = false;
    },
    E: (format) => {
      format.double = !format.double;
      if (format.double) format.underline = true;
    },
    S: (format) => (format.strike = !format.strike),
    X: (format) => {
      format.superscript = !format.superscript;
      if (format.superscript) format.subscript = false;
    },
    Y: (format) => {
      format.subscript = !format.subscript;
      if (format.subscript) format.superscript = false;
    },
    G: () => {},
  });

  // The code text as [{ format, parts }], one entry per stretch of one
  // formatting that holds something; each part is a text or { field } with
  // the field's letter. `format.font` is the name as written, unchecked.
  function headerFooterRuns(code) {
    const source = String(code || '');
    const runs = [];
    const format = { ...PLAIN };
    let parts = [];
    const add = (part) => {
      if (typeof part === 'string' && typeof parts[parts.length - 1] === 'string') parts[parts.length - 1] += part;
      else parts.push(part);
    };
    const change = (apply) => {
      if (parts.length) runs.push({ format: Object.freeze({ ...format }), parts });
      parts = [];
      apply(format);
    };
    let index = 0;
    while (index < source.length) {
      const character = source[index];
      const next = source[index + 1];
      if (character !== '&' || next === undefined) {
        add(character);
        index += 1;
        continue;
      }
      const letter = next.toUpperCase();
      const rest = source.slice(index + 1);
      if (next === '&') {
        add('&');
        index += 2;
      } else if (FIELDS.has(letter)) {
        add({ field: letter });
        index += 2;
      } else if (TOGGLES[letter]) {
        change(TOGGLES[letter]);
        index += 2;
      } else if (letter === 'K' && HEX6.test(rest.slice(1, 7))) {
        change((f) => (f.color = rest.slice(1, 7).toLowerCase()));
        index += 8;
      } else if (next === '"' && rest.indexOf('"', 1) > 0) {
        const end = rest.indexOf('"', 1);
        const spec = rest.slice(1, end);
        const comma = spec.indexOf(',');
        change((f) => {
          f.font = comma < 0 ? spec : spec.slice(0, comma);
          if (comma >= 0) {
            const style = spec.slice(comma + 1).toLowerCase();
            f.bold = style.includes('bold');
            f.italic = style.includes('italic');
          }
        });
        index += end + 2;
      } else if (FONT_SIZE_CODE.test(rest)) {
        const digits = FONT_SIZE_CODE.exec(rest)[0];
        change((f) => (f.size = Math.min(SIZE_LIMITS[1], Math.max(SIZE_LIMITS[0], Number(digits)))));
        index += digits.length + 1;
      } else {
        add('&');
        index += 1;
      }
    }
    change(() => {});
    return runs;
  }

  root.VemraHeaderFooterCodes = Object.freeze({ headerFooterRuns });
})(typeof globalThis !== 'undefined' ? globalThis : this);
