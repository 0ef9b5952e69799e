// ZIP layer of the page: a lazy reader of stored and deflated entries, and two
// writers that never compress (every entry stored, or old entries carried over
// with their compressed bytes untouched). A large entry can be written in
// place: the archive is laid out around it in its own buffer, not copied.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  root.VemraPackageCore = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const VERSION = '0.1.0';
  const MAX_ENTRIES = 20000;
  const MAX_ENTRY = 134217728;
  const MAX_TOTAL = 268435456;

  const SIG_LOCAL = 0x04034b50;
  const SIG_CENTRAL = 0x02014b50;
  const SIG_END = 0x06054b50;
  const LOCAL_HEADER_SIZE = 30;
  const CENTRAL_HEADER_SIZE = 46;
  const END_RECORD_SIZE = 22;
  const MAX_COMMENT = 65536;
  const VERSION_NEEDED = 20;
  const FLAG_UTF8 = 0x0800;
  const FLAG_ENCRYPTED = 0x0001;
  const METHOD_STORED = 0;
  const METHOD_DEFLATE = 8;
  // How much larger than the archive (besides an eighth) a buffer may be and
  // still hold it: the archive keeps the whole buffer alive.
  const IN_PLACE_SLACK = 1 << 20;
  // Compressed bytes handed to the decompression stream at a time. A platform
  // that inflates each piece it is given whole (WebKit makes one chunk of all
  // of it) then holds at most one slice's output beyond what was read.
  const INFLATE_SLICE = 16 * 1024;

  const MESSAGES = Object.freeze({
    invalidPackage: 'Invalid ZIP package.',
    tooManyEntries: 'Package contains too many entries.',
    damagedDirectory: 'Damaged ZIP directory.',
    entryTooLarge: 'Package entry too large.',
    invalidName: 'Invalid package entry name.',
    unsafePath: 'Unsafe package entry path.',
    duplicate: 'Duplicate package entry: ',
    damagedLocalHeader: 'Damaged ZIP local header: ',
    truncated: 'Truncated ZIP entry: ',
    damagedDeflate: 'Damaged compressed data in ZIP entry: ',
    sizeMismatch: 'ZIP entry size does not match its directory: ',
    encrypted: 'Encrypted packages are unsupported.',
    unsupportedMethod: 'Unsupported ZIP compression.',
    noDecompression: 'Compressed ZIP requires DecompressionStream.',
    safetyLimit: 'Package decoded data exceeds safety limit.',
    packageTooLarge: 'Package too large.',
  });

  // Eight tables of 256: table t gives the CRC of a byte followed by t zero
  // bytes, so eight bytes are folded in per step.
  const CRC_TABLES = (function makeCrcTables() {
    const tables = new Uint32Array(256 * 8);
    for (let n = 0; n < 256; n += 1) {
      let c = n;
      for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      tables[n] = c >>> 0;
    }
    for (let t = 256; t < tables.length; t += 1) {
      const before = tables[t - 256];
      tables[t] = tables[before & 0xff] ^ (before >>> 8);
    }
    return tables;
  })();

  function crc32(bytes) {
    const T = CRC_TABLES;
    let crc = 0xffffffff;
    let i = 0;
    for (const whole = bytes.length - (bytes.length & 7); i < whole; i += 8) {
      const low = crc ^ (bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (bytes[i + 3] << 24));
      crc = T[1792 + (low & 0xff)] ^ T[1536 + ((low >>> 8) & 0xff)] ^ T[1280 + ((low >>> 16) & 0xff)] ^
        T[1024 + (low >>> 24)] ^ T[768 + bytes[i + 4]] ^ T[512 + bytes[i + 5]] ^ T[256 + bytes[i + 6]] ^ T[bytes[i + 7]];
    }
    for (; i < bytes.length; i += 1) crc = T[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  const utf8Encoder = new TextEncoder();

  // Whether every byte is below 0x80, read four at a time where aligned.
  function isAscii(bytes) {
    const words = bytes.byteOffset % 4 === 0 ? bytes.length >> 2 : 0;
    let seen = 0;
    if (words > 0) {
      const view = new Uint32Array(bytes.buffer, bytes.byteOffset, words);
      for (let i = 0; i < words; i += 1) seen |= view[i];
    }
    for (let i = words * 4; i < bytes.length; i += 1) seen |= bytes[i];
    return (seen & 0x80808080) === 0;
  }

  // UTF-8 text of the bytes. ASCII reads the same through the single-byte
  // decoder, which the web view runs several times faster on large entries.
  function decodeText(bytes) {
    return new TextDecoder(isAscii(bytes) ? 'windows-1252' : 'utf-8').decode(bytes);
  }

  function isRawBuffer(value) {
    const tag = Object.prototype.toString.call(value);
    return tag === '[object ArrayBuffer]' || tag === '[object SharedArrayBuffer]';
  }

  // Bytes as given (no copy) for byte arrays, buffers and typed views; any
  // other value is taken as text and encoded as UTF-8.
  function toBytes(value) {
    if (value === undefined || value === null) return new Uint8Array(0);
    if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    if (isRawBuffer(value)) return new Uint8Array(value);
    return utf8Encoder.encode(String(value));
  }

  function normalizeName(name) {
    const text = String(name === undefined || name === null ? '' : name)
      .replace(/\\/g, '/')
      .replace(/^\/+/, '');
    if (!text || text.includes('\0')) throw new Error(MESSAGES.invalidName);
    const segments = [];
    for (const segment of text.split('/')) {
      if (segment === '' || segment === '.') continue;
      if (segment === '..') throw new Error(MESSAGES.unsafePath);
      segments.push(segment);
    }
    return segments.join('/');
  }

  // Reads past the end of the input yield zero bytes, so a position beyond it
  // fails whatever signature test reads it.
  function byteAt(bytes, offset) {
    return offset >= 0 && offset < bytes.length ? bytes[offset] : 0;
  }

  function u16(bytes, offset) {
    return byteAt(bytes, offset) | (byteAt(bytes, offset + 1) << 8);
  }

  function u32(bytes, offset) {
    return (u16(bytes, offset) | (u16(bytes, offset + 2) << 16)) >>> 0;
  }

  function sliceZeroPadded(bytes, start, length) {
    const out = new Uint8Array(length);
    if (start < bytes.length) out.set(bytes.subarray(start, Math.min(bytes.length, start + length)));
    return out;
  }

  function findEndRecord(bytes) {
    const last = bytes.length - END_RECORD_SIZE;
    const first = Math.max(0, last - MAX_COMMENT);
    for (let pos = last; pos >= first; pos -= 1) {
      if (u32(bytes, pos) === SIG_END) return pos;
    }
    throw new Error(MESSAGES.invalidPackage);
  }

  function indexArchive(bytes) {
    const endPos = findEndRecord(bytes);
    const count = u16(bytes, endPos + 10);
    if (count > MAX_ENTRIES) throw new Error(MESSAGES.tooManyEntries);
    const nameDecoder = new TextDecoder('utf-8');
    const entries = new Map();
    let pos = u32(bytes, endPos + 16);
    for (let i = 0; i < count; i += 1) {
      if (u32(bytes, pos) !== SIG_CENTRAL) throw new Error(MESSAGES.damagedDirectory);
      const size = u32(bytes, pos + 24);
      if (size > MAX_ENTRY) throw new Error(MESSAGES.entryTooLarge);
      const nameLength = u16(bytes, pos + 28);
      const rawName = nameDecoder.decode(sliceZeroPadded(bytes, pos + CENTRAL_HEADER_SIZE, nameLength));
      const name = normalizeName(rawName);
      if (entries.has(name)) throw new Error(MESSAGES.duplicate + name);
      entries.set(
        name,
        Object.freeze({
          name,
          flags: u16(bytes, pos + 8),
          method: u16(bytes, pos + 10),
          crc32: u32(bytes, pos + 16),
          compressedSize: u32(bytes, pos + 20),
          size,
          localOffset: u32(bytes, pos + 42),
        }),
      );
      pos += CENTRAL_HEADER_SIZE + nameLength + u16(bytes, pos + 30) + u16(bytes, pos + 32);
    }
    return entries;
  }

  // The entry's bytes as stored, a view into the archive; the local header's
  // sizes are not read, so entries with a data descriptor locate correctly.
  function storedBytes(bytes, entry) {
    const offset = entry.localOffset;
    if (u32(bytes, offset) !== SIG_LOCAL) throw new Error(MESSAGES.damagedLocalHeader + entry.name);
    const start = offset + LOCAL_HEADER_SIZE + u16(bytes, offset + 26) + u16(bytes, offset + 28);
    const end = start + entry.compressedSize;
    if (end > bytes.length) throw new Error(MESSAGES.truncated + entry.name);
    return bytes.subarray(start, end);
  }

  function createInflater() {
    const Stream = root.DecompressionStream;
    if (typeof Stream !== 'function') throw new Error(MESSAGES.noDecompression);
    try {
      return new Stream('deflate-raw');
    } catch (error) {
      throw new Error(MESSAGES.noDecompression);
    }
  }

  // Hands the stream its input a slice at a time, each once the stream has
  // taken the one before (it waits for its output to be read), until the
  // reading stops it. A damaged stream is reported by the reading.
  async function feedSlices(writer, bytes, stopped) {
    try {
      for (let at = 0; at < bytes.length; at += INFLATE_SLICE) {
        if (stopped()) return;
        await writer.write(bytes.subarray(at, at + INFLATE_SLICE));
      }
      await writer.close();
    } catch (error) {
      // The reading fails with the stream, or has stopped it.
    }
  }

  // Inflates raw DEFLATE into the `size` bytes its directory declares,
  // giving up as soon as the output passes `limit`, so a small hostile entry
  // never fills memory. Answers { bytes, length }: bytes is null unless
  // exactly `size` bytes came (length is what was seen, up to the first
  // piece past the limit).
  async function inflateRaw(compressed, size, limit, name) {
    const stream = createInflater();
    const writer = stream.writable.getWriter();
    const reader = stream.readable.getReader();
    const out = size <= limit ? new Uint8Array(size) : null;
    let length = 0;
    let stopped = false;
    feedSlices(writer, compressed, () => stopped);
    try {
      for (;;) {
        let step;
        try {
          step = await reader.read();
        } catch (error) {
          throw new Error(MESSAGES.damagedDeflate + name);
        }
        if (step.done) break;
        const chunk = step.value;
        if (out !== null && length + chunk.length <= size) out.set(chunk, length);
        length += chunk.length;
        if (length > limit) return { bytes: null, length };
      }
      return { bytes: length === size ? out : null, length };
    } finally {
      stopped = true;
      reader.cancel().catch(() => {});
    }
  }

  function open(input) {
    return Promise.resolve().then(() => {
      const bytes = toBytes(input);
      const entries = indexArchive(bytes);
      return createSession(bytes, entries);
    });
  }

  function createSession(bytes, entries) {
    const cache = new Map();
    let decodedTotal = 0;

    function lookup(name) {
      return entries.get(String(name === undefined || name === null ? '' : name).replace(/^\/+/, '')) || null;
    }

    function countDecoded(length) {
      decodedTotal += length;
      if (decodedTotal > MAX_TOTAL) throw new Error(MESSAGES.safetyLimit);
    }

    async function decode(entry) {
      if (entry.flags & FLAG_ENCRYPTED) throw new Error(MESSAGES.encrypted);
      const stored = storedBytes(bytes, entry);
      if (entry.method === METHOD_STORED) {
        if (stored.length > MAX_ENTRY) throw new Error(MESSAGES.entryTooLarge);
        countDecoded(stored.length);
        return stored;
      }
      if (entry.method !== METHOD_DEFLATE) throw new Error(MESSAGES.unsupportedMethod);
      // One byte past the declared size tells a mismatch without inflating further.
      const budget = Math.max(0, MAX_TOTAL - decodedTotal);
      const result = await inflateRaw(stored, entry.size, Math.min(MAX_ENTRY, budget, entry.size + 1), entry.name);
      if (result.length > MAX_ENTRY) throw new Error(MESSAGES.entryTooLarge);
      countDecoded(result.length);
      if (result.length !== entry.size) throw new Error(MESSAGES.sizeMismatch + entry.name);
      return result.bytes;
    }

    async function read(name) {
      const entry = lookup(name);
      if (!entry) return null;
      if (cache.has(entry.name)) return cache.get(entry.name);
      const decoded = await decode(entry);
      cache.set(entry.name, decoded);
      return decoded;
    }

    async function text(name) {
      const decoded = await read(name);
      return decoded ? decodeText(decoded) : '';
    }

    function list(predicate) {
      const names = [];
      for (const [name, entry] of entries) {
        if (typeof predicate !== 'function' || predicate(name, { ...entry })) names.push(name);
      }
      return names;
    }

    function entry(name) {
      const found = lookup(name);
      return found ? { ...found } : null;
    }

    // The entry's bytes as the archive stores them, a view into it.
    function storedData(name) {
      const found = lookup(name);
      return found ? storedBytes(bytes, found) : null;
    }

    function compressedEntry(name) {
      const found = lookup(name);
      return found ? { ...found, compressedData: storedBytes(bytes, found).slice() } : null;
    }

    return Object.freeze({
      list,
      has: (name) => lookup(name) !== null,
      entry,
      read,
      text,
      compressedEntry,
      storedData,
      byteLength: bytes.length,
      entryCount: entries.size,
    });
  }

  function dosDateTime(now) {
    const year = Math.max(1980, now.getFullYear());
    return {
      date: (((year - 1980) << 9) | ((now.getMonth() + 1) << 5) | now.getDate()) & 0xffff,
      time: ((now.getHours() << 11) | (now.getMinutes() << 5) | Math.floor(now.getSeconds() / 2)) & 0xffff,
    };
  }

  // `inPlace` on a stored entry: its bytes are a view into a buffer the caller
  // gives up, so the archive may be written around them in that buffer.
  function preparedEntry(input, allowCarried) {
    const item = input || {};
    const name = normalizeName(item.name);
    const nameBytes = utf8Encoder.encode(name);
    if (allowCarried && item.compressedData !== undefined && item.compressedData !== null) {
      const method = Number(item.method) || 0;
      if (method !== METHOD_STORED && method !== METHOD_DEFLATE) {
        throw new Error('Unsupported preserved ZIP compression for ' + name + '.');
      }
      return {
        name,
        nameBytes,
        data: toBytes(item.compressedData),
        method,
        size: Number(item.size) || 0,
        crc: Number(item.crc32) >>> 0,
        inPlace: false,
      };
    }
    const data = toBytes(item.data);
    return { name, nameBytes, data, method: METHOD_STORED, size: data.length, crc: crc32(data), inPlace: item.inPlace === true };
  }

  function headerWriter(length) {
    const bytes = new Uint8Array(length);
    const view = new DataView(bytes.buffer);
    return {
      bytes,
      u16: (offset, value) => view.setUint16(offset, value, true),
      u32: (offset, value) => view.setUint32(offset, value >>> 0, true),
    };
  }

  function localHeader(entry, stamp) {
    const h = headerWriter(LOCAL_HEADER_SIZE);
    h.u32(0, SIG_LOCAL);
    h.u16(4, VERSION_NEEDED);
    h.u16(6, FLAG_UTF8);
    h.u16(8, entry.method);
    h.u16(10, stamp.time);
    h.u16(12, stamp.date);
    h.u32(14, entry.crc);
    h.u32(18, entry.data.length);
    h.u32(22, entry.size);
    h.u16(26, entry.nameBytes.length);
    h.u16(28, 0);
    return h.bytes;
  }

  function centralHeader(entry, stamp, offset) {
    const h = headerWriter(CENTRAL_HEADER_SIZE);
    h.u32(0, SIG_CENTRAL);
    h.u16(4, VERSION_NEEDED);
    h.u16(6, VERSION_NEEDED);
    h.u16(8, FLAG_UTF8);
    h.u16(10, entry.method);
    h.u16(12, stamp.time);
    h.u16(14, stamp.date);
    h.u32(16, entry.crc);
    h.u32(20, entry.data.length);
    h.u32(24, entry.size);
    h.u16(28, entry.nameBytes.length);
    h.u32(42, offset);
    return h.bytes;
  }

  function endRecord(count, directorySize, directoryOffset) {
    const h = headerWriter(END_RECORD_SIZE);
    h.u32(0, SIG_END);
    h.u16(8, count);
    h.u16(10, count);
    h.u32(12, directorySize);
    h.u32(16, directoryOffset);
    return h.bytes;
  }

  // The archive's bytes: inside the buffer of the entry marked `inPlace` when
  // that buffer has room for the whole archive and not much more (the entry's
  // bytes then stay where they are, or move once within it); otherwise a new array.
  function archiveTarget(prepared, total) {
    const at = prepared.findIndex(({ entry }) => entry.inPlace);
    if (at < 0) return { out: new Uint8Array(total), kept: null };
    const { entry, offset } = prepared[at];
    const data = entry.data;
    const wanted = offset + LOCAL_HEADER_SIZE + entry.nameBytes.length;
    const room = data.buffer.byteLength;
    if (total > room || room - total > (total >> 3) + IN_PLACE_SLACK) return { out: new Uint8Array(total), kept: null };
    let base = data.byteOffset - wanted;
    if (base < 0 || base + total > room) {
      base = 0;
      new Uint8Array(data.buffer).copyWithin(wanted, data.byteOffset, data.byteOffset + data.length);
    }
    return { out: new Uint8Array(data.buffer, base, total), kept: entry };
  }

  const grouped = (count) => count.toLocaleString('en-US');
  const bytesText = (count) => `${grouped(count)} ${count === 1 ? 'byte' : 'bytes'}`;

  // Which limit a package being written passes, and by how much.
  function tooLarge(holder, size, limit, scope) {
    const mib = limit / (1024 * 1024);
    return new Error(`${MESSAGES.packageTooLarge} ${holder} ${bytesText(size)}, ${bytesText(size - limit)} over the limit of ${bytesText(limit)} (${mib} MiB) for ${scope}.`);
  }

  function build(inputs, allowCarried) {
    const list = Array.from(inputs || []);
    if (list.length > MAX_ENTRIES) throw new Error(MESSAGES.tooManyEntries);
    const stamp = dosDateTime(new Date());
    const prepared = [];
    let offset = 0;
    let total = 0;
    for (const input of list) {
      const entry = preparedEntry(input, allowCarried);
      total += entry.size;
      if (entry.size > MAX_ENTRY) throw tooLarge(`The entry "${entry.name}" holds`, entry.size, MAX_ENTRY, 'one entry');
      if (total > MAX_TOTAL) throw tooLarge('Its entries hold', total, MAX_TOTAL, 'all entries together');
      prepared.push({ entry, offset });
      offset += LOCAL_HEADER_SIZE + entry.nameBytes.length + entry.data.length;
    }
    let directorySize = 0;
    for (const { entry } of prepared) directorySize += CENTRAL_HEADER_SIZE + entry.nameBytes.length;
    const { out, kept } = archiveTarget(prepared, offset + directorySize + END_RECORD_SIZE);
    let at = 0;
    const put = (bytes) => {
      out.set(bytes, at);
      at += bytes.length;
    };
    for (const { entry } of prepared) {
      put(localHeader(entry, stamp));
      put(entry.nameBytes);
      if (entry === kept) at += entry.data.length;
      else put(entry.data);
    }
    for (const { entry, offset: localOffset } of prepared) {
      put(centralHeader(entry, stamp, localOffset));
      put(entry.nameBytes);
    }
    put(endRecord(prepared.length, directorySize, offset));
    return out;
  }

  return Object.freeze({
    VERSION,
    MAX_ENTRIES,
    MAX_ENTRY,
    MAX_TOTAL,
    MESSAGES,
    normalizeName,
    open,
    buildStored: (entries) => build(entries, false),
    buildHybrid: (entries) => build(entries, true),
  });
});
