// Code pictures as SVG markup, and the markup as a data URL.
(function (root) {
  'use strict';
  const parts = root.VemraCodeGeneratorParts || (root.VemraCodeGeneratorParts = {});

  const SVG_NS = 'http://www.w3.org/2000/svg';
  const BAR_MODULE = 2;
  const BAR_HEIGHT = 96;
  const LABEL_SPACE = 24;
  const LABEL_OFFSET = 18;
  const XML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };
  const escapeXml = (text) => String(text).replace(/[&<>"']/g, (ch) => XML_ESCAPES[ch]);

  const svgOpen = (width, height, extra) =>
    `<svg xmlns="${SVG_NS}" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}"${extra}>` +
    `<rect x="0" y="0" width="${width}" height="${height}" fill="#ffffff"/>`;

  function matrixSvg(matrix, moduleSize, quiet) {
    const side = (matrix.size + 2 * quiet) * moduleSize;
    const square = `h${moduleSize}v${moduleSize}h-${moduleSize}z`;
    let path = '';
    matrix.rows.forEach((row, r) => {
      const y = (r + quiet) * moduleSize;
      for (let c = 0; c < row.length; c += 1) if (row[c]) path += `M${(c + quiet) * moduleSize} ${y}${square}`;
    });
    return `${svgOpen(side, side, ' shape-rendering="crispEdges"')}<path fill="#000000" d="${path}"/></svg>`;
  }

  function barsSvg(symbol) {
    const modules = symbol.widths.reduce((sum, width) => sum + width, 0);
    const width = (modules + 2 * symbol.quiet) * BAR_MODULE;
    const height = BAR_HEIGHT + LABEL_SPACE;
    const bars = [];
    let x = symbol.quiet * BAR_MODULE;
    symbol.widths.forEach((elementWidth, index) => {
      const pixels = elementWidth * BAR_MODULE;
      if (index % 2 === 0) bars.push(`<rect x="${x}" y="0" width="${pixels}" height="${BAR_HEIGHT}" fill="#000000"/>`);
      x += pixels;
    });
    const label =
      `<text x="${width / 2}" y="${BAR_HEIGHT + LABEL_OFFSET}" text-anchor="middle" ` +
      `font-family="Arial, sans-serif" font-size="14" fill="#000000">${escapeXml(symbol.label)}</text>`;
    return `${svgOpen(width, height, ' shape-rendering="crispEdges"')}${bars.join('')}${label}</svg>`;
  }

  // The UTF-8 bytes as a one-byte-per-character string, converted in chunks for speed.
  function utf8Binary(text) {
    const bytes = new TextEncoder().encode(text);
    const chunks = [];
    for (let start = 0; start < bytes.length; start += 8192) chunks.push(String.fromCharCode.apply(null, bytes.subarray(start, start + 8192)));
    return chunks.join('');
  }

  function svgDataUrl(svg) {
    if (typeof root.btoa === 'function' && typeof TextEncoder === 'function') {
      return `data:image/svg+xml;base64,${root.btoa(utf8Binary(svg))}`;
    }
    return `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
  }

  parts.codeSvg = Object.freeze({ matrixSvg, barsSvg, svgDataUrl });
})(typeof globalThis !== 'undefined' ? globalThis : this);
