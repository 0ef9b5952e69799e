// The markup of the print document: escaped text, elements whose every
// attribute value is escaped as attribute text, and the font names a style may carry.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const HTML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
  // A font name (or a list of them) as documents write it; anything else never reaches a style.
  const FONT_NAME = /^[\p{L}\p{N} _,-]{1,80}$/u;

  const escapeHtml = (text) => String(text).replace(/[&<>"']/g, (character) => HTML_ESCAPES[character]);

  // The CSS value of a font name: each listed family quoted, '' when the name is not plain.
  function printFontFamily(name) {
    const text = typeof name === 'string' ? name.trim() : '';
    if (!FONT_NAME.test(text)) return '';
    const families = text.split(',').map((family) => family.trim()).filter(Boolean);
    return families.map((family) => `'${family}'`).join(', ');
  }

  // `<name attributes>content</name>`; attributes that are null, undefined,
  // false or '' are left out; content null makes a self-closed SVG element.
  function printElement(name, attributes, content) {
    let markup = `<${name}`;
    for (const [key, value] of Object.entries(attributes || {})) {
      if (value === null || value === undefined || value === false || value === '') continue;
      markup += ` ${key}="${escapeHtml(value)}"`;
    }
    return content === null ? `${markup}/>` : `${markup}>${content === undefined ? '' : content}</${name}>`;
  }

  parts.push(function installPrintMarkup(app) {
    app.printEscapeHtml = escapeHtml;
    app.printElement = printElement;
    app.printFontFamily = printFontFamily;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
