// Workbook model: adding, finding, removing and moving charts.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { normalizeSeriesSourceRefs } = parts.chartRecords;
  const { chartRange } = parts.tableRecords;

  const ANCHOR_GAP_ROWS = 2;

  const isSingleCell = (range) => range.minRow === range.maxRow && range.minCol === range.maxCol;

  parts.chartMethods = Object.freeze({
    addChart(sheet, sourceRange, options = {}) {
      if (!sheet) return null;
      const settings = g.isObject(options) ? options : {};
      const sourceSheet = this.sheetById(g.text(settings.sourceSheetId)) || sheet;
      const bindings = { sourceTableId: undefined, sourcePivotId: undefined };
      let range = null;
      const table = settings.sourceTableId ? sourceSheet.tables.find((entry) => entry.id === settings.sourceTableId) : null;
      const pivot = settings.sourcePivotId ? sheet.pivots.find((entry) => entry.id === settings.sourcePivotId) : null;
      if (table) {
        bindings.sourceTableId = table.id;
        range = chartRange(table);
      } else if (pivot) {
        bindings.sourcePivotId = pivot.id;
        if (pivot.outputRange) range = g.normalizeRange(pivot.outputRange);
      }
      if (!range) range = g.normalizeRange(sourceRange);
      if (isSingleCell(g.orderedRange(range))) return null;
      const area = g.orderedRange(range);
      const anchor = g.isObject(settings.anchor)
        ? g.normalizeAnchor(settings.anchor)
        : g.normalizeAnchor({ row: Math.min(g.LAST_ROW, area.maxRow + ANCHOR_GAP_ROWS), col: area.minCol });
      const type = settings.type !== undefined ? settings.type : settings.chartType;
      const normalized = root.VemraCharts.normalizeWorksheetChart({ ...settings, type, ...bindings });
      const zIndex = Math.floor(g.numberOf(settings.zIndex));
      const chart = { id: g.newId('chart'), ...normalized };
      chart.zIndex = Number.isFinite(zIndex) ? Math.max(0, zIndex) : 0;
      chart.sourceSheetId = sourceSheet.id;
      chart.sourceRange = range;
      const refs = normalizeSeriesSourceRefs(settings.seriesSourceRefs, sourceSheet.id);
      if (refs.length) chart.seriesSourceRefs = refs;
      chart.anchor = anchor;
      sheet.charts.push(chart);
      this.touch();
      return chart;
    },

    chartById(sheet, id) {
      return (sheet && sheet.charts.find((chart) => chart.id === id)) || null;
    },

    removeChart(sheet, id) {
      const chart = this.chartById(sheet, id);
      if (!chart) return false;
      sheet.charts.splice(sheet.charts.indexOf(chart), 1);
      this.touch();
      return true;
    },

    moveChartBetweenSheets(sourceSheet, destinationSheet, id, newSourceRange) {
      const chart = this.chartById(sourceSheet, id);
      if (!chart || !destinationSheet) return null;
      const range = g.normalizeRange(newSourceRange);
      if (destinationSheet.charts.some((other) => other !== chart && g.rangesOverlap(other.sourceRange, range))) return null;
      Object.assign(chart, { sourceRange: range, sourceSheetId: destinationSheet.id });
      if (sourceSheet !== destinationSheet) {
        sourceSheet.charts.splice(sourceSheet.charts.indexOf(chart), 1);
        destinationSheet.charts.push(chart);
      }
      this.touch();
      return chart;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
