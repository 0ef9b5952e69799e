// The clipboard's plain text and what one pasted cell becomes: tab-separated
// rows out, the same parsed back in, and the cell a Paste Special mode makes
// from its source and destination cells.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const NUMBER_FORMAT_KEYS = Object.freeze([
    'numFormat', 'decimals', 'currencyCode', 'currencyDisplay', 'currencySymbol', 'currencyPosition', 'odfNumberStyle', 'xlsxNumberFormat',
  ]);
  const BORDER_KEYS = Object.freeze(['borderTop', 'borderRight', 'borderBottom', 'borderLeft']);
  // The modes the table marks as needing a copy made in this program.
  // The most cells one paste writes.
  const PASTE_CELL_LIMIT = 100000;
  const INTERNAL_ONLY_MODES = Object.freeze(['formatting', 'valuesFormats', 'formulasFormats', 'noBorders', 'columnWidths']);
  const FORMULA_MODES = new Set(['formulas', 'formulasFormats']);
  const VALUE_MODES = new Set(['values', 'valuesFormats']);
  const WITH_NUMBER_FORMATS = new Set(['valuesFormats', 'formulasFormats']);

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const copyOf = (value) => (value === undefined ? undefined : JSON.parse(JSON.stringify(value)));
  const hasFormula = (cell) => isObject(cell) && typeof cell.f === 'string' && cell.f.charAt(0) === '=';

  function matrixToTsv(matrix) {
    return matrix.map((row) => row.join('\t')).join('\n');
  }

  // Rows of cells; with `external` a last line that is one empty cell (the
  // usual trailing line break) is dropped.
  function parseClipboardText(text, { external = false } = {}) {
    const rows = String(text).replace(/\r\n?/g, '\n').split('\n').map((line) => line.split('\t'));
    const last = rows[rows.length - 1];
    if (external && rows.length > 1 && last.length === 1 && last[0] === '') rows.pop();
    return rows;
  }

  // A style with the number-format keys of `from` in place of its own; an empty style is none.
  function withNumberFormats(style, from) {
    const next = { ...(isObject(style) ? style : {}) };
    for (const name of NUMBER_FORMAT_KEYS) {
      if (isObject(from) && from[name] !== undefined) next[name] = copyOf(from[name]);
      else delete next[name];
    }
    return Object.keys(next).length ? next : undefined;
  }

  function withoutBorders(cell) {
    if (!isObject(cell) || !isObject(cell.s)) return cell;
    const style = { ...cell.s };
    for (const name of BORDER_KEYS) delete style[name];
    const next = { ...cell };
    if (Object.keys(style).length) next.s = style;
    else delete next.s;
    return next;
  }

  // The cell record kept from the destination with a new content and style.
  function recordOf(content, style) {
    const cell = { ...content };
    if (style) cell.s = copyOf(style);
    return Object.keys(cell).length ? cell : null;
  }

  // The destination cell a special mode makes (null for an empty cell).
  // `shift(formula, rows, cols)` moves a copied formula by the cell's offset.
  function pastedSpecialCell(mode, destination, source, value, rowOffset, colOffset, shift) {
    const keptStyle = isObject(destination) ? destination.s : undefined;
    const sourceStyle = isObject(source) ? source.s : undefined;
    if (mode === 'formatting') {
      const content = isObject(destination) ? { ...destination } : {};
      delete content.s;
      return recordOf(content, sourceStyle);
    }
    const style = WITH_NUMBER_FORMATS.has(mode) ? withNumberFormats(keptStyle, sourceStyle) : keptStyle;
    if (VALUE_MODES.has(mode)) {
      const content = value === '' || value === null || value === undefined ? {} : { v: value };
      return recordOf(content, style);
    }
    if (FORMULA_MODES.has(mode)) {
      if (hasFormula(source)) return recordOf({ f: shift(source.f, rowOffset, colOffset) }, style);
      const constant = isObject(source) && source.v !== undefined && source.v !== null && source.v !== '' ? { v: source.v } : {};
      return recordOf(constant, style);
    }
    return destination ? copyOf(destination) : null;
  }

  // The smallest rectangle holding every range.
  const boundingRange = (ranges) =>
    ranges.reduce((all, range) => ({
      minRow: Math.min(all.minRow, range.minRow),
      maxRow: Math.max(all.maxRow, range.maxRow),
      minCol: Math.min(all.minCol, range.minCol),
      maxCol: Math.max(all.maxCol, range.maxCol),
    }));

  parts.push(function installClipboardText(app) {
    app.boundingRange = boundingRange;
    const model = app.engines.model;
    app.PASTE_INTERNAL_ONLY_MODES = INTERNAL_ONLY_MODES;
    app.PASTE_CELL_LIMIT = PASTE_CELL_LIMIT;
    app.matrixToTsv = matrixToTsv;
    app.parseClipboardText = parseClipboardText;
    app.pasteCellWithoutBorders = withoutBorders;
    app.pasteSkipsEmptySource = (mode) => FORMULA_MODES.has(mode);
    app.pasteClipboardCell = (mode, destination, source, value, rowOffset = 0, colOffset = 0) =>
      pastedSpecialCell(mode, destination, source, value, rowOffset, colOffset, model.shiftFormulaForCopy);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
