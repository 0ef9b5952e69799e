// Formula references as the editor colours them: finding each reference in a
// formula's text, cutting the text into plain and coloured pieces, and
// rewriting one reference when it is moved or resized with the pointer.
// Addresses are read and written with the formula engine's column helpers.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  root.VemraFormulaReferences = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const palette = Object.freeze(['#2676dc', '#d04d8a', '#138f67', '#b66a12', '#8057cc', '#c64b42', '#167e9f', '#697c11']);
  const SHEET_ROWS = 1048576;
  const SHEET_COLS = 16384;
  const CORNERS = new Set(['nw', 'ne', 'sw', 'se']);

  const SHEET_NAME = "'(?:[^']|'')*'|[A-Za-z0-9_.]+";
  const CELL = '\\$?[A-Za-z]{1,3}\\$?[1-9][0-9]{0,6}';
  // Sheet part (one name or a span) and "!", then a cell or two; never followed by a name character or "(".
  const REFERENCE = new RegExp(`(?:((?:${SHEET_NAME})(?::(?:${SHEET_NAME}))?)!)?(${CELL}(?::${CELL})?)(?![A-Za-z0-9_.(])`, 'y');
  const ADDRESS = /^(\$?)([A-Za-z]{1,3})(\$?)([0-9]+)$/;
  const NO_START_AFTER = /[A-Za-z0-9_.$]/;
  const FORMULA_START = /^\s*=/;

  const engine = () => root.VemraFormulaEngine;

  function unquote(name) {
    return name.startsWith("'") ? name.slice(1, -1).replace(/''/g, "'") : name;
  }

  // The sheet part's names: a quoted name holding ":" names a span as well.
  function sheetNames(part) {
    if (!part) return [];
    const match = new RegExp(`^(${SHEET_NAME})(?::(${SHEET_NAME}))?$`).exec(part);
    const first = unquote(match[1]);
    if (match[2] !== undefined) return [first, unquote(match[2])];
    return first.includes(':') ? first.split(':') : [first];
  }

  function parseAddress(text) {
    const match = ADDRESS.exec(text);
    if (!match) return null;
    const col = engine().colLettersToIndex(match[2]);
    const row = Number(match[4]) - 1;
    if (col < 0 || !Number.isInteger(row) || row < 0) return null;
    return { colMark: match[1], col, rowMark: match[3], row };
  }

  const writeAddress = (address) => `${address.colMark}${engine().indexToColLetters(address.col)}${address.rowMark}${address.row + 1}`;

  function makeToken(start, text, sheetPart, range) {
    const names = sheetNames(sheetPart);
    return {
      start,
      end: start + text.length,
      text,
      key: `${sheetPart ? sheetPart.toUpperCase() : ''}!${range.replace(/\$/g, '').toUpperCase()}`,
      color: '',
      index: 0,
      refs: range.replace(/\$/g, '').toUpperCase().split(':'),
      sheetName: names.length ? names[0] : '',
      threeD: names.length > 1,
    };
  }

  // Each distinct key takes the next palette slot in order of first occurrence.
  function colourTokens(tokens) {
    const slots = new Map();
    for (const token of tokens) {
      if (!slots.has(token.key)) slots.set(token.key, slots.size % palette.length);
      token.index = slots.get(token.key);
      token.color = palette[token.index];
    }
    return tokens;
  }

  function scan(formula) {
    const text = typeof formula === 'string' ? formula : '';
    if (!FORMULA_START.test(text)) return [];
    const tokens = [];
    let i = text.indexOf('=') + 1;
    while (i < text.length) {
      const ch = text[i];
      if (ch === '"') {
        i++;
        while (i < text.length && !(text[i] === '"' && text[i + 1] !== '"')) i += text[i] === '"' ? 2 : 1;
        i++;
        continue;
      }
      if (NO_START_AFTER.test(text[i - 1] || '')) {
        i++;
        continue;
      }
      REFERENCE.lastIndex = i;
      const match = REFERENCE.exec(text);
      if (!match) {
        i++;
        continue;
      }
      tokens.push(makeToken(i, match[0], match[1] || '', match[2]));
      i += match[0].length;
    }
    return colourTokens(tokens);
  }

  function fragments(text, tokens) {
    const source = String(text === undefined || text === null ? '' : text);
    const pieces = [];
    let at = 0;
    for (const token of tokens || []) {
      if (token.start < at || token.end > source.length) continue;
      if (token.start > at) pieces.push({ text: source.slice(at, token.start) });
      pieces.push({ text: source.slice(token.start, token.end), color: token.color });
      at = token.end;
    }
    if (at < source.length) pieces.push({ text: source.slice(at) });
    return pieces;
  }

  // The token's sheet part with its "!" and its addresses, or null when it no longer stands in the text.
  function tokenParts(formula, token) {
    if (!token || token.threeD || typeof formula !== 'string' || formula.slice(token.start, token.end) !== token.text) return null;
    const bang = token.text.lastIndexOf('!');
    const addresses = token.text.slice(bang + 1).split(':').map(parseAddress);
    if (addresses.some((address) => address === null)) return null;
    return { prefix: token.text.slice(0, bang + 1), addresses };
  }

  const inSheet = (address, maxRows, maxCols) => address.row >= 0 && address.row < maxRows && address.col >= 0 && address.col < maxCols;

  function replaced(formula, token, prefix, addresses) {
    const [first, second] = addresses;
    const last = second.row !== first.row || second.col !== first.col ? `:${writeAddress(second)}` : '';
    return formula.slice(0, token.start) + prefix + writeAddress(first) + last + formula.slice(token.end);
  }

  function translateToken(formula, token, deltaRow, deltaCol, maxRows = SHEET_ROWS, maxCols = SHEET_COLS) {
    if (!Number.isInteger(deltaRow) || !Number.isInteger(deltaCol)) return null;
    const parts = tokenParts(formula, token);
    if (!parts) return null;
    const moved = parts.addresses.map((address) => ({ ...address, row: address.row + deltaRow, col: address.col + deltaCol }));
    if (!moved.every((address) => inSheet(address, maxRows, maxCols))) return null;
    const text = parts.prefix + moved.map(writeAddress).join(':');
    return formula.slice(0, token.start) + text + formula.slice(token.end);
  }

  // Two edges along one axis, each keeping its own mark; the moving one takes the target.
  function movedEdges(edges, moveLarger, target) {
    const sorted = edges.slice().sort((a, b) => a.at - b.at);
    sorted[moveLarger ? 1 : 0] = { ...sorted[moveLarger ? 1 : 0], at: target };
    return sorted.sort((a, b) => a.at - b.at);
  }

  function resizeToken(formula, token, corner, targetRow, targetCol, maxRows = SHEET_ROWS, maxCols = SHEET_COLS) {
    if (!CORNERS.has(corner) || !Number.isInteger(targetRow) || !Number.isInteger(targetCol)) return null;
    if (!inSheet({ row: targetRow, col: targetCol }, maxRows, maxCols)) return null;
    const parts = tokenParts(formula, token);
    if (!parts) return null;
    const [first, last = first] = parts.addresses;
    const cols = movedEdges([{ at: first.col, mark: first.colMark }, { at: last.col, mark: last.colMark }], corner[1] === 'e', targetCol);
    const rows = movedEdges([{ at: first.row, mark: first.rowMark }, { at: last.row, mark: last.rowMark }], corner[0] === 's', targetRow);
    const address = (index) => ({ col: cols[index].at, colMark: cols[index].mark, row: rows[index].at, rowMark: rows[index].mark });
    return replaced(formula, token, parts.prefix, [address(0), address(1)]);
  }

  return Object.freeze({ scan, fragments, palette, translateToken, resizeToken });
});
