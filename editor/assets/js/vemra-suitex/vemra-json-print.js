// The stored form of the package's JSON files: the UTF-8 bytes of
// JSON.stringify(value, null, 2) and a line break, written in one pass
// straight into one growing byte array. In the web view the engine's own
// indenting is slower on a large workbook, and printing compact text first,
// then encoding and indenting it, holds three copies. A part of the package
// layer; vemra-kovena-package-browser.js composes and freezes it.
(function (root, factory) {
  'use strict';
  const parts = (root.VemraKovenaPackageBrowserParts = root.VemraKovenaPackageBrowserParts || {});
  parts.jsonPrint = factory(root);
  if (typeof module === 'object' && module.exports) module.exports = parts.jsonPrint;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const utf8 = new root.TextEncoder();
  const QUOTE = 0x22;
  const BACKSLASH = 0x5c;
  const MAX_EXPECTED = 1 << 27; // the largest entry a package may hold

  // What JSON.stringify prints as it is, from any realm: arrays, and objects
  // made as {} or without a prototype, when they have no toJSON. Anything
  // else (dates, boxed values, class instances, big integers) goes through the
  // engine's own JSON first.
  function isPlain(value) {
    if (typeof value.toJSON === 'function') return false;
    if (Array.isArray(value)) return true;
    const proto = Object.getPrototypeOf(value);
    return proto === Object.prototype || proto === null || Object.getPrototypeOf(proto) === null;
  }

  // A long list is sized ahead from its first items (checked again each time
  // the count of items printed doubles), so a print with no size given grows
  // its buffer about once instead of doubling it to up to twice the print.
  const SAMPLE_ITEMS = 1024;
  const PROJECTED_TAIL = 1 << 16; // for what follows the list

  // What JSON prints for `value` held under `key` (a name or an index): the
  // value itself when it prints as it is, else what the engine's own JSON makes
  // of it; undefined when JSON leaves it out. The engine refuses big integers.
  function jsonValue(value, key) {
    switch (typeof value) {
      case 'string':
      case 'number':
      case 'boolean':
        return value;
      case 'object':
        if (value === null || isPlain(value)) return value;
        break;
      case 'bigint':
        break;
      default:
        return undefined;
    }
    const resolved = JSON.parse(JSON.stringify({ [key]: value }));
    return Object.prototype.hasOwnProperty.call(resolved, key) ? resolved[key] : undefined;
  }

  // Raised out of a compare walk at the first window that differs.
  const DIFFERS = Object.freeze({});
  const WINDOW = 1 << 16;

  // The one walk of the print and of its compare mode. It writes into `out`
  // between `before` and `limit`; when a write would pass `limit`, the print
  // grows the buffer, while the compare mode (`stored` given) compares the
  // window written so far with the next stored bytes and writes it again
  // from its start. Answers the print, or whether it is exactly `stored`.
  function walk(value, first, before, after, stored) {
    let out = first;
    let size = before;
    let limit = out.length - after;

    function grow(capacity) {
      const grown = new Uint8Array(before + capacity + after);
      grown.set(out.subarray(0, size));
      out = grown;
      limit = grown.length - after;
    }

    // The compare mode's window starts at `lead`, the offset of the next
    // stored byte from a four-byte boundary, so that its four-byte words
    // line up with the stored bytes' and most bytes are compared by words.
    let compared = 0; // stored bytes found equal so far
    let lead = before;
    let windowWords = stored && new Uint32Array(out.buffer, 0, out.length >> 2);
    const storedWords = stored && new Uint32Array(stored.buffer, 0, stored.buffer.byteLength >> 2);

    function compareWindow(needed) {
      const end = compared + size - lead;
      if (end > stored.length) throw DIFFERS; // nothing past the stored view is read
      const bytes = out;
      const wordsFrom = Math.min((lead + 3) & ~3, size);
      const wordsTo = Math.max(size & ~3, wordsFrom);
      let at = compared;
      for (let i = lead; i < wordsFrom; i += 1, at += 1) if (bytes[i] !== stored[at]) throw DIFFERS;
      for (let w = wordsFrom >> 2, s = (stored.byteOffset + at) >> 2; w < wordsTo >> 2; w += 1, s += 1) {
        if (windowWords[w] !== storedWords[s]) throw DIFFERS;
      }
      at += wordsTo - wordsFrom;
      for (let i = wordsTo; i < size; i += 1, at += 1) if (bytes[i] !== stored[at]) throw DIFFERS;
      compared = end;
      lead = (stored.byteOffset + compared) & 3;
      size = lead;
      if (lead + needed > out.length) {
        out = new Uint8Array((lead + needed + 3) & ~3);
        windowWords = new Uint32Array(out.buffer);
        limit = out.length;
      }
    }

    function room(needed) {
      if (size + needed <= limit) return;
      if (stored) {
        compareWindow(needed);
        return;
      }
      let capacity = (limit - before) * 2;
      while (capacity < size - before + needed) capacity *= 2;
      grow(capacity);
    }

    // `start`: where the list began; `printed` of its `length` items are
    // written. Grows only when the rest would not fit, then by at least half.
    // The compare window keeps its size.
    function project(start, printed, length) {
      if (stored) return;
      const rest = ((size - start) / printed) * (length - printed) + PROJECTED_TAIL;
      if (size + rest <= limit) return;
      const wanted = Math.max(size + rest + rest / 16, before + (limit - before) * 1.5) - before;
      const capacity = Math.ceil(Math.min(wanted, MAX_EXPECTED));
      if (before + capacity > limit) grow(capacity);
    }

    // Each writer works on locals and stores the size once at its end.
    function line(depth) {
      const spaces = depth * 2;
      room(spaces + 1);
      const bytes = out;
      let at = size;
      bytes[at++] = 0x0a;
      for (let k = 0; k < spaces; k += 1) bytes[at++] = 0x20;
      size = at;
    }

    function ascii(text) {
      const length = text.length;
      room(length);
      const bytes = out;
      let at = size;
      for (let i = 0; i < length; i += 1) bytes[at++] = text.charCodeAt(i);
      size = at;
    }

    // Printable ASCII without quotes or backslashes is copied as it is; any
    // other text is quoted by the engine (escapes, lone surrogates) and encoded.
    function text(value) {
      const length = value.length;
      room(length + 2);
      const bytes = out;
      let at = size;
      bytes[at++] = QUOTE;
      for (let i = 0; i < length; i += 1) {
        const code = value.charCodeAt(i);
        if (code < 0x20 || code > 0x7e || code === QUOTE || code === BACKSLASH) {
          const quoted = JSON.stringify(value);
          room(quoted.length * 3);
          size += utf8.encodeInto(quoted, out.subarray(size)).written;
          return;
        }
        bytes[at++] = code;
      }
      bytes[at++] = QUOTE;
      size = at;
    }

    // Whole numbers from 0 to 2^31 - 1 (rows, columns, counts) are written
    // digit by digit; others as the engine prints them.
    function number(value) {
      if (!(value >= 0 && (value | 0) === value)) {
        ascii(Number.isFinite(value) ? String(value) : 'null');
        return;
      }
      let digits = 1;
      for (let rest = value; rest >= 10; rest = (rest / 10) | 0) digits += 1;
      room(digits);
      const bytes = out;
      let rest = value;
      for (let at = size + digits - 1; at >= size; at -= 1) {
        bytes[at] = 0x30 + (rest % 10);
        rest = (rest / 10) | 0;
      }
      size += digits;
    }

    // Writes a value as jsonValue answers it.
    function write(value, depth) {
      if (typeof value === 'object') {
        if (value === null) ascii('null');
        else if (Array.isArray(value)) list(value, depth);
        else record(value, depth);
      } else if (typeof value === 'string') text(value);
      else if (typeof value === 'number') number(value);
      else ascii(value ? 'true' : 'false');
    }

    function list(value, depth) {
      const length = value.length;
      const start = size;
      let nextProjection = length >= 4 * SAMPLE_ITEMS ? SAMPLE_ITEMS : length;
      room(2);
      out[size++] = 0x5b;
      if (length === 0) {
        out[size++] = 0x5d;
        return;
      }
      for (let i = 0; i < length; i += 1) {
        if (i === nextProjection) {
          project(start, i, length);
          nextProjection *= 2;
        }
        if (i > 0) out[size++] = 0x2c;
        line(depth + 1);
        // Texts and numbers, most of a workbook, are written without a call to write.
        const item = value[i];
        if (typeof item === 'string') text(item);
        else if (typeof item === 'number') number(item);
        else {
          const shown = jsonValue(item, i);
          if (shown === undefined) ascii('null');
          else write(shown, depth + 1);
        }
        room(1);
      }
      line(depth);
      room(1);
      out[size++] = 0x5d;
    }

    // A member JSON leaves out is known before its key is written.
    function record(value, depth) {
      const keys = Object.keys(value);
      room(2);
      out[size++] = 0x7b;
      let written = 0;
      for (let k = 0; k < keys.length; k += 1) {
        const key = keys[k];
        let item = value[key];
        if (typeof item !== 'string' && typeof item !== 'number') {
          item = jsonValue(item, key);
          if (item === undefined) continue;
        }
        if (written > 0) out[size++] = 0x2c;
        line(depth + 1);
        text(key);
        room(2);
        out[size++] = 0x3a;
        out[size++] = 0x20;
        if (typeof item === 'string') text(item);
        else if (typeof item === 'number') number(item);
        else write(item, depth + 1);
        written += 1;
        room(1);
      }
      if (written > 0) line(depth);
      room(1);
      out[size++] = 0x7d;
    }

    const shown = jsonValue(value, '');
    if (shown === undefined) throw new TypeError('There is no JSON text for this value.');
    write(shown, 0);
    room(1);
    out[size++] = 0x0a;
    if (!stored) return out.subarray(before, size);
    compareWindow(0);
    return compared === stored.length;
  }

  // `expectedLength` (optional): about how many bytes the print will take,
  // such as the previous print's, so the buffer seldom has to grow.
  // `margins` (optional, {before, after}): bytes kept free in the buffer
  // before and after the print, so a caller can lay other bytes out around
  // it in the same buffer (the answer is a view into it).
  function twoSpaceBytes(value, expectedLength, margins) {
    const expected = Number(expectedLength) || 0;
    const before = Math.max(0, Math.floor(Number(margins && margins.before) || 0));
    const after = Math.max(0, Math.floor(Number(margins && margins.after) || 0));
    const out = new Uint8Array(before + Math.max(1 << 16, Math.min(expected + (expected >> 4), MAX_EXPECTED)) + after);
    return walk(value, out, before, after, null);
  }

  // Whether `bytes` are exactly twoSpaceBytes(value), without printing: the
  // walk writes into a small window compared with `bytes` each time it fills
  // and stops at the first window that differs. A value the print refuses
  // raises the print's error here too, unless the bytes differ before it.
  function twoSpaceMatches(value, bytes) {
    try {
      return walk(value, new Uint8Array(WINDOW), bytes.byteOffset & 3, 0, bytes);
    } catch (error) {
      if (error === DIFFERS) return false;
      throw error;
    }
  }

  return Object.freeze({ twoSpaceBytes, twoSpaceMatches });
});
