'use strict';
// Finds the string-table keys that page scripts name, wherever they name them:
// literal keys given to a lookup (`t`, `pluralText`, `ribbonCaption`,
// `translate`), to a local function that hands one of its parameters on to a
// lookup (an alias, found again for aliases of aliases), keys chosen by a
// condition, keys written into `data-i18n`, and the keys a table of entries
// holds where the code looks an entry's key up. Also finds the in-place message
// objects ({ en, hr, sl }) that carry their own texts.
const vm = require('node:vm');

const LOOKUPS = ['t', 'pluralText', 'ribbonCaption', 'translate'];
const ITERATORS = new Set(['map', 'forEach', 'filter', 'flatMap', 'some', 'every', 'find', 'findIndex']);
const KEY_PATTERN = /^[a-z][A-Za-z0-9]*$/;
const COMPARISONS = new Set(['===', '!==', '==', '!=', 'in']);
const OPENERS = { '(': ')', '[': ']', '{': '}' };
const PUNCTUATORS = ['===', '!==', '...', '=>', '==', '!=', '<=', '>=', '&&', '||', '??', '?.', '++', '--', '+=', '-=', '*=', '/=', '**'];
// After these a slash starts a regular expression, not a division.
const REGEX_AFTER = new Set(['(', ',', '=', ':', '[', '!', '&&', '||', '??', '?', '{', '}', ';', '=>', 'return', 'typeof', '===', '!==', '==', '!=', '+', '-', '*', '&', '|']);

