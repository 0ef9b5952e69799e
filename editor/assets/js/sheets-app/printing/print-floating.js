// Charts and floating objects on a printed page: each one placed, clipped, on
// every page whose cells it overlaps.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const STACK_BASE = 12;
  // Outlines in a 100 x 100 box; shapes not listed print as rectangles.
  const SHAPE_OUTLINES = Object.freeze({
    triangle: 'polygon(50% 0, 100% 100%, 0 100%)',
    diamond: 'polygon(50% 0, 100% 50%, 50% 100%, 0 50%)',
    pentagon: 'polygon(50% 0, 100% 38%, 81% 100%, 19% 100%, 0 38%)',
    hexagon: 'polygon(25% 0, 75% 0, 100% 50%, 75% 100%, 25% 100%, 0 50%)',
    octagon: 'polygon(30% 0, 70% 0, 100% 30%, 100% 70%, 70% 100%, 30% 100%, 0 70%, 0 30%)',
    parallelogram: 'polygon(20% 0, 100% 0, 80% 100%, 0 100%)',
    trapezoid: 'polygon(20% 0, 80% 0, 100% 100%, 0 100%)',
    chevron: 'polygon(0 0, 55% 0, 100% 50%, 55% 100%, 0 100%, 45% 50%)',
    cross: 'polygon(35% 0, 65% 0, 65% 35%, 100% 35%, 100% 65%, 65% 65%, 65% 100%, 35% 100%, 35% 65%, 0 65%, 0 35%, 35% 35%)',
    star: 'polygon(50% 0, 61% 35%, 98% 35%, 68% 57%, 79% 95%, 50% 72%, 21% 95%, 32% 57%, 2% 35%, 39% 35%)',
    'arrow-right': 'polygon(0 25%, 60% 25%, 60% 0, 100% 50%, 60% 100%, 60% 75%, 0 75%)',
    'arrow-left': 'polygon(40% 0, 40% 25%, 100% 25%, 100% 75%, 40% 75%, 40% 100%, 0 50%)',
    'arrow-up': 'polygon(50% 0, 100% 40%, 75% 40%, 75% 100%, 25% 100%, 25% 40%, 0 40%)',
    'arrow-down': 'polygon(25% 0, 75% 0, 75% 60%, 100% 60%, 50% 100%, 0 60%, 25% 60%)',
    heart: 'path("M50 92 C20 70 0 50 0 28 C0 12 12 0 27 0 C38 0 46 6 50 15 C54 6 62 0 73 0 C88 0 100 12 100 28 C100 50 80 70 50 92 Z")',
    ellipse: 'ellipse(50% 50% at 50% 50%)',
    oval: 'ellipse(50% 50% at 50% 50%)',
  });
  const TEXT_FRAME = Object.freeze({ fill: '#ffffff', line: '#9aa29e', text: '#17202a', lineWidth: [0, 40, 1], fontSize: [6, 72, 12] });
  const SHAPE = Object.freeze({ fill: '#e7f4ee', line: '#13875a', lineWidth: [0, 8, 2] });
  const LINE = Object.freeze({ color: '#33413b', width: [0, 8, 2] });
  const PICTURE_TYPES = new Set(['image', 'qr', 'barcode']);
  const DATA_IMAGE = /^data:image\/(png|jpeg|gif|webp|bmp|svg\+xml);base64,[A-Za-z0-9+/=\s]+$/i;

  const bounded = (value, [low, high, fallback]) => {
    const number = Number(value);
    return Number.isFinite(number) ? Math.min(high, Math.max(low, number)) : fallback;
  };
  const lineStyleOf = (value) => (/^dash/.test(value) ? 'dashed' : /^dot/.test(value) ? 'dotted' : 'solid');
  const round = (value) => Math.round(value * 100) / 100;

  parts.push(function installPrintFloating(app) {
    const escapeHtml = (text) => app.printEscapeHtml(text);
    const element = (name, attributes, content) => app.printElement(name, attributes, content);
    const color = (value, fallback) => app.safeCanvasColor(value) || fallback;

    function textCss(object, extra) {
      const rules = [
        `color:${color(object.textColor, TEXT_FRAME.text)}`,
        `font-size:${bounded(object.fontSize, TEXT_FRAME.fontSize)}px`,
        'font-family:Arial,sans-serif',
        'white-space:pre-wrap',
        ...extra,
      ];
      if (object.bold) rules.push('font-weight:700');
      if (object.italic) rules.push('font-style:italic');
      return rules.join(';');
    }

    function textFrameHtml(object) {
      const border = `${bounded(object.lineWidth, TEXT_FRAME.lineWidth)}px ${lineStyleOf(object.lineStyle)} ${color(object.lineColor, TEXT_FRAME.line)}`;
      const css = textCss(object, ['box-sizing:border-box', 'width:100%', 'height:100%', 'padding:4px', `background:${color(object.fillColor, TEXT_FRAME.fill)}`, `border:${border}`]);
      // Stored markup only through the objects' sanitiser; without it, the plain text.
      const safe = object.html ? app.optional('textFrameSafeHtml', object.html) : '';
      const content = typeof safe === 'string' && safe ? safe : escapeHtml(object.text || 'Text');
      return element('div', { style: css }, content);
    }

    function lineHtml(object) {
      const stroke = color(object.lineColor, LINE.color);
      const width = bounded(object.lineWidth, LINE.width);
      const arrow = /arrow|connector/.test(`${object.lineKind || ''} ${object.shape || ''}`);
      const head = arrow ? element('path', { d: 'M94 50 L84 44 L84 56 Z', fill: stroke }, null) : '';
      const line = element('line', { x1: 2, y1: 50, x2: 94, y2: 50, stroke, 'stroke-width': width }, null);
      return element('svg', { viewBox: '0 0 100 100', preserveAspectRatio: 'none', width: '100%', height: '100%' }, line + head);
    }

    function shapeHtml(object) {
      const outline = SHAPE_OUTLINES[String(object.shape || object.shapeType || '').toLowerCase()];
      const css = textCss(object, [
        'box-sizing:border-box',
        'width:100%',
        'height:100%',
        'display:flex',
        'align-items:center',
        'justify-content:center',
        'text-align:center',
        `background:${color(object.fillColor, SHAPE.fill)}`,
        `border:${bounded(object.lineWidth, SHAPE.lineWidth)}px solid ${color(object.lineColor, SHAPE.line)}`,
      ]);
      return element('div', { style: `${css}${outline ? `;clip-path:${outline}` : ''}` }, escapeHtml(object.text || ''));
    }

    function pictureHtml(dataUrl) {
      const source = String(dataUrl || '');
      if (!DATA_IMAGE.test(source)) return '';
      return element('img', { src: source, alt: '', style: 'width:100%;height:100%;object-fit:contain' }, null);
    }

    function objectHtml(object) {
      if (PICTURE_TYPES.has(object.type)) return pictureHtml(object.dataUrl);
      if (object.type === 'line') return lineHtml(object);
      if (object.type === 'shape') return shapeHtml(object);
      return textFrameHtml(object);
    }

    // Signed distance from the first index to the target, in sheet pixels.
    function distance(from, to, sizeOf) {
      let total = 0;
      for (let index = Math.min(from, to); index < Math.max(from, to); index += 1) total += sizeOf(index);
      return to >= from ? total : -total;
    }

    function sliceLength(slice, sizeOf) {
      let total = 0;
      for (let index = slice.start; index <= slice.end; index += 1) total += sizeOf(index);
      return total;
    }

    // place: {sheet, page, factor, left, top} where left/top are the sheet-pixel
    // sizes before the slice (headings and repeated titles). The layer covers the
    // slice's cells only, so items never spill over headings or repeated titles.
    app.printFloatingHtml = function (place) {
      const { sheet, page, factor } = place;
      const colSize = (index) => app.printColumnSize(sheet, index);
      const rowSize = (index) => app.printRowSize(sheet, index);
      const width = sliceLength(page.columns, colSize);
      const height = sliceLength(page.rows, rowSize);
      const items = [
        ...(sheet.charts || []).map((chart) => ({ record: chart, html: () => pictureHtml(app.optional('printChartDataUrl', chart, sheet)) })),
        ...(sheet.objects || []).map((object) => ({ record: object, html: () => objectHtml(object) })),
      ];
      let html = '';
      for (const { record, html: draw } of items) {
        if (!record || !record.anchor) continue;
        const x = distance(page.columns.start, record.anchor.col, colSize) + (Number(record.anchor.offsetX) || 0);
        const y = distance(page.rows.start, record.anchor.row, rowSize) + (Number(record.anchor.offsetY) || 0);
        const itemWidth = Number(record.width) || 0;
        const itemHeight = Number(record.height) || 0;
        if (x + itemWidth <= 0 || y + itemHeight <= 0 || x >= width || y >= height) continue;
        const content = draw();
        if (!content) continue;
        const box = [
          `left:${round(x * factor)}px`,
          `top:${round(y * factor)}px`,
          `width:${round(itemWidth * factor)}px`,
          `height:${round(itemHeight * factor)}px`,
          `z-index:${STACK_BASE + (Number(record.zIndex) || 0)}`,
        ];
        html += element('div', { class: 'print-floating-item', style: box.join(';') }, content);
      }
      if (!html) return '';
      const layer = [`left:${round(place.left * factor)}px`, `top:${round(place.top * factor)}px`, `width:${round(width * factor)}px`, `height:${round(height * factor)}px`];
      return element('div', { class: 'print-floating-layer', style: layer.join(';') }, html);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
