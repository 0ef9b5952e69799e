// Desktop host object part: whether an XLSX copy would lose part of a workbook,
// so the user is asked before saving one.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});

  // Sheet lists of the workbook document that an XLSX copy does not carry.
  const SHEET_LISTS = Object.freeze([
    'merges', 'conditionalFormats', 'tables', 'charts', 'sparklines', 'pivots', 'objects', 'comments',
    'dataValidations', 'colWidths', 'rowHeights', 'rowGroups', 'colGroups', 'hiddenCols', 'hiddenRows',
  ]);
  const KEPT_STYLE_KEYS = new Set(['textColor', 'fillColor', 'bold', 'italic', 'fontSize', 'fontFamily', 'numFormat', 'wrap', 'wrapText']);
  const LOST_NUMBER_FORMATS = new Set(['currency', 'accounting', 'fraction', 'custom']);
  // Defined names the file format accepts; the native writer leaves the others out.
  const WRITABLE_NAME = /^[A-Za-z_][A-Za-z0-9_.]{0,254}$/;
  const NOT_A_NAME = /^(?:TRUE|FALSE|R\d*C\d*|R\d*|C\d*|[A-Za-z]{1,3}\d{1,7})$/i;

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const nonEmpty = (value) => (Array.isArray(value) ? value.length > 0 : isObject(value) && Object.keys(value).length > 0);

  function frozen(sheet) {
    const freeze = isObject(sheet.freeze) ? sheet.freeze : {};
    return Number(freeze.rows) > 0 || Number(freeze.cols) > 0;
  }

  function styleLoses(style) {
    if (!isObject(style)) return false;
    if (Object.keys(style).some((key) => !KEPT_STYLE_KEYS.has(key))) return true;
    return LOST_NUMBER_FORMATS.has(String(style.numFormat || '').toLowerCase());
  }

  function cellsLose(cells) {
    if (!Array.isArray(cells)) return false;
    return cells.some((triple) => Array.isArray(triple) && isObject(triple[2]) && styleLoses(triple[2].s));
  }

  function sheetLoses(sheet) {
    if (!isObject(sheet)) return false;
    if (sheet.hidden === true || sheet.protected === true) return true;
    if (sheet.autoFilter) return true;
    if (frozen(sheet)) return true;
    if (SHEET_LISTS.some((key) => nonEmpty(sheet[key]))) return true;
    return cellsLose(sheet.cells);
  }

  const nameLost = (entry) => !isObject(entry) || typeof entry.name !== 'string' || !WRITABLE_NAME.test(entry.name) || NOT_A_NAME.test(entry.name);

  function hasXlsxLimitations(document) {
    if (!isObject(document)) return false;
    if (Array.isArray(document.namedRanges) && document.namedRanges.some(nameLost)) return true;
    return Array.isArray(document.sheets) && document.sheets.some(sheetLoses);
  }

  parts.xlsxLimitations = Object.freeze({ hasXlsxLimitations });
})(typeof globalThis !== 'undefined' ? globalThis : this);
