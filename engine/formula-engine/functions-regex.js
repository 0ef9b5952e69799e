// REGEXTEST, REGEXEXTRACT and REGEXREPLACE over ECMAScript patterns, with
// costly patterns refused (regex-safety.js) and bounded texts and match counts.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  const MAX_TEXT_LENGTH = 32767;
  const MAX_PATTERN_LENGTH = 500;
  const MAX_MATCHES = 16384;

  // Every match from the left; an empty match moves on by one unit. Null
  // when there are more than MAX_MATCHES.
  function allMatches(regex, text) {
    const matches = [];
    let from = 0;
    while (from <= text.length) {
      regex.lastIndex = from;
      const m = regex.exec(text);
      if (m === null) break;
      if (matches.length === MAX_MATCHES) return null;
      matches.push(m);
      const next = m[0].length > 0 ? m.index + m[0].length : m.index + 1;
      from = Math.max(next, from + 1);
    }
    return matches;
  }

  function firstMatch(regex, text) {
    regex.lastIndex = 0;
    return regex.exec(text);
  }

  // Replacement text for one match: $$, $&, $<name>, $n and $nn; any other
  // $ token stays as written.
  function expandReplacement(replacement, m) {
    const groupCount = m.length - 1;
    return replacement.replace(/\$(\$|&|<([^>]*)>|(\d)(\d)?)/g, (token, what, name, d1, d2) => {
      if (what === '$') return '$';
      if (what === '&') return m[0];
      if (name !== undefined) return m.groups && m.groups[name] !== undefined ? m.groups[name] : '';
      if (d2 !== undefined && Number(d1 + d2) >= 1 && Number(d1 + d2) <= groupCount) return m[Number(d1 + d2)] || '';
      if (Number(d1) >= 1 && Number(d1) <= groupCount) return (m[Number(d1)] || '') + (d2 || '');
      return token;
    });
  }

  parts.defineFunctions('regex', function (lib) {
    const { ERR, isError, textOf } = lib;
    const { compileSafeRegex } = parts.regexSafety;

    // Reads the arguments: `optionIndices` name the numeric options, `caseIndex`
    // the case switch. Gives { text, regex, options, scalars } or an error.
    function prepare(args, ev, optionIndices, caseIndex) {
      const scalars = args.map((a) => ev.scalar(a));
      const error = lib.firstError(scalars);
      if (error) return error;
      const options = optionIndices.map((i) => (scalars[i] === undefined ? 0 : lib.toNumber(scalars[i])));
      const optionError = options.find((o) => typeof o !== 'number');
      if (optionError !== undefined) return optionError;
      const caseMode = scalars[caseIndex] === undefined ? 0 : lib.toNumber(scalars[caseIndex]);
      if (caseMode !== 0 && caseMode !== 1) return isError(caseMode) ? caseMode : ERR.VALUE;
      const text = textOf(scalars[0]);
      const pattern = textOf(scalars[1]);
      if (text.length > MAX_TEXT_LENGTH || pattern.length > MAX_PATTERN_LENGTH) return ERR.VALUE;
      const regex = compileSafeRegex(pattern, caseMode === 1);
      return regex === null ? ERR.VALUE : { text, regex, options, scalars };
    }

    function extract(args, ev) {
      const p = prepare(args, ev, [2], 3);
      if (typeof p === 'string') return p;
      const mode = p.options[0];
      if (mode !== 0 && mode !== 1 && mode !== 2) return ERR.VALUE;
      if (mode === 1) {
        const matches = allMatches(p.regex, p.text);
        if (matches === null) return ERR.NUM;
        if (matches.length === 0) return ERR.NA;
        return lib.arrayResult(matches.map((m) => m[0]), 1, matches.length);
      }
      const m = firstMatch(p.regex, p.text);
      if (m === null) return ERR.NA;
      if (mode === 0) return m[0];
      if (m.length === 1) return ERR.NA;
      const groups = m.slice(1).map((g) => (g === undefined ? '' : g));
      return lib.arrayResult(groups, 1, groups.length);
    }

    function replace(args, ev) {
      const p = prepare(args, ev, [3], 4);
      if (typeof p === 'string') return p;
      const occurrence = p.options[0];
      if (!Number.isInteger(occurrence) || Math.abs(occurrence) > MAX_MATCHES) return ERR.VALUE;
      const replacement = textOf(p.scalars[2]);
      if (occurrence === 0) return p.text.replace(p.regex, replacement);
      const matches = allMatches(p.regex, p.text);
      if (matches === null) return ERR.NUM;
      const m = matches[occurrence > 0 ? occurrence - 1 : matches.length + occurrence];
      if (m === undefined) return p.text;
      return p.text.slice(0, m.index) + expandReplacement(replacement, m) + p.text.slice(m.index + m[0].length);
    }

    return [
      {
        name: 'REGEXTEST',
        minArgs: 2,
        maxArgs: 3,
        call(args, ev) {
          const p = prepare(args, ev, [], 2);
          return typeof p === 'string' ? p : firstMatch(p.regex, p.text) !== null;
        },
      },
      { name: 'REGEXEXTRACT', minArgs: 2, maxArgs: 4, call: extract },
      { name: 'REGEXREPLACE', minArgs: 3, maxArgs: 5, call: replace },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
