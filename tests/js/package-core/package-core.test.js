'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { loadScripts } = require('../helpers/page-scripts.js');

const SCRIPT = 'editor/assets/js/vemra-suitex/vemra-package-core.js';
const FIXTURES = path.join(__dirname, 'fixtures');
const MiB = 1024 * 1024;

function pageCore(globals = {}) {
  return loadScripts([SCRIPT], { DecompressionStream, Blob, ...globals }).VemraPackageCore;
}

const core = pageCore();
const text = (bytes) => new TextDecoder().decode(bytes);
const fixture = (name) => new Uint8Array(fs.readFileSync(path.join(FIXTURES, name)));

// A raw DEFLATE stream of `mebibytes` MiB of zeros, built from one flushed
// block repeated, so a huge output costs only a few kilobytes of input.
function zeroBomb(mebibytes) {
  const block = zlib.deflateRawSync(Buffer.alloc(MiB), { finishFlush: zlib.constants.Z_FULL_FLUSH });
  return new Uint8Array(Buffer.concat([...Array(mebibytes).fill(block), Buffer.from([3, 0])]));
}

function deflatedEntry(name, compressedData, size) {
  return { name, compressedData, method: 8, size, crc32: 0 };
}

// Wraps the platform's stream to count how many decoded bytes the reader pulled.
function countingDecompression() {
  const seen = { bytes: 0 };
  class Counting {
    constructor(format) {
      const inner = new DecompressionStream(format);
      this.writable = inner.writable;
      this.readable = inner.readable.pipeThrough(
        new TransformStream({
          transform(chunk, controller) {
            seen.bytes += chunk.length;
            controller.enqueue(chunk);
          },
        }),
      );
    }
  }
  return { seen, Counting };
}

test('loads as a frozen page global and through require', () => {
  assert.ok(Object.isFrozen(core));
  assert.equal(core.VERSION, '0.1.0');
  assert.deepEqual([core.MAX_ENTRIES, core.MAX_ENTRY, core.MAX_TOTAL], [20000, 134217728, 268435456]);
  const required = require('../../../' + SCRIPT);
  assert.equal(required.VERSION, '0.1.0');
});

test('normalizeName cleans names and refuses unsafe ones', () => {
  const cases = [
    ['a//b/./c', 'a/b/c'],
    ['Pictures/', 'Pictures'],
    ['/a\\b', 'a/b'],
    ['./x', 'x'],
    ['///manifest.json', 'manifest.json'],
  ];
  for (const [name, expected] of cases) assert.equal(core.normalizeName(name), expected, name);
  for (const bad of ['', '/', undefined, 'a\0b']) {
    assert.throws(() => core.normalizeName(bad), { message: 'Invalid package entry name.' }, String(bad));
  }
  for (const bad of ['../x', 'a/../b', 'a\\..\\b']) {
    assert.throws(() => core.normalizeName(bad), { message: 'Unsafe package entry path.' }, bad);
  }
});

test('stored entries carry the CRC-32 of their bytes at every length and offset', async () => {
  const source = new Uint8Array(zlib.deflateRawSync(Buffer.from('checksum of every length')).subarray(0, 64));
  source[3] = 0xff;
  const lengths = [0, 1, 7, 8, 9, 15, 16, 17, 63];
  const entries = lengths.map((length) => ({ name: 'part-' + length, data: source.subarray(1, 1 + length) }));
  const reader = await core.open(core.buildStored(entries));
  for (const length of lengths) {
    assert.equal(reader.entry('part-' + length).crc32, zlib.crc32(source.subarray(1, 1 + length)), 'length ' + length);
  }
});

