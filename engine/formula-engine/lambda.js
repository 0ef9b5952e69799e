// Local names: LET and LAMBDA scopes, and calling LAMBDA values.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, OMITTED, isLambda, isRange, rangeMarker } = parts.values;
  const { parseCellRef } = parts.addresses;

  const MAX_LAMBDA_DEPTH = 250;
  const MAX_LAMBDA_PARAMS = 253;
  const LOCAL_NAME = /^[A-Z_][A-Z0-9_.]*$/;

  // The upper-case local name, or null when the text may not name a local.
  function localName(text) {
    const name = text.trim().toUpperCase();
    return LOCAL_NAME.test(name) && parseCellRef(name) === null ? name : null;
  }

  // A copy of a context with the same prototype: a host may keep a context's
  // shared members there.
  function copyContext(context, extra) {
    return Object.assign(Object.create(Object.getPrototypeOf(context)), context, extra);
  }

  function scopedContext(bindings, baseContext) {
    const scoped = copyContext(baseContext);
    scoped.resolveName = function resolveScopedName(name) {
      const key = String(name).toUpperCase();
      if (bindings.has(key)) return bindings.get(key);
      return typeof baseContext.resolveName === 'function' ? baseContext.resolveName(name) : undefined;
    };
    return scoped;
  }

  // A reference passed to a LAMBDA names the caller's cells, whichever sheet
  // the LAMBDA was defined on: corners without a sheet get the caller's.
  function onCallerSheet(value, callerSheet, bodySheet) {
    if (!isRange(value) || typeof callerSheet !== 'string' || callerSheet === bodySheet) return value;
    const pin = (corner) => (corner.sheetName === undefined ? Object.assign({}, corner, { sheetName: callerSheet }) : corner);
    return rangeMarker(pin(value.start), pin(value.end));
  }

  function lambdaDepth(context) {
    return context && Number.isInteger(context.__lambdaDepth) ? context.__lambdaDepth : 0;
  }

  parts.copyContext = copyContext;

  Object.assign(parts.Parser.prototype, {
    scopedContext,
    isLambda,

    invokeLambda(lambda, args) {
      if (!isLambda(lambda) || args.length > lambda.params.length) return ERR.VALUE;
      if (!parts.evaluationBudget.step(1)) return ERR.NUM;
      const base = lambda.context || this.context;
      const depth = Math.max(lambdaDepth(base), lambdaDepth(this.context));
      if (depth >= MAX_LAMBDA_DEPTH) return ERR.NUM;
      const bindings = new Map();
      const callerSheet = this.context && this.context.currentSheetName;
      lambda.params.forEach((param, i) => bindings.set(param, i < args.length ? onCallerSheet(args[i], callerSheet, base.currentSheetName) : OMITTED));
      const scope = scopedContext(bindings, base);
      scope.__lambdaDepth = depth + 1;
      try {
        return this.evaluateExpression(lambda.body, scope);
      } catch (error) {
        return ERR.VALUE;
      }
    },
  });

  parts.defineFunctions('core-scopes', function () {
    return [
      {
        name: 'LAMBDA',
        args: 'lazy',
        minArgs: 1,
        call(texts, ev) {
          const params = texts.slice(0, -1).map(localName);
          const body = texts[texts.length - 1];
          if (params.length > MAX_LAMBDA_PARAMS || body === '') return ERR.VALUE;
          if (params.includes(null) || new Set(params).size !== params.length) return ERR.VALUE;
          return { __lambda: true, params, body, context: ev.context };
        },
      },
      {
        name: 'LET',
        args: 'lazy',
        minArgs: 3,
        call(texts, ev) {
          if (texts.length % 2 === 0) return ERR.VALUE;
          let bindings = new Map();
          try {
            for (let i = 0; i < texts.length - 1; i += 2) {
              const name = localName(texts[i]);
              if (name === null) return ERR.VALUE;
              const binding = () => ev.evaluateExpression(texts[i + 1], scopedContext(bindings, ev.context));
              // A binding feeds the body, so a first value read there is read inside.
              const value = ev.arrayReadings === null ? binding() : ev.arrayReadings.inside(binding);
              // A fresh map per binding keeps a LAMBDA defined here blind to later names.
              bindings = new Map(bindings).set(name, value);
            }
            return ev.evaluateExpression(texts[texts.length - 1], scopedContext(bindings, ev.context));
          } catch (error) {
            return ERR.VALUE;
          }
        },
      },
    ];
  });

  parts.localName = localName;
  parts.scopedContext = scopedContext;
  parts.MAX_LAMBDA_DEPTH = MAX_LAMBDA_DEPTH;
  parts.MAX_LAMBDA_PARAMS = MAX_LAMBDA_PARAMS;
})(typeof globalThis !== 'undefined' ? globalThis : this);
