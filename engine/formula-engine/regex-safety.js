// Compiles the patterns of the REGEX functions, refusing those whose
// backtracking could freeze the page: a repeated group that holds a
// quantifier or an alternation ((a+)+, (a|b)*), and chains of unbounded
// repeats that can trade characters with one another (a*a*b, .*x.*y) where
// the work would grow with a power of three or more of the text length.
// Whether two repeats overlap is decided by testing both on a sample of
// characters that includes every character written in either of them.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});

  // The most characters a pattern may ask to repeat through counted repeats
  // (a{n}, (ab){n,m}; nested counts multiply, a sequence adds up): each place
  // a match is tried may walk that far, so a{99999999} would walk the whole
  // text from every place.
  const MAX_REPEATED_UNITS = 1000;

  // Text length to this power bounds the backtracking steps; at 3 a text of
  // 32,767 units could take hours, at 2 about a second.
  const MAX_DEGREE = 3;

  const SAMPLE_CODE_POINTS = (() => {
    const list = [];
    for (let cp = 0; cp < 0x100; cp++) list.push(cp);
    // Letters, digits and spaces of other scripts, so \p{...} classes and
    // negated classes meet something to disagree on.
    list.push(0x100, 0x17f, 0x391, 0x3b1, 0x410, 0x430, 0x5d0, 0x627, 0x660, 0x905, 0x966, 0xe01, 0x1680, 0x2003,
      0x2028, 0x20ac, 0x3000, 0x3042, 0x30a2, 0x4e00, 0xac00, 0xff10, 0xff21, 0x1d400, 0x1f600);
    return list;
  })();

  // ---- parsing: alt { options }, seq { items }, quant { node, min, max, braced },
  // group { body, look }, atom { source }, empty (anchors and \b).
  function parsePattern(source) {
    let i = 0;

    function parseAlt() {
      const options = [parseSeq()];
      while (source[i] === '|') {
        i++;
        options.push(parseSeq());
      }
      return { type: 'alt', options };
    }

    function parseSeq() {
      const items = [];
      while (i < source.length && source[i] !== '|' && source[i] !== ')') items.push(parseQuantifier(parseAtom()));
      return { type: 'seq', items };
    }

    function parseGroup() {
      i++;
      let look = false;
      if (source.startsWith('?:', i)) i += 2;
      else if (source.startsWith('?=', i) || source.startsWith('?!', i)) { look = true; i += 2; }
      else if (source.startsWith('?<=', i) || source.startsWith('?<!', i)) { look = true; i += 3; }
      else if (source.startsWith('?<', i)) i = source.indexOf('>', i) + 1;
      const body = parseAlt();
      i++;
      return { type: 'group', body, look };
    }

    function parseClass() {
      const start = i;
      i++;
      if (source[i] === '^') i++;
      if (source[i] === ']') i++;
      while (i < source.length && source[i] !== ']') i += source[i] === '\\' ? 2 : 1;
      i++;
      return { type: 'atom', source: source.slice(start, i) };
    }

    function skipBraced() {
      const close = source.indexOf('}', i);
      i = close < 0 ? i : close + 1;
    }

    function parseEscape() {
      const start = i;
      const c = source[i + 1];
      i += 2;
      if (c === 'b' || c === 'B') return { type: 'empty' };
      if (c >= '1' && c <= '9') {
        while (/\d/.test(source[i] || '')) i++;
        return { type: 'atom', source: '[^]' };
      }
      if (c === 'k' && source[i] === '<') {
        i = source.indexOf('>', i) + 1;
        return { type: 'atom', source: '[^]' };
      }
      if ((c === 'p' || c === 'P' || c === 'u') && source[i] === '{') skipBraced();
      else if (c === 'u' && /^[0-9a-fA-F]{4}/.test(source.slice(i, i + 4))) i += 4;
      else if (c === 'x' && /^[0-9a-fA-F]{2}/.test(source.slice(i, i + 2))) i += 2;
      else if (c === 'c' && /[a-zA-Z]/.test(source[i] || '')) i++;
      return { type: 'atom', source: source.slice(start, i) };
    }

    function parseAtom() {
      const c = source[i];
      if (c === '(') return parseGroup();
      if (c === '[') return parseClass();
      if (c === '\\') return parseEscape();
      if (c === '^' || c === '$') {
        i++;
        return { type: 'empty', kind: c };
      }
      const cp = source.codePointAt(i);
      const ch = String.fromCodePoint(cp);
      i += ch.length;
      return { type: 'atom', source: ch };
    }

    function parseQuantifier(node) {
      let min;
      let max;
      let braced = false;
      const c = source[i];
      if (c === '*') { min = 0; max = Infinity; i++; }
      else if (c === '+') { min = 1; max = Infinity; i++; }
      else if (c === '?') { min = 0; max = 1; i++; }
      else if (c === '{') {
        const m = /^\{(\d+)(,(\d*))?\}/.exec(source.slice(i));
        if (!m) return node;
        min = Number(m[1]);
        max = m[2] === undefined ? min : m[3] === '' ? Infinity : Number(m[3]);
        braced = true;
        i += m[0].length;
      } else {
        return node;
      }
      if (source[i] === '?') i++;
      return { type: 'quant', node, min, max, braced };
    }

    return parseAlt();
  }

  // ---- properties of nodes
  function nullable(node) {
    switch (node.type) {
      case 'empty': return true;
      case 'atom': return false;
      case 'quant': return node.min === 0 || nullable(node.node);
      case 'group': return node.look || nullable(node.body);
      case 'alt': return node.options.some(nullable);
      default: return node.items.every(nullable);
    }
  }

  function atomSources(node, out = []) {
    switch (node.type) {
      case 'atom': out.push(node.source); break;
      case 'quant': atomSources(node.node, out); break;
      case 'group': if (!node.look) atomSources(node.body, out); break;
      case 'alt': node.options.forEach((o) => atomSources(o, out)); break;
      case 'seq': node.items.forEach((o) => atomSources(o, out)); break;
      default: break;
    }
    return out;
  }

  // The character sets of unbounded repeats that a match of `node` can begin
  // with (fromEnd false) or end with (fromEnd true), reached through optional items.
  function edgeRepeats(node, fromEnd) {
    switch (node.type) {
      case 'quant':
        return node.max === Infinity ? [atomSources(node.node)] : edgeRepeats(node.node, fromEnd);
      case 'group':
        return node.look ? [] : edgeRepeats(node.body, fromEnd);
      case 'alt':
        return [].concat(...node.options.map((o) => edgeRepeats(o, fromEnd)));
      case 'seq': {
        const items = fromEnd ? node.items.slice().reverse() : node.items;
        const sets = [];
        for (const item of items) {
          sets.push(...edgeRepeats(item, fromEnd));
          if (!nullable(item)) break;
        }
        return sets;
      }
      default:
        return [];
    }
  }

  function holdsRepetition(node) {
    switch (node.type) {
      case 'quant': return node.max > 1 || node.braced || holdsRepetition(node.node);
      case 'group': return holdsRepetition(node.body);
      case 'alt': return node.options.length > 1 || node.options.some(holdsRepetition);
      case 'seq': return node.items.some(holdsRepetition);
      default: return false;
    }
  }

  function makeOverlapTest(flags) {
    const matchers = new Map();
    function matcher(src) {
      if (!matchers.has(src)) {
        let re;
        try {
          re = new RegExp('^(?:' + src + ')$', flags);
        } catch (e) {
          re = /^[^]+$/;
        }
        matchers.set(src, re);
      }
      return matchers.get(src);
    }
    return function overlaps(setA, setB) {
      const sample = new Set(SAMPLE_CODE_POINTS);
      for (const src of setA.concat(setB)) for (const ch of src) sample.add(ch.codePointAt(0));
      const a = setA.map(matcher);
      const b = setB.map(matcher);
      for (const cp of sample) {
        const ch = String.fromCodePoint(cp);
        if (a.some((re) => re.test(ch)) && b.some((re) => re.test(ch))) return true;
      }
      return false;
    };
  }

  // A repeated group holding a quantifier or an alternation: (a+)+, (a|b)*.
  function hasNestedRepetition(node) {
    switch (node.type) {
      case 'quant':
        if ((node.max > 1 || node.braced) && node.node.type === 'group' && holdsRepetition(node.node)) return true;
        return hasNestedRepetition(node.node);
      case 'group': return hasNestedRepetition(node.body);
      case 'alt': return node.options.some(hasNestedRepetition);
      case 'seq': return node.items.some(hasNestedRepetition);
      default: return false;
    }
  }

  // The items of a sequence with plain groups of one alternative opened up.
  function linearItems(seq) {
    const items = [];
    for (const item of seq.items) {
      if (item.type === 'group' && !item.look && item.body.options.length === 1) items.push(...linearItems(item.body.options[0]));
      else items.push(item);
    }
    return items;
  }

  function isUnbounded(item) {
    return item.type === 'quant' && item.max === Infinity;
  }

  // The longest chain of unbounded repeats that can trade characters: each
  // overlaps the one before, and whatever lies between them is optional or
  // could itself be taken by the earlier repeat (a*a*, .*x.*y). Matching
  // costs about the text length to the power of the chain length.
  function chainLength(items, overlaps) {
    let open = [];
    let longest = 0;
    for (const item of items) {
      const heads = isUnbounded(item) ? [atomSources(item.node)] : edgeRepeats(item, false);
      const lengths = heads.map((h) => 1 + open.reduce((m, o) => (overlaps(o.set, h) ? Math.max(m, o.length) : m), 0));
      longest = Math.max(longest, ...lengths);
      if (!nullable(item)) {
        const chars = atomSources(item);
        open = open.filter((o) => overlaps(o.set, chars));
      }
      if (isUnbounded(item)) open.push({ set: heads[0], length: lengths[0] });
      else for (const set of edgeRepeats(item, true)) open.push({ set, length: 1 });
    }
    return longest;
  }

  function holdsAssertion(node) {
    switch (node.type) {
      case 'empty': return true;
      case 'quant': return holdsAssertion(node.node);
      case 'group': return node.look || holdsAssertion(node.body);
      case 'alt': return node.options.some(holdsAssertion);
      case 'seq': return node.items.some(holdsAssertion);
      default: return false;
    }
  }

  // Sequences below the top level count as unanchored.
  function nestedChainTooLong(node, overlaps) {
    switch (node.type) {
      case 'quant': return nestedChainTooLong(node.node, overlaps);
      case 'group': return nestedChainTooLong(node.body, overlaps);
      case 'alt': return node.options.some((o) => nestedChainTooLong(o, overlaps));
      case 'seq':
        return chainLength(linearItems(node), overlaps) >= MAX_DEGREE || node.items.some((i) => nestedChainTooLong(i, overlaps));
      default: return false;
    }
  }

  // Degree of one top-level alternative: its chain, plus one when the match
  // may start anywhere. Items at the very end cannot make a match fail beyond
  // their required part: optional ones are left out, a final repeat counts
  // only its minimum.
  function alternativeDegree(option, overlaps) {
    const items = linearItems(option);
    const free = (item) => !holdsAssertion(item);
    while (items.length > 0 && nullable(items[items.length - 1]) && free(items[items.length - 1])) items.pop();
    const last = items[items.length - 1];
    if (last && isUnbounded(last) && free(last)) items[items.length - 1] = Object.assign({}, last, { max: last.min });
    const anchored = items.length > 0 && items[0].type === 'empty' && items[0].kind === '^';
    return chainLength(items, overlaps) + (anchored ? 0 : 1);
  }

  // The characters one try of a match may walk through counted repeats; an
  // unbounded repeat counts its minimum (its length is the degree's concern).
  function repeatedUnits(node) {
    switch (node.type) {
      case 'atom': return 1;
      case 'quant': return Math.max(1, node.max === Infinity ? node.min : node.max) * repeatedUnits(node.node);
      case 'group': return repeatedUnits(node.body);
      case 'alt': return Math.max(0, ...node.options.map(repeatedUnits));
      case 'seq': return node.items.reduce((sum, item) => sum + repeatedUnits(item), 0);
      default: return 0;
    }
  }

  function isRisky(tree, overlaps) {
    if (repeatedUnits(tree) > MAX_REPEATED_UNITS) return true;
    if (hasNestedRepetition(tree)) return true;
    if (tree.options.some((o) => alternativeDegree(o, overlaps) >= MAX_DEGREE)) return true;
    return tree.options.some((o) => o.items.some((i) => nestedChainTooLong(i, overlaps)));
  }

  // A global RegExp for the pattern, or null when it does not compile or is
  // refused as too costly. Unicode mode is preferred (\p{...}, code points);
  // a pattern that only compiles without it is taken in the legacy mode.
  function compileSafeRegex(pattern, ignoreCase) {
    const base = ignoreCase ? 'i' : '';
    let flags = 'gu' + base;
    let regex;
    try {
      regex = new RegExp(pattern, flags);
    } catch (e) {
      flags = 'g' + base;
      try {
        regex = new RegExp(pattern, flags);
      } catch (e2) {
        return null;
      }
    }
    const tree = parsePattern(pattern);
    return isRisky(tree, makeOverlapTest(flags.replace('g', ''))) ? null : regex;
  }

  parts.regexSafety = Object.freeze({ compileSafeRegex });
})(typeof globalThis !== 'undefined' ? globalThis : this);
