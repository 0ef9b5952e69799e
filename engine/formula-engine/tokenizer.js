// Tokenizer of formula text (the part after "="). Token lists are cached per
// text, and copies of one formula share the work of reading it: the
// calculation engine evaluates the same few formula shapes over and over, and
// lazy arguments and LAMBDA bodies are re-read from text.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { parseCellRef } = parts.addresses;
  const { ERR } = parts.values;

  const IDENT = /[A-Za-z_][A-Za-z0-9_.]*/y;
  const NUMBER = /(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?/y;
  const ADDRESS = /\$?[A-Za-z]{1,3}\$?[0-9]{1,7}(?![A-Za-z0-9_.])/y;
  const SPACE = /\s/;
  const OPERATOR_CHARS = '+-*/^%&=<>';
  const PUNCTUATION = '(),:';
  // Error values written into a formula: by other programs (#N/A marks gaps)
  // and by our own rewriting, which writes #REF! for a reference that is gone.
  const ERROR_LITERAL = new RegExp(
    [...Object.values(ERR), '#NULL!'].map((text) => text.replace(/[?/]/g, '\\$&')).join('|'),
    'iy',
  );

  function isSpace(ch) {
    return ch === ' ' || SPACE.test(ch);
  }

  function matchAt(pattern, text, pos) {
    pattern.lastIndex = pos;
    const match = pattern.exec(text);
    return match ? match[0] : null;
  }

  class Tokenizer {
    constructor(text) {
      this.text = text;
      this.pos = 0;
    }

    // Tokens are shared through the cache and never changed. Only the cells
    // of references are frozen: range markers hand them out.
    token(type, value, start, extra) {
      const token = { type, value, pos: start, end: this.pos };
      return extra ? Object.assign(token, extra) : token;
    }

    next() {
      const text = this.text;
      while (this.pos < text.length && isSpace(text[this.pos])) this.pos++;
      const start = this.pos;
      if (start >= text.length) return this.token('eof', '', start);
      const ch = text[start];
      if (ch === '"') return this.readString(start);
      if (ch === '#') {
        const error = this.errorToken(start, start);
        if (error) return error;
      }
      const number = matchAt(NUMBER, text, start);
      if (number !== null) {
        this.pos = start + number.length;
        return this.token('number', Number(number), start);
      }
      const ident = matchAt(IDENT, text, start);
      if (ident !== null && this.followedByParen(start + ident.length)) {
        this.pos = start + ident.length;
        return this.token('ident', ident.toUpperCase(), start);
      }
      const ref = this.readReference(start, ident);
      if (ref) return ref;
      const structured = this.readStructured(start, ident);
      if (structured) return structured;
      if (ident !== null) {
        this.pos = start + ident.length;
        return this.token('ident', ident.toUpperCase(), start);
      }
      const two = text.substr(start, 2);
      if (two === '<=' || two === '>=' || two === '<>' || two === '!=') {
        this.pos = start + 2;
        return this.token('op', two === '!=' ? '<>' : two, start);
      }
      this.pos = start + 1;
      if (OPERATOR_CHARS.includes(ch)) return this.token('op', ch, start);
      if (PUNCTUATION.includes(ch)) return this.token(ch, ch, start);
      return this.token('invalid', ch, start);
    }

    readString(start) {
      const text = this.text;
      let value = '';
      let i = start + 1;
      for (;;) {
        const close = text.indexOf('"', i);
        if (close < 0) {
          value += text.slice(i);
          i = text.length;
          break;
        }
        value += text.slice(i, close);
        if (text[close + 1] === '"') {
          value += '"';
          i = close + 2;
        } else {
          i = close + 1;
          break;
        }
      }
      this.pos = i;
      return this.token('string', value, start);
    }

    followedByParen(pos) {
      const text = this.text;
      while (pos < text.length && isSpace(text[pos])) pos++;
      return text[pos] === '(';
    }

    // Quoted sheet, 3-D span, sheet-qualified and plain addresses, in that order.
    readReference(start, ident) {
      const text = this.text;
      if (text[start] === "'") {
        const quoted = this.readQuotedSheet(start);
        if (quoted && text[quoted.end] === '!') {
          const ref = this.qualifiedToken(start, quoted.end + 1, quoted.name);
          if (ref) return ref;
        }
        return null;
      }
      if (ident !== null) {
        const after = start + ident.length;
        if (text[after] === ':') {
          const second = matchAt(IDENT, text, after + 1);
          if (second !== null && text[after + 1 + second.length] === '!') {
            const ref = this.qualifiedToken(start, after + 2 + second.length, ident + ':' + second);
            if (ref) return ref;
          }
        }
        if (text[after] === '!') {
          const ref = this.qualifiedToken(start, after + 1, ident);
          if (ref) return ref;
        }
      }
      return this.addressToken(start, start, undefined);
    }

    readQuotedSheet(start) {
      const text = this.text;
      let name = '';
      let i = start + 1;
      for (;;) {
        const close = text.indexOf("'", i);
        if (close < 0) return null;
        name += text.slice(i, close);
        if (text[close + 1] === "'") {
          name += "'";
          i = close + 2;
        } else {
          return { name, end: close + 1 };
        }
      }
    }

    // After a sheet qualifier: an address, or an error such as Sheet2!#REF!
    // (a reference on that sheet that is gone), which is the error alone.
    qualifiedToken(start, addressStart, sheetName) {
      return this.addressToken(start, addressStart, sheetName) || this.errorToken(start, addressStart);
    }

    errorToken(start, errorStart) {
      const error = matchAt(ERROR_LITERAL, this.text, errorStart);
      if (error === null) return null;
      this.pos = errorStart + error.length;
      return this.token('error', error.toUpperCase(), start);
    }

    addressToken(start, addressStart, sheetName) {
      const address = matchAt(ADDRESS, this.text, addressStart);
      if (address === null) return null;
      const cell = parseCellRef(address);
      if (!cell) return null;
      this.pos = addressStart + address.length;
      const written = this.text.slice(start, this.pos);
      if (sheetName === undefined) return this.token('ref', written.toUpperCase(), start, { ref: cell });
      // Made whole, as copies of the formula make theirs: the tokens kept
      // here then keep the shape those read.
      return this.token('ref', written, start, { ref: { row: cell.row, col: cell.col, sheetName } });
    }

    // "[" here, or an identifier directly followed by "["; ends at the bracket
    // that closes the first one.
    readStructured(start, ident) {
      const text = this.text;
      const open = text[start] === '[' ? start : ident !== null && text[start + ident.length] === '[' ? start + ident.length : -1;
      if (open < 0) return null;
      let depth = 0;
      for (let i = open; i < text.length; i++) {
        if (text[i] === '[') depth++;
        else if (text[i] === ']' && --depth === 0) {
          this.pos = i + 1;
          return this.token('structured', text.slice(start, i + 1), start, {
            tableName: text.slice(start, open),
            spec: text.slice(open, i + 1),
          });
        }
      }
      return null;
    }
  }

  // Token lists of recent texts in two generations: a text found in the older
  // one moves to the newer, and when the newer is full the older is dropped, so
  // texts in use survive while a sheet of many distinct formulas is swept
  // (a whole cache cleared when full would drop them all at once). Copies of
  // a formula are not kept (they are made again from their template), so
  // few texts need a place.
  const TOKEN_GENERATION_LIMIT = 5000;
  const CACHED_TEXT_LIMIT = 8192;

  class RecentTokenLists {
    constructor() {
      this.recent = new Map();
      this.older = new Map();
    }

    get(text) {
      let tokens = this.recent.get(text);
      if (tokens !== undefined) return tokens;
      tokens = this.older.get(text);
      if (tokens !== undefined) this.keep(text, tokens);
      return tokens;
    }

    keep(text, tokens) {
      if (text.length > CACHED_TEXT_LIMIT) return;
      if (this.recent.size >= TOKEN_GENERATION_LIMIT) {
        this.older = this.recent;
        this.recent = new Map();
      }
      this.recent.set(text, tokens);
    }
  }

  // Texts read from formulas' arguments and bodies, keyed by themselves.
  const textTokens = new RecentTokenLists();
  // Made on first use: the part that keeps them loads after this one.
  let copiedTokens = null;
  // Whole formulas keyed by their text with its "=": a cell's formula text is
  // the same string on every evaluation, so its lookup skips hashing a new
  // string and comparing texts.
  const formulaTokens = new RecentTokenLists();

  // Limits of one evaluation, so a hostile formula fails instead of exhausting
  // memory or the stack. Text work (tokenizing, raw argument scans) and
  // expression nesting count across the parsers of one evaluation (lazy
  // arguments, LET and LAMBDA bodies re-read their text), but not across the
  // evaluations a host starts inside its reads: each of those has its own.
  const WORK_LIMIT = 4000000;
  const MAX_NESTING = 1200;
  // Steps: LAMBDA calls, defined names' formulas and arrays made, the work
  // that recursion through calls and names can repeat without end (a LAMBDA
  // calling itself twice per call doubles it at each level). A name's formula
  // counts toward the evaluation that asked for it. Once they are spent every
  // call gives #NUM! at once, and so does the evaluation. A step is about what
  // the cheapest LAMBDA call costs, a name's formula about three; the limit is
  // about two seconds of the cheapest calls on a lightly loaded machine, so a
  // formula that ends within a second keeps its value
  // (bench/evaluation-bound.bench.js, bench/README-formula-engine.md).
  const STEP_LIMIT = 4000000;
  const NAME_STEPS = 3;
  const ARRAY_ELEMENTS_PER_STEP = 64;
  // An evaluation may also turn off the shortcuts that must not change any
  // value (shared token lists, lookup indexes), so they can be checked.
  let evaluationDepth = 0;
  let work = 0;
  let nesting = 0;
  let shortcuts = true;
  let steps = 0;
  // What a host keeps for the rest of one evaluation (a name's value), made on first use.
  let memo = null;
  // The state of the evaluations around the running one, by depth; kept, not
  // made for every evaluation. `shares`: the inner one shares their steps.
  const outer = [];

  const evaluationBudget = Object.freeze({
    // `sharesSteps`: the evaluation of a name's formula, whose steps and kept
    // answers are those of the evaluation that asked for it.
    enter(withShortcuts = true, sharesSteps = false) {
      let saved = outer[evaluationDepth];
      if (saved === undefined) outer[evaluationDepth] = saved = { work: 0, nesting: 0, shortcuts: true, steps: 0, memo: null, shares: false };
      evaluationDepth++;
      saved.work = work;
      saved.nesting = nesting;
      saved.shortcuts = shortcuts;
      saved.steps = steps;
      saved.memo = memo;
      saved.shares = sharesSteps;
      work = 0;
      nesting = 0;
      shortcuts = withShortcuts;
      if (!sharesSteps) {
        steps = 0;
        memo = null;
      }
    },
    exit() {
      const saved = outer[--evaluationDepth];
      work = saved.work;
      nesting = saved.nesting;
      shortcuts = saved.shortcuts;
      if (!saved.shares) {
        steps = saved.steps;
        memo = saved.memo;
      }
      // A memo kept here would outlive its evaluation.
      saved.memo = null;
    },
    shortcuts() {
      return shortcuts;
    },
    // True inside an evaluation that a host started while reading for another.
    nested() {
      return evaluationDepth > 1;
    },
    // Text read outside any evaluation (a name search) is not metered.
    charge(amount) {
      if (evaluationDepth === 0) return;
      work += amount;
      if (work > WORK_LIMIT) throw new parts.ParseFailure('Formula too complex');
    },
    nest() {
      if (++nesting > MAX_NESTING) {
        nesting--;
        throw new parts.ParseFailure('Formula nested too deeply');
      }
    },
    unnest() {
      nesting--;
    },
    // Takes steps; false once the evaluation's steps are spent.
    step(amount) {
      if (evaluationDepth === 0) return true;
      steps += amount;
      return steps <= STEP_LIMIT;
    },
    spent() {
      return steps > STEP_LIMIT;
    },
    // A defined name's formula, about what a few calls cost.
    stepName() {
      return this.step(NAME_STEPS);
    },
    stepArray(elements) {
      if (elements >= ARRAY_ELEMENTS_PER_STEP) this.step(elements / ARRAY_ELEMENTS_PER_STEP);
    },
    memo() {
      if (evaluationDepth === 0) return null;
      if (memo === null) memo = new Map();
      return memo;
    },
  });

  // The whole token list of a text, ending with its eof token. Lists are
  // shared between evaluations and must not be changed.
  function tokenize(text) {
    return shortcuts ? cachedTokenList(textTokens, text, 0) : tokenList(text);
  }

  // The token list of a formula's text after its "=".
  function tokenizeFormula(formula) {
    return shortcuts ? cachedTokenList(formulaTokens, formula, 1) : tokenList(formula.slice(1));
  }

  // What a parser reads for a text: its token list, or a copied reading of a
  // template's list (a copy of it read in place, with its own rows).
  function textReading(text) {
    return shortcuts ? cachedTokenList(textTokens, text, 0, true) : tokenList(text);
  }

  function formulaReading(formula) {
    return shortcuts ? cachedTokenList(formulaTokens, formula, 1, true) : tokenList(formula.slice(1));
  }

  // The tokens of `key` from `skip` on: from a copy of the same formula read
  // before (for a parser, `reading`, a copied reading where it can be), else
  // kept for the text, else read in full, kept, and kept as the template of
  // later copies. Copies are tried first, as most formulas of a sheet are
  // copies: their texts are then never hashed. They are not kept: they are
  // cheap to make again, and lists that die young cost the collector little.
  function cachedTokenList(cache, key, skip, reading = false) {
    if (key.length - skip > CACHED_TEXT_LIMIT) return tokenList(key.slice(skip));
    if (copiedTokens === null) copiedTokens = new parts.CopiedFormulaTokens();
    const copied = reading ? copiedTokens.readingOf(key, skip) : copiedTokens.tokensOf(key, skip);
    if (copied !== undefined) {
      evaluationBudget.charge(key.length - skip);
      return copied;
    }
    let tokens = cache.get(key);
    if (tokens !== undefined) return tokens;
    const text = skip === 0 ? key : key.slice(skip);
    tokens = tokenList(text);
    copiedTokens.learn(text, tokens);
    cache.keep(key, tokens);
    return tokens;
  }

  function tokenList(text) {
    evaluationBudget.charge(text.length);
    const tokens = [];
    const tokenizer = new Tokenizer(text);
    let token;
    do {
      token = tokenizer.next();
      tokens.push(token);
    } while (token.type !== 'eof');
    return tokens;
  }

  parts.Tokenizer = Tokenizer;
  parts.tokenize = tokenize;
  parts.tokenizeFormula = tokenizeFormula;
  parts.textReading = textReading;
  parts.formulaReading = formulaReading;
  parts.evaluationBudget = evaluationBudget;
  parts.MAX_NESTING = MAX_NESTING;
  parts.STEP_LIMIT = STEP_LIMIT;
})(typeof globalThis !== 'undefined' ? globalThis : this);
