// ODS writer: XML text, paragraphs, addresses and lengths shared by every part.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});

  const MAX_ROW_INDEX = 100000;
  const MAX_COL_INDEX = 16383;

  // Characters XML 1.0 cannot carry (C0 controls other than tab, LF and CR,
  // and the two non-characters) are dropped rather than escaped.
  const FORBIDDEN = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g;
  // Tabs and line breaks go as references: inside an attribute a reader
  // would turn them into spaces.
  const SPECIAL = /[&<>"'\t\n\r]/g;
  const ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;', '\t': '&#9;', '\n': '&#10;', '\r': '&#13;' };
  const WEB_LINK = /^(?:https?|mailto):/i;

  const NAMESPACE_URIS = Object.freeze({
    office: 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
    style: 'urn:oasis:names:tc:opendocument:xmlns:style:1.0',
    text: 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
    table: 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
    draw: 'urn:oasis:names:tc:opendocument:xmlns:drawing:1.0',
    fo: 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0',
    of: 'urn:oasis:names:tc:opendocument:xmlns:of:1.2',
    number: 'urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0',
    svg: 'urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0',
    xlink: 'http://www.w3.org/1999/xlink',
    dc: 'http://purl.org/dc/elements/1.1/',
    chart: 'urn:oasis:names:tc:opendocument:xmlns:chart:1.0',
    calcext: 'urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0',
  });

  // The xmlns attributes declaring the given prefixes.
  const namespaceAttributes = (prefixes) => prefixes.map((prefix) => `xmlns:${prefix}="${NAMESPACE_URIS[prefix]}"`).join(' ');

  // Whether the file leaves out characters of `text`.
  const dropsCharacters = (text) => typeof text === 'string' && new RegExp(FORBIDDEN.source).test(text);

  function xmlText(value) {
    const text = value === undefined || value === null ? '' : String(value);
    return text.replace(FORBIDDEN, '').replace(SPECIAL, (ch) => ENTITIES[ch]);
  }

  const isWebLink = (link) => typeof link === 'string' && WEB_LINK.test(link);

  // A space at the start of a line or after another space, and every tab,
  // become ODF elements: a reader collapses plain white space.
  function inlineText(line) {
    let out = '';
    let plainFrom = 0;
    let spaces = 0;
    const closeSpaces = () => {
      if (spaces) out += spaces === 1 ? '<text:s/>' : `<text:s text:c="${spaces}"/>`;
      spaces = 0;
    };
    for (let i = 0; i < line.length; i++) {
      const ch = line[i];
      const kept = ch === ' ' && (i === 0 || line[i - 1] === ' ');
      if (!kept && ch !== '\t') {
        if (spaces) {
          closeSpaces();
          plainFrom = i;
        }
        continue;
      }
      out += xmlText(line.slice(plainFrom, i));
      plainFrom = i + 1;
      if (ch === ' ') {
        spaces++;
      } else {
        closeSpaces();
        out += '<text:tab/>';
      }
    }
    if (spaces) closeSpaces();
    else out += xmlText(line.slice(plainFrom));
    return out;
  }

  // The lines of a text, at CR LF, LF or CR.
  const textLines = (text) => text.split(/\r\n|\n|\r/);

  // Paragraph content: line breaks become line-break elements.
  const lineTextXml = (text) => textLines(text).map(inlineText).join('<text:line-break/>');

  // One text:p, a web or mail address wrapping the text in a link; with a
  // text style name, the text is a span of that style.
  function paragraphXml(value, link, spanStyle) {
    const text = value === undefined || value === null ? '' : String(value);
    const lines = lineTextXml(text);
    const body = spanStyle ? `<text:span text:style-name="${spanStyle}">${lines}</text:span>` : lines;
    if (!isWebLink(link)) return `<text:p>${body}</text:p>`;
    const href = xmlText(link);
    return `<text:p><text:a xlink:href="${href}" xlink:type="simple" xlink:show="new" xlink:actuate="onRequest">${body}</text:a></text:p>`;
  }

  function columnLetters(index) {
    let n = index + 1;
    let letters = '';
    while (n > 0) {
      const rest = (n - 1) % 26;
      letters = String.fromCharCode(65 + rest) + letters;
      n = Math.floor((n - 1) / 26);
    }
    return letters;
  }

  const quotedSheetName = (name) => `'${String(name).replace(/'/g, "''")}'`;

  // A sheet name as every cell or range address writes it: as it is when it
  // holds only letters, digits and "_" and begins with no digit, else quoted
  // (a dot, "Q1.2024", would end the sheet part of an address).
  const PLAIN_SHEET = /^[A-Za-z_][A-Za-z0-9_]*$/;
  const addressSheetName = (name) => (PLAIN_SHEET.test(String(name)) ? String(name) : quotedSheetName(name));

  const cellAddress = (sheetName, row, col) => `$${addressSheetName(sheetName)}.$${columnLetters(col)}$${row + 1}`;

  // The same without "$" marks (conditional formats, chart ranges).
  const relativeCellAddress = (sheetName, row, col) => `${addressSheetName(sheetName)}.${columnLetters(col)}${row + 1}`;

  const rangeAddress = (sheetName, range) =>
    `${cellAddress(sheetName, range.minRow, range.minCol)}:${cellAddress(sheetName, range.maxRow, range.maxCol)}`;

  // Rounded first, so a length a hair below zero is no "-0.000cm".
  const pxToCm = (px) => `${(Math.round((px * 2.54 * 1000) / 96) / 1000 + 0).toFixed(3)}cm`;

  const isWholeIndex = (value) => Number.isInteger(value) && value >= 0;

  const hasWholeBounds = (range) =>
    range !== null &&
    typeof range === 'object' &&
    ['minRow', 'maxRow', 'minCol', 'maxCol'].every((key) => isWholeIndex(range[key]));

  const HEX_COLOR = /^#[0-9a-f]{6}$/i;

  // A "#rrggbb" colour in lower case, or '' for anything else.
  const colorOf = (value) => (typeof value === 'string' && HEX_COLOR.test(value) ? value.toLowerCase() : '');

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

  const listOf = (value) => (Array.isArray(value) ? value : []);

  parts.xml = Object.freeze({
    MAX_ROW_INDEX,
    MAX_COL_INDEX,
    namespaceAttributes,
    xmlText,
    dropsCharacters,
    isWebLink,
    textLines,
    lineTextXml,
    paragraphXml,
    columnLetters,
    quotedSheetName,
    cellAddress,
    relativeCellAddress,
    rangeAddress,
    pxToCm,
    colorOf,
    isWholeIndex,
    hasWholeBounds,
    isObject,
    listOf,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
