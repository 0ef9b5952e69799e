// ODS writer: a sheet's table style, page layout and master page.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { isObject } = parts.xml;
  const { createHeaderFooterWriter } = parts.headerFooter;

  const PAPER_CM = { A3: [29.7, 42], A4: [21, 29.7], A5: [14.8, 21], Letter: [21.59, 27.94], Legal: [21.59, 35.56] };
  const DEFAULT_MARGINS = { left: 0.7, right: 0.7, top: 0.75, bottom: 0.75 };
  const MAX_MARGIN = 10;
  const MAX_HEADER_TEXT = 255;
  // Everything else that prints stays on, so other readers print charts,
  // drawings and zero values too.
  const ALWAYS_PRINTED = ['charts', 'drawings', 'objects', 'zero-values'];

  const clamp = (value, min, max) => Math.min(max, Math.max(min, value));
  const isFitCount = (value) => Number.isInteger(value) && value >= 0 && value <= 100;

  function marginOf(margins, side) {
    if (!(side in margins) || margins[side] === undefined) return DEFAULT_MARGINS[side];
    const value = margins[side];
    return typeof value === 'number' && Number.isFinite(value) ? clamp(value, 0, MAX_MARGIN) : 0.7;
  }

  function pageLayoutProperties(layout) {
    const landscape = layout.orientation === 'landscape';
    const [width, height] = PAPER_CM[layout.paperSize] || PAPER_CM.A4;
    const [pageWidth, pageHeight] = landscape ? [height, width] : [width, height];
    const margins = isObject(layout.margins) ? layout.margins : {};
    let attrs = ` fo:page-width="${pageWidth}cm" fo:page-height="${pageHeight}cm"`;
    attrs += ` style:print-orientation="${landscape ? 'landscape' : 'portrait'}"`;
    for (const side of ['left', 'right', 'top', 'bottom']) attrs += ` fo:margin-${side}="${marginOf(margins, side).toFixed(3)}in"`;
    const fits = layout.fitToPage === true && isFitCount(layout.fitToWidth) && isFitCount(layout.fitToHeight);
    if (fits && (layout.fitToWidth || layout.fitToHeight)) {
      attrs += ` style:scale-to-X="${layout.fitToWidth}" style:scale-to-Y="${layout.fitToHeight}"`;
    } else if (typeof layout.scale === 'number' && Number.isFinite(layout.scale)) {
      attrs += ` style:scale-to="${clamp(Math.round(layout.scale), 10, 400)}%"`;
    }
    if (layout.pageOrder === 'overThenDown') attrs += ' style:print-page-order="ltr"';
    const h = layout.centerHorizontal === true;
    const v = layout.centerVertical === true;
    if (h || v) attrs += ` style:table-centering="${h && v ? 'both' : h ? 'horizontal' : 'vertical'}"`;
    const printed = [...ALWAYS_PRINTED];
    if (layout.printGridlines === true) printed.push('grid');
    if (layout.printHeadings === true) printed.push('headers');
    attrs += ` style:print="${printed.join(' ')}"`;
    return `<style:page-layout-properties${attrs}/>`;
  }

  function regionsXml(part, headerFooter, names) {
    if (!isObject(part)) return '';
    let xml = '';
    for (const side of ['left', 'center', 'right']) {
      const text = typeof part[side] === 'string' ? part[side] : '';
      if (text.trim()) xml += `<style:region-${side}>${headerFooter.paragraphXml(text.slice(0, MAX_HEADER_TEXT), names)}</style:region-${side}>`;
    }
    return xml;
  }

  // The page styles of the sheet at the 0-based `sheetIndex`: { tableStyle
  // (content.xml), pageLayout and masterPage (styles.xml), headerFooterStyles }.
  // `sheet`: { hidden, name, title, headerFooter (the file's header and
  // footer writer, whose styles the caller then writes; without one, this
  // sheet's own are in headerFooterStyles) }.
  function pageStyleXml(pageLayout, sheetIndex, sheet = {}) {
    const layout = isObject(pageLayout) ? pageLayout : {};
    const n = sheetIndex + 1;
    const headerFooter = sheet.headerFooter || createHeaderFooterWriter();
    const names = { sheetName: sheet.name || '', title: sheet.title || '' };
    const header = regionsXml(layout.header, headerFooter, names);
    const footer = regionsXml(layout.footer, headerFooter, names);
    // Readers hide a sheet by its table style.
    const tableProperties = sheet.hidden === true ? '<style:table-properties table:display="false"/>' : '<style:table-properties/>';
    return {
      tableStyle: `<style:style style:name="ta${n}" style:family="table" style:master-page-name="mp${n}">${tableProperties}</style:style>`,
      pageLayout: `<style:page-layout style:name="pm${n}">${pageLayoutProperties(layout)}</style:page-layout>`,
      masterPage:
        `<style:master-page style:name="mp${n}" style:page-layout-name="pm${n}">` +
        (header ? `<style:header>${header}</style:header>` : '') +
        (footer ? `<style:footer>${footer}</style:footer>` : '') +
        '</style:master-page>',
      headerFooterStyles: sheet.headerFooter ? '' : headerFooter.automaticStylesXml(),
    };
  }

  parts.pageStyles = Object.freeze({ pageStyleXml });
})(typeof globalThis !== 'undefined' ? globalThis : this);