test('buildStored round-trips names, text and bytes in order', async () => {
  const bytes = core.buildStored([
    { name: 'manifest.json', data: '{"a":1}' },
    { name: 'Pictures/ñ.bin', data: new Uint8Array([0, 255, 7]) },
    { name: 'buffer.bin', data: new Uint16Array([0x0201]).buffer },
    { name: 'number.txt', data: 42 },
    { name: 'empty' },
  ]);
  const reader = await core.open(bytes);
  assert.deepEqual([...reader.list()], ['manifest.json', 'Pictures/ñ.bin', 'buffer.bin', 'number.txt', 'empty']);
  assert.equal(reader.entryCount, 5);
  assert.equal(reader.byteLength, bytes.length);
  assert.equal(await reader.text('manifest.json'), '{"a":1}');
  assert.deepEqual([...(await reader.read('Pictures/ñ.bin'))], [0, 255, 7]);
  assert.deepEqual([...(await reader.read('buffer.bin'))], [1, 2]);
  assert.equal(await reader.text('number.txt'), '42');
  assert.equal((await reader.read('empty')).length, 0);
  const entry = reader.entry('manifest.json');
  assert.equal(entry.method, 0);
  assert.equal(entry.flags, 0x0800);
  assert.equal(entry.size, 7);
  assert.equal(entry.crc32, zlib.crc32('{"a":1}'));
  assert.deepEqual([...reader.list((name, e) => e.size === 3)], ['Pictures/ñ.bin']);
});

test('written CRC-32 values are checked by a standard zip tool', async (t) => {
  const dir = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'vemra-zip-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, 'out.zip');
  fs.writeFileSync(file, core.buildStored([{ name: 'a.txt', data: 'hello' }, { name: 'd/b.txt', data: 'x'.repeat(1000) }]));
  const { execFileSync } = require('node:child_process');
  const report = execFileSync('unzip', ['-t', file]).toString();
  assert.match(report, /No errors detected/);
});

test('an empty entry list writes only the end record and opens empty', async () => {
  const bytes = core.buildStored([]);
  assert.equal(bytes.length, 22);
  const reader = await core.open(bytes);
  assert.deepEqual([...reader.list()], []);
  assert.equal(reader.entryCount, 0);
});

test('reads a stored and a deflated entry made by a standard zip tool', async () => {
  const stored = await core.open(fixture('stored-by-zip-tool.zip'));
  assert.equal(await stored.text('stored.txt'), 'Stored entry text\n');
  const deflated = await core.open(fixture('deflated-with-descriptor.zip'));
  const entry = deflated.entry('deflated.txt');
  assert.equal(entry.method, 8);
  assert.ok(entry.flags & 0x0008, 'the fixture uses a data descriptor');
  assert.equal(await deflated.text('deflated.txt'), 'deflated line of text, repeated to compress well\n'.repeat(200));
});

test('a wrong CRC-32 in the directory does not stop the read', async () => {
  const bytes = fixture('deflated-with-descriptor.zip');
  const end = bytes.length - 22;
  const directory = new DataView(bytes.buffer).getUint32(end + 16, true);
  new DataView(bytes.buffer).setUint32(directory + 16, 0xdeadbeef, true);
  const reader = await core.open(bytes);
  assert.equal(reader.entry('deflated.txt').crc32, 0xdeadbeef);
  assert.equal((await reader.read('deflated.txt')).length, 9800);
});

test('buildHybrid carries a deflated entry over byte for byte', async () => {
  const old = await core.open(fixture('deflated-with-descriptor.zip'));
  const carried = old.compressedEntry('deflated.txt');
  const bytes = core.buildHybrid([{ name: 'new.txt', data: 'new' }, carried]);
  const reader = await core.open(bytes);
  const again = reader.compressedEntry('deflated.txt');
  assert.deepEqual(again.compressedData, carried.compressedData);
  assert.equal(again.method, 8);
  assert.equal(again.crc32, carried.crc32);
  assert.equal(again.flags, 0x0800);
  assert.equal(await reader.text('deflated.txt'), await old.text('deflated.txt'));
  assert.equal(await reader.text('new.txt'), 'new');
});

