// Clipboard envelope part: the flavours other programs read (text, an HTML
// table, a standalone drawing, a PNG of it) and the payload handed to the
// platform's clipboard writer. Every text and attribute value is escaped
// whole; colours and fonts from cell styles pass only in their plain forms.
(function (root) {
  'use strict';
  const parts = root.VemraClipboardParts || (root.VemraClipboardParts = {});
  const { MIME, WEB_MIME, isObject, escapeHtml, encodeEnvelope, htmlWithEncoded, embeddedChartConfig } = parts.envelope;
  const { chartSceneElements, escapeXml } = parts.chartDrawing;

  const MAX_PNG_SIDE = 4096;
  const HEX_COLOR = /^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i;
  const FONT_FAMILY = /^[\p{L}\p{N} ,_-]{1,80}$/u;
  const ALIGNMENTS = new Set(['left', 'center', 'right', 'justify']);
  const SVG_FONT = 'Arial, sans-serif';

  const safeColor = (value, fallback = '') => (typeof value === 'string' && HEX_COLOR.test(value.trim()) ? value.trim() : fallback);
  const safeFont = (value, fallback = '') => (typeof value === 'string' && FONT_FAMILY.test(value.trim()) ? value.trim() : fallback);
  const finite = (value, fallback) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);
  const cellText = (value) => (value === undefined || value === null ? '' : String(value));

  const matrixOf = (item) => (isObject(item) && isObject(item.data) && Array.isArray(item.data.matrix) ? item.data.matrix : []);

  function tableText(item) {
    return matrixOf(item)
      .map((row) => (Array.isArray(row) ? row.map(cellText).join('\t') : ''))
      .join('\n');
  }

  // The declarations of a cell record's style that survive as plain CSS.
  function inlineStyle(style) {
    if (!isObject(style)) return '';
    const rules = [];
    const font = safeFont(style.fontFamily);
    if (font) rules.push(`font-family:${font}`);
    rules.push(`font-size:${Math.min(409, Math.max(1, finite(Number(style.fontSize), 11)))}pt`);
    if (style.bold === true) rules.push('font-weight:700');
    if (style.italic === true) rules.push('font-style:italic');
    const decoration = [style.underline === true ? 'underline' : '', style.strike === true ? 'line-through' : ''].filter(Boolean).join(' ');
    if (decoration) rules.push(`text-decoration:${decoration}`);
    const color = safeColor(style.color);
    if (color) rules.push(`color:${color}`);
    const background = safeColor(style.background) || safeColor(style.fill);
    if (background) rules.push(`background:${background}`);
    if (ALIGNMENTS.has(style.align)) rules.push(`text-align:${style.align}`);
    return rules.join(';');
  }

  function tableHtml(item) {
    const cells = isObject(item) && isObject(item.data) && Array.isArray(item.data.cells) ? item.data.cells : [];
    const rows = matrixOf(item).map((row, r) => {
      const tds = (Array.isArray(row) ? row : []).map((value, c) => {
        const record = Array.isArray(cells[r]) ? cells[r][c] : null;
        const style = isObject(record) ? inlineStyle(record.s || record.style) : '';
        const attribute = style ? ` style="${escapeHtml(style)}"` : '';
        return `<td${attribute}>${escapeHtml(cellText(value))}</td>`;
      });
      return `<tr>${tds.join('')}</tr>`;
    });
    return `<table>${rows.join('')}</table>`;
  }

  const svgOpen = (width, height) =>
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">`;

  // The chart's laid-out scene inside its frame; without the chart runtime,
  // the frame and the title alone.
  function chartSvg(item, width = 640, height = 380) {
    const w = Math.max(120, finite(Number(width), 640));
    const h = Math.max(80, finite(Number(height), 380));
    const style = isObject(item) && isObject(item.style) ? item.style : {};
    const config = isObject(item) && isObject(item.data) && isObject(item.data.config) ? item.data.config : {};
    const color = safeColor(style.color, '#17202a');
    const frame = `<rect x="0.5" y="0.5" width="${w - 1}" height="${h - 1}" fill="${safeColor(style.background, '#fff')}" stroke="${safeColor(style.borderColor, '#cfd8d3')}"/>`;
    const charts = root.VemraCharts;
    if (charts && typeof charts.placedChartScene === 'function') {
      return `${svgOpen(w, h)}${frame}${chartSceneElements(charts.placedChartScene(embeddedChartConfig(item), w, h), color)}</svg>`;
    }
    const title = (isObject(item) && item.name) || (typeof config.title === 'string' && config.title) || 'Chart';
    return `${svgOpen(w, h)}${frame}<text x="20" y="30" font-family="${SVG_FONT}" font-size="18" font-weight="600" fill="${color}">${escapeXml(title)}</text></svg>`;
  }

  function shapeOutline(type, w, h, stroke) {
    if (type === 'oval' || type === 'ellipse') {
      return `<ellipse cx="${w / 2}" cy="${h / 2}" rx="${Math.max(0, w / 2 - stroke)}" ry="${Math.max(0, h / 2 - stroke)}"`;
    }
    if (type === 'triangle') return `<polygon points="${w / 2},${stroke} ${w - stroke},${h - stroke} ${stroke},${h - stroke}"`;
    if (type === 'diamond') return `<polygon points="${w / 2},${stroke} ${w - stroke},${h / 2} ${w / 2},${h - stroke} ${stroke},${h / 2}"`;
    return null;
  }

  function shapeSvg(item) {
    const geometry = isObject(item) && isObject(item.geometry) ? item.geometry : {};
    const style = isObject(item) && isObject(item.style) ? item.style : {};
    const data = isObject(item) && isObject(item.data) ? item.data : {};
    const w = Math.max(1, finite(Number(geometry.width), 300));
    const h = Math.max(1, finite(Number(geometry.height), 180));
    const fill = style.fillType === 'none' ? 'none' : safeColor(style.fill) || safeColor(style.background) || '#dbeafe';
    const stroke = Math.max(0, finite(Number(style.borderWidth), 1));
    const paint = ` fill="${fill}" stroke="${safeColor(style.borderColor, '#2563eb')}" stroke-width="${stroke}"/>`;
    const radius = Math.max(0, finite(Number(style.cornerRadius), 0));
    const outline =
      shapeOutline(data.shapeType, w, h, stroke) ||
      `<rect x="${stroke / 2}" y="${stroke / 2}" width="${Math.max(0, w - stroke)}" height="${Math.max(0, h - stroke)}" rx="${radius}"`;
    const rotation = finite(Number(geometry.rotation), 0);
    const text = typeof data.text === 'string' ? data.text : '';
    const label = text
      ? `<text x="${w / 2}" y="${h / 2}" text-anchor="middle" dominant-baseline="middle" font-family="${escapeHtml(safeFont(style.fontFamily, 'Arial'))}" font-size="${Math.max(1, finite(Number(style.fontSize), 16))}" fill="${safeColor(style.color, '#17202a')}">${escapeHtml(text)}</text>`
      : '';
    return `${svgOpen(w, h)}<g transform="rotate(${rotation} ${w / 2} ${h / 2})">${outline}${paint}${label}</g></svg>`;
  }

  // Defines `name` on `target` as worked out on its first read and kept from
  // then on: a large table's flavours cost time and memory that a host writing
  // the text alone never needs. An assignment replaces it like any field.
  function lazyField(target, name, compute) {
    const settle = (value) => {
      Object.defineProperty(target, name, { value, writable: true, enumerable: true, configurable: true });
      return value;
    };
    Object.defineProperty(target, name, { get: () => settle(compute()), set: settle, enumerable: true, configurable: true });
    return target;
  }

  const itemText = (item) => (isObject(item.data) && typeof item.data.text === 'string' && item.data.text) || item.name || item.type;

  // The text, HTML and drawing other programs read in place of the envelope.
  function fallbackFlavours(envelope) {
    const items = isObject(envelope) && Array.isArray(envelope.items) ? envelope.items : [];
    if (items.length === 0) return { text: '', html: '', svg: '' };
    const [only] = items;
    if (items.length === 1 && only.type === 'table') {
      const flavours = lazyField({}, 'text', () => tableText(only));
      lazyField(flavours, 'html', () => tableHtml(only));
      flavours.svg = '';
      return flavours;
    }
    if (items.length === 1 && only.type === 'chart') {
      const config = isObject(only.data.config) ? only.data.config : {};
      const svg = chartSvg(only, only.geometry.width || 640, only.geometry.height || 380);
      return { text: only.name || (typeof config.title === 'string' && config.title) || 'Chart', html: `<div>${svg}</div>`, svg };
    }
    if (items.length === 1 && only.type === 'shape') {
      const svg = shapeSvg(only);
      return { text: (typeof only.data.text === 'string' && only.data.text) || only.name || 'Shape', html: `<div>${svg}</div>`, svg };
    }
    const text = items.map(itemText).join('\n');
    return { text, html: `<div>${escapeHtml(text).replace(/\n/g, '<br>')}</div>`, svg: '' };
  }

  function clipboardPayload(envelope, overrides = {}) {
    const given = isObject(overrides) ? overrides : {};
    const fallback = fallbackFlavours(envelope);
    const pick = (name) => (typeof given[name] === 'string' && given[name] ? given[name] : fallback[name]);
    let encoded = null;
    const office = () => (encoded === null ? (encoded = encodeEnvelope(envelope)) : encoded);
    const payload = lazyField({}, 'office', office);
    payload.mime = MIME;
    payload.webMime = WEB_MIME;
    lazyField(payload, 'text', () => pick('text'));
    lazyField(payload, 'html', () => (envelope ? htmlWithEncoded(pick('html'), office()) : pick('html')));
    payload.svg = pick('svg') || '';
    payload.png = typeof given.png === 'string' && given.png ? given.png : null;
    payload.envelope = envelope;
    return payload;
  }

  const pngSide = (value, fallback) => Math.min(MAX_PNG_SIDE, Math.max(1, Math.round(finite(Number(value), fallback))));

  async function svgToPngDataUrl(svg, width = 640, height = 360) {
    try {
      const doc = root.document;
      if (!svg || !doc || typeof root.Image !== 'function') return null;
      const canvas = doc.createElement('canvas');
      canvas.width = pngSide(width, 640);
      canvas.height = pngSide(height, 360);
      const image = new root.Image();
      await new Promise((resolve, reject) => {
        image.onload = resolve;
        image.onerror = reject;
        image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
      });
      canvas.getContext('2d').drawImage(image, 0, 0, canvas.width, canvas.height);
      return canvas.toDataURL('image/png');
    } catch {
      return null;
    }
  }

  async function clipboardPayloadAsync(envelope, overrides = {}) {
    const payload = clipboardPayload(envelope, overrides);
    if (!payload.png && payload.svg) {
      const size = /width="([\d.]+)" height="([\d.]+)"/.exec(payload.svg);
      payload.png = await svgToPngDataUrl(payload.svg, size ? Number(size[1]) : 640, size ? Number(size[2]) : 360);
    }
    return payload;
  }

  parts.fallbacks = Object.freeze({
    MAX_PNG_SIDE,
    pngSide,
    tableText,
    tableHtml,
    chartSvg,
    shapeSvg,
    fallbackFlavours,
    clipboardPayload,
    clipboardPayloadAsync,
    svgToPngDataUrl,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
