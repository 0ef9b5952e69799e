// ODS writer, editor side: the prepared copy of the open workbook (computed
// results beside formulas, spilled values, chart pictures) and the host's
// archive limits checked before a save starts.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { MAX_ROW_INDEX, isObject, listOf } = parts.xml;
  const { ofFormula } = parts.ofFormula;
  const { EMPTY_TEXT_FORMULA, hasFormula, isErrorValue } = parts.cells;
  const { MESSAGES, MAX_CELL_ENTRIES } = parts.table;
  const { resultOf, spillOf, forEachSpilledCell, arrayMarks } = root.VemraFormulaResults;

  const MAX_CACHED_FORMULAS = 10000;
  // Formulas prepared, and cells copied, between two yields.
  const STEP_FORMULAS = 256;
  const STEP_CELLS = 2048;
  // What the host's archive check accepts; the page refuses a bigger file up
  // front instead of sending bytes the host will turn away.
  const HOST_LIMITS = Object.freeze({ bytes: 67108864, entries: 4096 });
  const FIXED_ENTRIES = 6;

  function renderCharts(document, renderChart) {
    for (const sheet of listOf(document.sheets)) {
      for (const chart of listOf(sheet.charts)) {
        if (!isObject(chart)) continue;
        let url = '';
        try {
          url = typeof renderChart === 'function' ? renderChart(chart, sheet) : '';
        } catch {
          url = '';
        }
        chart.exportDataUrl = typeof url === 'string' ? url : '';
      }
    }
  }

  function countFormulas(document) {
    let count = 0;
    for (const sheet of listOf(document.sheets)) {
      for (const entry of listOf(sheet.cells)) if (Array.isArray(entry) && isObject(entry[2]) && hasFormula(entry[2])) count++;
    }
    return count;
  }

  // What a spilled cell of the copy holds: the value a translatable
  // formula's array covers, or the fixed result of an untranslatable one,
  // an empty text as its formula; null for none.
  function spilledContent(value, translatable) {
    if (value === '' && !translatable) return { f: EMPTY_TEXT_FORMULA, cached: '' };
    return value === '' || value === null || value === undefined ? null : { v: value };
  }

  // The spilled values become cells of the copy.
  function copySpill(engine, modelSheet, sheet, row, col, spill, byPosition, translatable) {
    forEachSpilledCell(engine, modelSheet, row, col, spill, (r, c, value) => {
      const content = spilledContent(value, translatable);
      if (!content) return;
      if (r > MAX_ROW_INDEX) throw new Error(MESSAGES.tooLarge);
      const existing = byPosition.get(`${r}:${c}`);
      if (existing) {
        Object.assign(existing, content);
        return;
      }
      if (sheet.cells.length >= MAX_CELL_ENTRIES) throw new Error(MESSAGES.tooLarge);
      sheet.cells.push([r, c, content]);
      byPosition.set(`${r}:${c}`, content);
    });
  }

  // A translatable formula over the allowance is not computed here: its
  // spill is known only when the engine computed it already, and whether it
  // needs an array formula not at all.
  function* prepareSheet(sheet, modelSheet, engine, allowCached) {
    const byPosition = new Map();
    const formulas = [];
    const entries = listOf(sheet.cells);
    for (let at = 0; at < entries.length; at++) {
      const entry = entries[at];
      if (Array.isArray(entry) && isObject(entry[2])) {
        byPosition.set(`${entry[0]}:${entry[1]}`, entry[2]);
        if (hasFormula(entry[2])) formulas.push(entry);
      }
      if (at % STEP_CELLS === STEP_CELLS - 1) yield null;
    }
    for (let at = 0; at < formulas.length; at++) {
      const [row, col, record] = formulas[at];
      if (at % STEP_FORMULAS === STEP_FORMULAS - 1) yield null;
      delete record.cached;
      const translatable = ofFormula(record.f) !== null;
      // Prepared in slices, the cell may hold another formula by now, whose result this is not.
      const current = modelSheet.cells.getAt(row, col);
      if (!isObject(current) || current.f !== record.f) continue;
      const computed = !translatable || allowCached;
      const value = computed ? resultOf(engine, modelSheet, row, col) : undefined;
      if (value !== undefined && !(translatable && isErrorValue(value))) record.cached = value;
      const spill = spillOf(engine, modelSheet, row, col, value);
      if (translatable && computed) Object.assign(record, arrayMarks(engine, modelSheet, row, col, spill));
      if (!spill) continue;
      if (translatable) record.spill = spill;
      if (!spill.blocked) copySpill(engine, modelSheet, sheet, row, col, spill, byPosition, translatable);
    }
  }

  // A copy of `document` made a few cells at a time.
  function* copySteps(document) {
    const copy = JSON.parse(JSON.stringify({ ...document, sheets: listOf(document.sheets).map((sheet) => ({ ...sheet, cells: [] })) }));
    for (let at = 0; at < copy.sheets.length; at++) {
      const cells = listOf(document.sheets[at].cells);
      for (let from = 0; from < cells.length; from += STEP_CELLS) {
        copy.sheets[at].cells.push(...JSON.parse(JSON.stringify(cells.slice(from, from + STEP_CELLS))));
        yield null;
      }
    }
    return copy;
  }

  // Steps (a generator, yielding every few formulas) whose result is the
  // workbook document to export: `model` the open workbook, `engine` its
  // calculation engine; options: `renderChart(chart, sheet)` a PNG data URL of
  // a chart, `document` the model's document taken already (copied in steps
  // here, so it stays as it is), else the model's taken now.
  function* prepareSteps(model, engine, options) {
    const given = isObject(options) && isObject(options.document) ? options.document : null;
    const document = given ? yield* copySteps(given) : model.toJSON();
    yield null;
    renderCharts(document, isObject(options) ? options.renderChart : null);
    const allowCached = countFormulas(document) <= MAX_CACHED_FORMULAS;
    for (const sheet of document.sheets) {
      const modelSheet = model.sheetById(sheet.id);
      if (modelSheet) yield* prepareSheet(sheet, modelSheet, engine, allowCached);
    }
    return document;
  }

  // The same document, prepared at once.
  const prepareDocument = (model, engine, options) => root.VemraWorkSteps.runNow(prepareSteps(model, engine, options));

  // The message refusing a save of the built file, or null when the host takes it.
  function hostLimitFailure(result) {
    const bytes = result && result.bytes ? result.bytes.length : 0;
    const entries = FIXED_ENTRIES + (result.embeddedImages || 0) + 2 * (result.editableCharts || 0);
    if (bytes > HOST_LIMITS.bytes) {
      const size = (bytes / 1048576).toFixed(1);
      return `This ODS file is ${size} MB; workbooks can be saved up to 64 MB. Remove content or save in another format.`;
    }
    if (entries > HOST_LIMITS.entries) {
      return `This ODS file would hold ${entries} archive entries; workbooks can be saved with up to 4,096. Remove pictures or charts, or save in another format.`;
    }
    return null;
  }

  parts.prepare = Object.freeze({ prepareDocument, prepareSteps, hostLimitFailure, HOST_LIMITS });
})(typeof globalThis !== 'undefined' ? globalThis : this);
