// TEXTSPLIT, TEXTBEFORE and TEXTAFTER: cutting text at lists of delimiters.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  const MAX_SPLIT_CELLS = 200000;

  // The delimiter of the list that starts at `at` (the first in list order), or null.
  function delimiterAt(text, lowerText, delimiters, at) {
    for (const d of delimiters) {
      if (lowerText === null ? text.startsWith(d, at) : lowerText.startsWith(d, at)) return d;
    }
    return null;
  }

  // Non-overlapping hits scanning from the left: { start, end } each.
  // Case is ignored by comparing lower-cased units of equal length.
  function findHits(text, delimiters, ignoreCase) {
    const lowerText = ignoreCase ? lowerSameLength(text) : null;
    const list = ignoreCase ? delimiters.map(lowerSameLength) : delimiters;
    const hits = [];
    let at = 0;
    while (at < text.length) {
      const d = delimiterAt(text, lowerText, list, at);
      if (d === null) {
        at++;
      } else {
        hits.push({ start: at, end: at + d.length });
        at += d.length;
      }
    }
    return hits;
  }

  // Lower case unit by unit, keeping every position where it was.
  function lowerSameLength(text) {
    let out = '';
    for (const unit of text) {
      const lower = unit.toLowerCase();
      out += lower.length === unit.length ? lower : unit;
    }
    return out;
  }

  function splitText(text, delimiters, ignoreCase, ignoreEmpty) {
    if (delimiters.length === 0) return [text];
    const pieces = [];
    let from = 0;
    for (const hit of findHits(text, delimiters, ignoreCase)) {
      pieces.push(text.slice(from, hit.start));
      from = hit.end;
    }
    pieces.push(text.slice(from));
    return ignoreEmpty ? pieces.filter((p) => p !== '') : pieces;
  }

  parts.defineFunctions('text-split', function (lib) {
    const { ERR, isError, textOf } = lib;

    // A delimiter argument as a list of texts, or an error.
    function delimiterList(ev, arg) {
      if (arg === undefined || arg === '') return [];
      const list = ev.denseValues(arg);
      if (typeof list === 'string') return list;
      const error = lib.firstError(list);
      if (error) return error;
      const texts = list.map(textOf);
      return texts.includes('') ? ERR.VALUE : texts;
    }

    function textSplit(args, ev) {
      const source = ev.scalar(args[0]);
      if (isError(source)) return source;
      const columns = delimiterList(ev, args[1]);
      if (typeof columns === 'string') return columns;
      const rows = delimiterList(ev, args[2]);
      if (typeof rows === 'string') return rows;
      if (columns.length === 0 && rows.length === 0) return ERR.VALUE;
      const ignoreEmpty = lib.logicalArg(ev, args[3], false);
      if (isError(ignoreEmpty)) return ignoreEmpty;
      const mode = lib.numberArg(ev, args[4], 0);
      if (isError(mode)) return mode;
      if (mode !== 0 && mode !== 1) return ERR.VALUE;
      const pad = args[5] === undefined ? ERR.NA : ev.scalar(args[5]);
      const table = splitText(textOf(source), rows, mode === 1, ignoreEmpty)
        .map((line) => splitText(line, columns, mode === 1, ignoreEmpty))
        .filter((line) => line.length > 0);
      const width = table.reduce((w, line) => Math.max(w, line.length), 0);
      if (table.length === 0 || table.length * width > MAX_SPLIT_CELLS) return ERR.CALC;
      const values = [];
      for (const line of table) for (let c = 0; c < width; c++) values.push(c < line.length ? line[c] : pad);
      return lib.arrayResult(values, table.length, width);
    }

    function beforeOrAfter(name, pick) {
      return {
        name,
        minArgs: 2,
        maxArgs: 6,
        call(args, ev) {
          const source = textOf(ev.scalar(args[0]));
          const list = ev.values(args[1]);
          if (typeof list === 'string') return list;
          const delimiters = list.map(textOf);
          if (delimiters.length === 0 || delimiters.includes('')) return ERR.VALUE;
          const instance = lib.wholeArg(ev, args[2], 1);
          if (typeof instance !== 'number') return instance;
          if (instance === 0) return ERR.VALUE;
          const mode = lib.wholeArg(ev, args[3], 0);
          if (typeof mode !== 'number') return mode;
          const matchEnd = lib.logicalArg(ev, args[4], false);
          if (isError(matchEnd)) return matchEnd;
          const hits = findHits(source, delimiters, mode === 1);
          if (matchEnd) hits.push({ start: source.length, end: source.length });
          const hit = hits[instance > 0 ? instance - 1 : hits.length + instance];
          if (hit === undefined) return args[5] === undefined ? ERR.NA : ev.scalar(args[5]);
          return pick(source, hit);
        },
      };
    }

    return [
      { name: 'TEXTSPLIT', minArgs: 2, maxArgs: 6, call: textSplit },
      beforeOrAfter('TEXTBEFORE', (source, hit) => source.slice(0, hit.start)),
      beforeOrAfter('TEXTAFTER', (source, hit) => source.slice(hit.end)),
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
