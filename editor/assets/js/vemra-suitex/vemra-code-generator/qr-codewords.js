// QR code codewords: byte-mode data at error-correction level M, the smallest
// version that holds it, Reed-Solomon blocks interleaved for placement.
(function (root) {
  'use strict';
  const parts = root.VemraCodeGeneratorParts || (root.VemraCodeGeneratorParts = {});

  // Level M, versions 1 to 40: error-correction codewords per block and blocks.
  const EC_PER_BLOCK = [10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
    26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28];
  const BLOCKS = [1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
    17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49];
  const MAX_VERSION = 40;
  const BYTE_MODE = 0b0100;

  // Modules left for data and error correction once the function patterns are drawn.
  function rawDataModules(version) {
    let modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
      const aligns = Math.floor(version / 7) + 2;
      modules -= (25 * aligns - 10) * aligns - 55;
      if (version >= 7) modules -= 36;
    }
    return modules;
  }

  const totalCodewords = (version) => Math.floor(rawDataModules(version) / 8);
  const dataCodewords = (version) => totalCodewords(version) - EC_PER_BLOCK[version - 1] * BLOCKS[version - 1];
  const countBits = (version) => (version < 10 ? 8 : 16);
  const bitsNeeded = (version, byteCount) => 4 + countBits(version) + byteCount * 8;

  function chooseVersion(byteCount) {
    for (let version = 1; version <= MAX_VERSION; version += 1) {
      if (bitsNeeded(version, byteCount) <= dataCodewords(version) * 8) return version;
    }
    const needed = bitsNeeded(MAX_VERSION, byteCount);
    throw new Error(`code length overflow. (${needed}>${dataCodewords(MAX_VERSION) * 8})`);
  }

  function dataBits(bytes, version) {
    const capacity = dataCodewords(version) * 8;
    const bits = [];
    const push = (value, length) => {
      for (let i = length - 1; i >= 0; i -= 1) bits.push((value >>> i) & 1);
    };
    push(BYTE_MODE, 4);
    push(bytes.length, countBits(version));
    for (const byte of bytes) push(byte, 8);
    push(0, Math.min(4, capacity - bits.length));
    push(0, (8 - (bits.length % 8)) % 8);
    for (let pad = 0xec; bits.length < capacity; pad ^= 0xec ^ 0x11) push(pad, 8);
    const codewords = new Uint8Array(bits.length / 8);
    bits.forEach((bit, index) => {
      codewords[index >>> 3] |= bit << (7 - (index & 7));
    });
    return codewords;
  }

  // Galois field 256 with the QR polynomial x^8 + x^4 + x^3 + x^2 + 1.
  function gfMultiply(x, y) {
    let product = 0;
    for (let i = 7; i >= 0; i -= 1) {
      product = (product << 1) ^ ((product >>> 7) * 0x11d);
      product ^= ((y >>> i) & 1) * x;
    }
    return product;
  }

  function rsDivisor(degree) {
    const divisor = new Uint8Array(degree);
    divisor[degree - 1] = 1;
    let root = 1;
    for (let i = 0; i < degree; i += 1) {
      for (let j = 0; j < degree; j += 1) {
        divisor[j] = gfMultiply(divisor[j], root);
        if (j + 1 < degree) divisor[j] ^= divisor[j + 1];
      }
      root = gfMultiply(root, 0x02);
    }
    return divisor;
  }

  function rsRemainder(data, divisor) {
    const remainder = new Uint8Array(divisor.length);
    for (const byte of data) {
      const factor = byte ^ remainder[0];
      remainder.copyWithin(0, 1);
      remainder[remainder.length - 1] = 0;
      for (let i = 0; i < divisor.length; i += 1) remainder[i] ^= gfMultiply(divisor[i], factor);
    }
    return remainder;
  }

  // The final codeword sequence: data blocks, each with its error correction, interleaved.
  function interleavedCodewords(data, version) {
    const blockCount = BLOCKS[version - 1];
    const ecLength = EC_PER_BLOCK[version - 1];
    const total = totalCodewords(version);
    const shortBlocks = blockCount - (total % blockCount);
    const shortLength = Math.floor(total / blockCount);
    const divisor = rsDivisor(ecLength);
    const blocks = [];
    for (let i = 0, offset = 0; i < blockCount; i += 1) {
      const length = shortLength - ecLength + (i < shortBlocks ? 0 : 1);
      const block = data.subarray(offset, offset + length);
      offset += length;
      blocks.push({ data: block, ec: rsRemainder(block, divisor) });
    }
    const result = [];
    for (let i = 0; i <= shortLength - ecLength; i += 1) {
      for (const block of blocks) if (i < block.data.length) result.push(block.data[i]);
    }
    for (let i = 0; i < ecLength; i += 1) for (const block of blocks) result.push(block.ec[i]);
    return Uint8Array.from(result);
  }

  function encodeCodewords(bytes) {
    const version = chooseVersion(bytes.length);
    return { version, codewords: interleavedCodewords(dataBits(bytes, version), version) };
  }

  parts.qrCodewords = Object.freeze({ encodeCodewords, dataCodewords, MAX_VERSION });
})(typeof globalThis !== 'undefined' ? globalThis : this);
