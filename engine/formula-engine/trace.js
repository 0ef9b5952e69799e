// Evaluate Formula trace: evaluates the syntax tree depth-first with the
// evaluating parser's routines and records one step per reference, name,
// operator and function.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, OMITTED, isError, isOmitted, isRange, isArrayResult, isLambda, rangeMarker } = parts.values;
  const { truthy } = parts.coercions;
  const { indexToColLetters } = parts.addresses;
  const { negate, percent, plus } = parts.operators;
  const { Parser, FormulaAstParser, astFormulaText, quotedText, localName, scopedContext, binaryOperation } = parts;

  const DEFAULT_MAX_STEPS = 500;
  const MIN_STEPS = 16;
  const MAX_STEPS = 2000;
  const PREVIEW_VALUES = 12;
  // A traced LAMBDA call records its steps: it costs about three plain ones.
  const TRACED_CALL_STEPS = 3;
  const PLAIN_SHEET = /^[A-Za-z_][A-Za-z0-9_.]*$/;
  const EVALUATED_LAZY = new Set(['ROW', 'COLUMN', 'OFFSET', 'INDIRECT', 'ISBLANK', 'ISFORMULA', 'FORMULATEXT', 'ISREF', 'ERROR.TYPE']);

  function stepLimit(options) {
    const wanted = options ? Number(options.maxSteps) : NaN;
    if (!Number.isFinite(wanted) || wanted === 0) return DEFAULT_MAX_STEPS;
    return Math.min(MAX_STEPS, Math.max(MIN_STEPS, Math.floor(wanted)));
  }

  function traceRefText(ref) {
    const address = indexToColLetters(ref.col) + (ref.row + 1);
    if (ref.sheetName === undefined || ref.sheetName === null) return address;
    const sheet = PLAIN_SHEET.test(ref.sheetName) ? ref.sheetName : "'" + ref.sheetName.replace(/'/g, "''") + "'";
    return sheet + '!' + address;
  }

  function previewText(list, routines) {
    const shown = list.slice(0, PREVIEW_VALUES).map((v) => traceValueText(v, routines));
    return '{' + shown.join(',') + (list.length > PREVIEW_VALUES ? ',…' : '') + '}';
  }

  // `routines` is the evaluating parser of the step's context; without one a
  // range shows only its corners.
  function traceValueText(value, routines) {
    if (isOmitted(value)) return '<omitted>';
    if (isError(value)) return value;
    if (isLambda(value)) return 'LAMBDA(' + value.params.join(',') + ')';
    if (isRange(value)) {
      const corners = traceRefText(value.start) + ':' + traceRefText(value.end);
      if (!routines) return corners;
      const list = routines.denseValues(value);
      return (typeof list === 'string' ? '{' + list + '}' : previewText(list, routines)) + '  [' + corners + ']';
    }
    if (isArrayResult(value)) return previewText(value.values, routines) + '  [' + value.rows + '×' + value.cols + ']';
    if (typeof value === 'string') return quotedText(value);
    if (typeof value === 'boolean') return value ? 'TRUE' : 'FALSE';
    if (value === null || value === undefined) return '0';
    return String(value);
  }

  function lambdaDepth(context) {
    return context && Number.isInteger(context.__lambdaDepth) ? context.__lambdaDepth : 0;
  }

  function singleReference(node) {
    while (node.type === 'group') node = node.child;
    return node.type === 'ref' ? node : null;
  }

  class FormulaTraceEvaluator {
    constructor(context, options) {
      this.context = context || {};
      this.maxSteps = stepLimit(options);
      this.steps = [];
      this.truncated = false;
      this.depth = 0;
    }

    routines(context) {
      return new Parser('', context);
    }

    emit(kind, expression, value, context) {
      if (this.steps.length >= this.maxSteps) {
        this.truncated = true;
        return value;
      }
      this.steps.push({ kind, expression, result: traceValueText(value, this.routines(context)) });
      return value;
    }

    // Left-deep chains (1+1+...+1) recurse once per operator here.
    evaluate(node, context = this.context) {
      if (++this.depth > parts.MAX_NESTING) throw new parts.ParseFailure('Formula nested too deeply');
      try {
        return this.evaluateNode(node, context);
      } finally {
        this.depth--;
      }
    }

    evaluateNode(node, context) {
      switch (node.type) {
        case 'literal':
        case 'error':
          return node.value;
        case 'omitted':
          return OMITTED;
        case 'group':
          return this.evaluate(node.child, context);
        case 'ref':
          return this.emit('reference', traceRefText(node.ref), this.routines(context).cellValue(node.ref), context);
        case 'range':
          return this.emit('range', node.text, rangeMarker(node.start, node.end), context);
        case 'structured':
          return this.emit('structured', node.text, this.routines(context).structuredValue({ tableName: node.tableName, spec: node.spec }), context);
        case 'name': {
          return this.emit('name', node.name, this.routines(context).nameValue(node.name), context);
        }
        case 'unary':
        case 'percent': {
          const operand = this.evaluate(node.arg, context);
          const fn = node.type === 'percent' ? percent : node.op === '-' ? negate : plus;
          const text = traceValueText(operand, this.routines(context));
          const expression = node.type === 'percent' ? text + '%' : node.op + text;
          return this.emit('operator', expression, this.routines(context).mapValue(operand, fn), context);
        }
        case 'binary': {
          const left = this.evaluate(node.left, context);
          const right = this.evaluate(node.right, context);
          const routines = this.routines(context);
          const value = routines.elementwise(left, right, binaryOperation(node.op));
          const expression = traceValueText(left, routines) + ' ' + node.op + ' ' + traceValueText(right, routines);
          return this.emit('operator', expression, value, context);
        }
        case 'call':
          return this.evaluateCall(node, context);
        default:
          return ERR.VALUE;
      }
    }

    refuse(node, context) {
      return this.emit('function', astFormulaText(node), ERR.VALUE, context);
    }

    evaluateCall(node, context) {
      if (node.name === 'IF') return this.traceIf(node, context);
      if (node.name === 'LAMBDA') return this.traceLambda(node, context);
      if (node.name === 'LET') return this.traceLet(node, context);
      if (EVALUATED_LAZY.has(node.name)) {
        const text = astFormulaText(node);
        let value;
        try {
          value = new Parser(text, context).parse(true);
        } catch (error) {
          value = ERR.VALUE;
        }
        return this.emit('function', text, value, context);
      }
      return this.traceLibraryCall(node, context);
    }

    traceIf(node, context) {
      const args = node.args;
      if (args.length < 2 || args.length > 3) return this.refuse(node, context);
      const routines = this.routines(context);
      const condition = this.evaluate(args[0], context);
      const decision = truthy(routines.scalar(condition));
      if (isError(decision)) return this.emit('function', 'IF', decision, context);
      const branch = decision ? args[1] : args[2];
      let value = branch === undefined || branch.type === 'omitted' ? decision : this.evaluate(branch, context);
      if (isOmitted(value)) value = decision;
      const expression = 'IF(' + traceValueText(condition, routines) + ', ' + (decision ? 'true branch' : 'false branch') + ')';
      return this.emit('function', expression, value, context);
    }

    parameterNames(nodes) {
      const names = [];
      for (const node of nodes) {
        if (node.type !== 'name' || localName(node.name) === null) return null;
        names.push(node.name);
      }
      return new Set(names).size === names.length ? names : null;
    }

    traceLambda(node, context) {
      const args = node.args;
      if (args.length < 1) return this.refuse(node, context);
      const params = this.parameterNames(args.slice(0, -1));
      const body = args[args.length - 1];
      if (params === null || params.length > parts.MAX_LAMBDA_PARAMS || body.type === 'omitted') return this.refuse(node, context);
      const lambda = { __lambda: true, params, body: astFormulaText(body), context, __traceAst: body };
      return this.emit('lambda', 'LAMBDA(' + params.join(',') + ')', lambda, context);
    }

    traceLet(node, context) {
      const args = node.args;
      if (args.length < 3 || args.length % 2 === 0) return this.refuse(node, context);
      for (let i = 0; i < args.length - 1; i += 2) {
        if (args[i].type !== 'name' || localName(args[i].name) === null) return this.refuse(node, context);
      }
      let bindings = new Map();
      for (let i = 0; i < args.length - 1; i += 2) {
        const value = this.evaluate(args[i + 1], scopedContext(bindings, context));
        this.emit('binding', args[i].name + ' = ' + astFormulaText(args[i + 1]), value, context);
        bindings = new Map(bindings).set(args[i].name, value);
      }
      const scope = scopedContext(bindings, context);
      return this.emit('function', 'LET', this.evaluate(args[args.length - 1], scope), scope);
    }

    traceLibraryCall(node, context) {
      const routines = this.routines(context);
      const descriptor = routines.functions.get(node.name);
      const keepsReferences = descriptor !== undefined && descriptor.args === 'references';
      const args = node.args.map((arg) => {
        const single = keepsReferences ? singleReference(arg) : null;
        if (single === null) return this.evaluate(arg, context);
        return this.emit('reference', traceRefText(single.ref), rangeMarker(single.ref, single.ref), context);
      });
      const named = routines.resolveName(node.name);
      let value;
      if (isLambda(named)) value = this.callLambda(named, args, routines, context);
      else value = routines.callFunction(node.name, args);
      const expression = node.name + '(' + args.map((arg) => traceValueText(arg, routines)).join(',') + ')';
      return this.emit('function', expression, value, context);
    }

    callLambda(lambda, args, routines, context) {
      if (!lambda.__traceAst || args.length > lambda.params.length) return routines.invokeLambda(lambda, args);
      if (!parts.evaluationBudget.step(TRACED_CALL_STEPS)) return ERR.NUM;
      const base = lambda.context || context;
      const depth = Math.max(lambdaDepth(base), lambdaDepth(context));
      if (depth >= parts.MAX_LAMBDA_DEPTH) return ERR.NUM;
      const bindings = new Map();
      lambda.params.forEach((param, i) => bindings.set(param, i < args.length ? args[i] : OMITTED));
      const scope = scopedContext(bindings, base);
      scope.__lambdaDepth = depth + 1;
      return this.evaluate(lambda.__traceAst, scope);
    }
  }

  function evaluateFormulaTrace(formula, context, options) {
    const text = formula === null || formula === undefined ? '' : String(formula);
    if (text.charAt(0) !== '=') return { result: text, steps: [], ast: null, truncated: false };
    parts.evaluationBudget.enter();
    try {
      const ast = new FormulaAstParser(text.slice(1)).parse();
      const evaluator = new FormulaTraceEvaluator(context, options);
      let result = evaluator.evaluate(ast);
      if (isRange(result)) result = evaluator.routines(evaluator.context).scalar(result);
      else if (isLambda(result)) result = ERR.CALC;
      if (parts.evaluationBudget.spent()) result = ERR.NUM;
      evaluator.emit('result', 'Result', result, evaluator.context);
      return { result, steps: evaluator.steps, ast, truncated: evaluator.truncated };
    } catch (error) {
      return { result: ERR.VALUE, steps: [{ kind: 'error', expression: 'Formula', result: ERR.VALUE }], ast: null, truncated: false };
    } finally {
      parts.evaluationBudget.exit();
    }
  }

  parts.FormulaTraceEvaluator = FormulaTraceEvaluator;
  parts.evaluateFormulaTrace = evaluateFormulaTrace;
  parts.traceValueText = traceValueText;
})(typeof globalThis !== 'undefined' ? globalThis : this);
