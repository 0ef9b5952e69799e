// ODS writer: header and footer codes as ODF paragraphs. Page, sheet, file,
// date and time codes become fields that readers fill in when they print;
// formatting codes become text spans whose styles live in styles.xml.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { xmlText, lineTextXml } = parts.xml;

  const DATE_STYLE = 'hfdate';
  const TIME_STYLE = 'hftime';
  // The printed page shows the date as DD.MM.YYYY and the time as HH:MM.
  const DATA_STYLES_XML =
    `<number:date-style style:name="${DATE_STYLE}"><number:day number:style="long"/><number:text>.</number:text>` +
    '<number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/></number:date-style>' +
    `<number:time-style style:name="${TIME_STYLE}"><number:hours number:style="long"/><number:text>:</number:text>` +
    '<number:minutes number:style="long"/></number:time-style>';
  const SCRIPT_SIZE = '75%';

  function fieldXml(field, names) {
    switch (field) {
      case 'P':
        return '<text:page-number text:select-page="current">1</text:page-number>';
      case 'N':
        return '<text:page-count>1</text:page-count>';
      case 'A':
        return `<text:sheet-name>${xmlText(names.sheetName)}</text:sheet-name>`;
      case 'F':
        return `<text:title>${xmlText(names.title)}</text:title>`;
      case 'Z':
        return `<text:file-name text:display="full">${xmlText(names.title)}</text:file-name>`;
      case 'D':
        return `<text:date style:data-style-name="${DATE_STYLE}"/>`;
      default:
        return `<text:time style:data-style-name="${TIME_STYLE}"/>`;
    }
  }

  function textPropertiesXml(format) {
    let attrs = '';
    if (format.bold) attrs += ' fo:font-weight="bold"';
    if (format.italic) attrs += ' fo:font-style="italic"';
    if (format.underline) attrs += ` style:text-underline-style="solid" style:text-underline-width="auto" style:text-underline-color="font-color"${format.double ? ' style:text-underline-type="double"' : ''}`;
    if (format.strike) attrs += ' style:text-line-through-style="solid"';
    if (format.superscript || format.subscript) attrs += ` style:text-position="${format.superscript ? 'super' : 'sub'} ${SCRIPT_SIZE}"`;
    if (format.color) attrs += ` fo:color="#${format.color}"`;
    if (format.font.trim()) attrs += ` fo:font-family="${xmlText(format.font.trim())}"`;
    if (format.size) attrs += ` fo:font-size="${format.size}pt"`;
    return attrs;
  }

  // One writer per file: the text styles its spans name, shared by every
  // sheet's header and footer.
  function createHeaderFooterWriter() {
    const styleNames = new Map();
    let stylesXml = '';
    let usesDataStyles = false;

    function styleName(format) {
      const attrs = textPropertiesXml(format);
      if (!attrs) return '';
      let name = styleNames.get(attrs);
      if (!name) {
        name = `hf${styleNames.size + 1}`;
        styleNames.set(attrs, name);
        stylesXml += `<style:style style:name="${name}" style:family="text"><style:text-properties${attrs}/></style:style>`;
      }
      return name;
    }

    // The text:p of one code text; `names` gives the sheet name and title
    // the fields show until a reader fills them in.
    function paragraphXml(code, names) {
      let body = '';
      for (const run of root.VemraHeaderFooterCodes.headerFooterRuns(code)) {
        let content = '';
        for (const part of run.parts) {
          if (typeof part === 'string') content += lineTextXml(part);
          else {
            if (part.field === 'D' || part.field === 'T') usesDataStyles = true;
            content += fieldXml(part.field, names);
          }
        }
        const name = styleName(run.format);
        body += name ? `<text:span text:style-name="${name}">${content}</text:span>` : content;
      }
      return `<text:p>${body}</text:p>`;
    }

    // Automatic styles of styles.xml.
    const automaticStylesXml = () => (usesDataStyles ? DATA_STYLES_XML : '') + stylesXml;

    return Object.freeze({ paragraphXml, automaticStylesXml });
  }

  parts.headerFooter = Object.freeze({ createHeaderFooterWriter });
})(typeof globalThis !== 'undefined' ? globalThis : this);