test('an entry written in place gives the same archive as a copied one, wherever its bytes lie', async () => {
  // One stamp for every build, so the archives can be compared byte for byte.
  class FixedDate extends Date {
    constructor(...given) {
      super(...(given.length ? given : [2026, 2, 1, 9, 30, 8]));
    }
  }
  const fixed = pageCore({ Date: FixedDate });
  const old = await fixed.open(fixture('deflated-with-descriptor.zip'));
  const carried = old.compressedEntry('deflated.txt');
  const payload = Uint8Array.from({ length: 1001 }, (_, i) => (i * 37 + 11) & 0xff);
  const entries = (data, inPlace) => [
    { name: 'manifest.json', data: '{"a":1}\n' },
    { name: 'workbook.json', data, inPlace },
    { name: 'creation-evidence.json', data: '[]\n' },
    carried,
  ];
  const expected = fixed.buildHybrid(entries(payload.slice()));
  const before = 30 + 'manifest.json'.length + 8 + 30 + 'workbook.json'.length;
  // [case, where the bytes start in the buffer, buffer length, whether the buffer is reused]
  const cases = [
    ['exactly where the archive needs them', before, expected.length, true],
    ['with more room before and after', before + 100, expected.length + 300, true],
    ['with too little room before', 3, expected.length + 5, true],
    ['with too little room after', before + 50, expected.length + 10, true],
    ['at the end of a buffer just long enough', expected.length - payload.length, expected.length, true],
    ['in a buffer too short for the archive', before, expected.length - 1, false],
    ['in a buffer far longer than the archive', before, expected.length + (1 << 20) + 1000, false],
  ];
  for (const [name, start, length, reused] of cases) {
    const buffer = new Uint8Array(Math.max(length, start + payload.length)).fill(0xee);
    buffer.set(payload, start);
    const bytes = fixed.buildHybrid(entries(buffer.subarray(start, start + payload.length), true));
    assert.deepEqual(bytes, expected, name);
    assert.equal(bytes.buffer === buffer.buffer, reused, name + ': buffer reused');
  }
  const untouched = new Uint8Array(expected.length).fill(0xee);
  untouched.set(payload, before);
  const copy = untouched.slice();
  fixed.buildHybrid(entries(untouched.subarray(before, before + payload.length)));
  assert.deepEqual(untouched, copy, 'without inPlace the caller\'s buffer is left alone');
});

test('buildHybrid refuses a carried method other than stored or deflate', () => {
  const entry = { name: './odd.bin', compressedData: new Uint8Array(3), method: 12, size: 3, crc32: 0 };
  assert.throws(() => core.buildHybrid([entry]), { message: 'Unsupported preserved ZIP compression for odd.bin.' });
});

test('buildStored ignores compressedData and stores data', async () => {
  const bytes = core.buildStored([{ name: 'a', data: 'plain', compressedData: new Uint8Array([1]), method: 8 }]);
  const reader = await core.open(bytes);
  assert.equal(reader.entry('a').method, 0);
  assert.equal(await reader.text('a'), 'plain');
});

test('writers refuse too many entries and oversized content before writing', () => {
  const many = Array.from({ length: 20001 }, (_, i) => ({ name: 'e' + i }));
  assert.throws(() => core.buildStored(many), { message: 'Package contains too many entries.' });
  const tooBig = [deflatedEntry('big', new Uint8Array(1), 134217729)];
  assert.throws(() => core.buildHybrid(tooBig), {
    message: 'Package too large. The entry "big" holds 134,217,729 bytes, 1 byte over the limit of 134,217,728 bytes (128 MiB) for one entry.',
  });
  const overTotal = [deflatedEntry('a', new Uint8Array(1), 134217728), deflatedEntry('b', new Uint8Array(1), 134217728), { name: 'c', data: 'xyz' }];
  assert.throws(() => core.buildHybrid(overTotal), {
    message: 'Package too large. Its entries hold 268,435,459 bytes, 3 bytes over the limit of 268,435,456 bytes (256 MiB) for all entries together.',
  });
  // At the limits exactly, nothing is refused for size.
  const atLimits = [deflatedEntry('a', new Uint8Array(1), 134217728), deflatedEntry('b', new Uint8Array(1), 134217728)];
  assert.ok(core.buildHybrid(atLimits).length > 0);
});

