// ODS writer: the warning list shown before the user confirms an export,
// naming what the file changes or leaves out.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { MAX_ROW_INDEX, MAX_COL_INDEX, isObject, listOf } = parts.xml;
  const { ofFormula } = parts.ofFormula;
  const { hasFormula, isCachedResult, dropsLink, dropsScript, dropsCellCharacters } = parts.cells;
  const features = root.VemraWorkbookFeatures;
  const { filterSpec } = parts.filter;
  const { validationsNeedWarning } = parts.validations;
  const { conditionalFindings } = parts.conditional;
  const { drawingCounts, unsupportedObjects, changedLooks } = parts.drawings;
  const { hasEmbeddedMedia } = parts.textFrame;
  const { rangeOfName } = parts.namedRanges;

  const FORMULA_TEXTS = {
    en: {
      fixed: ' formula(s) exported as fixed results. They will not recalculate in the exported file.',
      text: ' formula(s) with unsupported syntax and no result available are exported as formula text.',
      blocked: ' spilling formula(s) blocked by other cells (#SPILL!) may show another result in other programs.',
    },
    hr: {
      fixed: ' formula izvezeno kao fiksni rezultati. U izvezenoj datoteci neće se ponovno izračunavati.',
      text: ' formula s nepodržanom sintaksom i bez dostupnog rezultata izvezeno je kao tekst formule.',
      blocked: ' formula čiji je preliveni raspon blokiran drugim ćelijama (#SPILL!) u drugim programima može pokazati drugačiji rezultat.',
    },
    sl: {
      fixed: ' formul izvoženih kot fiksni rezultati. V izvoženi datoteki se ne bodo znova izračunale.',
      text: ' formul z nepodprto sintakso in brez razpoložljivega rezultata je izvoženih kot besedilo formule.',
      blocked: ' formul, katerih razlitje blokirajo druge celice (#SPILL!), lahko v drugih programih pokaže drugačen rezultat.',
    },
  };
  const SUMX_CALL = /\b(?:SUMX2MY2|SUMX2PY2|SUMXMY2)\s*\(/i;
  const QUOTED_PARTS = /"(?:[^"]|"")*"|'(?:[^']|'')*'/g;

  // Cells whose formulas are counted between two yields.
  const COUNT_STEP_CELLS = 8192;

  const nonEmpty = (list) => listOf(list).length > 0;
  const isFitCount = (value) => Number.isInteger(value) && value >= 0 && value <= 100;

  // A finding: a phrase of the warning list (empty when the user needs no
  // detail) and the names of what the file leaves out (none for a mere change).
  const finding = (phrase, ...lost) => ({ phrase, lost });

  function formatFindings(sheet) {
    let booleanNumbers = false;
    let accounting = false;
    for (const entry of listOf(sheet.cells)) {
      const record = Array.isArray(entry) && isObject(entry[2]) ? entry[2] : null;
      const format = record && isObject(record.s) ? record.s.numFormat : null;
      if (format === 'boolean' && typeof record.v === 'number') booleanNumbers = true;
      if (format === 'accounting') accounting = true;
    }
    const findings = [];
    if (booleanNumbers) findings.push(finding('Boolean number format displays numeric 0/1 as TRUE/FALSE in Vemra but remains numeric in ODS'));
    if (accounting) findings.push(finding('Accounting number format is approximated with the ODS currency format (alignment and zero dash may differ)'));
    return findings;
  }

  function layoutFindings(layout) {
    const findings = [];
    if (layout.fitToPage === true) {
      const counts = isFitCount(layout.fitToWidth) && isFitCount(layout.fitToHeight);
      if (!counts || (layout.fitToWidth === 0 && layout.fitToHeight === 0)) findings.push(finding('invalid fit-to-pages settings', 'pageSetup'));
    }
    const outside = (list, last) => listOf(list).some((index) => !(Number.isInteger(index) && index >= 1 && index <= last));
    if (outside(layout.rowBreaks, MAX_ROW_INDEX) || outside(layout.colBreaks, MAX_COL_INDEX)) findings.push(finding('out-of-range manual page break(s)', 'pageSetup'));
    const laterStart = (repeat) => isObject(repeat) && Number(repeat.start) > 0;
    if (laterStart(layout.repeatRows) || laterStart(layout.repeatCols)) {
      findings.push(finding('print-title row/column ranges starting after the first row/column', 'pageSetup'));
    }
    return findings;
  }

  function chartFindings(counts) {
    const findings = [];
    if (counts.editable > counts.linked) {
      // Still charts, with their data beside them.
      findings.push(finding(`${counts.editable - counts.linked} editable chart(s) contain an embedded data snapshot (not linked to source cells)`));
    }
    if (counts.snapshots > 0) findings.push(finding(`${counts.snapshots} advanced chart(s) exported as static images`, 'charts'));
    if (counts.others > counts.snapshots) findings.push(finding(`${counts.others - counts.snapshots} chart(s) could not be rendered for export`, 'charts'));
    return findings;
  }

  const cellDrops = (drops) => (entry) => Array.isArray(entry) && isObject(entry[2]) && drops(entry[2]);

  // Features the writer changes or leaves out, sheet by sheet, in the order users read them.
  function sheetFindings(sheet, sheets, sheetNames) {
    const findings = [];
    if (nonEmpty(sheet.sparklines)) findings.push(finding('sparklines', 'sparklines'));
    if (nonEmpty(sheet.pivots)) findings.push(finding('pivot tables', 'pivotTables'));
    if (nonEmpty(sheet.pivotControls)) findings.push(finding('pivot controls', 'pivotTables'));
    findings.push(...conditionalFindings(sheet));
    if (validationsNeedWarning(sheet, sheetNames)) findings.push(finding('complex or large data validation rules', 'validation'));
    const drawings = drawingCounts(sheet, sheets);
    findings.push(...chartFindings(drawings));
    if (drawings.detailsLeftOut) findings.push(finding('', 'chartDetails'));
    findings.push(...formatFindings(sheet));
    if (nonEmpty(sheet.tables)) findings.push(finding('structured table behavior (cells are preserved)', 'tables'));
    const filter = filterSpec(sheet);
    if (filter && filter.unsupported.length) {
      findings.push(finding(`${filter.unsupported.length} unsupported active filter criterion/criteria (range, buttons and supported conditions are preserved)`, 'filters'));
    }
    const freeze = isObject(sheet.freeze) ? sheet.freeze : {};
    if (Number(freeze.rows) > 0 || Number(freeze.cols) > 0) {
      findings.push(finding('frozen panes use Calc-compatible view settings and may vary between ODS readers'));
    }
    if (sheet.protected === true) findings.push(finding('sheet protection', 'protection'));
    if (nonEmpty(sheet.rowGroups) || nonEmpty(sheet.colGroups)) findings.push(finding('row/column outline groups', 'outline'));
    findings.push(...layoutFindings(isObject(sheet.pageLayout) ? sheet.pageLayout : {}));
    if (drawings.unsupported) {
      findings.push(finding(`${drawings.unsupported} unsupported drawing object(s)`, ...unsupportedObjects(sheet).map(features.objectFeature)));
    }
    if (listOf(sheet.objects).some((object) => isObject(object) && object.type === 'text' && hasEmbeddedMedia(object.html))) {
      findings.push(finding('embedded media and complex HTML within text frames are not exported', 'textFrames'));
    }
    for (const object of listOf(sheet.objects).filter(isObject)) findings.push(finding('', ...changedLooks(object)));
    if (listOf(sheet.comments).some((comment) => isObject(comment) && comment.resolved === true)) findings.push(finding('', 'resolvedComments'));
    if (listOf(sheet.cells).some(cellDrops(dropsLink))) findings.push(finding('', 'hyperlinks'));
    if (listOf(sheet.cells).some(cellDrops(dropsScript))) findings.push(finding('', 'scripts'));
    if (listOf(sheet.cells).some(cellDrops(dropsCellCharacters))) findings.push(finding('', 'controlCharacters'));
    if (sheet.tabColor) findings.push(finding('', 'view'));
    if (features.holdsWhatIf(sheet)) findings.push(finding('', 'whatIf'));
    return findings;
  }

  // Steps (yielding every few thousand cells: each formula is translated) whose result is the sheet's formula counts.
  function* formulaCountSteps(sheet) {
    let fixed = 0;
    let text = 0;
    let blocked = 0;
    let sumx = false;
    const cells = listOf(sheet.cells);
    for (let at = 0; at < cells.length; at++) {
      if (at % COUNT_STEP_CELLS === COUNT_STEP_CELLS - 1) yield null;
      const entry = cells[at];
      const record = Array.isArray(entry) && isObject(entry[2]) ? entry[2] : null;
      if (!record || !hasFormula(record)) continue;
      if (!sumx && SUMX_CALL.test(record.f.replace(QUOTED_PARTS, ''))) sumx = true;
      if (ofFormula(record.f) !== null) {
        if (isObject(record.spill) && record.spill.blocked === true) blocked++;
        continue;
      }
      if (isCachedResult(record.cached)) fixed++;
      else text++;
    }
    return { fixed, text, blocked, sumx };
  }

  const sheetsOf = (document) => (isObject(document) ? listOf(document.sheets) : []);
  const namesOf = (sheets) => sheets.filter((sheet) => isObject(sheet) && typeof sheet.name === 'string').map((sheet) => sheet.name);
  // A formula name that is one reference is written as a named range; only the others are lost.
  const namedFormulaCount = (document) => {
    const sheets = sheetsOf(document);
    return (isObject(document) ? listOf(document.namedRanges) : []).filter(
      (name) => isObject(name) && typeof name.formula === 'string' && name.formula.trim() && !rangeOfName(name, sheets),
    ).length;
  };

  // Steps (a generator yielding after each reading of a sheet's cells) whose
  // result is each sheet's changes and losses and its formulas' counts.
  function* sheetReviewSteps(document) {
    const sheets = sheetsOf(document);
    const sheetNames = namesOf(sheets);
    const reviews = [];
    for (const sheet of sheets) {
      if (!isObject(sheet)) continue;
      const findings = sheetFindings(sheet, sheets, sheetNames);
      yield null;
      reviews.push({ sheet, findings, counts: yield* formulaCountSteps(sheet) });
    }
    return reviews;
  }

  // Steps whose result is the warnings in `language` and the lost features, from one review of the workbook.
  function* reviewSteps(document, language) {
    const reviews = yield* sheetReviewSteps(document);
    return { warnings: warningsOf(document, language, reviews), lost: lostOf(document, reviews) };
  }

  const reviewsOf = (document) => root.VemraWorkSteps.runNow(sheetReviewSteps(document));

  function warningsOf(document, language, reviews) {
    const texts = FORMULA_TEXTS[language] || FORMULA_TEXTS.en;
    const formulaWarnings = [];
    const others = [];
    for (const { sheet, findings, counts } of reviews) {
      const label = typeof sheet.name === 'string' && sheet.name ? sheet.name : 'Sheet';
      const phrases = findings.map((found) => found.phrase).filter(Boolean);
      if (phrases.length) others.push(`${label}: ${phrases.join(', ')}`);
      if (counts.fixed) formulaWarnings.push(`${label}: ${counts.fixed}${texts.fixed}`);
      if (counts.text) formulaWarnings.push(`${label}: ${counts.text}${texts.text}`);
      if (counts.blocked) formulaWarnings.push(`${label}: ${counts.blocked}${texts.blocked}`);
      if (counts.sumx) {
        others.push(`${label}: SUMX2MY2, SUMX2PY2 and SUMXMY2 may recalculate differently when their inputs include text, logical values or blanks`);
      }
    }
    formulaWarnings.push(...root.VemraFormulaResults.rangeReadingNotes(document, language));
    const namedFormulas = namedFormulaCount(document);
    if (namedFormulas) others.push(`${namedFormulas} named formula(s) cannot be converted to named ranges`);
    return formulaWarnings.concat(others);
  }

  const warningsFor = (document, language) => warningsOf(document, language, reviewsOf(document));

  // The features of `document` (as prepared for the writer) the ODS file leaves out, in the order they are named.
  function lostOf(document, reviews) {
    const found = features.featureSet();
    for (const { findings, counts } of reviews) {
      for (const { lost } of findings) for (const name of lost) found.add(name);
      found.add('formulas', counts.fixed + counts.text > 0);
    }
    found.add('names', namedFormulaCount(document) > 0);
    // A named range has no room for its description.
    found.add('nameDescriptions', isObject(document) && listOf(document.namedRanges).some((name) => isObject(name) && typeof name.description === 'string' && name.description.trim() !== ''));
    if (isObject(document)) {
      found.add('protection', features.structureProtected(document));
      found.add('properties', features.holdsPropertiesBesides(document, ['author']));
    }
    return found.list();
  }

  const lostFeatures = (document) => lostOf(document, reviewsOf(document));

  parts.warnings = Object.freeze({ warningsFor, lostFeatures, reviewSteps });
})(typeof globalThis !== 'undefined' ? globalThis : this);
