// The page's code-image generator: QR codes and linear bar codes drawn as SVG
// pictures, for the editor and for the desktop host object.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraCodeGeneratorParts && root.VemraCodeGeneratorParts.codeSvg)) {
    for (const part of ['qr-codewords', 'qr-matrix', 'barcode-symbols', 'code-svg']) require(`./vemra-code-generator/${part}.js`);
  }
  const api = factory(root);
  root.VemraCodeGenerator = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const { qrCodewords, qrMatrix, barcodeSymbols, codeSvg } = root.VemraCodeGeneratorParts;

  const wholeAtLeast = (value, fallback, least) => {
    const number = Math.floor(Number(value));
    return Number.isFinite(number) ? Math.max(least, number) : fallback;
  };

  function qrMatrixOf(text) {
    const content = String(text ?? '');
    if (!content) throw new Error('QR Code content is required.');
    const { version, codewords } = qrCodewords.encodeCodewords(new TextEncoder().encode(content));
    return { version, ...qrMatrix.buildMatrix(version, codewords) };
  }

  function qrSvg(text, options = {}) {
    const moduleSize = wholeAtLeast(options && options.module, 6, 1);
    const quiet = wholeAtLeast(options && options.quiet, 4, 0);
    return codeSvg.matrixSvg(qrMatrixOf(text), moduleSize, quiet);
  }

  function barcodeSvg(text, format) {
    const symbol = barcodeSymbols.barcodeSymbol(text, format);
    return { svg: codeSvg.barsSvg(symbol), format: symbol.format, label: symbol.label };
  }

  const codeImage = (svg, name, format) =>
    Object.freeze({ dataUrl: codeSvg.svgDataUrl(svg), name, format, mime: 'image/svg+xml', svg });

  async function generateQrCode(text, options) {
    return codeImage(qrSvg(text, options), 'qr-code.svg', 'qr');
  }

  async function generateBarcode(text, format) {
    const drawn = barcodeSvg(text, format);
    return codeImage(drawn.svg, `barcode-${drawn.format}.svg`, drawn.format);
  }

  return Object.freeze({
    VERSION: '1.0.0',
    BARCODE_FORMATS: barcodeSymbols.FORMATS,
    generateQrCode,
    generateBarcode,
    qrSvg,
    barcodeSvg,
    qrMatrix: qrMatrixOf,
    gs1CheckDigit: barcodeSymbols.gs1CheckDigit,
  });
});
