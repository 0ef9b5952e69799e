// The suite's clipboard envelope: structured content (table ranges, charts,
// shapes) wrapped for the system clipboard beside the text, HTML and image
// flavours other programs read.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports && !(root.VemraClipboardParts && root.VemraClipboardParts.fallbacks)) {
    if (!root.VemraPlainData) require('./vemra-plain-data.js');
    if (!root.VemraGraphics) require('./vemra-graphics.js');
    for (const part of ['envelope', 'chart-drawing', 'fallbacks', 'html-reading']) require(`./vemra-clipboard/${part}.js`);
  }
  const api = factory(root);
  root.VemraClipboard = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const { envelope: e, fallbacks: f, htmlReading } = root.VemraClipboardParts;

  return Object.freeze({
    VERSION: '1.1.0',
    MIME: e.MIME,
    WEB_MIME: e.WEB_MIME,
    HTML_ATTR: e.HTML_ATTR,
    KIND: e.KIND,
    createEnvelope: e.createEnvelope,
    normalizeItem: e.normalizeItem,
    encodeEnvelope: e.encodeEnvelope,
    decodeEnvelope: e.decodeEnvelope,
    htmlEmbed: e.htmlEmbed,
    envelopeFromHtml: e.envelopeFromHtml,
    envelopeFromClipboard: e.envelopeFromClipboard,
    tableItemFromMatrix: e.tableItemFromMatrix,
    chartItemFromWorksheet: e.chartItemFromWorksheet,
    shapeItemFromPresentationObject: e.shapeItemFromPresentationObject,
    embeddedChartConfig: e.embeddedChartConfig,
    documentShapeSpec: e.documentShapeSpec,
    pxToMm: e.pxToMm,
    htmlPasteText: htmlReading.htmlPasteText,
    tableText: f.tableText,
    tableHtml: f.tableHtml,
    chartSvg: f.chartSvg,
    shapeSvg: f.shapeSvg,
    clipboardPayload: f.clipboardPayload,
    clipboardPayloadAsync: f.clipboardPayloadAsync,
    svgToPngDataUrl: f.svgToPngDataUrl,
    pngSide: f.pngSide,
  });
});