test('has and lookups strip only leading slashes', async () => {
  const reader = await core.open(core.buildStored([{ name: 'manifest.json', data: '{}' }, { name: 'a/b', data: '1' }]));
  assert.equal(reader.has('/manifest.json'), true);
  assert.equal(reader.has('a\\b'), false);
  assert.equal(reader.entry('missing'), null);
  assert.equal(reader.compressedEntry('missing'), null);
  assert.equal(await reader.read('missing'), null);
  assert.equal(await reader.text('missing'), '');
});

test('text drops a leading byte-order mark and replaces invalid UTF-8', async () => {
  const bom = new Uint8Array([0xef, 0xbb, 0xbf, 0x68, 0x69, 0xff]);
  const reader = await core.open(core.buildStored([{ name: 'b.txt', data: bom }]));
  assert.equal(await reader.text('b.txt'), 'hi\uFFFD');
});

test('text reads every entry as UTF-8, wherever the entry starts and wherever a byte past ASCII lies', async () => {
  const ascii = (length) => Uint8Array.from({ length }, (_, i) => [0x00, 0x1f, 0x41, 0x7f, 0x20][i % 5]);
  const withByte = (length, at, value) => {
    const bytes = ascii(length);
    bytes[at] = value;
    return bytes;
  };
  const cases = [
    ...[0, 1, 3, 4, 5, 8, 13].map((length) => ['ascii of ' + length, ascii(length)]),
    ['0x80 first', withByte(12, 0, 0x80)],
    ['0xff inside a word', withByte(12, 6, 0xff)],
    ['0xc3 in the last byte', withByte(13, 12, 0xc3)],
    ['two-byte letter', Uint8Array.from([0x61, 0xc5, 0xbe, 0x61, 0x61, 0x61, 0x61, 0x61])],
    ['byte-order mark', Uint8Array.from([0xef, 0xbb, 0xbf, 0x61, 0x62, 0x63, 0x64])],
  ];
  // An entry of 0 to 3 bytes before each, so it starts at every offset modulo four.
  for (const [label, data] of cases) {
    for (let pad = 0; pad < 4; pad += 1) {
      const reader = await core.open(core.buildStored([{ name: 'p', data: new Uint8Array(pad) }, { name: 'x', data }]));
      assert.equal(await reader.text('x'), new TextDecoder().decode(data), `${label}, after ${pad}`);
    }
  }
});

// Edits one field of a built archive: `where` is 'local', 'central' or 'end'.
function patched(bytes, where, offset, size, value) {
  const copy = bytes.slice();
  const view = new DataView(copy.buffer);
  const end = copy.length - 22;
  const base = where === 'end' ? end : where === 'central' ? view.getUint32(end + 16, true) : 0;
  if (size === 2) view.setUint16(base + offset, value, true);
  else view.setUint32(base + offset, value, true);
  return copy;
}

