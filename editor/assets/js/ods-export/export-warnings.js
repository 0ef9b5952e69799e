// ODS writer: the warning list shown before the user confirms an export,
// naming what the file changes or leaves out.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { MAX_ROW_INDEX, MAX_COL_INDEX, isObject, listOf } = parts.xml;
  const { ofFormula } = parts.ofFormula;
  const { hasFormula, isCachedResult } = parts.cells;
  const { filterSpec } = parts.filter;
  const { validationsNeedWarning } = parts.validations;
  const { conditionalPhrases } = parts.conditional;
  const { drawingCounts } = parts.drawings;
  const { hasEmbeddedMedia } = parts.textFrame;
  const { rangeOfName } = parts.namedRanges;

  const FORMULA_TEXTS = {
    en: {
      fixed: ' formula(s) exported as fixed results. They will not recalculate in the exported file.',
      text: ' formula(s) with unsupported syntax and no result available are exported as formula text.',
    },
    hr: {
      fixed: ' formula izvezeno kao fiksni rezultati. U izvezenoj datoteci neće se ponovno izračunavati.',
      text: ' formula s nepodržanom sintaksom i bez dostupnog rezultata izvezeno je kao tekst formule.',
    },
    sl: {
      fixed: ' formul izvoženih kot fiksni rezultati. V izvoženi datoteki se ne bodo znova izračunale.',
      text: ' formul z nepodprto sintakso in brez razpoložljivega rezultata je izvoženih kot besedilo formule.',
    },
  };
  const SUMX_CALL = /\b(?:SUMX2MY2|SUMX2PY2|SUMXMY2)\s*\(/i;
  const QUOTED_PARTS = /"(?:[^"]|"")*"|'(?:[^']|'')*'/g;

  const nonEmpty = (list) => listOf(list).length > 0;
  const isFitCount = (value) => Number.isInteger(value) && value >= 0 && value <= 100;

  function formatPhrases(sheet) {
    let booleanNumbers = false;
    let accounting = false;
    for (const entry of listOf(sheet.cells)) {
      const record = Array.isArray(entry) && isObject(entry[2]) ? entry[2] : null;
      const format = record && isObject(record.s) ? record.s.numFormat : null;
      if (format === 'boolean' && typeof record.v === 'number') booleanNumbers = true;
      if (format === 'accounting') accounting = true;
    }
    const phrases = [];
    if (booleanNumbers) phrases.push('Boolean number format displays numeric 0/1 as TRUE/FALSE in Vemra but remains numeric in ODS');
    if (accounting) phrases.push('Accounting number format is approximated with the ODS currency format (alignment and zero dash may differ)');
    return phrases;
  }

  function layoutPhrases(layout) {
    const phrases = [];
    if (layout.fitToPage === true) {
      const counts = isFitCount(layout.fitToWidth) && isFitCount(layout.fitToHeight);
      if (!counts || (layout.fitToWidth === 0 && layout.fitToHeight === 0)) phrases.push('invalid fit-to-pages settings');
    }
    const outside = (list, last) => listOf(list).some((index) => !(Number.isInteger(index) && index >= 1 && index <= last));
    if (outside(layout.rowBreaks, MAX_ROW_INDEX) || outside(layout.colBreaks, MAX_COL_INDEX)) phrases.push('out-of-range manual page break(s)');
    const laterStart = (repeat) => isObject(repeat) && Number(repeat.start) > 0;
    if (laterStart(layout.repeatRows) || laterStart(layout.repeatCols)) {
      phrases.push('print-title row/column ranges starting after the first row/column');
    }
    return phrases;
  }

  function chartPhrases(counts) {
    const phrases = [];
    if (counts.editable > counts.linked) {
      phrases.push(`${counts.editable - counts.linked} editable chart(s) contain an embedded data snapshot (not linked to source cells)`);
    }
    if (counts.snapshots > 0) phrases.push(`${counts.snapshots} advanced chart(s) exported as static images`);
    if (counts.others > counts.snapshots) phrases.push(`${counts.others - counts.snapshots} chart(s) could not be rendered for export`);
    return phrases;
  }

  // Features the writer changes or leaves out, sheet by sheet, in the order users read them.
  function sheetPhrases(sheet, sheets, sheetNames) {
    const phrases = [];
    if (nonEmpty(sheet.sparklines)) phrases.push('sparklines');
    if (nonEmpty(sheet.pivots)) phrases.push('pivot tables');
    if (nonEmpty(sheet.pivotControls)) phrases.push('pivot controls');
    phrases.push(...conditionalPhrases(sheet));
    if (validationsNeedWarning(sheet, sheetNames)) phrases.push('complex or large data validation rules');
    const drawings = drawingCounts(sheet, sheets);
    phrases.push(...chartPhrases(drawings));
    phrases.push(...formatPhrases(sheet));
    if (nonEmpty(sheet.tables)) phrases.push('structured table behavior (cells are preserved)');
    const filter = filterSpec(sheet);
    if (filter && filter.unsupported.length) {
      phrases.push(`${filter.unsupported.length} unsupported active filter criterion/criteria (range, buttons and supported conditions are preserved)`);
    }
    const freeze = isObject(sheet.freeze) ? sheet.freeze : {};
    if (Number(freeze.rows) > 0 || Number(freeze.cols) > 0) {
      phrases.push('frozen panes use Calc-compatible view settings and may vary between ODS readers');
    }
    if (sheet.protected === true) phrases.push('sheet protection');
    if (nonEmpty(sheet.rowGroups) || nonEmpty(sheet.colGroups)) phrases.push('row/column outline groups');
    phrases.push(...layoutPhrases(isObject(sheet.pageLayout) ? sheet.pageLayout : {}));
    if (drawings.unsupported) phrases.push(`${drawings.unsupported} unsupported drawing object(s)`);
    if (listOf(sheet.objects).some((object) => isObject(object) && object.type === 'text' && hasEmbeddedMedia(object.html))) {
      phrases.push('embedded media and complex HTML within text frames are not exported');
    }
    return phrases;
  }

  function formulaCounts(sheet) {
    let fixed = 0;
    let text = 0;
    let sumx = false;
    for (const entry of listOf(sheet.cells)) {
      const record = Array.isArray(entry) && isObject(entry[2]) ? entry[2] : null;
      if (!record || !hasFormula(record)) continue;
      if (!sumx && SUMX_CALL.test(record.f.replace(QUOTED_PARTS, ''))) sumx = true;
      if (ofFormula(record.f) !== null) continue;
      if (isCachedResult(record.cached)) fixed++;
      else text++;
    }
    return { fixed, text, sumx };
  }

  function warningsFor(document, language) {
    const texts = FORMULA_TEXTS[language] || FORMULA_TEXTS.en;
    const formulaWarnings = [];
    const others = [];
    const sheets = isObject(document) ? listOf(document.sheets) : [];
    const sheetNames = sheets.filter((sheet) => isObject(sheet) && typeof sheet.name === 'string').map((sheet) => sheet.name);
    for (const sheet of sheets) {
      if (!isObject(sheet)) continue;
      const label = typeof sheet.name === 'string' && sheet.name ? sheet.name : 'Sheet';
      const phrases = sheetPhrases(sheet, sheets, sheetNames);
      if (phrases.length) others.push(`${label}: ${phrases.join(', ')}`);
      const counts = formulaCounts(sheet);
      if (counts.fixed) formulaWarnings.push(`${label}: ${counts.fixed}${texts.fixed}`);
      if (counts.text) formulaWarnings.push(`${label}: ${counts.text}${texts.text}`);
      if (counts.sumx) {
        others.push(`${label}: SUMX2MY2, SUMX2PY2 and SUMXMY2 may recalculate differently when their inputs include text, logical values or blanks`);
      }
    }
    const namedFormulas = (isObject(document) ? listOf(document.namedRanges) : []).filter(
      (name) => isObject(name) && typeof name.formula === 'string' && name.formula.trim() && !rangeOfName(name, sheets),
    ).length;
    if (namedFormulas) others.push(`${namedFormulas} named formula(s) cannot be converted to named ranges`);
    return formulaWarnings.concat(others);
  }

  parts.warnings = Object.freeze({ warningsFor });
})(typeof globalThis !== 'undefined' ? globalThis : this);
