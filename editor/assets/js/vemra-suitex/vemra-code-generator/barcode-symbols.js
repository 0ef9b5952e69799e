// Linear bar codes: the content checked and turned into alternating bar and
// space widths (in modules, starting with a bar), with the label and quiet zone.
(function (root) {
  'use strict';
  const parts = root.VemraCodeGeneratorParts || (root.VemraCodeGeneratorParts = {});

  // Image width limit: longer free-text codes are refused rather than drawn unreadably wide.
  const MAX_MODULES = 2000;

  const CODE128 = ('212222 222122 222221 121223 121322 131222 122213 122312 132212 221213 221312 231212 112232 ' +
    '122132 122231 113222 123122 123221 223211 221132 221231 213212 223112 312131 311222 321122 321221 312212 ' +
    '322112 322211 212123 212321 232121 111323 131123 131321 112313 132113 132311 211313 231113 231311 112133 ' +
    '112331 132131 113123 113321 133121 313121 211331 231131 213113 213311 213131 311123 311321 331121 312113 ' +
    '312311 332111 314111 221411 431111 111224 111422 121124 121421 141122 141221 112214 112412 122114 122411 ' +
    '142112 142211 241211 221114 413111 241112 134111 111242 121142 121241 114212 124112 124211 411212 421112 ' +
    '421211 212141 214121 412121 111143 111341 131141 114113 114311 411113 411311 113141 114131 311141 411131 ' +
    '211412 211214 211232').split(' ');
  const CODE128_START_B = 104;
  const CODE128_STOP = '2331112';

  const CODE39_CHARACTERS = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*';
  const CODE39 = ('nnnwwnwnn wnnwnnnnw nnwwnnnnw wnwwnnnnn nnnwwnnnw wnnwwnnnn nnwwwnnnn nnnwnnwnw wnnwnnwnn ' +
    'nnwwnnwnn wnnnnwnnw nnwnnwnnw wnwnnwnnn nnnnwwnnw wnnnwwnnn nnwnwwnnn nnnnnwwnw wnnnnwwnn nnwnnwwnn ' +
    'nnnnwwwnn wnnnnnnww nnwnnnnww wnwnnnnwn nnnnwnnww wnnnwnnwn nnwnwnnwn nnnnnnwww wnnnnnwwn nnwnnnwwn ' +
    'nnnnwnwwn wwnnnnnnw nwwnnnnnw wwwnnnnnn nwnnwnnnw wwnnwnnnn nwwnwnnnn nwnnnnwnw wwnnnnwnn nwwnnnwnn ' +
    'nwnwnwnnn nwnwnnnwn nwnnnwnwn nnnwnwnwn nwnnwnwnn').split(' ');

  const EAN_L = ['0001101', '0011001', '0010011', '0111101', '0100011', '0110001', '0101111', '0111011', '0110111', '0001011'];
  const EAN_R = EAN_L.map((code) => code.replace(/./g, (bit) => (bit === '1' ? '0' : '1')));
  const EAN_G = EAN_R.map((code) => code.split('').reverse().join(''));
  const EAN13_PARITY = ['LLLLLL', 'LLGLGG', 'LLGGLG', 'LLGGGL', 'LGLLGG', 'LGGLLG', 'LGGGLL', 'LGLGLG', 'LGLGGL', 'LGGLGL'];

  const ITF = ['nnwwn', 'wnnnw', 'nwnnw', 'wwnnn', 'nnwnw', 'wnwnn', 'nwwnn', 'nnnww', 'wnnwn', 'nwnwn'];

  const DIGIT_FORMATS = {
    ean13: { name: 'EAN-13', length: 13 },
    ean8: { name: 'EAN-8', length: 8 },
    upca: { name: 'UPC-A', length: 12 },
    itf14: { name: 'ITF-14', length: 14 },
  };

  const narrowWide = (pattern) => Array.from(pattern, (element) => (element === 'w' ? 3 : 1));
  const digitWidths = (pattern) => Array.from(pattern, Number);

  // "0101" module bits (1 dark) to run widths starting with a bar.
  function bitsToWidths(bits) {
    const widths = [];
    let previous = '1';
    let run = 0;
    for (const bit of bits) {
      if (bit === previous) run += 1;
      else {
        widths.push(run);
        previous = bit;
        run = 1;
      }
    }
    widths.push(run);
    return widths;
  }

  function gs1CheckDigit(digits) {
    let sum = 0;
    for (let i = digits.length - 1, weight = 3; i >= 0; i -= 1, weight = 4 - weight) sum += Number(digits[i]) * weight;
    return String((10 - (sum % 10)) % 10);
  }

  function checkedDigits(text, format) {
    const { name, length } = DIGIT_FORMATS[format];
    const digits = String(text).replace(/[\s-]/g, '');
    if (!/^\d*$/.test(digits)) throw new Error(`${name} requires digits only.`);
    if (digits.length === length - 1) return digits + gs1CheckDigit(digits);
    if (digits.length !== length) throw new Error(`${name} requires ${length - 1} or ${length} digits.`);
    if (digits[length - 1] !== gs1CheckDigit(digits.slice(0, -1))) throw new Error(`${name} check digit is invalid.`);
    return digits;
  }

  function refuseTooLong(widths, name) {
    const modules = widths.reduce((sum, width) => sum + width, 0);
    if (modules > MAX_MODULES) throw new Error(`${name} content is too long for one bar code.`);
    return widths;
  }

  function code128(text) {
    if (!text) throw new Error('Code 128 content is required.');
    const values = Array.from(text, (ch) => {
      const code = ch.codePointAt(0);
      if (code < 32 || code > 126) throw new Error('Code 128 browser fallback supports printable ASCII characters.');
      return code - 32;
    });
    const check = values.reduce((sum, value, index) => sum + value * (index + 1), CODE128_START_B) % 103;
    const symbols = [CODE128_START_B, ...values, check].map((value) => CODE128[value]).concat(CODE128_STOP);
    return { widths: refuseTooLong(symbols.flatMap(digitWidths), 'Code 128'), label: text, quiet: 10 };
  }

  function code39(text) {
    const content = String(text).trim().toUpperCase();
    if (!content) throw new Error('Code 39 content is required.');
    const indexes = Array.from(`*${content}*`, (ch) => CODE39_CHARACTERS.indexOf(ch));
    if (content.includes('*') || indexes.includes(-1)) throw new Error('Code 39 contains unsupported characters.');
    const widths = [];
    indexes.forEach((index, position) => {
      if (position > 0) widths.push(1);
      widths.push(...narrowWide(CODE39[index]));
    });
    return { widths: refuseTooLong(widths, 'Code 39'), label: content, quiet: 10 };
  }

  function ean13Bits(digits) {
    const parity = EAN13_PARITY[Number(digits[0])];
    const left = Array.from(digits.slice(1, 7), (d, i) => (parity[i] === 'L' ? EAN_L : EAN_G)[Number(d)]).join('');
    const right = Array.from(digits.slice(7), (d) => EAN_R[Number(d)]).join('');
    return `101${left}01010${right}101`;
  }

  function ean8Bits(digits) {
    const left = Array.from(digits.slice(0, 4), (d) => EAN_L[Number(d)]).join('');
    const right = Array.from(digits.slice(4), (d) => EAN_R[Number(d)]).join('');
    return `101${left}01010${right}101`;
  }

  function ean13(text) {
    const digits = checkedDigits(text, 'ean13');
    return { widths: bitsToWidths(ean13Bits(digits)), label: digits, quiet: 9 };
  }

  function ean8(text) {
    const digits = checkedDigits(text, 'ean8');
    return { widths: bitsToWidths(ean8Bits(digits)), label: digits, quiet: 9 };
  }

  function upca(text) {
    const digits = checkedDigits(text, 'upca');
    return { widths: bitsToWidths(ean13Bits(`0${digits}`)), label: digits, quiet: 9 };
  }

  function itf14(text) {
    const digits = checkedDigits(text, 'itf14');
    const widths = [1, 1, 1, 1];
    for (let i = 0; i < digits.length; i += 2) {
      const bars = narrowWide(ITF[Number(digits[i])]);
      const spaces = narrowWide(ITF[Number(digits[i + 1])]);
      bars.forEach((bar, k) => widths.push(bar, spaces[k]));
    }
    widths.push(3, 1, 1);
    return { widths, label: digits, quiet: 10 };
  }

  const ENCODERS = { code128, code39, ean13, ean8, upca, itf14 };

  function barcodeSymbol(text, format) {
    const key = format === undefined || format === null || format === '' ? 'code128' : String(format).toLowerCase();
    if (!Object.hasOwn(ENCODERS, key)) throw new Error(`Unsupported barcode format: ${key}`);
    return { format: key, ...ENCODERS[key](String(text ?? '')) };
  }

  parts.barcodeSymbols = Object.freeze({ barcodeSymbol, gs1CheckDigit, FORMATS: Object.freeze(Object.keys(ENCODERS)) });
})(typeof globalThis !== 'undefined' ? globalThis : this);