test('hostile archives fail with their messages', async () => {
  const one = core.buildStored([{ name: 'a.txt', data: 'abc' }]);
  // Rename the first entry in the directory only, to a name that normalises to the second's.
  const renamedDuplicate = Buffer.from(core.buildStored([{ name: 'zzzz', data: '1' }, { name: 'a/b', data: '2' }]));
  renamedDuplicate.write('/a\\b', renamedDuplicate.lastIndexOf('zzzz'), 'latin1');
  const cases = [
    ['shorter than an end record', new Uint8Array(21), 'Invalid ZIP package.'],
    ['no end record', new Uint8Array(100), 'Invalid ZIP package.'],
    ['too many entries', patched(one, 'end', 10, 2, 20001), 'Package contains too many entries.'],
    ['directory offset past the end', patched(one, 'end', 16, 4, 5000), 'Damaged ZIP directory.'],
    ['count larger than the directory', patched(one, 'end', 10, 2, 2), 'Damaged ZIP directory.'],
    ['entry size over 128 MiB', patched(one, 'central', 24, 4, 134217729), 'Package entry too large.'],
    ['two names normalising alike', renamedDuplicate, 'Duplicate package entry: a/b'],
  ];
  for (const [label, bytes, message] of cases) {
    await assert.rejects(core.open(bytes), { message }, label);
  }
});

test('a trailing comment up to 65,536 bytes is allowed, a longer one is not', async () => {
  const archive = core.buildStored([{ name: 'a', data: '1' }]);
  const withComment = (length) => {
    const out = new Uint8Array(archive.length + length);
    out.set(archive);
    return out;
  };
  assert.deepEqual([...(await core.open(withComment(65536))).list()], ['a']);
  await assert.rejects(core.open(withComment(65537)), { message: 'Invalid ZIP package.' });
});

test('failed reads name the entry and leave the reader usable', async () => {
  const good = core.buildStored([{ name: 'a', data: 'first' }, { name: 'b', data: 'second' }]);
  const cases = [
    ['encrypted', patched(good, 'central', 8, 2, 0x0801), 'Encrypted packages are unsupported.'],
    ['unknown method', patched(good, 'central', 10, 2, 12), 'Unsupported ZIP compression.'],
    ['local header moved', patched(good, 'central', 42, 4, 3), 'Damaged ZIP local header: a'],
    ['bytes past the end', patched(good, 'central', 20, 4, 5000), 'Truncated ZIP entry: a'],
    ['local name length past the end', patched(good, 'local', 26, 2, 60000), 'Truncated ZIP entry: a'],
  ];
  for (const [label, bytes, message] of cases) {
    const reader = await core.open(bytes);
    await assert.rejects(reader.read('a'), { message }, label);
    assert.equal(await reader.text('b'), 'second', label);
  }
});

test('damaged DEFLATE data fails with a clear message', async () => {
  const good = zlib.deflateRawSync(Buffer.from('some text that compresses'));
  const cases = [
    ['garbage', new Uint8Array([0xff, 0xff, 0xff, 0xff])],
    ['cut short', new Uint8Array(good.subarray(0, good.length - 3))],
  ];
  for (const [label, data] of cases) {
    const reader = await core.open(core.buildHybrid([deflatedEntry('z.bin', data, 25), { name: 'ok', data: 'fine' }]));
    await assert.rejects(reader.read('z.bin'), { message: 'Damaged compressed data in ZIP entry: z.bin' }, label);
    assert.equal(await reader.text('ok'), 'fine');
  }
});

test('a page without a raw-DEFLATE stream cannot read compressed entries', async () => {
  const bare = pageCore({ DecompressionStream: undefined });
  const deflated = await bare.open(fixture('deflated-with-descriptor.zip'));
  await assert.rejects(deflated.read('deflated.txt'), { message: 'Compressed ZIP requires DecompressionStream.' });
  const stored = await bare.open(fixture('stored-by-zip-tool.zip'));
  assert.equal(await stored.text('stored.txt'), 'Stored entry text\n');
});

test('a zip bomb stops inflating one byte past its declared size, or past the entry limit', async () => {
  const cases = [
    // The directory claims 10 bytes; the data inflates to 400 MiB.
    [10, 'ZIP entry size does not match its directory: bomb', 0, 4 * MiB],
    [128 * MiB, 'Package entry too large.', 128 * MiB, 140 * MiB],
  ];
  for (const [declared, message, least, most] of cases) {
    const { seen, Counting } = countingDecompression();
    const guarded = pageCore({ DecompressionStream: Counting });
    const reader = await guarded.open(guarded.buildHybrid([deflatedEntry('bomb', zeroBomb(400), declared)]));
    await assert.rejects(reader.read('bomb'), { message });
    assert.ok(seen.bytes > least && seen.bytes < most, `declared ${declared}: pulled ${seen.bytes} bytes`);
  }
});

