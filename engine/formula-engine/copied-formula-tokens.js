// Token lists of copied formulas. A formula filled down a column (=A5*B5,
// =A6*B6, ...) differs from its neighbours only in the row numbers of its cell
// references, so its tokens are those of a copy already read, with the
// addresses read again. Templates are found by the text without its digits,
// so a copy differs from its template in digits only; it is taken when the
// text between the addresses is the same and every address is still one
// (digits never change how the letters and marks around them are read).
// Anything else is read in full.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { MAX_ROWS, MAX_COLS } = parts.values;

  const DIGITS = /[0-9]+/g;
  const TEMPLATE_LIMIT = 20000;
  const MAX_ADDRESS_LETTERS = 3;
  const MAX_ADDRESS_DIGITS = 7;

  // Copies of one formula share this key: the text without its digits.
  function templateKey(text) {
    return text.replace(DIGITS, '');
  }

  function isDigit(code) {
    return code >= 48 && code <= 57;
  }

  function isLetter(code) {
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122);
  }

  // A character that would lengthen an address into a name.
  function continuesName(code) {
    return isLetter(code) || isDigit(code) || code === 95 || code === 46;
  }

  // The address written at `at`: an optional "$", one to three letters, an
  // optional "$", one to seven digits, not followed by a name character. Fills
  // `out` and answers its end, or -1.
  function readAddress(text, at, out) {
    let i = at;
    if (text.charCodeAt(i) === 36) i++;
    let col = 0;
    const letters = i;
    for (let code = text.charCodeAt(i); isLetter(code); code = text.charCodeAt(++i)) col = col * 26 + ((code & 0xdf) - 64);
    if (i === letters || i - letters > MAX_ADDRESS_LETTERS) return -1;
    if (text.charCodeAt(i) === 36) i++;
    let row = 0;
    const digits = i;
    for (let code = text.charCodeAt(i); isDigit(code); code = text.charCodeAt(++i)) row = row * 10 + (code - 48);
    if (i === digits || i - digits > MAX_ADDRESS_DIGITS || continuesName(text.charCodeAt(i))) return -1;
    if (row < 1 || row > MAX_ROWS || col > MAX_COLS) return -1;
    out.row = row - 1;
    out.col = col - 1;
    return i;
  }

  // The address part of each reference token.
  function holesOf(text, tokens) {
    const holes = [];
    const address = {};
    for (let index = 0; index < tokens.length; index++) {
      const token = tokens[index];
      if (token.type !== 'ref') continue;
      const plain = token.ref.sheetName === undefined;
      const start = plain ? token.pos : text.lastIndexOf('!', token.end - 1) + 1;
      if (readAddress(text, start, address) !== token.end) return null;
      holes.push({ index, start, end: token.end });
    }
    return holes;
  }

  function makeTemplate(text, tokens) {
    const holes = holesOf(text, tokens);
    if (holes === null || holes.length === 0) return null;
    const pieces = [];
    let from = 0;
    for (const hole of holes) {
      pieces.push(text.slice(from, hole.start));
      from = hole.end;
    }
    pieces.push(text.slice(from));
    return { tokens, holes, pieces };
  }

  // The addresses of `text` at the template's holes as [start, end, row, col]
  // quadruples, or null when the text is not a copy of the template.
  function matchCopy(template, text) {
    const { holes, pieces } = template;
    const found = new Array(holes.length * 4);
    const address = {};
    let at = pieces[0].length;
    if (!text.startsWith(pieces[0], 0)) return null;
    for (let h = 0; h < holes.length; h++) {
      const end = readAddress(text, at, address);
      if (end < 0) return null;
      found[h * 4] = at;
      found[h * 4 + 1] = end;
      found[h * 4 + 2] = address.row;
      found[h * 4 + 3] = address.col;
      const piece = pieces[h + 1];
      if (!text.startsWith(piece, end)) return null;
      at = end + piece.length;
    }
    return at === text.length ? found : null;
  }

  function shifted(token, pos, end) {
    if (token.type === 'structured') {
      return Object.freeze({ type: token.type, value: token.value, pos, end, tableName: token.tableName, spec: token.spec });
    }
    return Object.freeze({ type: token.type, value: token.value, pos, end });
  }

  // The template's tokens moved to the copy's positions, with its references.
  // Tokens that did not move are shared, except "(": raw argument scans are
  // kept per "(" token and belong to one text.
  function copyTokens(template, text, found) {
    const { tokens, holes } = template;
    const out = new Array(tokens.length);
    let h = 0;
    let shift = 0;
    for (let i = 0; i < tokens.length; i++) {
      const token = tokens[i];
      const pos = token.pos + shift;
      if (h < holes.length && holes[h].index === i) {
        const grow = found[h * 4 + 1] - found[h * 4] - (holes[h].end - holes[h].start);
        const end = token.end + shift + grow;
        const sheetName = token.ref.sheetName;
        const written = text.slice(pos, end);
        const ref = sheetName === undefined
          ? { row: found[h * 4 + 2], col: found[h * 4 + 3] }
          : { row: found[h * 4 + 2], col: found[h * 4 + 3], sheetName };
        out[i] = Object.freeze({ type: 'ref', value: sheetName === undefined ? written.toUpperCase() : written, pos, end, ref: Object.freeze(ref) });
        shift += grow;
        h++;
      } else if (token.type === 'eof') {
        out[i] = shift === 0 ? token : shifted(token, text.length, text.length);
      } else {
        out[i] = shift === 0 && token.type !== '(' ? token : shifted(token, pos, token.end + shift);
      }
    }
    return out;
  }

  class CopiedFormulaTokens {
    constructor() {
      this.templates = new Map();
    }

    // The token list of `text` made from a template, or undefined.
    tokensOf(text) {
      const template = this.templates.get(templateKey(text));
      if (template === undefined) return undefined;
      const found = matchCopy(template, text);
      return found === null ? undefined : copyTokens(template, text, found);
    }

    // Keeps a freshly read token list as the template of its copies.
    learn(text, tokens) {
      const template = makeTemplate(text, tokens);
      if (template === null) return;
      if (this.templates.size >= TEMPLATE_LIMIT) this.templates.clear();
      this.templates.set(templateKey(text), template);
    }
  }

  parts.CopiedFormulaTokens = CopiedFormulaTokens;
})(typeof globalThis !== 'undefined' ? globalThis : this);
