// Syntax tree of a formula for the Evaluate Formula trace, built from the
// same tokens and precedence as the evaluating parser.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { tokenize, ParseFailure, MAX_NESTING } = parts;

  const COMPARISON_OPS = new Set(['=', '<>', '<', '>', '<=', '>=']);

  function fail(message) {
    throw new ParseFailure(message);
  }

  class FormulaAstParser {
    constructor(text) {
      this.text = text;
      this.tokens = tokenize(text);
      this.index = 0;
      this.depth = 0;
    }

    consume(type, value) {
      const token = this.tokens[this.index];
      if (token.type !== type || (value !== undefined && token.value !== value)) return null;
      this.index++;
      return token;
    }

    consumeOp(ops) {
      const token = this.tokens[this.index];
      if (token.type !== 'op' || !ops.has(token.value)) return null;
      this.index++;
      return token.value;
    }

    parse() {
      const node = this.comparison();
      const left = this.tokens[this.index];
      if (left.type !== 'eof') fail('Unexpected token ' + left.value);
      return node;
    }

    binaryLevel(ops, operand) {
      let left = operand.call(this);
      for (let op = this.consumeOp(ops); op !== null; op = this.consumeOp(ops)) {
        left = { type: 'binary', op, left, right: operand.call(this) };
      }
      return left;
    }

    comparison() {
      return this.binaryLevel(COMPARISON_OPS, this.concatenation);
    }

    concatenation() {
      return this.binaryLevel(CONCAT_OPS, this.additive);
    }

    additive() {
      return this.binaryLevel(ADDITIVE_OPS, this.multiplicative);
    }

    multiplicative() {
      return this.binaryLevel(MULTIPLICATIVE_OPS, this.power);
    }

    nested(build) {
      if (++this.depth > MAX_NESTING) fail('Formula nested too deeply');
      try {
        return build.call(this);
      } finally {
        this.depth--;
      }
    }

    power() {
      return this.nested(function () {
        const base = this.unary();
        if (!this.consume('op', '^')) return base;
        return { type: 'binary', op: '^', left: base, right: this.power() };
      });
    }

    unary() {
      const op = this.consumeOp(SIGN_OPS);
      if (op !== null) return this.nested(() => ({ type: 'unary', op, arg: this.unary() }));
      let node = this.primary();
      while (this.consume('op', '%')) node = { type: 'percent', arg: node };
      return node;
    }

    primary() {
      const token = this.tokens[this.index++];
      switch (token.type) {
        case 'number':
        case 'string':
          return { type: 'literal', value: token.value };
        case 'error':
          return { type: 'error', value: token.value };
        case 'ref':
          return this.reference(token);
        case 'structured':
          return { type: 'structured', tableName: token.tableName, spec: token.spec, text: token.value };
        case 'ident':
          if (this.tokens[this.index].type === '(') return { type: 'call', name: token.value, args: this.argumentList() };
          if (token.value === 'TRUE' || token.value === 'FALSE') return { type: 'literal', value: token.value === 'TRUE' };
          return { type: 'name', name: token.value };
        case '(': {
          const child = this.comparison();
          if (!this.consume(')')) fail('Expected )');
          return { type: 'group', child };
        }
        case 'invalid':
          return fail('Invalid token ' + token.value);
        default:
          return fail('Unexpected token ' + token.value);
      }
    }

    reference(token) {
      const start = token.ref;
      if (this.tokens[this.index].type === ':' && this.tokens[this.index + 1].type === 'ref') {
        const second = this.tokens[this.index + 1];
        this.index += 2;
        const end = second.ref.sheetName === undefined && start.sheetName !== undefined
          ? { row: second.ref.row, col: second.ref.col, sheetName: start.sheetName }
          : second.ref;
        return { type: 'range', start, end, text: this.text.slice(token.pos, second.end) };
      }
      if (parts.isSpan(start)) return { type: 'range', start, end: start, text: token.value };
      return { type: 'ref', ref: start, text: token.value };
    }

    argumentList() {
      this.index++;
      const args = [];
      if (this.consume(')')) return args;
      for (;;) {
        const type = this.tokens[this.index].type;
        args.push(type === ',' || type === ')' ? { type: 'omitted' } : this.comparison());
        if (this.consume(',')) continue;
        if (this.consume(')')) return args;
        return fail('Unclosed function call');
      }
    }
  }

  const CONCAT_OPS = new Set(['&']);
  const ADDITIVE_OPS = new Set(['+', '-']);
  const MULTIPLICATIVE_OPS = new Set(['*', '/']);
  const SIGN_OPS = new Set(['+', '-']);

  function quoted(text) {
    return '"' + text.replace(/"/g, '""') + '"';
  }

  // Formula text of a node: step expressions and the bodies of traced LAMBDAs.
  function astFormulaText(node) {
    switch (node.type) {
      case 'literal':
        if (typeof node.value === 'string') return quoted(node.value);
        if (typeof node.value === 'boolean') return node.value ? 'TRUE' : 'FALSE';
        return String(node.value);
      case 'error':
        return node.value;
      case 'ref':
      case 'range':
      case 'structured':
        return node.text;
      case 'name':
        return node.name;
      case 'group':
        return '(' + astFormulaText(node.child) + ')';
      case 'unary':
        return node.op + astFormulaText(node.arg);
      case 'percent':
        return astFormulaText(node.arg) + '%';
      case 'binary':
        return astFormulaText(node.left) + node.op + astFormulaText(node.right);
      case 'call':
        return node.name + '(' + node.args.map(astFormulaText).join(',') + ')';
      default:
        return '';
    }
  }

  parts.FormulaAstParser = FormulaAstParser;
  parts.astFormulaText = astFormulaText;
  parts.quotedText = quoted;
})(typeof globalThis !== 'undefined' ? globalThis : this);
