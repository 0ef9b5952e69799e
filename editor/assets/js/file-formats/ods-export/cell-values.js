// ODS writer: one cell's value, type, formula and children.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { xmlText, dropsCharacters, textLines, paragraphXml, isWebLink, isObject } = parts.xml;
  const { ofFormula } = parts.ofFormula;
  const { dateText, durationText } = parts.serialTexts;

  const MAX_COMMENT_TEXT = 10000;
  const DATE_FORMATS = new Set(['date', 'shortDate', 'longDate']);
  // A cell's empty text has no value form of its own (readers take the cell
  // for a blank one): a fixed result of it is written as its formula.
  const EMPTY_TEXT_FORMULA = '=""';
  const ERROR_VALUES = new Set(['#DIV/0!', '#VALUE!', '#REF!', '#NAME?', '#CYCLE!', '#NUM!', '#N/A', '#CALC!', '#SPILL!']);

  const hasFormula = (record) => typeof record.f === 'string' && record.f[0] === '=';
  const isErrorValue = (value) => typeof value === 'string' && ERROR_VALUES.has(value);
  const isCachedResult = (value) =>
    typeof value === 'string' || typeof value === 'boolean' || (typeof value === 'number' && Number.isFinite(value));

  // The value-type attributes and paragraph text of a finite number: a date,
  // date-time or duration where its text reads back as the number, else the
  // number itself, which its cell style shows as the format says (a number
  // in the text format stays a number).
  function numberValue(number, format) {
    if (DATE_FORMATS.has(format) || format === 'dateTime') {
      const date = dateText(number, format === 'dateTime');
      if (date) return { attrs: ` office:value-type="date" office:date-value="${date.value}"`, text: date.shown };
    } else if (format === 'time') {
      const duration = durationText(number);
      if (duration) return { attrs: ` office:value-type="time" office:time-value="${duration.value}"`, text: duration.shown };
    }
    const text = String(number);
    return { attrs: ` office:value-type="float" office:value="${text}"`, text };
  }

  // The address the cell's link is written with: a formula cell has no room for one.
  const writtenLink = (record) => (!hasFormula(record) && isWebLink(record.link) ? record.link : '');
  const dropsLink = (record) => typeof record.link === 'string' && record.link !== '' && !writtenLink(record);

  // What the cell shows: { formula, attrs, text, linked } (text null: no paragraph).
  function cellContent(record) {
    const formulaCell = hasFormula(record);
    const link = writtenLink(record);
    let formula = null;
    if (formulaCell) formula = ofFormula(record.f);
    else if (link) {
      const quoted = (text) => `"${String(text).replace(/"/g, '""')}"`;
      const shown = record.v === undefined || record.v === null || record.v === '' ? link : record.v;
      formula = `of:=HYPERLINK(${quoted(link)};${quoted(shown)})`;
    }
    let value = record.v;
    let cached = false;
    if (formulaCell && isCachedResult(record.cached) && !(formula && isErrorValue(record.cached))) {
      value = record.cached;
      cached = true;
    }
    if (formulaCell && !formula && cached && value === '') formula = ofFormula(EMPTY_TEXT_FORMULA);
    const style = isObject(record.s) ? record.s : {};
    if (formulaCell && !formula && !cached) {
      return { formula: null, attrs: ' office:value-type="string"', text: record.f, linked: false };
    }
    if (typeof value === 'boolean') {
      const word = value ? 'true' : 'false';
      return { formula, attrs: ` office:value-type="boolean" office:boolean-value="${word}"`, text: word, linked: false };
    }
    if (typeof value === 'number' && Number.isFinite(value)) {
      const shown = numberValue(value, style.numFormat);
      return { formula, attrs: shown.attrs, text: shown.text, linked: !!link };
    }
    if (value !== undefined && value !== null && typeof value !== 'number' && (value !== '' || cached)) {
      const text = String(value);
      return { formula, attrs: ` office:value-type="string" office:string-value="${xmlText(text)}"`, text, linked: !!link, typedText: !formulaCell };
    }
    return { formula, attrs: '', text: formula ? '' : null, linked: false };
  }

  // A formula whose result spills is a matrix formula over the cells it
  // covers, which hold their values beside it, and one marked as an array
  // formula is one over its own cell; one blocked by other cells covers
  // nothing and stays an ordinary formula.
  function matrixSpans(record) {
    const spill = isObject(record.spill) && !record.spill.blocked ? record.spill : record.arrayFormula === true ? { rows: 1, cols: 1 } : null;
    if (!spill || !Number.isInteger(spill.rows) || !Number.isInteger(spill.cols) || spill.rows < 1 || spill.cols < 1) return '';
    return ` table:number-matrix-columns-spanned="${spill.cols}" table:number-matrix-rows-spanned="${spill.rows}"`;
  }

  function annotationXml(comment) {
    const author = typeof comment.author === 'string' && comment.author ? `<dc:creator>${xmlText(comment.author)}</dc:creator>` : '';
    const text = typeof comment.text === 'string' ? comment.text.slice(0, MAX_COMMENT_TEXT) : '';
    return `<office:annotation>${author}${paragraphXml(text)}</office:annotation>`;
  }

  const scriptOf = (record) => (isObject(record.s) && (record.s.script === 'super' || record.s.script === 'sub') ? record.s.script : '');

  // Readers raise or lower only typed text: a number or a formula's result
  // loses its script.
  const dropsScript = (record) => scriptOf(record) !== '' && cellContent(record).typedText !== true;

  // Whether the file leaves out characters of the cell's value or formula
  // (a formula's result is computed again by readers).
  function dropsCellCharacters(record) {
    if (![record.v, record.f, record.cached, record.link].some(dropsCharacters)) return false;
    const content = cellContent(record);
    const computed = hasFormula(record) && content.formula !== null;
    return dropsCharacters(content.formula) || (!computed && dropsCharacters(content.text));
  }

  // One table:table-cell; `place` holds what the table knows of the position:
  // { record, rowSpan, colSpan, comment, covered, validation, drawings }.
  function cellXml(place, registry) {
    if (place.covered) return '<table:covered-table-cell/>';
    const record = isObject(place.record) ? place.record : {};
    const styleName = registry.cellStyleName(record.s);
    const content = cellContent(record);
    const spanned = place.colSpan > 1 || place.rowSpan > 1;
    if (!styleName && !content.formula && content.text === null && !spanned && !place.comment && !place.validation && !place.drawings) {
      return '<table:table-cell/>';
    }
    let attrs = styleName ? ` table:style-name="${styleName}"` : '';
    if (place.validation) attrs += ` table:content-validation-name="${place.validation}"`;
    if (spanned) attrs += ` table:number-columns-spanned="${place.colSpan}" table:number-rows-spanned="${place.rowSpan}"`;
    if (content.formula) attrs += ` table:formula="${xmlText(content.formula)}"${matrixSpans(record)}`;
    const script = content.typedText ? registry.scriptStyleName(scriptOf(record)) : '';
    // Readers keep a raised or lowered text only from its paragraphs (one
    // per line, each a span of that style), not from the value attribute.
    attrs += script ? ' office:value-type="string"' : content.attrs;
    // The annotation goes before the text: that is where readers look for it.
    const annotation = place.comment ? annotationXml(place.comment) : '';
    const link = content.linked ? record.link : '';
    let paragraph = content.text === null ? '<text:p/>' : paragraphXml(content.text, link);
    if (script) paragraph = textLines(content.text).map((line) => paragraphXml(line, link, script)).join('');
    return `<table:table-cell${attrs}>${annotation}${place.drawings || ''}${paragraph}</table:table-cell>`;
  }

  parts.cells = Object.freeze({ EMPTY_TEXT_FORMULA, cellXml, hasFormula, isErrorValue, isCachedResult, dropsLink, dropsScript, dropsCellCharacters });
})(typeof globalThis !== 'undefined' ? globalThis : this);
