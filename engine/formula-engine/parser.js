// The evaluating recursive-descent parser: computes each value as soon as it
// has parsed it. Also the range, array and broadcasting readings every
// operator and library function relies on.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, RANGE_READ_LIMIT, isError, OMITTED, rangeMarker, isRange, isArrayResult, arrayResult } = parts.values;
  const { compareScalars } = parts.coercions;
  const { numericBinary, concatenate, negate, percent, plus } = parts.operators;
  const { textReading } = parts;

  const { evaluationBudget } = parts;

  const COMPARISON_OPS = new Set(['=', '<>', '<', '>', '<=', '>=']);
  const BINARY_FNS = {};
  for (const op of ['+', '-', '*', '/', '^']) BINARY_FNS[op] = (x, y) => numericBinary(x, y, op);
  for (const op of COMPARISON_OPS) BINARY_FNS[op] = (x, y) => compareScalars(x, y, op);
  BINARY_FNS['&'] = concatenate;
  // Taken by name where the operator is one of two: a lookup by the token's
  // text is a slow lookup of its own in every evaluation.
  const { '+': ADD, '-': SUBTRACT, '*': MULTIPLY, '/': DIVIDE } = BINARY_FNS;

  const { ParseFailure } = parts;

  function fail(message) {
    throw new ParseFailure(message);
  }

  function isSpan(ref) {
    return typeof ref.sheetName === 'string' && ref.sheetName.includes(':');
  }

  function sameSheet(a, b) {
    return a.toLowerCase() === b.toLowerCase();
  }

  class Parser {
    // options: preserveReferences, and reading (what textReading gives for
    // `text`, when the caller has it). A formula's text is read past its
    // "=" with `reading` given apart, so that neither the text without it nor
    // an options object is made for every evaluation.
    constructor(text, context, options, reading, skip) {
      if (reading === undefined) reading = options && options.reading ? options.reading : textReading(text);
      this.source = text;
      this.skip = skip === undefined ? 0 : skip;
      // A copied reading shares its template's tokens; `copied` gives the cells.
      this.copied = Array.isArray(reading) ? null : reading;
      this.tokens = this.copied === null ? reading : reading.tokens;
      this.index = 0;
      this.context = context || {};
      this.preserveReferences = !!(options && options.preserveReferences);
      // Kept by arrayUse only; every parser of its evaluation shares it.
      const readings = this.context.__arrayReadings;
      this.arrayReadings = readings === undefined ? null : readings;
    }

    // The text the tokens' positions count in.
    get text() {
      return this.skip === 0 ? this.source : this.source.slice(this.skip);
    }

    get current() {
      return this.tokens[this.index];
    }

    consume(type, value) {
      const token = this.tokens[this.index];
      if (token.type !== type || (value !== undefined && token.value !== value)) return null;
      this.index++;
      return token;
    }

    expect(type, value) {
      return this.consume(type, value) || fail('Expected ' + (value !== undefined ? value : type));
    }

    parse(preserveReference) {
      const value = this.parseComparison();
      const left = this.tokens[this.index];
      if (left.type !== 'eof') fail('Unexpected token ' + left.value);
      if (isArrayResult(value) || preserveReference || this.preserveReferences) return value;
      return this.scalar(value);
    }

    parseComparison() {
      let left = this.parseConcatenation();
      for (;;) {
        const token = this.tokens[this.index];
        if (token.type !== 'op' || !COMPARISON_OPS.has(token.value)) return left;
        this.index++;
        left = this.elementwise(left, this.parseConcatenation(), BINARY_FNS[token.value]);
      }
    }

    parseConcatenation() {
      let left = this.parseAdditive();
      while (this.consume('op', '&')) left = this.elementwise(left, this.parseAdditive(), concatenate);
      return left;
    }

    parseAdditive() {
      let left = this.parseMultiplicative();
      for (;;) {
        const token = this.tokens[this.index];
        if (token.type !== 'op' || (token.value !== '+' && token.value !== '-')) return left;
        this.index++;
        left = this.elementwise(left, this.parseMultiplicative(), token.value === '+' ? ADD : SUBTRACT);
      }
    }

    parseMultiplicative() {
      let left = this.parsePower();
      for (;;) {
        const token = this.tokens[this.index];
        if (token.type !== 'op' || (token.value !== '*' && token.value !== '/')) return left;
        this.index++;
        left = this.elementwise(left, this.parsePower(), token.value === '*' ? MULTIPLY : DIVIDE);
      }
    }

    parsePower() {
      evaluationBudget.nest();
      try {
        const base = this.parseUnary();
        if (!this.consume('op', '^')) return base;
        return this.elementwise(base, this.parsePower(), BINARY_FNS['^']);
      } finally {
        evaluationBudget.unnest();
      }
    }

    parseUnary() {
      const token = this.tokens[this.index];
      if (token.type === 'op' && (token.value === '-' || token.value === '+')) {
        this.index++;
        evaluationBudget.nest();
        try {
          return this.mapValue(this.parseUnary(), token.value === '-' ? negate : plus);
        } finally {
          evaluationBudget.unnest();
        }
      }
      let value = this.parsePrimary();
      while (this.consume('op', '%')) value = this.mapValue(value, percent);
      return value;
    }

    parsePrimary() {
      const token = this.tokens[this.index];
      switch (token.type) {
        case 'number':
        case 'string':
        case 'error':
          this.index++;
          return token.value;
        case 'ref':
          this.index++;
          return this.referenceValue(token);
        case 'structured':
          this.index++;
          return this.structuredValue(token);
        case 'ident':
          this.index++;
          if (this.tokens[this.index].type === '(') return this.parseCall(token.value);
          return this.nameValue(token.value);
        case '(': {
          this.index++;
          const value = this.parseComparison();
          this.expect(')');
          return value;
        }
        case 'invalid':
          return fail('Invalid token ' + token.value);
        default:
          return fail('Unexpected token ' + token.value);
      }
    }

    // The cell of the reference token at `index`.
    refAt(index) {
      return this.copied === null ? this.tokens[index].ref : parts.copiedReadings.refAt(this.copied, index);
    }

    referenceValue(token) {
      const at = this.index - 1;
      const next = this.tokens[this.index].type;
      // A single cell of a copy is read at its row without making its cell.
      if (next !== ':' && this.copied !== null && !this.preserveReferences && !isSpan(token.ref)) {
        return this.cellValueAt(parts.copiedReadings.rowAt(this.copied, at), token.ref.col, token.ref.sheetName);
      }
      const first = this.refAt(at);
      if (next === ':' && this.tokens[this.index + 1].type === 'ref') {
        let second = this.refAt(this.index + 1);
        this.index += 2;
        if (first.sheetName !== undefined) {
          if (second.sheetName === undefined) second = { row: second.row, col: second.col, sheetName: first.sheetName };
          else if (!sameSheet(first.sheetName, second.sheetName)) return ERR.REF;
        }
        return rangeMarker(first, second);
      }
      if (this.preserveReferences || isSpan(first)) return rangeMarker(first, first);
      return this.cellValue(first);
    }

    cellValue(ref) {
      return this.cellValueAt(ref.row, ref.col, ref.sheetName);
    }

    cellValueAt(row, col, sheetName) {
      const context = this.context;
      if (typeof context.getCellValue !== 'function') return 0;
      return context.getCellValue(row, col, sheetName === undefined ? null : sheetName);
    }

    structuredValue(token) {
      const context = this.context;
      if (typeof context.resolveStructuredReference !== 'function') return ERR.REF;
      const answer = context.resolveStructuredReference(token.tableName, token.spec);
      return answer === null || answer === undefined ? ERR.REF : answer;
    }

    nameValue(name) {
      if (name === 'TRUE') return true;
      if (name === 'FALSE') return false;
      // null is a name bound to an empty cell's value; only undefined is unknown.
      const answer = this.resolveName(name);
      if (this.arrayReadings !== null) this.arrayReadings.made(answer);
      return answer === undefined ? ERR.NAME : answer;
    }

    resolveName(name) {
      const context = this.context;
      return typeof context.resolveName === 'function' ? context.resolveName(name, context) : undefined;
    }

    parseCall(name) {
      const readings = this.arrayReadings;
      if (readings === null) return this.evaluateCall(name);
      const value = readings.inside(() => this.evaluateCall(name));
      readings.made(value);
      return value;
    }

    evaluateCall(name) {
      const descriptor = this.functions.get(name);
      if (descriptor !== undefined && descriptor.args === 'lazy') return this.parseSpecialFunction(name);
      const args = descriptor !== undefined && descriptor.args === 'references' ? this.referenceArguments() : this.parseArguments();
      const named = this.resolveName(name);
      if (this.isLambda(named)) return this.invokeLambda(named, args);
      const value = this.callFunction(name, args);
      if (this.arrayReadings !== null && descriptor !== undefined) this.arrayReadings.called(descriptor, args, value);
      return value;
    }

    parseArguments() {
      this.expect('(');
      if (this.consume(')')) return [];
      // The first few by literals: a list grown by push takes room for
      // seventeen (four: the lookups).
      const a = this.parseArgument();
      if (this.argumentsEnd()) return [a];
      const b = this.parseArgument();
      if (this.argumentsEnd()) return [a, b];
      const c = this.parseArgument();
      if (this.argumentsEnd()) return [a, b, c];
      const d = this.parseArgument();
      if (this.argumentsEnd()) return [a, b, c, d];
      const args = [a, b, c, d];
      do args.push(this.parseArgument());
      while (!this.argumentsEnd());
      return args;
    }

    parseArgument() {
      const type = this.tokens[this.index].type;
      return type === ',' || type === ')' ? OMITTED : this.parseComparison();
    }

    // After an argument: true past the closing ")", false past a ",".
    argumentsEnd() {
      if (this.consume(',')) return false;
      if (this.consume(')')) return true;
      return fail(this.tokens[this.index].type === 'eof' ? 'Unclosed function call' : 'Expected )');
    }

    referenceArguments() {
      const inPlace = this.referenceArgumentsInPlace();
      if (inPlace !== null) return inPlace;
      const texts = this.rawFunctionArgs();
      const args = new Array(texts.length);
      for (let i = 0; i < texts.length; i++) args[i] = this.parseReferenceArgument(texts[i]);
      return args;
    }

    // Readings of values.

    scalar(value) {
      if (value !== null && typeof value === 'object') {
        if (this.arrayReadings !== null) this.arrayReadings.firstOf(value);
        if (value.__array === true) return value.values.length > 0 ? value.values[0] : '';
        if (value.__range === true) return this.cellValue(value.start);
      }
      return value;
    }

    rangeShape(value) {
      if (isArrayResult(value)) return { rows: value.rows, cols: value.cols };
      if (isRange(value)) {
        return { rows: Math.abs(value.end.row - value.start.row) + 1, cols: Math.abs(value.end.col - value.start.col) + 1 };
      }
      return { rows: 1, cols: 1 };
    }

    values(value) {
      if (this.arrayReadings !== null) this.arrayReadings.whole(value);
      if (isArrayResult(value)) return value.values;
      if (isRange(value)) return this.readRange(value, false, undefined);
      return [value];
    }

    denseValues(value, options) {
      if (this.arrayReadings !== null) this.arrayReadings.whole(value);
      if (isArrayResult(value)) return value.values;
      if (isRange(value)) return this.readRange(value, true, options);
      return [value];
    }

    flatten(args) {
      const all = [];
      for (let i = 0; i < args.length; i++) {
        const list = this.values(args[i]);
        if (typeof list === 'string') return list;
        for (let j = 0; j < list.length; j++) all.push(list[j]);
      }
      return all;
    }

    // The values of a range or array row by row, with its shape; a failed
    // read gives its error. The list may be shorter than rows x cols.
    tableValues(value) {
      if (!isArrayResult(value) && !isRange(value)) return { list: [value], rows: 1, cols: 1 };
      const { rows, cols } = this.rangeShape(value);
      const list = this.denseValues(value);
      return typeof list === 'string' ? list : { list, rows, cols };
    }

    matrix(value) {
      if (!isArrayResult(value) && !isRange(value)) return [[value]];
      const table = this.tableValues(value);
      if (typeof table === 'string') return table;
      const { list, rows, cols } = table;
      const matrix = new Array(rows);
      for (let r = 0; r < rows; r++) {
        const row = new Array(cols);
        for (let c = 0; c < cols; c++) {
          const v = list[r * cols + c];
          row[c] = v === undefined ? '' : v;
        }
        matrix[r] = row;
      }
      return matrix;
    }

    // One call per range through the context (getDenseRangeValues when
    // `dense`, else getRangeValues), else cell by cell. A failed read comes
    // back as its error text.
    readRange(marker, dense, options) {
      const { start, end } = marker;
      const sheetName = start.sheetName === undefined ? null : start.sheetName;
      const cells = (Math.abs(end.row - start.row) + 1) * (Math.abs(end.col - start.col) + 1);
      const context = this.context;
      // Named, not looked up by a name in a variable: a read by a variable
      // name is a slow lookup of its own in every call.
      const read = dense ? context.getDenseRangeValues : context.getRangeValues;
      let list;
      if (typeof read === 'function') {
        list = read.call(context, start, end, sheetName, options);
      } else if (cells > RANGE_READ_LIMIT) {
        return ERR.VALUE;
      } else {
        list = this.readCells(start, end, sheetName);
      }
      if (typeof list === 'string') return list;
      if (!Array.isArray(list)) return [];
      if (list.length === 1 && (cells > 1 || isSpan(start)) && (list[0] === ERR.VALUE || list[0] === ERR.REF)) return list[0];
      return list;
    }

    // A fold of one range's values (see the aggregation functions) answered by
    // the context, which may resume it from states it kept; undefined when the
    // context has no such reader or declines, and for 3-D spans.
    aggregateRange(marker, fold) {
      if (this.arrayReadings !== null) this.arrayReadings.whole(marker);
      const context = this.context;
      const { start, end } = marker;
      if (typeof context.getRangeAggregate !== 'function' || isSpan(start)) return undefined;
      return context.getRangeAggregate(start, end, start.sheetName === undefined ? null : start.sheetName, fold);
    }

    readCells(start, end, sheetName) {
      const top = Math.min(start.row, end.row);
      const bottom = Math.max(start.row, end.row);
      const left = Math.min(start.col, end.col);
      const right = Math.max(start.col, end.col);
      const context = this.context;
      const read = typeof context.getCellValue === 'function';
      const list = [];
      for (let r = top; r <= bottom; r++) {
        for (let c = left; c <= right; c++) list.push(read ? context.getCellValue(r, c, sheetName) : 0);
      }
      return list;
    }

    // Applies a one-operand operation element by element on ranges and arrays
    // (a range read densely with the options).
    mapValue(value, fn, options) {
      if (!isArrayResult(value) && !isRange(value)) return fn(this.scalar(value));
      if (this.arrayReadings !== null) this.arrayReadings.operands(value, null);
      const { rows, cols } = this.rangeShape(value);
      const list = this.denseValues(value, options);
      if (typeof list === 'string') return list;
      const out = new Array(rows * cols);
      for (let i = 0; i < out.length; i++) out[i] = fn(list[i] === undefined ? '' : list[i]);
      return arrayResult(out, rows, cols);
    }

    elementwise(a, b, fn) {
      const aIsMulti = a !== null && typeof a === 'object' && (a.__array === true || a.__range === true);
      const bIsMulti = b !== null && typeof b === 'object' && (b.__array === true || b.__range === true);
      if (!aIsMulti && !bIsMulti) return fn(a, b);
      if (this.arrayReadings !== null) this.arrayReadings.operands(a, b);
      const left = this.matrix(a);
      if (typeof left === 'string') return left;
      const right = this.matrix(b);
      if (typeof right === 'string') return right;
      const aRows = left.length;
      const bRows = right.length;
      const aCols = aRows > 0 ? left[0].length : 0;
      const bCols = bRows > 0 ? right[0].length : 0;
      const rows = Math.max(aRows, bRows);
      const cols = Math.max(aCols, bCols);
      if ((aRows !== 1 && aRows !== rows) || (bRows !== 1 && bRows !== rows)) return ERR.VALUE;
      if ((aCols !== 1 && aCols !== cols) || (bCols !== 1 && bCols !== cols)) return ERR.VALUE;
      const out = new Array(rows * cols);
      for (let r = 0; r < rows; r++) {
        const aRow = left[aRows === 1 ? 0 : r];
        const bRow = right[bRows === 1 ? 0 : r];
        for (let c = 0; c < cols; c++) out[r * cols + c] = fn(aRow[aCols === 1 ? 0 : c], bRow[bCols === 1 ? 0 : c]);
      }
      return arrayResult(out, rows, cols);
    }

    compare(a, b, op) {
      return COMPARISON_OPS.has(op) ? this.elementwise(a, b, BINARY_FNS[op]) : ERR.VALUE;
    }

    numericBinary(a, b, op) {
      return numericBinary(this.scalar(a), this.scalar(b), op);
    }

    markVolatile() {
      if (typeof this.context.markVolatile === 'function') this.context.markVolatile();
    }
  }

  // A parser is made per evaluation: one kept keeps its shape, and the
  // optimized code that reads it, through idle collections (as the
  // calculation engine's evaluations do).
  parts.parserShapeKeeper = new Parser('', null, { reading: [] });
  parts.Parser = Parser;
  parts.binaryOperation = (op) => BINARY_FNS[op];
  parts.isSpan = isSpan;
})(typeof globalThis !== 'undefined' ? globalThis : this);
