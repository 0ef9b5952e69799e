// Charts and floating objects on a printed page: each one placed on every
// page whose cells it overlaps. Objects are drawn by the sheet's own object
// renderers and effects, in the light appearance, so print and screen agree.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const STACK_BASE = 12;
  const DATA_IMAGE = /^data:image\/(png|jpeg|gif|webp|bmp|svg\+xml);base64,[A-Za-z0-9+/=\s]+$/i;
  // The page's rules for drawn object content; the editing-only ones stay behind.
  const OBJECT_CONTENT_RULE = /\.sheet-(object-content|object-picture|shape|text-frame|line-svg)/;
  const EDITING_RULE = /contenteditable|shape-menu/;
  const round = (value) => Math.round(value * 100) / 100;

  parts.push(function installPrintFloating(app) {
    const element = (name, attributes, content) => app.printElement(name, attributes, content);
    const graphics = () => app.root.VemraGraphics;

    function chartHtml(chart, sheet) {
      const source = String(app.optional('printChartDataUrl', chart, sheet) || '');
      if (!DATA_IMAGE.test(source)) return null;
      return { html: element('img', { src: source, alt: '', style: 'width:100%;height:100%;object-fit:contain' }, null), styles: [] };
    }

    // The object as the sheet draws it at the page's factor (its content with
    // its shadow, glow, soft edges and reflection), turned about its centre.
    function objectHtml(object, factor) {
      const content = app.document.createElement('div');
      content.className = 'sheet-object-content';
      if (!app.drawObjectContent(content, object, { zoom: factor, light: true })) return null;
      const rotation = Number(object.rotation) || 0;
      return { html: content.outerHTML, styles: rotation ? [`transform:rotate(${rotation}deg)`] : [] };
    }

    // The page's own style rules for object content, so a printed object is laid out as on the sheet.
    app.printObjectStyles = function () {
      const rules = [];
      for (const sheet of app.document.styleSheets || []) {
        for (const rule of sheet.cssRules) {
          if (rule.selectorText && OBJECT_CONTENT_RULE.test(rule.selectorText) && !EDITING_RULE.test(rule.selectorText)) rules.push(rule.cssText);
        }
      }
      return rules.join('\n');
    };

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
        ...(sheet.charts || []).map((chart) => ({ record: chart, draw: () => chartHtml(chart, sheet) })),
        ...(sheet.objects || []).map((object) => ({ record: object, draw: () => objectHtml(object, factor) })),
      ];
      let html = '';
      for (const { record, draw } of items) {
        if (!record || !record.anchor) continue;
        const x = distance(page.columns.start, record.anchor.col, colSize) + (Number(record.anchor.offsetX) || 0);
        const y = distance(page.rows.start, record.anchor.row, rowSize) + (Number(record.anchor.offsetY) || 0);
        const itemWidth = Number(record.width) || 0;
        const itemHeight = Number(record.height) || 0;
        const box = { left: x, top: y, width: itemWidth, height: itemHeight };
        const bounds = record.rotation ? graphics().visualObjectBounds(box, record.rotation) : box;
        if (bounds.left + bounds.width <= 0 || bounds.top + bounds.height <= 0 || bounds.left >= width || bounds.top >= height) continue;
        const drawn = draw();
        if (!drawn) continue;
        const placed = [
          `left:${round(x * factor)}px`,
          `top:${round(y * factor)}px`,
          `width:${round(itemWidth * factor)}px`,
          `height:${round(itemHeight * factor)}px`,
          `z-index:${STACK_BASE + (Number(record.zIndex) || 0)}`,
          ...drawn.styles,
        ];
        html += element('div', { class: 'print-floating-item', style: placed.join(';') }, drawn.html);
      }
      if (!html) return '';
      const layer = [`left:${round(place.left * factor)}px`, `top:${round(place.top * factor)}px`, `width:${round(width * factor)}px`, `height:${round(height * factor)}px`];
      return element('div', { class: 'print-floating-layer', style: layer.join(';') }, html);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
