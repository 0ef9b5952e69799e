// Text functions on characters: lengths, pieces, case, joining, finding,
// replacing and character codes. Lengths and positions count UTF-16 units.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts;

  const MAX_TEXT_LENGTH = 32767;

  parts.defineFunctions('text', function (lib) {
    const { ERR, isError, textOf, wholeArg } = lib;
    const { compileWildcard, wildcardSearch } = parts.lookupMatching;

    // Text that returns an error argument as the result.
    const text = (ev, v) => lib.textArg(ev, v, '');
    // Text that reads an error value as its own text.
    const written = (ev, v) => textOf(ev.scalar(v));

    const isNumber = (v) => typeof v === 'number';

    function oneText(name, fn) {
      return {
        name,
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          const t = text(ev, args[0]);
          return isError(t) ? t : fn(t);
        },
      };
    }

    function oneWritten(name, fn) {
      return { name, minArgs: 1, maxArgs: 1, call: (args, ev) => fn(written(ev, args[0])) };
    }

    function joined(args, ev, ignoreEmpty, delimiter) {
      const list = ev.flatten(args);
      if (typeof list === 'string') return list;
      const error = lib.firstError(list);
      if (error) return error;
      const pieces = list.map(textOf);
      return (ignoreEmpty ? pieces.filter((p) => p !== '') : pieces).join(delimiter);
    }

    // FIND and SEARCH: the start is checked against the text before looking.
    function finder(name, locate) {
      return {
        name,
        minArgs: 2,
        maxArgs: 3,
        call(args, ev) {
          const find = written(ev, args[0]);
          const within = written(ev, args[1]);
          const start = wholeArg(ev, args[2], 1);
          if (!isNumber(start)) return start;
          if (start < 1 || start > within.length + 1) return ERR.VALUE;
          if (find === '') return start;
          const at = locate(find, within, start - 1);
          return at < 0 ? ERR.VALUE : at + 1;
        },
      };
    }

    function substitute(t, old, replacement, instance) {
      if (instance === undefined) return t.split(old).join(replacement);
      let at = -1;
      for (let n = 0; n < instance; n++) {
        at = t.indexOf(old, n === 0 ? 0 : at + old.length);
        if (at < 0) return t;
      }
      return t.slice(0, at) + replacement + t.slice(at + old.length);
    }

    function codeOf(name, read) {
      return oneWritten(name, (t) => (t === '' ? ERR.VALUE : read(t)));
    }

    function fromCode(name, valid, make) {
      return {
        name,
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          const n = wholeArg(ev, args[0], 0);
          if (!isNumber(n)) return n;
          return valid(n) ? make(n) : ERR.VALUE;
        },
      };
    }

    return [
      oneText('LEN', (t) => t.length),
      {
        name: 'T',
        minArgs: 1,
        maxArgs: 1,
        call(args, ev) {
          if (args[0] === undefined) return ERR.VALUE;
          return ev.elementwise(args[0], 0, (v) => (typeof v === 'string' ? v : ''));
        },
      },
      {
        name: 'LEFT',
        minArgs: 1,
        maxArgs: 2,
        call(args, ev) {
          const t = text(ev, args[0]);
          if (isError(t)) return t;
          const n = wholeArg(ev, args[1], 1);
          if (!isNumber(n)) return n;
          return n < 0 ? ERR.VALUE : t.slice(0, n);
        },
      },
      {
        name: 'RIGHT',
        minArgs: 1,
        maxArgs: 2,
        call(args, ev) {
          const t = text(ev, args[0]);
          if (isError(t)) return t;
          const n = wholeArg(ev, args[1], 1);
          if (!isNumber(n)) return n;
          if (n < 0) return ERR.VALUE;
          return n === 0 ? '' : t.slice(Math.max(0, t.length - n));
        },
      },
      {
        name: 'MID',
        minArgs: 2,
        maxArgs: 3,
        call(args, ev) {
          const t = text(ev, args[0]);
          if (isError(t)) return t;
          const start = wholeArg(ev, args[1], 1);
          if (!isNumber(start)) return start;
          const count = wholeArg(ev, args[2], 0);
          if (!isNumber(count)) return count;
          if (start < 1 || count < 0) return ERR.VALUE;
          return t.slice(start - 1, start - 1 + count);
        },
      },
      oneText('TRIM', (t) => t.replace(/^\s+|\s+$/g, '').replace(/\s+/g, ' ')),
      oneText('UPPER', (t) => t.toUpperCase()),
      oneText('LOWER', (t) => t.toLowerCase()),
      { name: 'CONCAT', call: (args, ev) => joined(args, ev, false, '') },
      { name: 'CONCATENATE', call: (args, ev) => joined(args, ev, false, '') },
      {
        name: 'TEXTJOIN',
        minArgs: 3,
        call(args, ev) {
          const delimiter = text(ev, args[0]);
          if (isError(delimiter)) return delimiter;
          const ignoreEmpty = lib.logicalArg(ev, args[1], false);
          if (isError(ignoreEmpty)) return ignoreEmpty;
          return joined(args.slice(2), ev, ignoreEmpty, delimiter);
        },
      },
      finder('FIND', (find, within, from) => within.indexOf(find, from)),
      finder('SEARCH', (find, within, from) => wildcardSearch(compileWildcard(find, false), within, from)),
      {
        name: 'REPLACE',
        minArgs: 4,
        maxArgs: 4,
        call(args, ev) {
          const old = written(ev, args[0]);
          const start = wholeArg(ev, args[1], 1);
          if (!isNumber(start)) return start;
          const count = wholeArg(ev, args[2], 0);
          if (!isNumber(count)) return count;
          if (start < 1 || count < 0) return ERR.VALUE;
          return old.slice(0, start - 1) + written(ev, args[3]) + old.slice(start - 1 + count);
        },
      },
      {
        name: 'SUBSTITUTE',
        minArgs: 3,
        maxArgs: 4,
        call(args, ev) {
          const t = written(ev, args[0]);
          const old = written(ev, args[1]);
          const replacement = written(ev, args[2]);
          let instance;
          if (args[3] !== undefined) {
            instance = wholeArg(ev, args[3]);
            if (!isNumber(instance)) return instance;
            if (instance < 1) return ERR.VALUE;
          }
          return old === '' ? t : substitute(t, old, replacement, instance);
        },
      },
      { name: 'EXACT', minArgs: 2, maxArgs: 2, call: (args, ev) => written(ev, args[0]) === written(ev, args[1]) },
      oneWritten('PROPER', (t) => t.toLowerCase().replace(/\p{L}[\p{L}\p{M}]*/gu, (w) => w.replace(/^./u, (c) => c.toUpperCase()))),
      {
        name: 'REPT',
        minArgs: 2,
        maxArgs: 2,
        call(args, ev) {
          const t = written(ev, args[0]);
          const times = wholeArg(ev, args[1], 0);
          if (!isNumber(times)) return times;
          if (times < 0 || t.length * times > MAX_TEXT_LENGTH) return ERR.VALUE;
          return t.repeat(times);
        },
      },
      oneWritten('CLEAN', (t) => t.replace(/[\u0000-\u001f]/g, '')),
      fromCode('CHAR', (n) => n >= 1 && n <= 255, (n) => String.fromCharCode(n)),
      codeOf('CODE', (t) => t.charCodeAt(0)),
      fromCode('UNICHAR', (n) => n >= 1 && n <= 0x10ffff && (n < 0xd800 || n > 0xdfff), (n) => String.fromCodePoint(n)),
      codeOf('UNICODE', (t) => t.codePointAt(0)),
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
