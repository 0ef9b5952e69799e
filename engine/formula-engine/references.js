// Raw argument texts and the readings that keep references: reference-sensitive
// arguments, reference expressions and INDIRECT's R1C1 text.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, MAX_ROWS, MAX_COLS, OMITTED, rangeMarker, isRange, isArrayResult } = parts.values;
  const { Parser } = parts;

  // Argument lists of a cached token list are the same on every evaluation.
  const rawArgsByToken = new WeakMap();

  function fail(message) {
    throw new parts.ParseFailure(message);
  }

  // Splits the text after "(" at top-level commas; quotes, sheet names and
  // table brackets hide their commas and parentheses.
  function scanRawArgs(text, from) {
    const args = [];
    let depth = 0;
    let brackets = 0;
    let last = from;
    for (let i = from; i < text.length; i++) {
      const ch = text[i];
      if (brackets > 0) {
        if (ch === '[') brackets++;
        else if (ch === ']') brackets--;
      } else if (ch === '"' || ch === "'") {
        i = skipQuoted(text, i, ch);
      } else if (ch === '[') {
        brackets++;
      } else if (ch === '(') {
        depth++;
      } else if (ch === ')') {
        if (depth > 0) {
          depth--;
          continue;
        }
        const piece = text.slice(last, i).trim();
        if (piece !== '' || args.length > 0) args.push(piece);
        return { args, end: i + 1 };
      } else if (ch === ',' && depth === 0) {
        args.push(text.slice(last, i).trim());
        last = i + 1;
      }
    }
    return fail('Unclosed function call');
  }

  // Index of the closing quote (a doubled quote stays inside); the end of the
  // text when it never closes.
  function skipQuoted(text, open, quote) {
    for (let i = open + 1; i < text.length; i++) {
      if (text[i] !== quote) continue;
      if (text[i + 1] === quote) i++;
      else return i;
    }
    return text.length;
  }

  // Where the one cell reference of a text's tokens stands, possibly inside
  // balanced parentheses; -1 when the text is anything else.
  function singleReferenceAt(tokens) {
    let open = 0;
    while (tokens[open].type === '(') open++;
    if (tokens[open].type !== 'ref') return -1;
    for (let i = 1; i <= open; i++) if (tokens[open + i].type !== ')') return -1;
    return tokens[open * 2 + 1].type === 'eof' ? open : -1;
  }

  const R1C1_PART = /^R(?:\[([+-]?\d+)\]|(\d+))?C(?:\[([+-]?\d+)\]|(\d+))?$/i;
  const R1C1_SHEET = /^(?:'((?:[^']|'')*)'|([A-Za-z_][A-Za-z0-9_.]*))!/;

  function r1c1Item(bracketed, absolute, own) {
    if (bracketed !== undefined) return own + Number(bracketed);
    if (absolute !== undefined) return Number(absolute) - 1;
    return own;
  }

  // Whether the tokens from `start` to `end` are one cell reference in
  // parentheses, which its text alone reads as a reference.
  function enclosedReference(tokens, start, end) {
    let open = 0;
    while (tokens[start + open].type === '(') open++;
    if (open === 0 || end - start !== 2 * open + 1 || tokens[start + open].type !== 'ref') return false;
    for (let i = start + open + 1; i < end; i++) if (tokens[i].type !== ')') return false;
    return true;
  }

  Object.assign(Parser.prototype, {
    rawFunctionArgs() {
      const open = this.tokens[this.index];
      if (open.type !== '(') fail('Expected function arguments');
      // A copied reading's "(" is its template's: its scan is the copy's own.
      let scan = this.copied === null ? rawArgsByToken.get(open) : undefined;
      if (scan === undefined) {
        scan = scanRawArgs(this.text, open.end);
        parts.evaluationBudget.charge(scan.end - open.end);
        if (this.copied === null) rawArgsByToken.set(open, scan);
      }
      let index = this.index + 1;
      while (this.tokens[index].type !== 'eof' && this.tokens[index].pos < scan.end) index++;
      this.index = index;
      return scan.args;
    },

    // Where the arguments of the call whose "(" is the current token stand
    // among the tokens: [start, end, start, end, ...], each end the index of
    // the "," or ")" after the argument. Null for a call not closed, or with
    // a token that does not read; its argument texts then decide.
    argumentBounds() {
      const tokens = this.tokens;
      // Room for three arguments from the start: a list grown by push takes room for seventeen.
      const bounds = [this.index + 1, 0, 0, 0, 0, 0];
      let count = 1;
      let depth = 0;
      for (let i = this.index + 1; ; i++) {
        const type = tokens[i].type;
        if (type === 'eof' || type === 'invalid') return null;
        if (type === '(') {
          depth++;
        } else if (type === ')') {
          if (depth === 0) {
            bounds[count++] = i;
            if (bounds.length !== count) bounds.length = count;
            // Charged as the scan of its texts would be.
            parts.evaluationBudget.charge(tokens[i].end - tokens[this.index].end);
            return bounds;
          }
          depth--;
        } else if (type === ',' && depth === 0) {
          bounds[count++] = i;
          bounds[count++] = i + 1;
        }
      }
    },

    // The value of argument `n` read where it stands, as its text alone would
    // read (a failure inside is #VALUE! for this argument only); the current
    // token is then the one after it.
    argumentInPlace(bounds, n) {
      const end = bounds[2 * n + 1];
      this.index = bounds[2 * n];
      let value;
      try {
        value = this.parseComparison();
        // Its text alone would not read to its end.
        if (this.index !== end) value = ERR.VALUE;
        else if (!isArrayResult(value)) value = this.scalar(value);
      } catch {
        value = ERR.VALUE;
      }
      this.index = end;
      return value;
    },

    // The arguments of a call taking references, read where they stand (as
    // in SUM(D5:F5) or AND(B2>=50,C2)): a cell alone as a one-cell range,
    // any other argument as the value its text alone gives, without cutting
    // out and reading the texts. Null when the call does not read plainly or
    // an argument is a cell in parentheses: the texts then decide. A
    // shortcut, as runInPlace.
    referenceArgumentsInPlace() {
      if (this.preserveReferences || !parts.evaluationBudget.shortcuts()) return null;
      const bounds = this.argumentBounds();
      if (bounds === null) return null;
      const tokens = this.tokens;
      const count = bounds[0] === bounds[1] && bounds.length === 2 ? 0 : bounds.length / 2;
      for (let n = 0; n < count; n++) if (enclosedReference(tokens, bounds[2 * n], bounds[2 * n + 1])) return null;
      const args = new Array(count);
      for (let n = 0; n < count; n++) {
        const start = bounds[2 * n];
        const end = bounds[2 * n + 1];
        if (start === end) {
          args[n] = OMITTED;
        } else if (end === start + 1 && tokens[start].type === 'ref') {
          const ref = this.refAt(start);
          args[n] = rangeMarker(ref, ref);
        } else {
          this.index = start;
          args[n] = this.parseComparison();
          if (this.index !== end) fail('Unexpected token ' + tokens[this.index].value);
        }
      }
      this.index = bounds[bounds.length - 1] + 1;
      return args;
    },

    parseReferenceArgument(text) {
      if (text === '') return OMITTED;
      return new Parser(text, this.context).parseAsReference();
    },

    // The whole text read as a reference argument is: one cell stays a
    // reference, and so does whatever else yields one.
    parseAsReference() {
      const at = singleReferenceAt(this.tokens);
      if (at < 0) return this.parse(true);
      const ref = this.refAt(at);
      return rangeMarker(ref, ref);
    },

    parseReferenceExpression(text) {
      const value = this.parseKeepingReferences(text);
      return isRange(value) ? value : null;
    },

    // The value of an argument text with every reference kept as a range;
    // null when the text is blank or does not read.
    parseKeepingReferences(text) {
      const trimmed = typeof text === 'string' ? text.trim() : '';
      if (trimmed === '') return null;
      try {
        return new Parser(trimmed, this.context, { preserveReferences: true }).parse(true);
      } catch (error) {
        return null;
      }
    },

    evaluateExpression(text, context = this.context) {
      return new Parser(text, context).parse();
    },

    parseR1C1Reference(text) {
      if (text === '' || /[[\]]/.test(text.replace(/[RC]\[[^\]]*\]/gi, ''))) return null;
      let rest = text;
      let sheetName;
      const sheet = R1C1_SHEET.exec(rest);
      if (sheet) {
        sheetName = sheet[1] !== undefined ? sheet[1].replace(/''/g, "'") : sheet[2];
        rest = rest.slice(sheet[0].length);
      }
      const pieces = rest.split(':');
      if (pieces.length > 2) return null;
      const ownRow = Number.isInteger(this.context.currentRow) ? this.context.currentRow : 0;
      const ownCol = Number.isInteger(this.context.currentCol) ? this.context.currentCol : 0;
      const corners = [];
      for (const piece of pieces) {
        const match = R1C1_PART.exec(piece);
        if (!match) return null;
        const row = r1c1Item(match[1], match[2], ownRow);
        const col = r1c1Item(match[3], match[4], ownCol);
        if (row < 0 || row >= MAX_ROWS || col < 0 || col >= MAX_COLS) return null;
        corners.push(sheetName === undefined ? { row, col } : { row, col, sheetName });
      }
      return rangeMarker(corners[0], corners[corners.length - 1]);
    },

    parseIndirectReference(text, a1Style) {
      const trimmed = text.trim();
      return a1Style ? this.parseReferenceExpression(trimmed) : this.parseR1C1Reference(trimmed);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
