// ODS writer, editor side: the prepared copy of the open workbook (computed
// results beside formulas, spilled values, chart pictures) and the host's
// archive limits checked before a save starts.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { MAX_ROW_INDEX, isObject, listOf } = parts.xml;
  const { ofFormula } = parts.ofFormula;
  const { hasFormula, isErrorValue } = parts.cells;
  const { MESSAGES, MAX_CELL_ENTRIES } = parts.table;
  const { resultOf, spillOf, forEachSpilledCell, arrayMarks } = root.VemraFormulaResults;

  const MAX_CACHED_FORMULAS = 10000;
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

  // The spilled values become cells of the copy: the values a translatable
  // formula's array covers, or the fixed results of an untranslatable one.
  function copySpill(engine, modelSheet, sheet, row, col, spill, byPosition) {
    forEachSpilledCell(engine, modelSheet, row, col, spill, (r, c, value) => {
      if (value === '' || value === null || value === undefined) return;
      if (r > MAX_ROW_INDEX) throw new Error(MESSAGES.tooLarge);
      const existing = byPosition.get(`${r}:${c}`);
      if (existing) {
        existing.v = value;
        return;
      }
      if (sheet.cells.length >= MAX_CELL_ENTRIES) throw new Error(MESSAGES.tooLarge);
      const record = { v: value };
      sheet.cells.push([r, c, record]);
      byPosition.set(`${r}:${c}`, record);
    });
  }

  // A translatable formula over the allowance is not computed here: its
  // spill is known only when the engine computed it already, and whether it
  // needs an array formula not at all.
  function prepareSheet(sheet, modelSheet, engine, allowCached) {
    const byPosition = new Map();
    for (const entry of listOf(sheet.cells)) if (Array.isArray(entry) && isObject(entry[2])) byPosition.set(`${entry[0]}:${entry[1]}`, entry[2]);
    const formulas = listOf(sheet.cells).filter((entry) => Array.isArray(entry) && isObject(entry[2]) && hasFormula(entry[2]));
    for (const [row, col, record] of formulas) {
      delete record.cached;
      const translatable = ofFormula(record.f) !== null;
      const computed = !translatable || allowCached;
      const value = computed ? resultOf(engine, modelSheet, row, col) : undefined;
      if (value !== undefined && !(translatable && isErrorValue(value))) record.cached = value;
      const spill = spillOf(engine, modelSheet, row, col, value);
      if (translatable && computed) Object.assign(record, arrayMarks(engine, modelSheet, row, col, spill));
      if (!spill) continue;
      if (translatable) record.spill = spill;
      if (!spill.blocked) copySpill(engine, modelSheet, sheet, row, col, spill, byPosition);
    }
  }

  // The workbook document to export: `model` the open workbook, `engine` its
  // calculation engine, `renderChart(chart, sheet)` a PNG data URL of a chart.
  function prepareDocument(model, engine, options) {
    const document = model.toJSON();
    renderCharts(document, isObject(options) ? options.renderChart : null);
    const allowCached = countFormulas(document) <= MAX_CACHED_FORMULAS;
    for (const sheet of document.sheets) {
      const modelSheet = model.sheetById(sheet.id);
      if (modelSheet) prepareSheet(sheet, modelSheet, engine, allowCached);
    }
    return document;
  }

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

  parts.prepare = Object.freeze({ prepareDocument, hostLimitFailure, HOST_LIMITS });
})(typeof globalThis !== 'undefined' ? globalThis : this);
