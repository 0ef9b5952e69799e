// Page script of the chart scroll benchmarks (headless browser and real
// window): the sheet they scroll, 400 × 24 numbers under 20 charts (the nine
// types in turn, five to a band), or the same sheet without them (the floor).
(function (root) {
  'use strict';
  const CHARTS = 20;

  // A new workbook; the charts read a small table on a second sheet.
  function workbook(withCharts) {
    const model = new root.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    const data = model.addSheet('Data', { activate: false });
    ['Month', 'North', 'South'].forEach((text, col) => model.setCellObject(data, 0, col, { v: text }));
    for (let row = 1; row <= 12; row += 1) {
      model.setCellObject(data, row, 0, { v: `M${row}` });
      model.setCellObject(data, row, 1, { v: 1000 + ((row * 373) % 900) });
      model.setCellObject(data, row, 2, { v: 800 + ((row * 611) % 700) });
    }
    for (let row = 0; row < 400; row += 1) for (let col = 0; col < 24; col += 1) model.setCellObject(sheet, row, col, { v: row * 24 + col });
    if (!withCharts) return model;
    const types = root.VemraCharts.CHART_TYPES;
    for (let i = 0; i < CHARTS; i += 1) {
      const type = types[i % types.length];
      model.addChart(sheet, { minRow: 0, maxRow: 12, minCol: 0, maxCol: 2 }, {
        type,
        title: `${type} ${i + 1}`,
        sourceSheetId: data.id,
        width: 270,
        height: 190,
        anchor: { row: 1 + 9 * Math.floor(i / 5), col: 0, offsetX: 10 + 280 * (i % 5), offsetY: 0 },
      });
    }
    return model;
  }

  root.VemraChartScrollSheet = Object.freeze({ CHARTS, workbook });
})(window);
