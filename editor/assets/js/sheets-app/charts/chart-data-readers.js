// The data set of a worksheet chart, read from the workbook on every paint:
// cell values through the calculation engine, labels as the grid shows them.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installChartDataReaders(app) {
    const state = app.state;
    const model = app.engines.model;

    function cellReaders(sheet) {
      const value = (row, col) => {
        const shown = app.displayCellObject(sheet, row, col);
        const read = app.displayedCellValue(sheet, row, col, shown);
        return read === null || read === undefined ? '' : read;
      };
      const label = (row, col) => app.displayValue(sheet, row, col);
      return { value, label };
    }

    function orderedRange(range) {
      const area = model.normalizeRange(range);
      return {
        minRow: Math.min(area.minRow, area.maxRow),
        maxRow: Math.max(area.minRow, area.maxRow),
        minCol: Math.min(area.minCol, area.maxCol),
        maxCol: Math.max(area.minCol, area.maxCol),
      };
    }

    // The sheet holding the chart's data; the fallback only when that sheet is gone.
    const sourceSheetOf = (chart, fallbackSheet) =>
      state.workbook.sheetById(chart.sourceSheetId) || fallbackSheet || state.workbook.activeSheet();

    // A reference's cells row by row as {value, label}; none when its sheet is gone.
    function readReference(ref) {
      const sheet = state.workbook.sheetById(ref.sheetId);
      if (!sheet || !ref.range) return [];
      const { value, label } = cellReaders(sheet);
      const area = orderedRange(ref.range);
      const cells = [];
      for (let row = area.minRow; row <= area.maxRow; row += 1) {
        for (let col = area.minCol; col <= area.maxCol; col += 1) cells.push({ value: value(row, col), label: label(row, col) });
      }
      return cells;
    }

    function dataSetOf(chart, fallbackSheet, scatter) {
      const charts = app.root.VemraCharts;
      if (Array.isArray(chart.seriesSourceRefs) && chart.seriesSourceRefs.length) {
        return charts.datasetFromSeriesRefs(chart.seriesSourceRefs, readReference, scatter);
      }
      const { value, label } = cellReaders(sourceSheetOf(chart, fallbackSheet));
      const adapter = charts.createRangeDataSourceAdapter({ normalizeRange: orderedRange, getValue: value, getLabelValue: label });
      return adapter.dataset(Object.assign({}, chart, { type: scatter ? 'scatter' : chart.type === 'scatter' ? 'column' : chart.type }));
    }

    app.chartData = (chart, fallbackSheet) => dataSetOf(chart, fallbackSheet, false);
    app.scatterChartData = (chart, fallbackSheet) => dataSetOf(chart, fallbackSheet, true);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
