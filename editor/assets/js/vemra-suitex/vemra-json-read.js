// The stored form of the package's JSON files read back: the value whose
// two-space print (vemra-json-print.js) is exactly the given bytes, read
// straight from them. Opening a package this way needs neither the entry's
// decoded text nor a second walk comparing the parsed value with its print:
// on a large workbook the text alone is as large as the entry. Bytes laid out
// any other way are answered as not a print, and the caller parses them as
// JSON text. A part of the package layer; vemra-kovena-package-browser.js
// composes and freezes it.
(function (root, factory) {
  'use strict';
  const parts = (root.VemraKovenaPackageBrowserParts = root.VemraKovenaPackageBrowserParts || {});
  parts.jsonRead = factory(root);
  if (typeof module === 'object' && module.exports) module.exports = parts.jsonRead;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  // Decoded as the package layer decodes an entry's text: ASCII through the
  // single-byte decoder, anything else as UTF-8 with replacement characters.
  const ascii = new root.TextDecoder('windows-1252');
  const utf8Text = new root.TextDecoder('utf-8');
  const utf8 = new root.TextEncoder();
  const hasOwn = (value, key) => Object.prototype.hasOwnProperty.call(value, key);

  const LINE = 0x0a;
  const SPACE = 0x20;
  const QUOTE = 0x22;
  const COMMA = 0x2c;
  const COLON = 0x3a;
  const BACKSLASH = 0x5c;
  const OPEN_LIST = 0x5b;
  const CLOSE_LIST = 0x5d;
  const OPEN_RECORD = 0x7b;
  const CLOSE_RECORD = 0x7d;
  const ZERO = 0x30;
  const NINE = 0x39;
  // Whole numbers of up to this many digits are exact as they are added up.
  const EXACT_DIGITS = 15;
  // The largest array index plus one: keys below it are listed first, in order.
  const INDEX_LIMIT = 4294967295;

  // Keys repeat on every record: each distinct key text is made once (and
  // the engine finds the same key for every record of a kind).
  const KEY_CACHE_LIMIT = 4096;
  const KEY_LENGTH_LIMIT = 64;
  // Texts up to this long are made from their codes, longer ones decoded.
  const SHORT_TEXT = 256;

  // Raised out of a read at the first byte that is not the print.
  const NOT_PRINTED = Object.freeze({});

  const LITERALS = [
    [0x74, [0x74, 0x72, 0x75, 0x65], true],
    [0x66, [0x66, 0x61, 0x6c, 0x73, 0x65], false],
    [0x6e, [0x6e, 0x75, 0x6c, 0x6c], null],
  ];

  const isNumberByte = (c) => (c >= ZERO && c <= NINE) || c === 0x2d || c === 0x2b || c === 0x2e || c === 0x45 || c === 0x65;

  // The array index a key names, or -1 (the engine lists those keys first).
  function indexOf(key) {
    if (key.length === 0) return -1;
    const first = key.charCodeAt(0);
    if (first < ZERO || first > NINE || (first === ZERO && key.length > 1) || key.length > 10) return -1;
    for (let i = 1; i < key.length; i += 1) {
      const code = key.charCodeAt(i);
      if (code < ZERO || code > NINE) return -1;
    }
    const index = Number(key);
    return index < INDEX_LIMIT ? index : -1;
  }

  // `records.take(list, index, sheet)` is called for each item of a sheet's
  // lists that `records.counts(list)` names as it is read
  // (document.sheets[i][list][index]; `sheet` as read so far), so a counter
  // can end the reading.
  function read(bytes, records) {
    const length = bytes.length;
    const keys = new Map();
    // Short texts are made from their codes in one reused list: a view of
    // the bytes for each would leave garbage behind for every cell.
    const shortText = [];
    // The items of the lists being read, innermost last: a list is made at
    // its length once read (grown item by item, a list of a cell's three
    // items takes room for five).
    const pending = [];
    let at = 0;

    function line(depth) {
      if (bytes[at] !== LINE) throw NOT_PRINTED;
      const end = at + 1 + depth * 2;
      if (end > length) throw NOT_PRINTED;
      for (let i = at + 1; i < end; i += 1) if (bytes[i] !== SPACE) throw NOT_PRINTED;
      at = end;
    }

    // The line and bracket that end a list or record at `depth`.
    function close(depth, bracket) {
      line(depth);
      if (bytes[at] !== bracket) throw NOT_PRINTED;
      at += 1;
    }

    // Whether the value being read is the document's list of sheets.
    let inSheets = false;

    function value(depth, counted) {
      const c = bytes[at];
      if (c === QUOTE) return text();
      if (c === OPEN_RECORD) return record(depth);
      if (c === OPEN_LIST) return list(depth, counted);
      if ((c >= ZERO && c <= NINE) || c === 0x2d) return number();
      for (const [first, spelled, meant] of LITERALS) {
        if (c !== first) continue;
        for (let i = 1; i < spelled.length; i += 1) if (bytes[at + i] !== spelled[i]) throw NOT_PRINTED;
        at += spelled.length;
        return meant;
      }
      throw NOT_PRINTED;
    }

    // Printable ASCII without quotes or backslashes is printed as it is; any
    // other text is read as JSON and must print back to the same bytes.
    function text() {
      const start = at + 1;
      let end = start;
      let c = bytes[end];
      while (c >= SPACE && c <= 0x7e && c !== QUOTE && c !== BACKSLASH) c = bytes[++end];
      if (c !== QUOTE) return quotedText(start, end);
      at = end + 1;
      const length = end - start;
      if (length > SHORT_TEXT) return ascii.decode(bytes.subarray(start, end));
      shortText.length = length;
      for (let i = 0; i < length; i += 1) shortText[i] = bytes[start + i];
      return String.fromCharCode.apply(null, shortText);
    }

    function quotedText(start, from) {
      let end = from;
      for (let c = bytes[end]; c !== QUOTE; c = bytes[end]) {
        if (c === undefined) throw NOT_PRINTED;
        end += c === BACKSLASH ? 2 : 1;
      }
      const quoted = bytes.subarray(start - 1, end + 1);
      let found;
      try {
        found = JSON.parse(utf8Text.decode(quoted));
      } catch (error) {
        throw NOT_PRINTED;
      }
      const printed = utf8.encode(JSON.stringify(found));
      if (printed.length !== quoted.length) throw NOT_PRINTED;
      for (let i = 0; i < printed.length; i += 1) if (printed[i] !== quoted[i]) throw NOT_PRINTED;
      at = end + 1;
      return found;
    }

    // A key is the same text as any other of its bytes read before.
    function key() {
      const start = at + 1;
      let end = start;
      let hash = 0;
      let c = bytes[end];
      while (c >= SPACE && c <= 0x7e && c !== QUOTE && c !== BACKSLASH) {
        hash = (Math.imul(hash, 31) + c) | 0;
        c = bytes[++end];
      }
      if (c !== QUOTE || end - start > KEY_LENGTH_LIMIT) return text();
      const known = keys.get(hash);
      if (known !== undefined && known.length === end - start) {
        let same = true;
        for (let i = 0; i < known.length; i += 1) {
          if (known.charCodeAt(i) !== bytes[start + i]) {
            same = false;
            break;
          }
        }
        if (same) {
          at = end + 1;
          return known;
        }
      }
      const made = text();
      if (keys.size < KEY_CACHE_LIMIT) keys.set(hash, made);
      return made;
    }

    // The print writes whole numbers from 0 up digit by digit and any other
    // number as the engine prints it; either way its shortest form.
    function number() {
      const start = at;
      let c = bytes[at];
      if (c === ZERO && !isNumberByte(bytes[at + 1])) {
        at += 1;
        return 0;
      }
      if (c > ZERO && c <= NINE) {
        let whole = 0;
        do {
          whole = whole * 10 + (c - ZERO);
          c = bytes[++at];
        } while (c >= ZERO && c <= NINE);
        if (at - start <= EXACT_DIGITS && !isNumberByte(c)) return whole;
      }
      at = start;
      while (isNumberByte(bytes[at])) at += 1;
      const spelled = ascii.decode(bytes.subarray(start, at));
      const found = Number(spelled);
      if (String(found) !== spelled) throw NOT_PRINTED;
      return found;
    }

    // `counted`: { list, sheet } when the items are counted, else undefined.
    function list(depth, counted) {
      at += 1;
      if (bytes[at] === CLOSE_LIST) {
        at += 1;
        return [];
      }
      const base = pending.length;
      for (;;) {
        line(depth + 1);
        if (counted !== undefined) records.take(counted.list, pending.length - base, counted.sheet);
        pending.push(value(depth + 1));
        if (bytes[at] !== COMMA) break;
        at += 1;
      }
      close(depth, CLOSE_LIST);
      // Taken off the top of the stack in one piece (cutting its length
      // instead takes time in the length of the whole stack).
      return pending.splice(base);
    }

    // The print lists a record's keys as the engine does: array indexes
    // first, ascending, then names in the order they were set. Bytes listing
    // them otherwise, or one key twice, are not what parsing them prints.
    function record(depth) {
      at += 1;
      const found = {};
      if (bytes[at] === CLOSE_RECORD) {
        at += 1;
        return found;
      }
      let lastIndex = -1;
      let named = false;
      for (;;) {
        line(depth + 1);
        if (bytes[at] !== QUOTE) throw NOT_PRINTED;
        const name = key();
        if (bytes[at] !== COLON || bytes[at + 1] !== SPACE) throw NOT_PRINTED;
        at += 2;
        const sheets = depth === 0 && name === 'sheets';
        if (sheets) inSheets = true;
        const counted = records !== undefined && inSheets && depth === 2 && records.counts(name) ? { list: name, sheet: found } : undefined;
        const item = value(depth + 1, counted);
        if (sheets) inSheets = false;
        const index = indexOf(name);
        if (index >= 0) {
          if (named || index <= lastIndex) throw NOT_PRINTED;
          lastIndex = index;
        } else {
          named = true;
        }
        if (found[name] !== undefined && hasOwn(found, name)) throw NOT_PRINTED;
        if (name === '__proto__') Object.defineProperty(found, name, { value: item, writable: true, enumerable: true, configurable: true });
        else found[name] = item;
        if (bytes[at] !== COMMA) break;
        at += 1;
      }
      close(depth, CLOSE_RECORD);
      return found;
    }

    const found = value(0);
    if (at !== length - 1 || bytes[at] !== LINE) throw NOT_PRINTED;
    return found;
  }

  // `{ value }` when `bytes` are exactly the print of `value`, else null (the
  // bytes may still be JSON, laid out otherwise). `records`, when given,
  // counts the workbook's records as they are read (see read).
  function printedValue(bytes, records) {
    try {
      return { value: read(bytes, records) };
    } catch (error) {
      // Nesting deeper than the reader's stack is left to the JSON parser too.
      if (error === NOT_PRINTED || error instanceof RangeError) return null;
      throw error;
    }
  }

  const isJsonSpace = (c) => c === SPACE || c === LINE || c === 0x09 || c === 0x0d;

  // Walks the JSON text's bytes with each run of white space outside its
  // strings as one space, writing the kept bytes into `out` (when given);
  // answers how many are kept and whether all are ASCII.
  function collapse(bytes, out) {
    let kept = 0;
    let allAscii = true;
    let inString = false;
    let escaped = false;
    for (let at = 0; at < bytes.length; at += 1) {
      let c = bytes[at];
      if (inString) {
        if (escaped) escaped = false;
        else if (c === BACKSLASH) escaped = true;
        else if (c === QUOTE) inString = false;
      } else if (isJsonSpace(c)) {
        while (at + 1 < bytes.length && isJsonSpace(bytes[at + 1])) at += 1;
        c = SPACE;
      } else if (c === QUOTE) inString = true;
      if (c > 0x7f) allAscii = false;
      if (out) out[kept] = c;
      kept += 1;
    }
    return { kept, allAscii };
  }

  // The JSON text of `bytes`, decoded as an entry's text, with each run of
  // white space outside its strings as one space: the same value, or the
  // same refusal, as the bytes as they are, held at about the size of what
  // they say however they are padded.
  function collapsedText(bytes) {
    const { kept, allAscii } = collapse(bytes, null);
    const out = new Uint8Array(kept);
    collapse(bytes, out);
    return (allAscii ? ascii : utf8Text).decode(out);
  }

  return Object.freeze({ printedValue, collapsedText });
});
