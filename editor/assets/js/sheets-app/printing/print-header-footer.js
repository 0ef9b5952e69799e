// Header and footer codes: "&P of &N", "&B", "&"Arial,Bold"", "&14" and the
// rest become escaped text in spans that carry the current formatting.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const UNTITLED = 'Book1';
  const SIZE_LIMITS = [5, 72];
  const SCRIPT_SIZE = 0.75;
  const HEX6 = /^[0-9a-f]{6}$/i;
  const FONT_SIZE_CODE = /^\d{1,3}/;
  const twoDigits = (number) => String(number).padStart(2, '0');

  function spanStyle(format) {
    const rules = [];
    if (format.bold) rules.push('font-weight:700');
    if (format.italic) rules.push('font-style:italic');
    if (format.font) rules.push(`font-family:${format.font}`);
    const script = format.superscript ? 'super' : format.subscript ? 'sub' : '';
    if (format.size) rules.push(`font-size:${script ? format.size * SCRIPT_SIZE : format.size}pt`);
    else if (script) rules.push('font-size:75%');
    if (script) rules.push(`vertical-align:${script}`);
    if (format.color) rules.push(`color:#${format.color}`);
    const lines = [format.underline || format.double ? 'underline' : '', format.strike ? 'line-through' : ''].filter(Boolean);
    if (lines.length) rules.push(`text-decoration:${lines.join(' ')}${format.double ? ' double' : ''}`);
    return rules.join(';');
  }

  // values: {page, total, sheetName, title, path, now (a Date)}; markup: the print markup helpers.
  function headerFooterHtml(code, values, markup) {
    const source = String(code || '');
    const format = { bold: false, italic: false, underline: false, double: false, strike: false, superscript: false, subscript: false, color: '', font: '', size: 0 };
    let html = '';
    let text = '';
    const flush = () => {
      if (text) html += markup.printElement('span', { style: spanStyle(format) }, markup.printEscapeHtml(text));
      text = '';
    };
    const change = (apply) => {
      flush();
      apply();
    };
    const now = values.now;
    const fields = {
      P: () => String(values.page),
      N: () => String(values.total),
      A: () => values.sheetName,
      F: () => values.title || UNTITLED,
      Z: () => values.path || values.title || UNTITLED,
      D: () => `${twoDigits(now.getDate())}.${twoDigits(now.getMonth() + 1)}.${now.getFullYear()}`,
      T: () => `${twoDigits(now.getHours())}:${twoDigits(now.getMinutes())}`,
    };
    const toggles = {
      B: () => (format.bold = !format.bold),
      I: () => (format.italic = !format.italic),
      U: () => {
        format.underline = !format.underline;
        if (!format.underline) format.double = false;
      },
      E: () => {
        format.double = !format.double;
        if (format.double) format.underline = true;
      },
      S: () => (format.strike = !format.strike),
      X: () => {
        format.superscript = !format.superscript;
        if (format.superscript) format.subscript = false;
      },
      Y: () => {
        format.subscript = !format.subscript;
        if (format.subscript) format.superscript = false;
      },
      G: () => {},
    };
    let index = 0;
    while (index < source.length) {
      const character = source[index];
      const next = source[index + 1];
      if (character !== '&' || next === undefined) {
        text += character;
        index += 1;
        continue;
      }
      const letter = next.toUpperCase();
      const rest = source.slice(index + 1);
      if (next === '&') {
        text += '&';
        index += 2;
      } else if (fields[letter]) {
        text += fields[letter]();
        index += 2;
      } else if (toggles[letter]) {
        change(toggles[letter]);
        index += 2;
      } else if (letter === 'K' && HEX6.test(rest.slice(1, 7))) {
        change(() => (format.color = rest.slice(1, 7).toLowerCase()));
        index += 8;
      } else if (next === '"' && rest.indexOf('"', 1) > 0) {
        const end = rest.indexOf('"', 1);
        const spec = rest.slice(1, end);
        const comma = spec.indexOf(',');
        change(() => {
          format.font = markup.printFontFamily(comma < 0 ? spec : spec.slice(0, comma));
          if (comma >= 0) {
            const style = spec.slice(comma + 1).toLowerCase();
            format.bold = style.includes('bold');
            format.italic = style.includes('italic');
          }
        });
        index += end + 2;
      } else if (FONT_SIZE_CODE.test(rest)) {
        const digits = FONT_SIZE_CODE.exec(rest)[0];
        change(() => (format.size = Math.min(SIZE_LIMITS[1], Math.max(SIZE_LIMITS[0], Number(digits)))));
        index += digits.length + 1;
      } else {
        text += '&';
        index += 1;
      }
    }
    flush();
    return html;
  }

  parts.push(function installPrintHeaderFooter(app) {
    const state = app.state;

    app.headerFooterHtml = (code, values) => headerFooterHtml(code, values, app);

    app.printHeaderFooterHtml = function (code, page, total, sheet) {
      return app.headerFooterHtml(code, {
        page,
        total,
        sheetName: sheet ? sheet.name : '',
        title: String(state.workbook.title || '').trim(),
        path: String(state.filePath || ''),
        now: new Date(),
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
