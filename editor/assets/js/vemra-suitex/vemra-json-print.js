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

  // `expectedLength` (optional): about how many bytes the print will take,
  // such as the previous print's, so the buffer seldom has to grow.
  // `margins` (optional, {before, after}): bytes kept free in the buffer
  // before and after the print, so a caller can lay other bytes out around
  // it in the same buffer (the answer is a view into it).
  function twoSpaceBytes(value, expectedLength, margins) {
    const expected = Number(expectedLength) || 0;
    const before = Math.max(0, Math.floor(Number(margins && margins.before) || 0));
    const after = Math.max(0, Math.floor(Number(margins && margins.after) || 0));
    let out = new Uint8Array(before + Math.max(1 << 16, Math.min(expected + (expected >> 4), MAX_EXPECTED)) + after);
    let size = before;
    let limit = out.length - after;

    function grow(capacity) {
      const grown = new Uint8Array(before + capacity + after);
      grown.set(out.subarray(0, size));
      out = grown;
      limit = grown.length - after;
    }

    function room(needed) {
      if (size + needed <= limit) return;
      let capacity = (limit - before) * 2;
      while (capacity < size - before + needed) capacity *= 2;
      grow(capacity);
    }

    // `start`: where the list began; `printed` of its `length` items are
    // written. Grows only when the rest would not fit, then by at least half.
    function project(start, printed, length) {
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

    // Writes the value held under `key` (a name or an index); false when JSON leaves it out.
    function print(value, key, depth) {
      switch (typeof value) {
        case 'string':
          text(value);
          return true;
        case 'number':
          number(value);
          return true;
        case 'boolean':
          ascii(value ? 'true' : 'false');
          return true;
        case 'object':
          if (value === null) {
            ascii('null');
            return true;
          }
          if (isPlain(value)) return Array.isArray(value) ? list(value, depth) : record(value, depth);
          break;
        case 'bigint':
          break;
        default:
          return false;
      }
      const resolved = JSON.parse(JSON.stringify({ [key]: value }));
      return Object.prototype.hasOwnProperty.call(resolved, key) && print(resolved[key], key, depth);
    }

    function list(value, depth) {
      const length = value.length;
      const start = size;
      let nextProjection = length >= 4 * SAMPLE_ITEMS ? SAMPLE_ITEMS : length;
      room(2);
      out[size++] = 0x5b;
      if (length === 0) {
        out[size++] = 0x5d;
        return true;
      }
      for (let i = 0; i < length; i += 1) {
        if (i === nextProjection) {
          project(start, i, length);
          nextProjection *= 2;
        }
        if (i > 0) out[size++] = 0x2c;
        line(depth + 1);
        // Texts and numbers, most of a workbook, are written without a call to print.
        const item = value[i];
        if (typeof item === 'string') text(item);
        else if (typeof item === 'number') number(item);
        else if (!print(item, i, depth + 1)) ascii('null');
        room(1);
      }
      line(depth);
      room(1);
      out[size++] = 0x5d;
      return true;
    }

    function record(value, depth) {
      const keys = Object.keys(value);
      room(2);
      out[size++] = 0x7b;
      let written = 0;
      for (let k = 0; k < keys.length; k += 1) {
        const key = keys[k];
        const mark = size;
        if (written > 0) out[size++] = 0x2c;
        line(depth + 1);
        text(key);
        room(2);
        out[size++] = 0x3a;
        out[size++] = 0x20;
        const item = value[key];
        if (typeof item === 'string') text(item);
        else if (typeof item === 'number') number(item);
        else if (!print(item, key, depth + 1)) size = mark;
        if (size !== mark) written += 1;
        room(1);
      }
      if (written > 0) line(depth);
      room(1);
      out[size++] = 0x7d;
      return true;
    }

    if (!print(value, '', 0)) throw new TypeError('There is no JSON text for this value.');
    room(1);
    out[size++] = 0x0a;
    return out.subarray(before, size);
  }

  return Object.freeze({ twoSpaceBytes });
});
