// Token lists of copied formulas. A formula filled down a column (=A5*B5,
// =A6*B6, ...) differs from its neighbours only in the row numbers of its cell
// references, so its tokens are those of a copy already read, with the row
// numbers read again. A text is a copy of a template when it is the same text
// but for those row numbers and each is still a row number (digits there
// never change how the letters and marks around them are read); anything
// else is read in full.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { MAX_ROWS } = parts.values;

  const TEMPLATE_LIMIT = 20000;
  const MAX_ROW_DIGITS = 7;

  // Copies of one formula of one length share this key, a hash of the text
  // (from `skip` on) without its digits, and its length: a copy as long as
  // its template shares most of its tokens. A template found by the key is
  // still checked against the whole text.
  function templateKey(text, skip) {
    let hash = text.length - skip;
    for (let i = skip; i < text.length; i++) {
      const code = text.charCodeAt(i);
      if (!isDigit(code)) hash = (Math.imul(hash, 31) + code) | 0;
    }
    return hash;
  }

  function isDigit(code) {
    return code >= 48 && code <= 57;
  }

  // A character that would lengthen an address into a name.
  function continuesName(code) {
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || isDigit(code) || code === 95 || code === 46;
  }

  // The row number written at `at` (one to seven digits, not followed by a
  // name character, from 1 to the last row) into found[slot + 1] (0-based)
  // and its end into found[slot]; false when there is none.
  // Reads stay within the text: a read past its end makes V8 read every
  // character of it the slow way from then on.
  function readRow(text, at, found, slot) {
    const length = text.length;
    let i = at;
    let row = 0;
    while (i < length) {
      const code = text.charCodeAt(i);
      if (!isDigit(code)) break;
      row = row * 10 + (code - 48);
      i++;
    }
    if (i === at || i - at > MAX_ROW_DIGITS || (i < length && continuesName(text.charCodeAt(i))) || row < 1 || row > MAX_ROWS) return false;
    found[slot] = i;
    found[slot + 1] = row - 1;
    return true;
  }

  // The address part of each reference token, split into its column part
  // ("$", letters, "$") and its row number; `upper` when the token's value is
  // its text as written (a sheet part, or capitals).
  function holesOf(text, tokens) {
    const holes = [];
    for (let index = 0; index < tokens.length; index++) {
      const token = tokens[index];
      if (token.type !== 'ref') continue;
      const plain = token.ref.sheetName === undefined;
      const start = plain ? token.pos : text.lastIndexOf('!', token.end - 1) + 1;
      let digits = token.end;
      while (isDigit(text.charCodeAt(digits - 1))) digits--;
      const written = text.slice(token.pos, token.end);
      holes.push({ index, start, end: token.end, column: text.slice(start, digits), col: token.ref.col, upper: written === token.value });
    }
    return holes;
  }

  function makeTemplate(text, tokens) {
    const holes = holesOf(text, tokens);
    if (holes.length === 0) return null;
    const pieces = [];
    // The hole of each token, -1 for none.
    const holeAt = new Int32Array(tokens.length).fill(-1);
    let from = 0;
    holes.forEach((hole, h) => {
      pieces.push(text.slice(from, hole.start) + hole.column);
      from = hole.end;
      holeAt[hole.index] = h;
    });
    pieces.push(text.slice(from));
    return { tokens, holes, pieces, holeAt };
  }

  // Whether each row number of the copy is as long as the template's, so
  // every token of the template stands where the copy's does.
  function inPlace(template, found) {
    const holes = template.holes;
    for (let h = 0; h < holes.length; h++) {
      if (found[h * 3 + 1] - found[h * 3] !== holes[h].end - holes[h].start) return false;
    }
    return true;
  }

  // Where matchCopy writes: one list of numbers, reused (a match never runs
  // inside another) and never shortened, so it keeps its room. It is grown
  // before a match that needs more: a write past its end would make V8
  // write to it the slow way from then on.
  const matched = [0, 0, 0];

  function makeRoom(holes) {
    while (matched.length < holes * 3) matched.push(0);
  }

  // The row numbers of `text` (from `skip` on) at the template's holes as
  // [start, end, row] triples, counted from `skip` (the shared list
  // `matched`, valid until the next match; items past the template's holes
  // are left over), or null when the text is not a copy of the template: the
  // same text but for the row numbers of its addresses. The text is read in
  // place: a formula's text without its "=" would be made for every formula.
  function matchCopy(template, text, skip) {
    const { holes, pieces } = template;
    if (matched.length < holes.length * 3) makeRoom(holes.length);
    const found = matched;
    let at = skip;
    for (let h = 0; h < holes.length; h++) {
      const piece = pieces[h];
      if (!text.startsWith(piece, at)) return null;
      at += piece.length;
      found[h * 3] = at - holes[h].column.length;
      if (!readRow(text, at, found, h * 3 + 1)) return null;
      at = found[h * 3 + 1];
    }
    const last = pieces[holes.length];
    if (text.length !== at + last.length || !text.startsWith(last, at)) return null;
    for (let h = 0; skip !== 0 && h < holes.length; h++) {
      found[h * 3] -= skip;
      found[h * 3 + 1] -= skip;
    }
    return found;
  }

  function shifted(token, pos, end) {
    if (token.type === 'structured') {
      return { type: token.type, value: token.value, pos, end, tableName: token.tableName, spec: token.spec };
    }
    return { type: token.type, value: token.value, pos, end };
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
        const hole = holes[h];
        const grow = found[h * 3 + 1] - found[h * 3] - (hole.end - hole.start);
        const end = token.end + shift + grow;
        const sheetName = token.ref.sheetName;
        const written = text.slice(pos, end);
        const row = found[h * 3 + 2];
        const ref = sheetName === undefined ? { row, col: hole.col } : { row, col: hole.col, sheetName };
        out[i] = { type: 'ref', value: hole.upper ? written : written.toUpperCase(), pos, end, ref };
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

  // A template's tokens read for a copy: a reference token's cell is the
  // copy's own row in the template's column. The rows of the first holes are
  // in the reading itself (most formulas have a few holes), the rest in a
  // list. Made by a literal rather than a class: readings are kept as long as
  // their formulas, and V8 allocates a literal that it has seen survive
  // among old objects from then on, where a class instance is copied
  // through the young generation first.
  function copiedReading(template, found) {
    const count = template.holes.length;
    let moreRows = null;
    if (count > 3) {
      moreRows = [];
      for (let h = 3; h < count; h++) moreRows.push(found[h * 3 + 2]);
    }
    return {
      tokens: template.tokens,
      holeAt: template.holeAt,
      row0: found[2],
      row1: count > 1 ? found[5] : -1,
      row2: count > 2 ? found[8] : -1,
      moreRows,
    };
  }

  // The copy's row of the reference token at `index`, without making its cell.
  function rowAt(reading, index) {
    switch (reading.holeAt[index]) {
      case -1:
        return reading.tokens[index].ref.row;
      case 0:
        return reading.row0;
      case 1:
        return reading.row1;
      case 2:
        return reading.row2;
      default:
        return reading.moreRows[reading.holeAt[index] - 3];
    }
  }

  // A copy's cell, made per read in the shape of its template's (references
  // are not frozen: freezing one costs more than making it). A cell on the
  // template's own row (a "$" row, as in a lookup's table) is the template's:
  // readers share token cells and never change them.
  function refAt(reading, index) {
    const ref = reading.tokens[index].ref;
    if (reading.holeAt[index] < 0) return ref;
    const row = rowAt(reading, index);
    if (row === ref.row) return ref;
    return ref.sheetName === undefined ? { row, col: ref.col } : { row, col: ref.col, sheetName: ref.sheetName };
  }

  // Templates are also kept in a small table by a text's length and first
  // character, tried before the text is hashed: copies of one formula read
  // in turn with a few others (a row of filled columns, row after row) are
  // then matched without the hash. A template found there is still checked
  // against the whole text, so a slot shared by two formulas costs one
  // failed match.
  const RECENT_SLOTS = 256;

  function recentSlot(text, skip) {
    return (Math.imul(text.length - skip, 31) + (skip < text.length ? text.charCodeAt(skip) : 0)) & (RECENT_SLOTS - 1);
  }

  class CopiedFormulaTokens {
    constructor() {
      this.templates = new Map();
      this.recent = new Array(RECENT_SLOTS).fill(null);
    }

    // The template `text` (from `skip` on) is a copy of, its rows matched in `matched`; or null.
    templateOf(text, skip) {
      const slot = recentSlot(text, skip);
      const recent = this.recent[slot];
      if (recent !== null && matchCopy(recent, text, skip) !== null) return recent;
      const template = this.templates.get(templateKey(text, skip));
      // The recent template, failed above, fails again.
      if (template === undefined || template === recent || matchCopy(template, text, skip) === null) return null;
      this.recent[slot] = template;
      return template;
    }

    // The token list of `text` from `skip` on made from a template, or undefined.
    tokensOf(text, skip = 0) {
      const template = this.templateOf(text, skip);
      return template === null ? undefined : copyTokens(template, skip === 0 ? text : text.slice(skip), matched);
    }

    // For a parser: the reading of `text` from `skip` on from a template, or
    // undefined. A copy whose tokens all stand where the template's do reads
    // the template's own list, with its row numbers aside (a copied
    // reading); any other copy gets its own list.
    readingOf(text, skip = 0) {
      const template = this.templateOf(text, skip);
      if (template === null) return undefined;
      return inPlace(template, matched) ? copiedReading(template, matched) : copyTokens(template, skip === 0 ? text : text.slice(skip), matched);
    }

    // Keeps a freshly read token list as the template of its copies.
    learn(text, tokens) {
      const template = makeTemplate(text, tokens);
      if (template === null) return;
      if (this.templates.size >= TEMPLATE_LIMIT) {
        this.templates.clear();
        this.recent.fill(null);
      }
      this.templates.set(templateKey(text, 0), template);
      this.recent[recentSlot(text, 0)] = template;
    }
  }

  parts.CopiedFormulaTokens = CopiedFormulaTokens;
  parts.copiedReadings = Object.freeze({ rowAt, refAt });
})(typeof globalThis !== 'undefined' ? globalThis : this);
