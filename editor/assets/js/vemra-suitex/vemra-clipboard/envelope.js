// Clipboard envelope part: the envelope and its items, their text encoding,
// and finding an envelope again in HTML or in what a paste delivers.
(function (root) {
  'use strict';
  const parts = root.VemraClipboardParts || (root.VemraClipboardParts = {});

  const MIME = 'application/x-vemra-suitex';
  const WEB_MIME = `web ${MIME}`;
  const HTML_ATTR = 'data-vemra-suitex-clipboard';
  const KIND = 'vemra-suitex-clipboard';
  const ITEM_TYPES = new Set(['table', 'chart', 'shape', 'image', 'text', 'objects']);
  // The attribute's value in double or single quotes, its name in any case.
  const ATTRIBUTE_PATTERN = new RegExp(`${HTML_ATTR}\\s*=\\s*(?:"([^"]*)"|'([^']*)')`, 'i');

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const { jsonCopy } = root.VemraPlainData;
  const objectCopy = (value) => (isObject(value) ? jsonCopy(value) : {});
  // A builder's item keeps its fresh data as it is: the envelope copies it once.
  const kept = (value) => (isObject(value) ? value : {});
  const textOf = (value) => (typeof value === 'string' ? value : '');

  const HTML_ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
  const escapeHtml = (value) => String(value).replace(/[&<>"']/g, (ch) => HTML_ESCAPES[ch]);
  const HTML_ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', '#39': "'", apos: "'" };
  const unescapeHtml = (value) => value.replace(/&(amp|lt|gt|quot|#39|apos);/g, (all, name) => HTML_ENTITIES[name]);

  // The item's fields in their kinds, each object taken through `own`.
  function itemOf(item, own) {
    if (!isObject(item)) return null;
    const type = textOf(item.type).toLowerCase();
    if (!ITEM_TYPES.has(type)) return null;
    return {
      type,
      id: textOf(item.id),
      name: textOf(item.name),
      data: own(item.data),
      style: own(item.style),
      geometry: own(item.geometry),
      accessibility: own(item.accessibility),
      native: item.native === undefined || item.native === null ? null : jsonCopy(item.native),
    };
  }

  const normalizeItem = (item) => itemOf(item, objectCopy);

  function createEnvelope({ sourceApp = 'unknown', sourceVersion = '', items = [], metadata = {} } = {}) {
    return {
      kind: KIND,
      version: 1,
      createdAt: new Date().toISOString(),
      source: { app: textOf(sourceApp) || 'unknown', version: textOf(sourceVersion) },
      items: (Array.isArray(items) ? items : []).map(normalizeItem).filter(Boolean),
      metadata: objectCopy(metadata),
    };
  }

  const isEnvelope = (value) => isObject(value) && value.kind === KIND && value.version === 1;

  // Bytes become characters in chunks: one string per byte makes a copy of a
  // large range slow and leaves much garbage behind.
  const BYTES_PER_CHUNK = 8192;

  function base64FromText(text) {
    const bytes = new TextEncoder().encode(text);
    const chunks = [];
    for (let at = 0; at < bytes.length; at += BYTES_PER_CHUNK) chunks.push(String.fromCharCode.apply(null, bytes.subarray(at, at + BYTES_PER_CHUNK)));
    return btoa(chunks.join(''));
  }

  function textFromBase64(encoded) {
    const binary = atob(encoded);
    const bytes = Uint8Array.from(binary, (ch) => ch.charCodeAt(0));
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  }

  function encodeEnvelope(envelope) {
    const value = isEnvelope(envelope)
      ? envelope
      : createEnvelope({
          sourceApp: isObject(envelope) && isObject(envelope.source) ? envelope.source.app : undefined,
          sourceVersion: isObject(envelope) && isObject(envelope.source) ? envelope.source.version : undefined,
          items: isObject(envelope) ? envelope.items : [],
          metadata: isObject(envelope) ? envelope.metadata : {},
        });
    return base64FromText(JSON.stringify(value));
  }

  function decodeEnvelope(text) {
    try {
      const value = JSON.parse(textFromBase64(String(text).trim()));
      return isEnvelope(value) ? value : null;
    } catch {
      return null;
    }
  }

  // The HTML wrapped with an envelope already encoded.
  const htmlWithEncoded = (html, encoded) => `<div ${HTML_ATTR}="${escapeHtml(encoded)}">${html}</div>`;

  function htmlEmbed(html, envelope) {
    if (!envelope) return html;
    return htmlWithEncoded(html, encodeEnvelope(envelope));
  }

  function envelopeFromHtml(html) {
    const match = ATTRIBUTE_PATTERN.exec(String(html || ''));
    if (!match) return null;
    return decodeEnvelope(unescapeHtml(match[1] !== undefined ? match[1] : match[2]));
  }

  function envelopeFromClipboard(payload) {
    if (!isObject(payload)) return null;
    if (isEnvelope(payload.envelope)) return payload.envelope;
    for (const field of ['office', 'custom', MIME, WEB_MIME]) {
      if (typeof payload[field] === 'string' && payload[field]) return decodeEnvelope(payload[field]);
    }
    return typeof payload.html === 'string' ? envelopeFromHtml(payload.html) : null;
  }

  // The item shares the given matrices; an envelope made of it holds its own copy.
  function tableItemFromMatrix({ matrix = [], valueMatrix, cells, range = null } = {}, { name = 'Table', native = null } = {}) {
    const rows = Array.isArray(matrix) ? matrix : [];
    return itemOf({
      type: 'table',
      name,
      data: {
        matrix: rows,
        values: Array.isArray(valueMatrix) ? valueMatrix : rows,
        cells: Array.isArray(cells) ? cells : rows.map((row) => row.map(() => null)),
        rows: rows.length,
        columns: rows.reduce((widest, row) => Math.max(widest, row.length), 0),
        sourceRange: range || null,
      },
      native,
    }, kept);
  }

  function chartItemFromWorksheet(chart, dataSet, { name = '', native = null } = {}) {
    const record = isObject(chart) ? chart : {};
    const style = isObject(record.style) ? record.style : {};
    const charts = root.VemraCharts;
    const config = charts ? charts.canonicalEmbeddedFromWorksheet(record, dataSet) : {};
    return normalizeItem({
      type: 'chart',
      id: record.id,
      name: textOf(record.title) || name || 'Chart',
      data: { config, sourceRange: record.sourceRange || null },
      style: {
        background: textOf(style.background) || '#ffffff',
        borderColor: textOf(style.borderColor) || '#cfd8d3',
        color: textOf(style.color) || '#17202a',
      },
      geometry: { width: Number(record.width) || 440, height: Number(record.height) || 280 },
      accessibility: record.accessibility,
      native: native || record,
    });
  }

  function shapeItemFromPresentationObject(object) {
    if (!isObject(object) || object.type !== 'shape') return null;
    const number = (value, fallback) => (Number.isFinite(Number(value)) && value !== null && value !== '' ? Number(value) : fallback);
    return normalizeItem({
      type: 'shape',
      id: object.id,
      name: object.name,
      data: { shapeType: textOf(object.shapeType) || 'rectangle', text: textOf(object.text) },
      geometry: {
        x: number(object.x, 0),
        y: number(object.y, 0),
        width: number(object.width, 300),
        height: number(object.height, 180),
        rotation: number(object.rotation, 0),
        opacity: number(object.opacity, 1),
        flipX: object.flipX === true,
        flipY: object.flipY === true,
      },
      style: object.style,
      accessibility: object.accessibility,
      native: object,
    });
  }

  function embeddedChartConfig(item) {
    const config = isObject(item) && isObject(item.data) ? item.data.config : null;
    const charts = root.VemraCharts;
    return charts ? charts.normalizeEmbeddedChart(config || {}) : config;
  }

  const pxToMm = (px) => (Math.max(1, Number(px) || 0) * 25.4) / 96;

  function documentShapeSpec(item) {
    const geometry = isObject(item) && isObject(item.geometry) ? item.geometry : {};
    const data = isObject(item) && isObject(item.data) ? item.data : {};
    return {
      shapeType: textOf(data.shapeType) || 'rectangle',
      text: textOf(data.text),
      widthMm: pxToMm(geometry.width),
      heightMm: pxToMm(geometry.height),
      rotation: Number(geometry.rotation) || 0,
      style: objectCopy(isObject(item) ? item.style : null),
    };
  }

  parts.envelope = Object.freeze({
    MIME,
    WEB_MIME,
    HTML_ATTR,
    KIND,
    isObject,
    escapeHtml,
    normalizeItem,
    createEnvelope,
    encodeEnvelope,
    decodeEnvelope,
    htmlEmbed,
    htmlWithEncoded,
    envelopeFromHtml,
    envelopeFromClipboard,
    tableItemFromMatrix,
    chartItemFromWorksheet,
    shapeItemFromPresentationObject,
    embeddedChartConfig,
    documentShapeSpec,
    pxToMm,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
