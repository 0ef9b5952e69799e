// Workbook model: reading formulas by shape. Formulas filled down a column
// differ only in their row numbers, so the scanner's reading of one of them
// serves every formula of the same shape: the text with each run of digits
// that may be a row number written as one "0". A reading is reused only when the digits that are not
// row numbers are the same and every row number is one the scanner reads as
// a row inside the grid; the scanner's other decisions do not look at digits.
// A rewrite of such formulas can likewise be written once per shape and kept
// as a template (the rewrite plans below).
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { scanFormula, cellPrefix, ReadCell, ReferenceToken, MAX_ROW_DIGITS } = parts.formulaScanner;

  const MAX_SHAPES = 4096;
  // Formulas of one shape may still differ in digits that are not row numbers
  // (Sheet1!A1 beside Sheet2!A1), so each shape keeps a few readings, the latest first.
  const READINGS_PER_SHAPE = 4;
  const readings = new Map();

  // The digit runs of the formula being read, and how far the text has
  // drifted from its shape before each run. Reused between formulas.
  const runStarts = [];
  const runEnds = [];
  const drift = [0];
  const rows = [];
  let runCount = 0;
  // A visitor that reads another formula meanwhile gets the plain scanner.
  let busy = false;

  const isDigitCode = (code) => code >= 48 && code <= 57;

  // A row number follows the letters of its column or a "$".
  const mayPrecedeRow = (code) => code === 36 || (code >= 65 && code <= 90) || (code >= 97 && code <= 122);

  // A hash of the formula's shape; fills the digit runs. Nothing is built
  // from the text: most formulas are read as a shape seen before. Runs that
  // cannot be row numbers keep their digits in the hash, so formulas that
  // differ only there (=A1*2 beside =A1*3) have shapes of their own.
  function readShape(text) {
    let hash = 0;
    runCount = 0;
    for (let i = 0; i < text.length; i += 1) {
      const code = text.charCodeAt(i);
      if (isDigitCode(code)) {
        let end = i + 1;
        while (end < text.length && isDigitCode(text.charCodeAt(end))) end += 1;
        runStarts[runCount] = i;
        runEnds[runCount] = end;
        runCount += 1;
        if (i === 0 || !mayPrecedeRow(text.charCodeAt(i - 1))) {
          for (let at = i; at < end; at += 1) hash = (hash * 31 + text.charCodeAt(at)) | 0;
          // A separator after literal digits, so "12" and "1" "2" differ.
          hash = (hash * 31 + 1) | 0;
        } else {
          // Plain arithmetic, exact in doubles: no global is looked up per character.
          hash = (hash * 31 + 48) | 0;
        }
        i = end - 1;
        continue;
      }
      hash = (hash * 31 + code) | 0;
    }
    return hash;
  }

  // The text between the digit runs, where the k-th piece precedes the k-th run.
  function piecesBetweenRuns(text) {
    const pieces = [];
    for (let run = 0; run <= runCount; run += 1) {
      pieces.push(text.slice(run === 0 ? 0 : runEnds[run - 1], run === runCount ? text.length : runStarts[run]));
    }
    return pieces;
  }

  // How many digit runs lie wholly before a position; -1 when it falls inside one.
  function runsBefore(position) {
    let count = 0;
    while (count < runCount && runEnds[count] <= position) count += 1;
    return count < runCount && runStarts[count] < position ? -1 : count;
  }

  function runEndingAt(position) {
    for (let run = 0; run < runCount; run += 1) if (runEnds[run] === position) return run;
    return -1;
  }

  // Records the plain scanner's tokens as a reading of the shape: positions
  // counted in the shape, each address's row digits marked as its run.
  // Null when a position cuts a run of digits (then the shape is not reused).
  function recordReading(text, onToken) {
    const tokens = [];
    const slots = new Set();
    let usable = true;
    const place = (position) => {
      const runs = runsBefore(position);
      if (runs < 0) usable = false;
      return { runs, at: position - (runs < 0 ? 0 : drift[runs]) };
    };
    const cellOf = (cell) => {
      const run = runEndingAt(cell.to);
      if (run < 0) usable = false;
      slots.add(run);
      return { col: cell.col, rowAbs: cell.rowAbs, colAbs: cell.colAbs, run, from: place(cell.from) };
    };
    const freezeQualifier = (qualifier) => qualifier && Object.freeze(Object.assign(qualifier, { sheets: Object.freeze(qualifier.sheets) }));
    for (let run = 0; run < runCount; run += 1) drift[run + 1] = drift[run] + (runEnds[run] - runStarts[run] - 1);
    scanFormula(text, (token, start, end) => {
      if (token.kind === 'reference') {
        freezeQualifier(token.sheet);
        freezeQualifier(token.endSheet);
        tokens.push({
          reference: true,
          from: place(start),
          to: place(end),
          sheet: token.sheet,
          endSheet: token.endSheet,
          start: cellOf(token.start),
          end: token.end ? cellOf(token.end) : null,
        });
      } else {
        tokens.push({ reference: false, from: place(start), to: place(end), token: Object.freeze(token) });
      }
      onToken(token, start, end);
    });
    if (!usable) return null;
    const literals = [];
    for (let run = 0; run < runCount; run += 1) literals.push(slots.has(run) ? null : text.slice(runStarts[run], runEnds[run]));
    return { pieces: piecesBetweenRuns(text), literals, tokens };
  }

  // True when the formula has the reading's shape and its digits fit the
  // reading; fills the drift and the rows.
  function fits(text, reading) {
    const { pieces } = reading;
    if (pieces.length !== runCount + 1) return false;
    for (let run = 0; run <= runCount; run += 1) {
      const from = run === 0 ? 0 : runEnds[run - 1];
      const to = run === runCount ? text.length : runStarts[run];
      if (to - from !== pieces[run].length || !text.startsWith(pieces[run], from)) return false;
    }
    for (let run = 0; run < runCount; run += 1) {
      const start = runStarts[run];
      const length = runEnds[run] - start;
      const literal = reading.literals[run];
      if (literal !== null) {
        if (length !== literal.length || !text.startsWith(literal, start)) return false;
      } else {
        if (length > MAX_ROW_DIGITS) return false;
        let row = 0;
        for (let i = start; i < start + length; i += 1) row = row * 10 + (text.charCodeAt(i) - 48);
        if (row < 1 || row > g.MAX_ROWS) return false;
        rows[run] = row - 1;
      }
      drift[run + 1] = drift[run] + (length - 1);
    }
    return true;
  }

  const at = (place) => place.at + drift[place.runs];
  const cellIn = (text, cell) => new ReadCell(rows[cell.run], cell.col, cell.rowAbs, cell.colAbs, true, text, at(cell.from), runEnds[cell.run]);

  // The scanner's token for a token of the reading, in this formula.
  function tokenOf(text, read) {
    if (!read.reference) return read.token;
    const last = read.end ? cellIn(text, read.end) : null;
    return new ReferenceToken(text, at(read.from), at(read.to), read.sheet, cellIn(text, read.start), read.endSheet, last);
  }

  function replay(text, reading, onToken) {
    for (const read of reading.tokens) onToken(tokenOf(text, read), at(read.from), at(read.to));
  }

  // The reading of an earlier formula of the shape that this one fits, or null.
  function fittingReading(text, shape) {
    const known = readings.get(shape);
    if (known) for (const reading of known) if (fits(text, reading)) return reading;
    return null;
  }

  function recordShape(text, shape, onToken) {
    const recorded = recordReading(text, onToken);
    if (!recorded) return;
    const known = readings.get(shape);
    if (known) {
      if (known.length >= READINGS_PER_SHAPE) known.pop();
      known.unshift(recorded);
      return;
    }
    if (readings.size >= MAX_SHAPES) readings.clear();
    readings.set(shape, [recorded]);
  }

  // The scanner's walk (same tokens, same order, same fields), reusing the
  // reading of an earlier formula of the same shape when it fits.
  function scanByShape(text, onToken) {
    if (busy) return scanFormula(text, onToken);
    busy = true;
    try {
      const shape = readShape(text);
      const reading = fittingReading(text, shape);
      if (reading) replay(text, reading, onToken);
      else recordShape(text, shape, onToken);
    } finally {
      busy = false;
    }
    return undefined;
  }

  function forgetShapes() {
    readings.clear();
  }

  // Rewrite plans. Some rewrites treat every formula of a reading alike but
  // for its row numbers, and depend on each row number only through its class
  // (0, 1 or 2; an insertion: above the edit, moved down, moved off the grid).
  // Such a rewrite offers a plan {describe, classOf, context}: `describe(token)`
  // gives undefined (kept), a text that does not depend on the formula, or the
  // pieces of a rewritten reference: texts and its start and end cells in that
  // order, each the token's own (kept as written) or a moved cell, whose column
  // is fixed by the shape and whose row lies a fixed number of rows from the
  // token's; `context` is what else it depends on (the formula's sheet). The
  // first formula of each class is described token by token into a template;
  // the others are written from it.
  const MAX_PLANNED_RUNS = 30;
  const KEPT = Object.freeze({ ops: null });
  const written = [];

  const placeAt = (position) => {
    const runs = runsBefore(position);
    return { runs, at: position - drift[runs] };
  };

  // The text from..to of the formula: fixed for the reading unless a row number lies in it.
  function copyOp(text, reading, from, to) {
    const first = runsBefore(from);
    const last = runsBefore(to);
    for (let run = first; run < last; run += 1) if (reading.literals[run] === null) return { from: placeAt(from), to: placeAt(to) };
    return text.slice(from, to);
  }

  function learnTemplate(text, reading, plan) {
    const ops = [];
    const put = (op) => {
      const last = ops.length - 1;
      if (typeof op === 'string' && typeof ops[last] === 'string') ops[last] += op;
      else if (op !== '') ops.push(op);
    };
    let copied = 0;
    let described = false;
    for (const read of reading.tokens) {
      const token = tokenOf(text, read);
      const description = plan.describe(token);
      if (description === undefined) continue;
      described = true;
      put(copyOp(text, reading, copied, at(read.from)));
      copied = at(read.to);
      if (typeof description === 'string') {
        put(description);
        continue;
      }
      let cells = 0;
      for (const piece of description) {
        if (typeof piece === 'string') {
          put(piece);
          continue;
        }
        const own = cells === 0 ? token.start : token.end;
        const { run } = cells === 0 ? read.start : read.end;
        cells += 1;
        if (piece === own) {
          put(copyOp(text, reading, own.from, own.to));
        } else {
          put(cellPrefix(piece));
          ops.push({ run, add: piece.row - own.row });
        }
      }
    }
    if (!described) return KEPT;
    put(copyOp(text, reading, copied, text.length));
    return { ops };
  }

  // The pieces are written by position and the list cut to their number: a
  // list emptied by setting its length to 0 gives its storage up and grows it
  // again, once for every formula of a rewritten sheet.
  function writeTemplate(text, template) {
    const { ops } = template;
    for (let i = 0; i < ops.length; i += 1) {
      const op = ops[i];
      if (typeof op === 'string') written[i] = op;
      else if (op.run === undefined) written[i] = text.slice(at(op.from), at(op.to));
      else written[i] = `${rows[op.run] + op.add + 1}`;
    }
    written.length = ops.length;
    return written.join('');
  }

  // The formula rewritten from the template of its reading and class; undefined
  // when it has too many digit runs to class.
  function rewriteByPlan(text, reading, plan) {
    if (runCount > MAX_PLANNED_RUNS) return undefined;
    let rowClass = 0;
    for (let run = 0; run < runCount; run += 1) if (reading.literals[run] === null) rowClass = rowClass * 3 + plan.classOf(rows[run]);
    let planned = reading.planned;
    if (planned === undefined || planned.plan !== plan || planned.context !== plan.context) {
      planned = reading.planned = { plan, context: plan.context, templates: new Map() };
    }
    let template = planned.templates.get(rowClass);
    if (template === undefined) {
      template = learnTemplate(text, reading, plan);
      planned.templates.set(rowClass, template);
    }
    return template === KEPT ? text : writeTemplate(text, template);
  }

  // Rewrites the references and structured references of a formula: `visit`
  // returns the new text of a token, or undefined to keep it. Text that is
  // not a formula comes back unchanged; so does a formula nothing changed in.
  // A rewrite that has a plan (above) writes formulas of a known shape from
  // its templates instead of visiting their tokens.
  function rewriteFormula(formula, visit, plan) {
    if (typeof formula !== 'string' || formula[0] !== '=') return formula;
    if (plan !== undefined && !busy) {
      busy = true;
      try {
        const reading = fittingReading(formula, readShape(formula));
        if (reading !== null) {
          const written = rewriteByPlan(formula, reading, plan);
          if (written !== undefined) return written;
        }
      } finally {
        busy = false;
      }
    }
    let pieces = null;
    let copied = 0;
    scanByShape(formula, (token, start, end) => {
      const replaced = visit(token);
      // Compared in place: most tokens change, so their text is never cut out.
      if (replaced === undefined || (replaced.length === end - start && formula.startsWith(replaced, start))) return;
      if (pieces === null) pieces = [];
      pieces.push(formula.slice(copied, start), replaced);
      copied = end;
    });
    if (pieces === null) return formula;
    pieces.push(formula.slice(copied));
    // Joined into one flat text: the formula is kept, its pieces are not.
    return pieces.join('');
  }

  parts.formulaShapes = Object.freeze({ scanByShape, rewriteFormula, forgetShapes });
})(typeof globalThis !== 'undefined' ? globalThis : this);
