// Formula assistance: the function catalog, signatures, descriptions and error
// explanations, and reading the formula text around the caret (the call the
// caret stands in, the word being typed). Read-only guidance; nothing here
// evaluates a formula. Composes the parts under formula-assist/.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraFormulaAssistParts && root.VemraFormulaAssistParts.guidance)) {
    for (const part of ['catalog', 'guidance-text']) require(`./formula-assist/${part}.js`);
  }
  const api = factory(root.VemraFormulaAssistParts);
  root.VemraFormulaAssist = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(parts) {
  'use strict';
  const { FUNCTION_CATEGORIES, CATEGORY_LABELS, COMMON_FUNCTIONS, RANGE_INSERT_FUNCTIONS, SIGNATURES } = parts.catalog;
  const { DESCRIPTIONS, ERROR_HELP } = parts.guidance;

  const IDENTIFIER_START = /[A-Za-z_\\]/;
  const IDENTIFIER_PART = /[A-Za-z0-9_.\\]/;
  const IDENTIFIER = /^[A-Za-z_\\][A-Za-z0-9_.\\]*$/;
  const SPACE = /\s/;
  // What may stand just before a word that is completed.
  const BEFORE_WORD = new Set(['=', '+', '-', '*', '/', '^', '&', ',', '(', '<', '>', ';']);
  const FORMULA_START = /^\s*=/;

  const isFormula = (source) => typeof source === 'string' && FORMULA_START.test(source);
  const clampCaret = (source, caret) => Math.min(source.length, Math.max(0, Math.floor(Number(caret)) || 0));

  function signature(name) {
    const key = String(name || '').toUpperCase();
    return SIGNATURES.has(key) ? SIGNATURES.get(key) : null;
  }

  function description(name, lang) {
    const table = DESCRIPTIONS[lang] || DESCRIPTIONS.en;
    const key = String(name || '').toUpperCase();
    return Object.prototype.hasOwnProperty.call(table, key) ? table[key] : '';
  }

  function explainError(value, lang) {
    const key = String(value === undefined || value === null ? '' : value).toUpperCase();
    if (!Object.prototype.hasOwnProperty.call(ERROR_HELP.en, key)) return null;
    const table = ERROR_HELP[lang];
    return table && Object.prototype.hasOwnProperty.call(table, key) ? table[key] : ERROR_HELP.en[key];
  }

  // True when the text before `end` leaves an open string; a doubled quote inside a string is one character.
  function openString(source, end) {
    let inside = false;
    for (let i = 0; i < end; i++) {
      if (source[i] !== '"') continue;
      if (inside && source[i + 1] === '"' && i + 1 < end) i++;
      else inside = !inside;
    }
    return inside;
  }

  function isInsideString(source, caret) {
    const text = String(source === undefined || source === null ? '' : source);
    return openString(text, clampCaret(text, caret));
  }

  // The start of the identifier run that ends at `end`, or `end` when none.
  function wordStart(source, end) {
    let start = end;
    while (start > 0 && IDENTIFIER_PART.test(source[start - 1])) start--;
    return start;
  }

  // The identifier written just before a "(" at `paren` (white space allowed), upper-cased, or ''.
  function nameBefore(source, paren) {
    let end = paren;
    while (end > 0 && SPACE.test(source[end - 1])) end--;
    const start = wordStart(source, end);
    const word = source.slice(start, end);
    return IDENTIFIER.test(word) ? { name: word.toUpperCase(), start } : { name: '', start: paren };
  }

  function activeCall(source, caret) {
    if (!isFormula(source)) return null;
    const end = clampCaret(source, caret);
    const calls = [];
    let inside = false;
    for (let i = 0; i < end; i++) {
      const ch = source[i];
      if (ch === '"') {
        if (inside && source[i + 1] === '"' && i + 1 < end) i++;
        else inside = !inside;
      } else if (inside) {
        continue;
      } else if (ch === '(') {
        const { name, start } = nameBefore(source, i);
        calls.push({ name, index: 0, start });
      } else if (ch === ')') {
        calls.pop();
      } else if ((ch === ',' || ch === ';') && calls.length) {
        calls[calls.length - 1].index++;
      }
    }
    if (inside) return null;
    for (let i = calls.length - 1; i >= 0; i--) if (calls[i].name) return { ...calls[i] };
    return null;
  }

  function tokenAtCaret(source, caret) {
    if (!isFormula(source)) return null;
    const end = clampCaret(source, caret);
    if (openString(source, end)) return null;
    if (source[end] === '!' || source[end] === '(') return null;
    const start = wordStart(source, end);
    const token = source.slice(start, end);
    if (!token || !IDENTIFIER_START.test(token[0]) || !IDENTIFIER.test(token)) return null;
    const before = source[start - 1];
    if (start > 0 && !BEFORE_WORD.has(before) && !SPACE.test(before)) return null;
    return { token, start, end };
  }

  return Object.freeze({
    FUNCTION_CATEGORIES,
    CATEGORY_LABELS,
    COMMON_FUNCTIONS,
    RANGE_INSERT_FUNCTIONS,
    signature,
    description,
    explainError,
    activeCall,
    isInsideString,
    tokenAtCaret,
  });
});
