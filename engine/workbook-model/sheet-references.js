// Workbook model: rewriting of sheet and table names in formula text.
// Formulas are scanned as text: string literals are never touched, and for
// sheet references neither are bracketed structured references.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;

  const PLAIN_SHEET_NAME = /^[A-Za-z_][A-Za-z0-9_.]*$/;
  const QUALIFIER = `(?:'((?:[^']|'')+)'|([A-Za-z_][A-Za-z0-9_.]*))!`;
  const CELL = '(\\$?([A-Za-z]{1,3})\\$?(\\d{1,7}))';
  const QUALIFIED_REFERENCE = new RegExp(
    `(^|[^A-Za-z0-9_.])${QUALIFIER}${CELL}(?::(?:${QUALIFIER})?${CELL})?(?![A-Za-z0-9_.])`,
    'g'
  );
  const DANGLING_RANGE = /^\s*:/;

  function sheetToken(name) {
    return PLAIN_SHEET_NAME.test(name) ? name : `'${name.replace(/'/g, "''")}'`;
  }

  // Splits formula text into code and literal pieces; `brackets` also keeps
  // bracketed segments (nested brackets counted) out of the code.
  function splitFormula(formula, { brackets }) {
    const pieces = [];
    let code = '';
    let i = 0;
    const flush = () => {
      if (code) pieces.push({ code: true, text: code });
      code = '';
    };
    while (i < formula.length) {
      const ch = formula[i];
      if (ch === '"') {
        let end = i + 1;
        while (end < formula.length) {
          if (formula[end] === '"' && formula[end + 1] === '"') end += 2;
          else if (formula[end] === '"') break;
          else end += 1;
        }
        flush();
        pieces.push({ code: false, text: formula.slice(i, end + 1) });
        i = end + 1;
      } else if (ch === "'") {
        // A quoted sheet name stays in the code, even when it holds brackets.
        let end = i + 1;
        while (end < formula.length && !(formula[end] === "'" && formula[end + 1] !== "'")) end += formula[end] === "'" ? 2 : 1;
        code += formula.slice(i, end + 1);
        i = end + 1;
      } else if (brackets && ch === '[') {
        let depth = 0;
        let end = i;
        for (; end < formula.length; end += 1) {
          if (formula[end] === '[') depth += 1;
          else if (formula[end] === ']' && --depth === 0) break;
        }
        flush();
        pieces.push({ code: false, text: formula.slice(i, end + 1) });
        i = end + 1;
      } else {
        code += ch;
        i += 1;
      }
    }
    flush();
    return pieces;
  }

  function rewriteCode(formula, options, rewrite) {
    if (typeof formula !== 'string' || formula[0] !== '=') return formula;
    return splitFormula(formula, options)
      .map((piece) => (piece.code ? rewrite(piece.text) : piece.text))
      .join('');
  }

  function columnNumber(letters) {
    let number = 0;
    for (const letter of letters.toUpperCase()) number = number * 26 + (letter.charCodeAt(0) - 64);
    return number;
  }

  const validCell = (letters, digits) => {
    const row = Number(digits);
    return columnNumber(letters) <= g.MAX_COLS && row >= 1 && row <= g.MAX_ROWS;
  };

  const qualifierName = (quoted, plain) => (quoted !== undefined ? quoted.replace(/''/g, "'") : plain);

  // `newName` null: the sheet was deleted and its references become #REF!.
  function renameSheetReferences(formula, oldName, newName) {
    if (typeof oldName !== 'string' || !oldName) return formula;
    const isOld = (name) => name !== undefined && g.sameName(name, oldName);
    return rewriteCode(formula, { brackets: true }, (code) =>
      code.replace(QUALIFIED_REFERENCE, (match, prefix, q1, p1, cell1, col1, row1, q2, p2, cell2, col2, row2, offset, whole) => {
        if (!isOld(qualifierName(q1, p1)) || !validCell(col1, row1)) return match;
        if (cell2 === undefined && DANGLING_RANGE.test(whole.slice(offset + match.length))) return match;
        if (cell2 !== undefined && !validCell(col2, row2)) return match;
        if (newName === null) return `${prefix}#REF!`;
        const token = sheetToken(newName);
        let result = `${prefix}${token}!${cell1}`;
        if (cell2 !== undefined) {
          const second = qualifierName(q2, p2);
          const secondToken = second === undefined ? '' : `${isOld(second) ? token : sheetToken(second)}!`;
          result += `:${secondToken}${cell2}`;
        }
        return result;
      })
    );
  }

  const escapeRegExp = (value) => value.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

  function renameTableReferences(formula, oldName, newName) {
    if (typeof oldName !== 'string' || !oldName || typeof newName !== 'string') return formula;
    const pattern = new RegExp(`(^|[^A-Za-z0-9_.])${escapeRegExp(oldName)}(?=\\[)`, 'gi');
    return rewriteCode(formula, { brackets: false }, (code) => code.replace(pattern, (match, prefix) => prefix + newName));
  }

  parts.sheetReferences = Object.freeze({ sheetToken, renameSheetReferences, renameTableReferences });
})(typeof globalThis !== 'undefined' ? globalThis : this);
