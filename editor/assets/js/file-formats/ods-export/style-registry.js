// ODS writer: the style registry of one export. Cell, number, column and row
// styles are shared by identical definitions and named in order of first use.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { xmlText, pxToCm, colorOf, isObject } = parts.xml;

  const CELL_STYLE_KEYS = [
    'fontFamily', 'fontSize', 'bold', 'italic', 'underline', 'strikethrough', 'strike', 'textColor', 'fillColor',
    'align', 'valign', 'wrap', 'numFormat', 'decimals', 'currencyCode', 'currencyDisplay', 'currencySymbol',
    'currencyPosition', 'borderTop', 'borderBottom', 'borderLeft', 'borderRight',
  ];
  const BORDER_SIDES = [
    ['borderTop', 'top'],
    ['borderBottom', 'bottom'],
    ['borderLeft', 'left'],
    ['borderRight', 'right'],
  ];
  const NUMBER_STYLE_FORMATS = new Set([
    'number', 'currency', 'accounting', 'percent', 'shortDate', 'longDate', 'date', 'time', 'dateTime', 'scientific', 'text',
  ]);
  const TEXT_ALIGN = new Set(['left', 'center', 'right', 'justify']);
  // Raised or lowered, at the three-quarter size the grid draws it.
  const TEXT_POSITIONS = Object.freeze({ super: 'super 75%', sub: 'sub 75%' });
  const BORDER_STYLES = { solid: 'solid', dashed: 'dashed', dotted: 'dotted', double: 'double-thin' };
  const DEFAULT_BORDER_COLOR = '#69756f';
  const DOUBLE_MIN_WIDTH = 1.76;
  const PT_PER_PX = 0.75;
  const COLUMN_WIDTH = Object.freeze({ min: 15, max: 1200, fallback: 96 });
  const ROW_HEIGHT = Object.freeze({ min: 12, max: 1200, fallback: 24 });

  const clamp = (value, min, max) => Math.min(max, Math.max(min, value));
  const points = (value) => `${Number(value.toFixed(2))}pt`;
  const attr = (name, value) => ` ${name}="${xmlText(value)}"`;

  function sizeOf(value, limits) {
    const number = Number(value);
    return Number.isFinite(number) && value !== null && value !== '' ? clamp(number, limits.min, limits.max) : limits.fallback;
  }

  function numberFormatKey(style) {
    const format = style.numFormat;
    if (!NUMBER_STYLE_FORMATS.has(format)) return null;
    if (format === 'text') return { format };
    const whole = Math.trunc(Number(style.decimals));
    const decimals = Number.isFinite(whole) && style.decimals !== null ? clamp(whole, 0, 12) : 2;
    const key = { format, decimals };
    if (format === 'currency' || format === 'accounting') {
      key.symbol = typeof style.currencySymbol === 'string' && style.currencySymbol ? style.currencySymbol.slice(0, 12) : '€';
      key.before = style.currencyPosition === 'before';
      key.code = typeof style.currencyCode === 'string' && /^[A-Z]{3}$/.test(style.currencyCode) ? style.currencyCode : 'EUR';
    }
    return key;
  }

  const numberPart = (decimals) =>
    `<number:number number:min-integer-digits="1" number:decimal-places="${decimals}" number:grouping="true"/>`;
  const literal = (text) => `<number:text>${xmlText(text)}</number:text>`;
  const long = (element) => `<number:${element} number:style="long"/>`;

  function numberStyleXml(name, key) {
    const open = (element) => `<number:${element} style:name="${name}">`;
    switch (key.format) {
      case 'currency':
      case 'accounting': {
        const symbol = `<number:currency-symbol>${xmlText(key.symbol)}</number:currency-symbol>`;
        const body = key.before ? symbol + literal(' ') + numberPart(key.decimals) : numberPart(key.decimals) + literal(' ') + symbol;
        return `${open('currency-style')}${body}</number:currency-style>`;
      }
      // A number shown as the text it is, as a typed one stays a number.
      case 'text':
        return `${open('text-style')}<number:text-content/></number:text-style>`;
      case 'percent':
        return `${open('percentage-style')}${numberPart(key.decimals)}${literal('%')}</number:percentage-style>`;
      case 'time':
        return `${open('time-style')}${long('hours')}${literal(':')}${long('minutes')}${literal(':')}${long('seconds')}</number:time-style>`;
      case 'dateTime':
        return `${open('date-style')}${long('year')}${literal('-')}${long('month')}${literal('-')}${long('day')}${literal(' ')}${long('hours')}${literal(':')}${long('minutes')}</number:date-style>`;
      case 'scientific':
        return `${open('number-style')}<number:scientific-number number:decimal-places="${key.decimals}" number:min-integer-digits="1" number:min-exponent-digits="2"/></number:number-style>`;
      case 'longDate':
        return `${open('date-style')}${long('day')}${literal(' ')}<number:month number:textual="true" number:possessive-form="false"/>${literal(' ')}${long('year')}</number:date-style>`;
      case 'shortDate':
      case 'date':
        return `${open('date-style')}${long('day')}${literal('.')}${long('month')}${literal('.')}<number:year/></number:date-style>`;
      default:
        return `${open('number-style')}${numberPart(key.decimals)}</number:number-style>`;
    }
  }

  function borderOf(value) {
    if (typeof value === 'string') return { color: value, width: 1, style: 'solid' };
    return isObject(value) ? value : null;
  }

  function borderXml(value, side) {
    const border = borderOf(value);
    if (!border) return '';
    const number = Number(border.width);
    const isDouble = border.style === 'double';
    let width = clamp(Number.isFinite(number) && border.width !== null ? number : 1, 0.5, 4) * PT_PER_PX;
    if (isDouble) width = Math.max(width, DOUBLE_MIN_WIDTH);
    const line = `${points(width)} ${BORDER_STYLES[border.style] || 'solid'} ${colorOf(border.color) || DEFAULT_BORDER_COLOR}`;
    let xml = attr(`fo:border-${side}`, line);
    if (isDouble) {
      const given = Number(border.width);
      const w = Math.max(Math.min(Number.isFinite(given) && border.width !== null ? given : 2, 4) * PT_PER_PX, DOUBLE_MIN_WIDTH);
      xml += attr(`style:border-line-width-${side}`, `${(0.29 * w).toFixed(2)}pt ${(0.42 * w).toFixed(2)}pt ${(0.29 * w).toFixed(2)}pt`);
    }
    return xml;
  }

  function cellPropertiesXml(style) {
    let cell = '';
    const fill = colorOf(style.fillColor);
    if (fill) cell += attr('fo:background-color', fill);
    for (const [key, side] of BORDER_SIDES) cell += borderXml(style[key], side);
    if (style.valign !== undefined) {
      cell += attr('style:vertical-align', style.valign === 'middle' || style.valign === 'bottom' ? style.valign : 'top');
    }
    if (style.wrap === true) cell += attr('fo:wrap-option', 'wrap');
    let text = '';
    if (typeof style.fontFamily === 'string' && style.fontFamily) text += attr('fo:font-family', style.fontFamily);
    const size = Number(style.fontSize);
    if (Number.isFinite(size) && size > 0) text += attr('fo:font-size', `${clamp(size, 1, 240)}pt`);
    if (style.bold === true) text += attr('fo:font-weight', 'bold');
    if (style.italic === true) text += attr('fo:font-style', 'italic');
    if (style.underline === true) text += attr('style:text-underline-style', 'solid');
    if (style.strikethrough === true || style.strike === true) text += attr('style:text-line-through-style', 'solid');
    const color = colorOf(style.textColor);
    if (color) text += attr('fo:color', color);
    const paragraph = TEXT_ALIGN.has(style.align) ? attr('fo:text-align', style.align) : '';
    return (
      (cell ? `<style:table-cell-properties${cell}/>` : '') +
      (paragraph ? `<style:paragraph-properties${paragraph}/>` : '') +
      (text ? `<style:text-properties${text}/>` : '')
    );
  }

  function selectedStyle(style) {
    if (!isObject(style)) return null;
    const selected = {};
    let any = false;
    for (const key of CELL_STYLE_KEYS) {
      if (style[key] === undefined || style[key] === null) continue;
      selected[key] = style[key];
      any = true;
    }
    return any ? selected : null;
  }

  function createStyleRegistry() {
    const numberStyles = new Map();
    const cellStyles = new Map();
    const cellNameByObject = new WeakMap();
    const xml = { number: [], cell: [], column: [], row: [], text: [] };

    function numberStyleName(style) {
      const key = numberFormatKey(style);
      if (!key) return '';
      const signature = JSON.stringify(key);
      let name = numberStyles.get(signature);
      if (!name) {
        name = `n${numberStyles.size + 1}`;
        numberStyles.set(signature, name);
        xml.number.push(numberStyleXml(name, key));
      }
      return name;
    }

    // The cell style's name, or '' for a style that selects nothing.
    function cellStyleName(style) {
      if (!isObject(style)) return '';
      const known = cellNameByObject.get(style);
      if (known !== undefined) return known;
      const selected = selectedStyle(style);
      let name = '';
      if (selected) {
        const signature = JSON.stringify(selected);
        name = cellStyles.get(signature);
        if (!name) {
          name = `ce${cellStyles.size + 1}`;
          cellStyles.set(signature, name);
          const dataStyle = numberStyleName(selected);
          const dataAttr = dataStyle ? attr('style:data-style-name', dataStyle) : '';
          xml.cell.push(`<style:style style:name="${name}" style:family="table-cell"${dataAttr}>${cellPropertiesXml(selected)}</style:style>`);
        }
      }
      cellNameByObject.set(style, name);
      return name;
    }

    // Column and row styles: one per distinct size and page break.
    function dimensionStyleNamer(prefix, family, limits, list, propertiesXml) {
      const names = new Map();
      return (value, pageBreak) => {
        const size = sizeOf(value, limits);
        const signature = `${size}|${pageBreak ? 1 : 0}`;
        let name = names.get(signature);
        if (!name) {
          name = `${prefix}${names.size + 1}`;
          names.set(signature, name);
          const breakAttr = attr('fo:break-before', pageBreak ? 'page' : 'auto');
          list.push(`<style:style style:name="${name}" style:family="${family}">${propertiesXml(pxToCm(size), breakAttr)}</style:style>`);
        }
        return name;
      };
    }

    const columnStyleName = dimensionStyleNamer('co', 'table-column', COLUMN_WIDTH, xml.column,
      (length, breakAttr) => `<style:table-column-properties${breakAttr} style:column-width="${length}"/>`);
    const rowStyleName = dimensionStyleNamer('ro', 'table-row', ROW_HEIGHT, xml.row,
      (length, breakAttr) => `<style:table-row-properties style:row-height="${length}"${breakAttr}/>`);

    // Text styles of raised or lowered cell text: readers keep that only
    // on the text, not on the cell.
    const scriptStyles = new Map();
    function scriptStyleName(script) {
      if (!Object.prototype.hasOwnProperty.call(TEXT_POSITIONS, script)) return '';
      let name = scriptStyles.get(script);
      if (!name) {
        name = `cs${scriptStyles.size + 1}`;
        scriptStyles.set(script, name);
        xml.text.push(`<style:style style:name="${name}" style:family="text"><style:text-properties style:text-position="${TEXT_POSITIONS[script]}"/></style:style>`);
      }
      return name;
    }

    // Automatic styles of content.xml, in the order readers expect them.
    const automaticStylesXml = () => xml.number.join('') + xml.cell.join('') + xml.column.join('') + xml.row.join('') + xml.text.join('');

    return Object.freeze({ cellStyleName, columnStyleName, rowStyleName, scriptStyleName, automaticStylesXml });
  }

  // Drawing definitions every drawing may name; common styles, so they live
  // in styles.xml where readers look them up.
  const DRAWING_DEFINITIONS_XML =
    '<draw:marker draw:name="VemraArrow" svg:viewBox="0 0 20 30" svg:d="M10 0l-10 30h20z"/>' +
    '<draw:stroke-dash draw:name="VemraDash" draw:style="rect" draw:dots1="1" draw:dots1-length="0.35cm" draw:distance="0.16cm"/>' +
    '<draw:stroke-dash draw:name="VemraDot" draw:style="rect" draw:dots1="1" draw:dots1-length="0.05cm" draw:distance="0.12cm"/>';

  parts.styles = Object.freeze({ createStyleRegistry, DRAWING_DEFINITIONS_XML });
})(typeof globalThis !== 'undefined' ? globalThis : this);