const ESCAPES = { n: '\n', t: '\t', r: '\r', b: '\b', f: '\f', v: '\v', 0: '\0' };
const unescape = (text) => text.replace(/\\(u\{[0-9a-f]+\}|u[0-9a-f]{4}|x[0-9a-f]{2}|[\s\S])/gi, (match, code) => {
  if (/^u\{/i.test(code)) return String.fromCodePoint(parseInt(code.slice(2, -1), 16));
  if (/^[ux][0-9a-f]/i.test(code) && code.length > 1) return String.fromCharCode(parseInt(code.slice(1), 16));
  return ESCAPES[code] ?? code;
});

const WORD = /[A-Za-z_$][\w$]*/y;
const NUMBER = /\d[\d_.eExXa-fA-F]*/y;

// Tokens of a classic script: identifiers, numbers, strings (with their text),
// templates (followed by the tokens of their placeholders), regular expressions
// and punctuators; comments dropped. Inside a placeholder, stops at its closing brace.
function tokenize(source, from = 0, placeholder = false) {
  const tokens = [];
  let at = from;
  let depth = 0;
  const push = (type, value, start) => tokens.push({ type, value, start, end: at });
  const previous = () => tokens[tokens.length - 1];
  while (at < source.length) {
    const char = source[at];
    const start = at;
    if (char === ' ' || char === '\n' || char === '\t' || char === '\r') { at += 1; continue; }
    if (source.startsWith('//', at)) { at = source.indexOf('\n', at); if (at < 0) at = source.length; continue; }
    if (source.startsWith('/*', at)) { at = source.indexOf('*/', at + 2) + 2; continue; }
    if (char === "'" || char === '"') {
      let text = '';
      at += 1;
      while (at < source.length && source[at] !== char) {
        if (source[at] === '\\') { text += source.slice(at, at + 2); at += 2; } else { text += source[at]; at += 1; }
      }
      at += 1;
      push('string', unescape(text), start);
      continue;
    }
    if (char === '`') {
      const inner = [];
      at += 1;
      while (at < source.length && source[at] !== '`') {
        if (source[at] === '\\') at += 2;
        else if (source.startsWith('${', at)) {
          const expression = tokenize(source, at + 2, true);
          inner.push(...expression.tokens);
          at = expression.end + 1;
        } else at += 1;
      }
      at += 1;
      push('template', source.slice(start, at), start);
      tokens.push(...inner);
      continue;
    }
    if (placeholder && char === '{') depth += 1;
    if (placeholder && char === '}' && depth-- === 0) return { tokens, end: at };
    if (char === '/' && (!previous() || REGEX_AFTER.has(previous().value))) {
      let inClass = false;
      at += 1;
      while (at < source.length && (source[at] !== '/' || inClass)) {
        if (source[at] === '\\') at += 1;
        else if (source[at] === '[') inClass = true;
        else if (source[at] === ']') inClass = false;
        at += 1;
      }
      at += 1;
      while (/[a-z]/i.test(source[at] || '')) at += 1;
      push('regex', source.slice(start, at), start);
      continue;
    }
    WORD.lastIndex = at;
    const word = WORD.exec(source);
    if (word) { at += word[0].length; push('id', word[0], start); continue; }
    NUMBER.lastIndex = at;
    const number = NUMBER.exec(source);
    if (number) { at += number[0].length; push('number', number[0], start); continue; }
    const punctuator = PUNCTUATORS.find((candidate) => source.startsWith(candidate, at)) || char;
    at += punctuator.length;
    push('punct', punctuator, start);
  }
  return placeholder ? { tokens, end: at } : tokens;
}

// Index of the token closing the bracket opened at `open`.
function closing(tokens, open) {
  let depth = 0;
  for (let i = open; i < tokens.length; i++) {
    const value = tokens[i].type === 'punct' ? tokens[i].value : '';
    if (OPENERS[value]) depth += 1;
    else if (value === ')' || value === ']' || value === '}') { depth -= 1; if (depth === 0) return i; }
  }
  return tokens.length - 1;
}

// The comma-separated parts between the brackets at `open` and its closer, as [start, end) ranges.
function parts(tokens, open) {
  const close = closing(tokens, open);
  const ranges = [];
  let from = open + 1;
  for (let i = open + 1; i < close; i++) {
    const value = tokens[i].type === 'punct' ? tokens[i].value : '';
    if (OPENERS[value]) i = closing(tokens, i);
    else if (value === ',') { ranges.push([from, i]); from = i + 1; }
  }
  if (from < close) ranges.push([from, close]);
  return ranges;
}

const isPunct = (token, value) => Boolean(token) && token.type === 'punct' && token.value === value;
const isId = (token, value) => Boolean(token) && token.type === 'id' && (value === undefined || token.value === value);

// A table's value: its initialiser run with every free name standing for an inert callable.
const inert = new Proxy(function inertValue() {}, { get: (target, name) => (name === Symbol.toPrimitive ? () => '' : inert), apply: () => inert });
const sandbox = vm.createContext({ scope: new Proxy({}, { has: (target, name) => !['Object', 'Array', 'String', 'Number', 'Symbol'].includes(name), get: () => inert }) });
const evaluated = new Map();
function evaluate(source) {
  if (!evaluated.has(source)) {
    let value;
    try {
      value = vm.runInContext(`with (scope) { (${source}) }`, sandbox);
    } catch {
      value = undefined;
    }
    evaluated.set(source, value);
  }
  return evaluated.get(source);
}

function analyseFile(file, source, globalLookups) {
  const tokens = tokenize(source);
  const text = (from, to) => source.slice(tokens[from].start, tokens[to - 1].end);
  const found = [];
  const messages = [];
  const lineOf = (index) => source.slice(0, tokens[index].start).split('\n').length;

  // Constants with literal initialisers: name → source text.
  const constants = new Map();
  for (let i = 0; i + 3 < tokens.length; i++) {
    if (!(isId(tokens[i], 'const') || isId(tokens[i], 'let')) || !isId(tokens[i + 1]) || !isPunct(tokens[i + 2], '=')) continue;
    let end = i + 3;
    while (end < tokens.length && !isPunct(tokens[end], ';') && !(isId(tokens[end], 'const') && end > i + 3)) {
      if (tokens[end].type === 'punct' && OPENERS[tokens[end].value]) end = closing(tokens, end);
      end += 1;
    }
    constants.set(tokens[i + 1].value, text(i + 3, end));
  }
  // Where a name is bound by iterating a table: { table (source text), position or property }.
  function binding(name, before) {
    for (let i = before; i >= 0; i--) {
      const token = tokens[i];
      const declared = ['const', 'let', 'var'].some((word) => isId(tokens[i - 1], word));
      if (isPunct(token, '[') && (declared || !isId(tokens[i - 1])) && !isPunct(tokens[i - 1], ']') && !isPunct(tokens[i - 1], ')')) {
        const close = closing(tokens, i);
        const names = parts(tokens, i).map(([from, to]) => (to === from + 1 && isId(tokens[from]) ? tokens[from].value : null));
        const position = names.indexOf(name);
        if (position < 0) continue;
        const table = iterated(i, close);
        if (table) return { table, position };
      } else if (isId(token, name) && (isPunct(tokens[i + 1], ')') || isPunct(tokens[i + 1], '=>') || isId(tokens[i + 1], 'of'))) {
        const table = iterated(i, i);
        if (table) return { table, position: null };
      }
    }
    return null;
  }

  // The table iterated by the pattern between `from` and `to`: `for (const P of T)` or `T.map((P) =>`.
  function iterated(from, to) {
    if (isId(tokens[to + 1], 'of')) {
      let end = to + 2;
      while (end < tokens.length && !isPunct(tokens[end], ')')) {
        if (tokens[end].type === 'punct' && OPENERS[tokens[end].value]) end = closing(tokens, end);
        end += 1;
      }
      return text(to + 2, end);
    }
    let open = from - 1;
    if (isPunct(tokens[open], '(')) open -= 1;
    if (!isPunct(tokens[open], '(') || !isId(tokens[open - 1]) || !ITERATORS.has(tokens[open - 1].value) || !isPunct(tokens[open - 2], '.')) return null;
    let start = open - 3;
    while (start > 0) {
      const token = tokens[start];
      if (isPunct(token, ')') || isPunct(token, ']')) {
        let depth = 0;
        while (start > 0) {
          if (isPunct(tokens[start], ')') || isPunct(tokens[start], ']')) depth += 1;
          if (isPunct(tokens[start], '(') || isPunct(tokens[start], '[')) depth -= 1;
          if (depth === 0) break;
          start -= 1;
        }
        start -= 1;
      } else if (isId(token) && isPunct(tokens[start - 1], '.')) start -= 2;
      else if (isId(token)) { start -= 1; break; }
      else break;
    }
    return text(start + 1, open - 2);
  }

  // The value of a table named in the code: a constant of this file, an `app.X`
  // table of any file, `Object.entries(T)`, or a literal written in place.
  function tableValue(expression) {
    const entries = /^Object\.entries\((.*)\)$/s.exec(expression);
    if (entries) {
      const value = tableValue(entries[1]);
      return value && typeof value === 'object' ? Object.entries(value) : undefined;
    }
    const member = /^app\.([A-Za-z_$][\w$]*)$/.exec(expression);
    if (member) return globalLookups.tables.has(member[1]) ? evaluate(globalLookups.tables.get(member[1])) : undefined;
    if (/^[A-Za-z_$][\w$]*$/.test(expression)) return constants.has(expression) ? evaluate(constants.get(expression)) : undefined;
    return evaluate(expression);
  }

  const keysOfValue = (value) => (typeof value === 'string' ? [value] : Array.isArray(value) ? value.flatMap(keysOfValue) : []);

  // The keys an expression given as a key stands for.
  function keysOf(from, to, at) {
    if (to - from === 1 && tokens[from].type === 'string') return [tokens[from].value];
    if (isId(tokens[from]) && (to - from === 1 || isPunct(tokens[from + 1], '.') || isPunct(tokens[from + 1], '['))) {
      const name = tokens[from].value;
      const bound = binding(name, at);
      if (bound) {
        const table = tableValue(bound.table);
        if (!Array.isArray(table)) return [];
        if (bound.position !== null) return table.flatMap((entry) => keysOfValue(Array.isArray(entry) ? entry[bound.position] : undefined));
        const property = isPunct(tokens[from + 1], '.') && isId(tokens[from + 2]) ? tokens[from + 2].value : null;
        return property ? table.flatMap((entry) => keysOfValue(entry && entry[property])) : table.flatMap(keysOfValue);
      }
      if (constants.has(name)) {
        const table = evaluate(constants.get(name));
        if (to - from === 1) return typeof table === 'string' ? [table] : [];
        if (table && typeof table === 'object') return Object.values(table).flatMap(keysOfValue);
      }
      return [];
    }
    const keys = [];
    for (let i = from; i < to; i++) {
      const token = tokens[i];
      if (token.type === 'punct' && OPENERS[token.value] && !isPunct(tokens[i - 1], '?') && !isPunct(tokens[i - 1], ':')) { i = closing(tokens, i); continue; }
      if (token.type !== 'string') continue;
      const near = [tokens[i - 1], tokens[i + 1]].map((neighbour) => (neighbour ? neighbour.value : ''));
      if (near.some((value) => COMPARISONS.has(value))) continue;
      keys.push(token.value);
    }
    return keys;
  }

  // Local functions: name → { params, body [from, to), member }.
  const functions = [];
  for (let i = 0; i < tokens.length; i++) {
    let name = null;
    let open = -1;
    let member = false;
    if (isId(tokens[i], 'function') && isId(tokens[i + 1]) && isPunct(tokens[i + 2], '(')) { name = tokens[i + 1].value; open = i + 2; }
    else if (isId(tokens[i]) && isPunct(tokens[i + 1], '=') && (isPunct(tokens[i + 2], '(') || isId(tokens[i + 2], 'function'))) {
      name = tokens[i].value;
      member = isPunct(tokens[i - 1], '.');
      open = isId(tokens[i + 2], 'function') ? (isPunct(tokens[i + 3], '(') ? i + 3 : i + 4) : i + 2;
    } else if (isId(tokens[i]) && isPunct(tokens[i + 1], '=') && isId(tokens[i + 2]) && isPunct(tokens[i + 3], '=>')) {
      name = tokens[i].value;
      member = isPunct(tokens[i - 1], '.');
      open = i + 2;
    }
    if (!name || !isPunct(tokens[open], '(') && !isPunct(tokens[open + 1], '=>')) continue;
    const params = isPunct(tokens[open], '(')
      ? parts(tokens, open).map(([from]) => (isId(tokens[from]) ? tokens[from].value : null))
      : [tokens[open].value];
    let bodyStart = isPunct(tokens[open], '(') ? closing(tokens, open) + 1 : open + 1;
    if (isPunct(tokens[bodyStart], '=>')) bodyStart += 1;
    let bodyEnd;
    if (isPunct(tokens[bodyStart], '{')) bodyEnd = closing(tokens, bodyStart) + 1;
    else {
      bodyEnd = bodyStart;
      while (bodyEnd < tokens.length && !isPunct(tokens[bodyEnd], ';') && !isPunct(tokens[bodyEnd], ',') && !isPunct(tokens[bodyEnd], ')') && !isPunct(tokens[bodyEnd], '}')) {
        if (tokens[bodyEnd].type === 'punct' && OPENERS[tokens[bodyEnd].value]) bodyEnd = closing(tokens, bodyEnd);
        bodyEnd += 1;
      }
    }
    functions.push({ name, params, member, from: bodyStart, to: bodyEnd });
  }

  // Calls of `name` in [from, to): the token index of each opening bracket.
  function calls(name, member, from = 0, to = tokens.length) {
    const at = [];
    for (let i = from; i < to; i++) {
      if (!isId(tokens[i], name) || !isPunct(tokens[i + 1], '(')) continue;
      const dotted = isPunct(tokens[i - 1], '.');
      if (isId(tokens[i - 1], 'function')) continue;
      if (dotted && !(member || LOOKUPS.includes(name))) continue;
      if (dotted && member && !isId(tokens[i - 2], 'app') && !LOOKUPS.includes(name)) continue;
      at.push(i + 1);
    }
    return at;
  }

  // Keys of the message tables ({ key: { en, hr, sl } }) that `name` indexes in [from, to).
  function messageTablesIndexedBy(name, from, to) {
    const keys = [];
    for (let i = from; i + 3 < to; i++) {
      if (!isId(tokens[i]) || !constants.has(tokens[i].value) || !isPunct(tokens[i + 1], '[') || !isId(tokens[i + 2], name) || !isPunct(tokens[i + 3], ']')) continue;
      const table = evaluate(constants.get(tokens[i].value));
      if (table && typeof table === 'object') keys.push(...Object.keys(table).filter((key) => table[key] && typeof table[key].en === 'string'));
    }
    return keys;
  }

  // Lookups known in this file: name → { index, kind: 'key' | 'pair' | table position }.
  const lookups = new Map(globalLookups.map);
  for (const name of LOOKUPS) lookups.set(name, { index: 0, kind: 'key', suffix: name === 'pluralText' ? 'other' : '' });
  for (let changed = true; changed;) {
    changed = false;
    for (const fn of functions) {
      if (lookups.has(fn.name)) continue;
      for (const [name, lookup] of [...lookups]) {
        for (const open of calls(name, lookup.member, fn.from, fn.to)) {
          const arg = parts(tokens, open)[lookup.index];
          if (!arg) continue;
          const [from, to] = arg;
          const first = tokens[from];
          if (!isId(first)) continue;
          let index = fn.params.indexOf(first.value);
          let kind = lookup.kind;
          if (index >= 0 && to - from === 4 && isPunct(tokens[from + 1], '[') && tokens[from + 2].value === '0') kind = 'pair';
          else if (index >= 0 && to - from !== 1) continue;
          if (index < 0) {
            const bound = binding(first.value, from);
            const param = bound && fn.params.indexOf(bound.table);
            if (!bound || param < 0 || bound.position === null) continue;
            index = param;
            kind = bound.position;
          }
          const param = fn.params[index];
          const owned = new Set([...(lookup.owned || []), ...(kind === 'key' ? messageTablesIndexedBy(param, fn.from, fn.to) : [])]);
          // A lookup passed in as a parameter: the caller's lookup decides which keys it owns.
          const through = fn.params.indexOf(name);
          const found = { index, kind, member: fn.member, owned, through: through >= 0 ? through : null, suffix: lookup.suffix };
          lookups.set(fn.name, found);
          if (fn.member) globalLookups.map.set(fn.name, found);
          changed = true;
        }
      }
    }
  }

  for (const [name, lookup] of lookups) {
    for (const open of calls(name, lookup.member)) {
      const arg = parts(tokens, open)[lookup.index];
      if (!arg) continue;
      const [from, to] = arg;
      let keys;
      if (lookup.kind === 'key') keys = keysOf(from, to, from);
      else {
        const value = tableValue(text(from, to));
        const position = lookup.kind === 'pair' ? 0 : lookup.kind;
        keys = lookup.kind === 'pair' ? keysOfValue(Array.isArray(value) ? value[0] : undefined) : Array.isArray(value) ? value.flatMap((entry) => keysOfValue(Array.isArray(entry) ? entry[position] : undefined)) : [];
      }
      const suffix = lookup.suffix || '';
      const given = lookup.through === null || lookup.through === undefined ? null : parts(tokens, open)[lookup.through];
      const passed = given && given[1] - given[0] === 3 && isId(tokens[given[0]], 'app') ? lookups.get(tokens[given[0] + 2].value) : null;
      const owned = new Set([...(lookup.owned || []), ...((passed && passed.owned) || [])]);
      for (const key of keys) {
        if (KEY_PATTERN.test(key) && !owned.has(key)) found.push({ key: key + suffix, file, line: lineOf(open) });
      }
    }
  }

  // Keys written into the markup's key attribute.
  for (let i = 0; i < tokens.length; i++) {
    let range = null;
    if (isId(tokens[i], 'i18n') && isPunct(tokens[i - 1], '.') && isPunct(tokens[i + 1], '=')) {
      let end = i + 2;
      while (end < tokens.length && !isPunct(tokens[end], ';')) end += 1;
      range = [i + 2, end];
    } else if (isId(tokens[i], 'setAttribute') && tokens[i + 2] && tokens[i + 2].type === 'string' && tokens[i + 2].value.startsWith('data-i18n')) {
      range = parts(tokens, i + 1)[1];
    }
    if (!range) continue;
    for (const key of keysOf(range[0], range[1], range[0])) if (KEY_PATTERN.test(key)) found.push({ key, file, line: lineOf(i) });
  }

  // In-place messages: object literals whose keys are the three languages.
  for (let i = 0; i < tokens.length; i++) {
    if (!isPunct(tokens[i], '{') || !isId(tokens[i + 1], 'en') || !isPunct(tokens[i + 2], ':')) continue;
    const close = closing(tokens, i);
    const value = evaluate(text(i, close + 1));
    if (value && typeof value.en === 'string') messages.push({ texts: Object.fromEntries(Object.entries(value)), file, line: lineOf(i) });
  }
  return { found, messages };
}

// Every key named by the given sources ({ file, source }), and every in-place message.
function scanSources(sources) {
  const globalLookups = { map: new Map(), tables: new Map() };
  const tokenised = sources.map(({ file, source }) => ({ file, source }));
  // `app.X = Object.freeze(...)` tables, shared by every file.
  for (const { source } of tokenised) {
    for (const match of source.matchAll(/\bapp\.([A-Z][A-Z0-9_]*)\s*=\s*(Object\.freeze\(\{[\s\S]*?\}\));/g)) globalLookups.tables.set(match[1], match[2]);
  }
  // Two rounds, so that an `app.X` alias defined in a later file is seen by an earlier one.
  let result = null;
  for (let round = 0; round < 2; round++) {
    result = { keys: [], messages: [] };
    for (const { file, source } of tokenised) {
      const { found, messages } = analyseFile(file, source, globalLookups);
      result.keys.push(...found);
      result.messages.push(...messages);
    }
  }
  return result;
}

module.exports = { scanSources, tokenize };
