// Workbook model: the one scanner of formula text that every rewriter uses.
// It walks the text once, left to right, and splits it into code, string
// literals, structured references and A1 references (with their sheet
// qualifiers, 3-D spans included), so rewriters change references and table
// names without ever looking into literals or brackets.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;

  const MAX_COLUMN_LETTERS = 3;
  const MAX_ROW_DIGITS = 7;
  const REF_ERROR = '#REF!';

  const isLetter = (ch) => (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
  const isDigit = (ch) => ch >= '0' && ch <= '9';
  const isWordChar = (ch) => isLetter(ch) || isDigit(ch) || ch === '_' || ch === '.';
  // A run is the stretch of word characters and "$" that a name or an address is read from.
  const isRunChar = (ch) => isWordChar(ch) || ch === '$';
  const isBlank = (ch) => ch === ' ' || ch === '\t' || ch === '\n' || ch === '\r';
  const isErrorChar = (ch) => isWordChar(ch) || ch === '/' || ch === '!' || ch === '?';

  function isPlainName(text) {
    if (!text || !(isLetter(text[0]) || text[0] === '_')) return false;
    for (let i = 1; i < text.length; i += 1) if (!isWordChar(text[i])) return false;
    return true;
  }

  const sheetToken = (name) => (isPlainName(name) ? name : `'${name.replace(/'/g, "''")}'`);

  // The qualifier of a 3-D span: plain when both names are, else one quoted text.
  function spanToken(first, last) {
    if (isPlainName(first) && isPlainName(last)) return `${first}:${last}`;
    return `'${`${first}:${last}`.replace(/'/g, "''")}'`;
  }

  // Letters of the columns written so far, by column.
  const letterCache = [];

  function columnLetters(col) {
    const known = letterCache[col];
    if (known !== undefined) return known;
    let letters = '';
    for (let number = col + 1; number > 0; number = Math.floor((number - 1) / 26)) {
      letters = String.fromCharCode(65 + ((number - 1) % 26)) + letters;
    }
    if (Number.isInteger(col) && col >= 0 && col < g.MAX_COLS) letterCache[col] = letters;
    return letters;
  }

  // An address as written, up to its row number.
  const cellPrefix = (cell) => `${cell.colAbs ? '$' : ''}${columnLetters(cell.col)}${cell.rowAbs ? '$' : ''}`;
  const writeCell = (cell) => `${cellPrefix(cell)}${cell.row + 1}`;

  // An address as read; its text as written is cut from the formula only when
  // asked for, since most rewrites write the address anew.
  class ReadCell {
    constructor(row, col, rowAbs, colAbs, valid, source, from, to) {
      this.row = row;
      this.col = col;
      this.rowAbs = rowAbs;
      this.colAbs = colAbs;
      this.valid = valid;
      this.source = source;
      this.from = from;
      this.to = to;
    }

    get text() {
      return this.source.slice(this.from, this.to);
    }
  }

  // An A1 reference as read; its text as written, like an address's, is cut out only when asked for.
  class ReferenceToken {
    constructor(source, from, to, sheet, start, endSheet, end) {
      this.kind = 'reference';
      this.source = source;
      this.from = from;
      this.to = to;
      this.sheet = sheet;
      this.start = start;
      this.endSheet = endSheet;
      this.end = end;
    }

    get text() {
      return this.source.slice(this.from, this.to);
    }
  }

  // An address filling the whole run: optional "$", 1-3 letters, optional "$",
  // 1-7 digits. `valid` says whether it lies inside the grid; `text` is as written.
  function readCell(text, start, end) {
    let i = start;
    const colAbs = text[i] === '$';
    if (colAbs) i += 1;
    let col = 0;
    const lettersStart = i;
    while (i < end && isLetter(text[i])) col = col * 26 + (text.charCodeAt(i++) & 31);
    if (i === lettersStart || i - lettersStart > MAX_COLUMN_LETTERS) return null;
    const rowAbs = text[i] === '$';
    if (rowAbs) i += 1;
    const digitsStart = i;
    let row = 0;
    while (i < end && isDigit(text[i])) row = row * 10 + (text.charCodeAt(i++) - 48);
    if (i !== end || i === digitsStart || i - digitsStart > MAX_ROW_DIGITS) return null;
    const valid = col <= g.MAX_COLS && row >= 1 && row <= g.MAX_ROWS;
    return new ReadCell(row - 1, col - 1, rowAbs, colAbs, valid, text, start, end);
  }

  function runEnd(text, start) {
    let i = start;
    while (i < text.length && isRunChar(text[i])) i += 1;
    return i;
  }

  // End of a quoted name ("''" stands for a quote), or -1 when it never closes.
  function quotedEnd(text, start) {
    for (let i = start + 1; i < text.length; i += 1) {
      if (text[i] !== "'") continue;
      if (text[i + 1] !== "'") return i + 1;
      i += 1;
    }
    return -1;
  }

  function stringEnd(text, start) {
    for (let i = start + 1; i < text.length; i += 1) {
      if (text[i] !== '"') continue;
      if (text[i + 1] !== '"') return i + 1;
      i += 1;
    }
    return text.length;
  }

  // End of a bracketed segment, nested brackets counted; an unclosed one runs to the end.
  function bracketEnd(text, start) {
    let depth = 0;
    for (let i = start; i < text.length; i += 1) {
      if (text[i] === '[') depth += 1;
      else if (text[i] === ']' && --depth === 0) return i + 1;
    }
    return text.length;
  }

  function qualifierOf(text, names) {
    const colon = names.indexOf(':');
    const sheets = colon < 0 ? [names] : [names.slice(0, colon), names.slice(colon + 1)];
    return { sheets, text };
  }

  // A sheet qualifier with its "!" starting at `start`, or null.
  function readQualifier(text, start, allowSpan) {
    if (text[start] === "'") {
      const end = quotedEnd(text, start);
      if (end < 0 || text[end] !== '!') return null;
      const names = text.slice(start + 1, end - 1).replace(/''/g, "'");
      if (!names || (!allowSpan && names.includes(':'))) return null;
      return { qualifier: qualifierOf(text.slice(start, end + 1), names), end: end + 1 };
    }
    const end = runEnd(text, start);
    // Most words are no qualifier: nothing is cut out of the text for them.
    if (text[end] !== '!' && (!allowSpan || text[end] !== ':')) return null;
    const word = text.slice(start, end);
    if (!isPlainName(word)) return null;
    if (text[end] === '!') return { qualifier: qualifierOf(text.slice(start, end + 1), word), end: end + 1 };
    const lastEnd = runEnd(text, end + 1);
    if (text[lastEnd] !== '!') return null;
    const last = text.slice(end + 1, lastEnd);
    if (!isPlainName(last)) return null;
    return { qualifier: qualifierOf(text.slice(start, lastEnd + 1), `${word}:${last}`), end: lastEnd + 1 };
  }

  // One end of a reference at `start`: an optional qualifier, then an address.
  function readEnd(text, start, allowSpan) {
    const found = readQualifier(text, start, allowSpan);
    const cellStart = found ? found.end : start;
    const end = runEnd(text, cellStart);
    const cell = end > cellStart ? readCell(text, cellStart, end) : null;
    if (!cell) return null;
    return { sheet: found ? found.qualifier : null, cell, end };
  }

  function followedByParen(text, start) {
    let i = start;
    while (i < text.length && isBlank(text[i])) i += 1;
    return text[i] === '(';
  }

  // A reference or range starting at `start` (a word boundary). Returns the
  // token and where it ends, or the end of text to keep as code.
  function readReference(text, start) {
    const first = readEnd(text, start, true);
    if (!first) return null;
    if (!first.sheet && followedByParen(text, first.end)) return { code: first.end };
    if (text[first.end] === ':') {
      const second = readEnd(text, first.end + 1, false);
      if (!second) return { code: first.end + 1 };
      if (!first.cell.valid || !second.cell.valid) return { code: second.end };
      return { token: new ReferenceToken(text, start, second.end, first.sheet, first.cell, second.sheet, second.cell), end: second.end };
    }
    let after = first.end;
    while (after < text.length && isBlank(text[after])) after += 1;
    if (!first.cell.valid || text[after] === ':') return { code: first.end };
    return { token: new ReferenceToken(text, start, first.end, first.sheet, first.cell, null, null), end: first.end };
  }

  // Walks a formula once and calls `onToken(token, start, end)` for every
  // structured reference {kind: 'structured', text, table, spec} and every A1
  // reference {kind: 'reference', text, sheet, start, endSheet, end}, where a
  // sheet is {sheets: [name] or [first, last], text} and a cell is {row, col,
  // rowAbs, colAbs, text} (0-based). String literals and other code are skipped.
  function scanFormula(text, onToken) {
    let i = 0;
    while (i < text.length) {
      const ch = text[i];
      if (ch === '"') {
        i = stringEnd(text, i);
      } else if (ch === '[') {
        const end = bracketEnd(text, i);
        const spec = text.slice(i, end);
        onToken({ kind: 'structured', text: spec, table: '', spec }, i, end);
        i = end;
      } else if (ch === '#') {
        // An error literal such as #REF! is not a sheet qualifier.
        i += 1;
        while (i < text.length && isErrorChar(text[i])) i += 1;
      } else if (ch === "'" || isRunChar(ch)) {
        const wordEnd = ch === "'" ? i : runEnd(text, i);
        if (wordEnd > i && text[wordEnd] === '[' && isPlainName(text.slice(i, wordEnd))) {
          const end = bracketEnd(text, wordEnd);
          onToken({ kind: 'structured', text: text.slice(i, end), table: text.slice(i, wordEnd), spec: text.slice(wordEnd, end) }, i, end);
          i = end;
          continue;
        }
        const found = readReference(text, i);
        if (found && found.token) {
          onToken(found.token, i, found.end);
          i = found.end;
        } else if (found) {
          i = found.code;
        } else if (ch === "'") {
          const end = quotedEnd(text, i);
          i = end < 0 ? text.length : end;
        } else {
          i = wordEnd;
        }
      } else {
        i += 1;
      }
    }
  }

  // True when a qualifier names this one sheet (a 3-D span names none alone).
  const namesSheet = (qualifier, name) =>
    Boolean(qualifier) && typeof name === 'string' && qualifier.sheets.length === 1 && g.sameName(qualifier.sheets[0], name);

  parts.formulaScanner = Object.freeze({
    REF_ERROR,
    columnLetters,
    sheetToken,
    spanToken,
    cellPrefix,
    writeCell,
    MAX_ROW_DIGITS,
    ReadCell,
    ReferenceToken,
    scanFormula,
    namesSheet,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