// A decompression stream that inflates each piece it is given whole and
// hands back one chunk of all of it, as WebKit's does (Node's own hands back
// small chunks); `largest` is the largest chunk it made.
function wholeChunkDecompression() {
  const seen = { largest: 0 };
  class WholeChunks {
    constructor() {
      const given = [];
      let handed = 0;
      const stream = new TransformStream({
        transform(chunk, controller) {
          given.push(Buffer.from(chunk));
          const inflated = zlib.inflateRawSync(Buffer.concat(given), { finishFlush: zlib.constants.Z_SYNC_FLUSH });
          const out = new Uint8Array(inflated.subarray(handed));
          handed = inflated.length;
          seen.largest = Math.max(seen.largest, out.length);
          if (out.length > 0) controller.enqueue(out);
        },
      });
      this.writable = stream.writable;
      this.readable = stream.readable;
    }
  }
  return { seen, WholeChunks };
}

test('compressed bytes go to the stream in slices, so a stream that inflates each piece whole stops near the limit', async () => {
  // 16 KiB of DEFLATE inflate to at most about 16.5 MiB.
  const sliceOutput = 17 * MiB;
  const { seen, WholeChunks } = wholeChunkDecompression();
  const guarded = pageCore({ DecompressionStream: WholeChunks });
  const reader = await guarded.open(guarded.buildHybrid([deflatedEntry('bomb', zeroBomb(200), 10)]));
  await assert.rejects(reader.read('bomb'), { message: 'ZIP entry size does not match its directory: bomb' });
  assert.ok(seen.largest <= sliceOutput, `the largest piece of output was ${seen.largest} bytes`);
  const text = new TextEncoder().encode('{"sheets":[]}\n'.repeat(100000));
  const small = await guarded.open(guarded.buildHybrid([deflatedEntry('workbook.json', new Uint8Array(zlib.deflateRawSync(text)), text.length)]));
  assert.deepEqual(Buffer.from(await small.read('workbook.json')), Buffer.from(text), 'an entry of many slices reads whole');
});

test('a deflated entry shorter than its declared size is refused', async () => {
  const data = new Uint8Array(zlib.deflateRawSync(Buffer.from('short text')));
  const reader = await core.open(core.buildHybrid([deflatedEntry('workbook.json', data, 11)]));
  await assert.rejects(reader.read('workbook.json'), { message: 'ZIP entry size does not match its directory: workbook.json' });
});

test('the reader budget counts each entry once and then refuses everything new', async () => {
  const bomb = zeroBomb(100);
  const bytes = core.buildHybrid([
    deflatedEntry('a', bomb, 1),
    deflatedEntry('b', bomb, 1),
    deflatedEntry('c', bomb, 1),
    { name: 'small', data: 'x' },
  ]);
  // Each declares its true size, together more than the budget (the writer
  // would refuse them, so the directory is patched).
  for (const at of [0, 1, 2]) bytes.set(patched(bytes, 'central', at * 47 + 24, 4, 100 * MiB));
  const reader = await core.open(bytes);
  const first = await reader.read('a');
  assert.equal(await reader.read('a'), first, 'the second read answers the cached bytes');
  assert.equal((await reader.read('b')).length, 100 * MiB);
  await assert.rejects(reader.read('c'), { message: 'Package decoded data exceeds safety limit.' });
  await assert.rejects(reader.read('small'), { message: 'Package decoded data exceeds safety limit.' });
  assert.equal((await reader.read('a')).length, 100 * MiB, 'cached entries still answer');
});
