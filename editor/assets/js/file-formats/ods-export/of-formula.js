// ODS writer: formula text to OpenFormula ("of:=..."), by one left-to-right
// scan over literals, sheet names and references; no backtracking patterns.
// Chained powers get the parentheses that keep their grouping here.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { quotedSheetName } = parts.xml;

  // Functions whose results other readers cannot reproduce: such formulas are
  // written as their cached results instead.
  const REFUSED = new Set(['LAMBDA', 'LET', 'XLOOKUP', 'FILTER', 'SORT', 'UNIQUE', 'SEQUENCE', 'INDIRECT', 'OFFSET']);

  // Names the OpenDocument formula standard does not define; other readers
  // know them under the vendor prefix, and our importer removes it again.
  const VENDOR_PREFIX = 'COM.MICROSOFT.';
  const VENDOR_FUNCTIONS = new Set([
    'AGGREGATE', 'BETA.DIST', 'BETA.INV', 'BINOM.DIST', 'BINOM.INV', 'BYCOL', 'BYROW', 'CEILING.MATH', 'CHISQ.DIST',
    'CHISQ.DIST.RT', 'CHISQ.INV', 'CHISQ.INV.RT', 'CHOOSECOLS', 'CHOOSEROWS', 'CONCAT', 'COVARIANCE.P', 'COVARIANCE.S',
    'DROP', 'EXPAND', 'EXPON.DIST', 'F.DIST', 'F.DIST.RT', 'F.INV', 'F.INV.RT', 'FILTER', 'FLOOR.MATH',
    'FORECAST.LINEAR', 'GAMMA.DIST', 'GAMMA.INV', 'HSTACK', 'HYPGEOM.DIST', 'IFS', 'ISOMITTED', 'LAMBDA', 'LET',
    'LOGNORM.DIST', 'LOGNORM.INV', 'MAKEARRAY', 'MAP', 'MAXIFS', 'MINIFS', 'MODE.SNGL', 'NEGBINOM.DIST',
    'NETWORKDAYS.INTL', 'NORM.DIST', 'NORM.INV', 'NORM.S.DIST', 'NORM.S.INV', 'PERCENTILE.EXC', 'PERCENTILE.INC',
    'PERCENTRANK.EXC', 'PERCENTRANK.INC', 'POISSON.DIST', 'QUARTILE.EXC', 'QUARTILE.INC', 'RANDARRAY', 'RANK.AVG',
    'RANK.EQ', 'REDUCE', 'REGEXEXTRACT', 'REGEXREPLACE', 'REGEXTEST', 'SCAN', 'SEQUENCE', 'SKEW.P', 'SORT', 'SORTBY',
    'STDEV.P', 'STDEV.S', 'SWITCH', 'T.DIST', 'T.DIST.2T', 'T.DIST.RT', 'T.INV', 'T.INV.2T', 'TAKE', 'TEXTAFTER',
    'TEXTBEFORE', 'TEXTJOIN', 'TEXTSPLIT', 'TOCOL', 'TOROW', 'UNIQUE', 'VAR.P', 'VAR.S', 'VSTACK', 'WEIBULL.DIST',
    'WORKDAY.INTL', 'WRAPCOLS', 'WRAPROWS', 'XLOOKUP', 'XMATCH',
  ]);

  const REFUSE = Symbol('refuse');

  const isLetter = (ch) => (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
  const isDigit = (ch) => ch >= '0' && ch <= '9';
  const isNameStart = (ch) => isLetter(ch) || ch === '_';
  const isNameChar = (ch) => isNameStart(ch) || isDigit(ch) || ch === '.';
  // Characters that glue onto a word: a reference cannot start after one.
  const isWordChar = (ch) => isNameChar(ch) || ch === '$';

  // End of the double-quoted literal opening at `start` (doubled quotes
  // inside); an unclosed literal runs to the end.
  function literalEnd(text, start) {
    let i = start + 1;
    while (i < text.length) {
      if (text[i] !== '"') i++;
      else if (text[i + 1] === '"') i += 2;
      else return i + 1;
    }
    return text.length;
  }

  // The apostrophe-quoted name opening at `start`: { name, end } or null.
  function quotedName(text, start) {
    let name = '';
    let i = start + 1;
    while (i < text.length) {
      if (text[i] !== "'") name += text[i++];
      else if (text[i + 1] === "'") {
        name += "'";
        i += 2;
      } else return { name, end: i + 1 };
    }
    return null;
  }

  function plainName(text, start) {
    if (!isNameStart(text[start] || '')) return -1;
    let i = start + 1;
    while (i < text.length && isNameChar(text[i])) i++;
    return i;
  }

  // A sheet qualifier with its "!": { first, last (for a span), end } or null.
  function qualifier(text, start) {
    if (text[start] === "'") {
      const quoted = quotedName(text, start);
      if (!quoted || text[quoted.end] !== '!') return null;
      if (!quoted.name.includes(':')) return { first: quoted.name, last: null, end: quoted.end + 1 };
      const names = quoted.name.split(':');
      if (names.length !== 2 || !names[0] || !names[1]) return REFUSE;
      return { first: names[0], last: names[1], end: quoted.end + 1 };
    }
    const firstEnd = plainName(text, start);
    if (firstEnd < 0) return null;
    if (text[firstEnd] === '!') return { first: text.slice(start, firstEnd), last: null, end: firstEnd + 1 };
    if (text[firstEnd] !== ':') return null;
    const lastEnd = plainName(text, firstEnd + 1);
    if (lastEnd < 0 || text[lastEnd] !== '!') return null;
    return { first: text.slice(start, firstEnd), last: text.slice(firstEnd + 1, lastEnd), end: lastEnd + 1 };
  }

  // A cell reference ($A$1 form, 1-3 letters, 1-7 digits): { text, end } or null.
  function cellAt(text, start) {
    let i = start;
    if (text[i] === '$') i++;
    const lettersFrom = i;
    while (i < text.length && isLetter(text[i]) && i - lettersFrom < 3) i++;
    if (i === lettersFrom) return null;
    if (text[i] === '$') i++;
    const digitsFrom = i;
    while (i < text.length && isDigit(text[i]) && i - digitsFrom < 7) i++;
    if (i === digitsFrom) return null;
    return { text: text.slice(start, i).toUpperCase(), end: i };
  }

  const endsWord = (text, end) => !isNameChar(text[end] || '');

  // The reference starting at `start`: { end, out } (out null when it stays
  // as written), REFUSE, or null when there is none.
  function referenceAt(text, start) {
    let sheet = qualifier(text, start);
    if (sheet === REFUSE) return REFUSE;
    let first = cellAt(text, sheet ? sheet.end : start);
    if (!first && sheet) {
      sheet = null;
      first = cellAt(text, start);
    }
    if (!first) return null;
    let second = null;
    let secondSheet = null;
    if (text[first.end] === ':') {
      const other = qualifier(text, first.end + 1);
      if (other !== REFUSE) {
        const cell = cellAt(text, other ? other.end : first.end + 1);
        if (cell && endsWord(text, cell.end)) {
          second = cell;
          secondSheet = other;
        }
      }
    }
    const end = second ? second.end : first.end;
    if (!endsWord(text, end)) return null;
    if (!sheet && !second && followedByCall(text, end)) return { end, out: null };
    if (sheet && sheet.last !== null) {
      if (secondSheet) return REFUSE;
      const lastCell = second ? second.text : first.text;
      return { end, out: `[${quotedSheetName(sheet.first)}.${first.text}:${quotedSheetName(sheet.last)}.${lastCell}]` };
    }
    if (secondSheet && (secondSheet.last !== null || !sheet || sheet.first.toUpperCase() !== secondSheet.first.toUpperCase())) {
      return REFUSE;
    }
    const prefix = sheet ? `${quotedSheetName(sheet.first)}.` : '.';
    if (!second) return { end, out: `[${prefix}${first.text}]` };
    const secondPrefix = secondSheet ? `${quotedSheetName(secondSheet.first)}.` : '.';
    return { end, out: `[${prefix}${first.text}:${secondPrefix}${second.text}]` };
  }

  function followedByCall(text, end) {
    let i = end;
    while (text[i] === ' ') i++;
    return text[i] === '(';
  }

  function ofFormula(formula) {
    if (typeof formula !== 'string' || formula[0] !== '=') return null;
    const text = root.VemraFormulaEngine.explicitPowerGrouping(formula);
    let out = '=';
    let i = 1;
    while (i < text.length) {
      const ch = text[i];
      if (ch === '"') {
        const end = literalEnd(text, i);
        out += text.slice(i, end);
        i = end;
        continue;
      }
      if (ch === '[') return null;
      if (ch === ',') {
        out += ';';
        i++;
        continue;
      }
      const startsWord = !isWordChar(text[i - 1] || '');
      if (startsWord && (ch === "'" || isWordChar(ch))) {
        const reference = referenceAt(text, i);
        if (reference === REFUSE) return null;
        if (reference) {
          out += reference.out === null ? text.slice(i, reference.end) : reference.out;
          i = reference.end;
          continue;
        }
      }
      if (!isWordChar(ch)) {
        out += ch;
        i++;
        continue;
      }
      let end = i + 1;
      while (end < text.length && isWordChar(text[end])) end++;
      const word = text.slice(i, end);
      if (startsWord && followedByCall(text, end)) {
        const name = word.toUpperCase();
        if (REFUSED.has(name)) return null;
        out += VENDOR_FUNCTIONS.has(name) ? VENDOR_PREFIX + word : word;
      } else {
        out += word;
      }
      i = end;
    }
    return 'of:' + out;
  }

  parts.ofFormula = Object.freeze({ ofFormula, VENDOR_PREFIX });
})(typeof globalThis !== 'undefined' ? globalThis : this);
