// Workbook model: chart records of a sheet, rebuilt through the chart runtime.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { chartRange } = parts.tableRecords;

  const MAX_CHARTS = 100;
  const MAX_SERIES_REFS = 32;
  const SERIES_REF_PARTS = ['tx', 'cat', 'xVal', 'val'];

  const charts = () => root.VemraCharts;

  function normalizeSeriesSourceRefs(value, fallbackSheetId) {
    if (!Array.isArray(value)) return [];
    const result = [];
    for (const entry of value.slice(0, MAX_SERIES_REFS)) {
      if (!g.isObject(entry)) continue;
      const refs = {};
      for (const name of SERIES_REF_PARTS) {
        const part = entry[name];
        if (!g.isObject(part) || !g.isObject(part.range)) continue;
        const sheetId = g.text(part.sheetId) || fallbackSheetId;
        refs[name] = { sheetId, range: g.normalizeRange(part.range) };
      }
      if (Object.keys(refs).length) result.push(refs);
    }
    return result;
  }

  // A stored chart as the model keeps it; null when it has no source range.
  function readChartRecord(raw, ownSheetId) {
    if (!g.isObject(raw) || !g.isObject(raw.sourceRange)) return null;
    const zIndex = Math.floor(g.numberOf(raw.zIndex));
    const sourceSheetId = g.text(raw.sourceSheetId) || ownSheetId;
    const record = { id: g.text(raw.id) || g.newId('chart'), ...charts().normalizeWorksheetChart(raw) };
    record.zIndex = Number.isFinite(zIndex) ? Math.max(0, zIndex) : 0;
    record.sourceSheetId = sourceSheetId;
    record.sourceRange = g.normalizeRange(raw.sourceRange);
    const refs = normalizeSeriesSourceRefs(raw.seriesSourceRefs, sourceSheetId);
    if (refs.length) record.seriesSourceRefs = refs;
    record.anchor = g.normalizeAnchor(raw.anchor);
    return record;
  }

  function readCharts(value, ownSheetId) {
    if (!Array.isArray(value)) return [];
    return value
      .map((raw) => readChartRecord(raw, ownSheetId))
      .filter(Boolean)
      .slice(0, MAX_CHARTS);
  }

  // Cross-sheet repairs once every sheet is read: missing sheets fall back,
  // series parts on missing sheets go, bindings to missing tables are removed.
  function fixChartsAcrossSheets(sheets) {
    const byId = new Map(sheets.map((sheet) => [sheet.id, sheet]));
    for (const sheet of sheets) {
      for (const chart of sheet.charts) {
        if (!byId.has(chart.sourceSheetId)) chart.sourceSheetId = sheet.id;
        if (chart.seriesSourceRefs) {
          const kept = chart.seriesSourceRefs
            .map((refs) => Object.fromEntries(Object.entries(refs).filter(([, part]) => byId.has(part.sheetId))))
            .filter((refs) => Object.keys(refs).length);
          if (kept.length) chart.seriesSourceRefs = kept;
          else delete chart.seriesSourceRefs;
        }
        if (chart.sourceTableId !== undefined) {
          const tables = byId.get(chart.sourceSheetId).tables;
          const table = tables.find((entry) => entry.id === chart.sourceTableId);
          if (table) chart.sourceRange = chartRange(table);
          else delete chart.sourceTableId;
        }
      }
    }
  }

  // A chart bound to a pivot table of its own sheet shows the pivot's output.
  function bindChartsToPivots(sheets) {
    for (const sheet of sheets) {
      for (const chart of sheet.charts) {
        if (chart.sourcePivotId === undefined) continue;
        const pivot = sheet.pivots.find((entry) => entry.id === chart.sourcePivotId);
        if (pivot && pivot.outputRange) chart.sourceRange = g.normalizeRange(pivot.outputRange);
        else delete chart.sourcePivotId;
      }
    }
  }

  parts.chartRecords = Object.freeze({
    MAX_CHARTS,
    readChartRecord,
    readCharts,
    fixChartsAcrossSheets,
    bindChartsToPivots,
    normalizeSeriesSourceRefs,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
