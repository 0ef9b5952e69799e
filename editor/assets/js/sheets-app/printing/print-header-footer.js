// Header and footer codes, read by VemraHeaderFooterCodes, become escaped
// text in spans that carry each run's formatting.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const UNTITLED = 'Book1';
  const SCRIPT_SIZE = 0.75;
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
    let html = '';
    for (const run of root.VemraHeaderFooterCodes.headerFooterRuns(code)) {
      const text = run.parts.map((part) => (typeof part === 'string' ? part : fields[part.field]())).join('');
      if (!text) continue;
      const style = spanStyle({ ...run.format, font: run.format.font ? markup.printFontFamily(run.format.font) : '' });
      html += markup.printElement('span', { style }, markup.printEscapeHtml(text));
    }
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
