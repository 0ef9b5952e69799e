// The formula engine: turns formula text into a value through a FormulaContext.
// Composes the part files under formula-engine/ (loaded before this file by the
// page, required here in Node) and every function family into one frozen API.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraFormulaEngineParts && root.VemraFormulaEngineParts.Parser)) {
    const path = require('path');
    const fs = require('fs');
    const dir = path.join(__dirname, 'formula-engine');
    const coreParts = [
      'values', 'addresses', 'coercions', 'numeric', 'argument-rules', 'function-table', 'tokenizer', 'operators',
      'parser', 'references', 'dispatcher', 'lambda', 'lazy-functions', 'trace-ast', 'trace',
    ];
    for (const part of coreParts) require(path.join(dir, part + '.js'));
    // Then the families' helper files, then the families, each group in name order.
    const files = fs.readdirSync(dir).filter((file) => file.endsWith('.js')).sort();
    const isFamily = (file) => file.startsWith('functions-');
    const helpers = files.filter((file) => !isFamily(file) && !coreParts.includes(file.slice(0, -3)));
    for (const file of helpers.concat(files.filter(isFamily))) require(path.join(dir, file));
  }
  const api = factory(root);
  root.VemraFormulaEngine = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;
  const { MAX_ROWS, MAX_COLS, ERR, OMITTED, isOmitted, isError, isArrayResult, arrayResult, isLambda } = parts.values;
  const { indexToColLetters, colLettersToIndex, parseCellRef, cellRef } = parts.addresses;

  parts.Parser.prototype.functions = parts.buildFunctionTable();

  function formulaText(formula) {
    if (typeof formula === 'string') return formula;
    return formula === null || formula === undefined ? '' : String(formula);
  }

  function isStackOverflow(error) {
    return error !== null && typeof error === 'object' && error.name === 'RangeError' && /call stack/i.test(String(error.message));
  }

  // An evaluation started inside a host's read shares the stack with the ones
  // around it; when the stack runs out there, the host may put the read off and
  // retry it from a shallower point. The formula still gives #VALUE! here.
  function reportStackExhausted(context, error) {
    if (!parts.evaluationBudget.nested() || !isStackOverflow(error)) return;
    if (typeof context.onStackExhausted !== 'function') return;
    try {
      context.onStackExhausted();
    } catch {
      // The host could not take note; the formula's #VALUE! stands.
    }
  }

  // The reading of a formula text, kept in `held` ({ readingText, reading },
  // the caller's) for its next evaluation: a formula evaluated again is not
  // matched against its copies' template again. Only while shortcuts are on.
  function heldReading(text, held) {
    if (held === undefined || held === null || !parts.evaluationBudget.shortcuts()) return parts.formulaReading(text);
    if (held.readingText !== text) {
      held.reading = parts.formulaReading(text);
      held.readingText = text;
    }
    return held.reading;
  }

  // `asName`: a defined name's formula, asked for by the evaluation running;
  // its steps are that evaluation's, and it keeps a reference as the reference.
  function evaluateText(formula, context, held, asName) {
    const text = formulaText(formula);
    if (text.charAt(0) !== '=') return text;
    const ctx = context || {};
    const budget = parts.evaluationBudget;
    if (asName && !budget.stepName()) return ERR.NUM;
    budget.enter(ctx.__noShortcuts !== true, asName);
    try {
      const parser = new parts.Parser(text, ctx, null, heldReading(text, held), 1);
      const value = asName ? parser.parseAsReference() : parser.parse();
      // Spent steps are the formula's value, whatever caught the calls' #NUM!.
      return !asName && budget.spent() ? ERR.NUM : value;
    } catch (error) {
      reportStackExhausted(ctx, error);
      return !asName && budget.spent() ? ERR.NUM : ERR.VALUE;
    } finally {
      budget.exit();
    }
  }

  function evaluateFormulaValue(formula, context, held) {
    return evaluateText(formula, context, held, false);
  }

  // A defined name's formula, asked for by the evaluation running: as
  // evaluateFormulaValue, but a result that is a reference stays the reference
  // (a name that yields cells is read as those cells), and its work counts
  // toward the evaluation that asked (evaluationMemo is that one's too).
  function evaluateFormulaReference(formula, context) {
    return evaluateText(formula, context, undefined, true);
  }

  // A map that lasts as long as the evaluation running, shared with the names
  // it evaluates: a host keeps there what cannot change within it. Null
  // outside any evaluation.
  function evaluationMemo() {
    return parts.evaluationBudget.memo();
  }

  function evaluateFormula(formula, context, held) {
    const value = evaluateFormulaValue(formula, context, held);
    return isLambda(value) ? ERR.CALC : value;
  }

  // The parser's message for formula text it cannot read, or '' when it reads.
  // Read without cells: references, names and calls only need to be well formed.
  function formulaSyntaxError(formula) {
    const text = formulaText(formula);
    if (text.charAt(0) !== '=') return '';
    parts.evaluationBudget.enter(false);
    try {
      new parts.Parser(text, {}, null, parts.formulaReading(text), 1).parse();
      return '';
    } catch (error) {
      if (isStackOverflow(error)) return '';
      return String((error && error.message) || error);
    } finally {
      parts.evaluationBudget.exit();
    }
  }

  function referencesDefinedName(formula, name) {
    const text = formulaText(formula);
    if (text.charAt(0) !== '=' || typeof name !== 'string') return false;
    const wanted = name.toUpperCase();
    return parts.tokenize(text.slice(1)).some((token) => token.type === 'ident' && token.value === wanted);
  }

  // The cells a formula reads, when it is only arithmetic and comparisons of
  // numbers, texts and cells of its own sheet: [row, col, row, col, ...].
  // Such a formula reads every one of them whenever it is evaluated. Null
  // for any other formula (calls, names, ranges, other sheets, errors).
  const PLAIN_OPERATORS = new Set(['+', '-', '*', '/', '^', '%', '&', '=', '<>', '<', '>', '<=', '>=']);
  function plainCellReferences(formula) {
    const text = formulaText(formula);
    if (text.charAt(0) !== '=') return null;
    const cells = [];
    let reading;
    try {
      reading = parts.formulaReading(text);
    } catch {
      return null;
    }
    // A copy of a formula read before is read in its template's tokens.
    const copied = Array.isArray(reading) ? null : reading;
    const tokens = copied === null ? reading : copied.tokens;
    let previous = 'op';
    for (let index = 0; index < tokens.length; index++) {
      const token = tokens[index];
      const type = token.type;
      if (type === 'eof') break;
      if (type === 'op' ? !PLAIN_OPERATORS.has(token.value) : type !== '(' && type !== ')' && type !== 'number' && type !== 'string' && type !== 'ref') return null;
      if (type === 'ref') {
        // Two operands side by side are not arithmetic.
        if (previous !== 'op' && previous !== '(') return null;
        if (token.ref.sheetName !== undefined) return null;
        cells.push(copied === null ? token.ref.row : parts.copiedReadings.rowAt(copied, index), token.ref.col);
      }
      previous = type;
    }
    return cells;
  }

  // How an evaluation of the formula in `context` reads ranges and arrays
  // (see ArrayReadings.use): 'none', 'array' or 'firstValue'. Plain
  // arithmetic on cells reads none and is not evaluated.
  function arrayUse(formula, context) {
    const text = formulaText(formula);
    if (text.charAt(0) !== '=' || plainCellReferences(text) !== null) return 'none';
    const readings = new parts.ArrayReadings();
    const result = evaluateText(text, parts.copyContext(context || {}, { __arrayReadings: readings }), undefined, false);
    return readings.use(result);
  }

  return Object.freeze({
    MAX_ROWS,
    MAX_COLS,
    // Steps one evaluation may take (LAMBDA calls, names, arrays made) before it gives #NUM!.
    STEP_LIMIT: parts.STEP_LIMIT,
    ERR,
    OMITTED,
    isOmitted,
    indexToColLetters,
    colLettersToIndex,
    parseCellRef,
    cellRef,
    isError,
    isArrayResult,
    arrayResult,
    evaluateFormula,
    evaluateFormulaValue,
    evaluateFormulaReference,
    evaluationMemo,
    formulaSyntaxError,
    referencesDefinedName,
    plainCellReferences,
    arrayUse,
    CRITERIA_RULES: parts.criteriaRules,
    explicitPowerGrouping: parts.explicitPowerGrouping,
    evaluateFormulaTrace: parts.evaluateFormulaTrace,
    copyContext: parts.copyContext,
    keepList: parts.lookupIndex.keepList,
    serialMoment: parts.calendar.serialMoment,
    textCollator: parts.textCollation.textCollator,
  });
});
