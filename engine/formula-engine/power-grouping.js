// Chained powers written so that a reader grouping ^ from the left computes
// what this engine computes: =2^3^2 is 2^(3^2) here, and the other
// spreadsheet programs read the same text as (2^3)^2. Every other operator
// binds alike in all of them, so only ^ chains need parentheses.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});

  const isPower = (token) => token.type === 'op' && token.value === '^';
  const isSign = (token) => token.type === 'op' && (token.value === '-' || token.value === '+');

  // Index after the parenthesis matching the one at `open`, or -1.
  function afterGroup(tokens, open) {
    let depth = 0;
    for (let i = open; i < tokens.length; i++) {
      if (tokens[i].type === '(') depth++;
      else if (tokens[i].type === ')' && --depth === 0) return i + 1;
      else if (tokens[i].type === 'eof') return -1;
    }
    return -1;
  }

  // Index after the operand of ^ that starts at `i` (signs, one primary, any
  // %), or -1 when there is none.
  function afterOperand(tokens, i) {
    while (isSign(tokens[i])) i++;
    const token = tokens[i];
    if (token.type === '(') i = afterGroup(tokens, i);
    else if (token.type === 'ident' && tokens[i + 1].type === '(') i = afterGroup(tokens, i + 1);
    else if (token.type === 'ref' && tokens[i + 1].type === ':' && tokens[i + 2].type === 'ref') i += 3;
    else if (['number', 'string', 'error', 'ref', 'structured', 'ident'].includes(token.type)) i++;
    else return -1;
    if (i < 0) return -1;
    while (tokens[i].type === 'op' && tokens[i].value === '%') i++;
    return i;
  }

  // The formula text with the right side of every ^ that is itself a power
  // in parentheses (2^3^2 as 2^(3^2), 2^3^4^5 as 2^(3^(4^5))); any other
  // text, and a formula that does not read, comes back as it is.
  function explicitPowerGrouping(formula) {
    if (typeof formula !== 'string' || formula[0] !== '=' || formula.indexOf('^') === formula.lastIndexOf('^')) return formula;
    let tokens;
    try {
      tokens = parts.tokenize(formula.slice(1));
    } catch {
      return formula;
    }
    // Text positions (after the "=") where parentheses go in.
    const opens = [];
    const closes = [];
    for (let k = 0; k < tokens.length; k++) {
      if (!isPower(tokens[k])) continue;
      let end = afterOperand(tokens, k + 1);
      if (end < 0) return formula;
      if (!isPower(tokens[end])) continue;
      while (isPower(tokens[end])) {
        end = afterOperand(tokens, end + 1);
        if (end < 0) return formula;
      }
      opens.push(tokens[k + 1].pos);
      closes.push(tokens[end - 1].end);
    }
    if (opens.length === 0) return formula;
    const inserts = opens.map((at) => [at, '(']).concat(closes.map((at) => [at, ')']));
    // At one place, closing parentheses come before opening ones.
    inserts.sort((a, b) => a[0] - b[0] || (a[1] === ')' ? -1 : 1));
    const text = formula.slice(1);
    let out = '=';
    let from = 0;
    for (const [at, paren] of inserts) {
      out += text.slice(from, at) + paren;
      from = at;
    }
    return out + text.slice(from);
  }

  parts.explicitPowerGrouping = explicitPowerGrouping;
})(typeof globalThis !== 'undefined' ? globalThis : this);
