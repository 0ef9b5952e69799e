__vemraE2e.scenario(async function (t) {
  // The driver opens the XLSX written with openpyxl when the tests run: sheet
  // "Sales" with months and two series, hours and marks, and a column, line,
  // pie and scatter chart over them. The charts are set on the sheet over the
  // imported cells (the import carries the cells), then each must be drawn by
  // WebKit: its series read from the cells and its canvas painted.
  await t.until(function () { return window.__vemraFoliumSmoke; });
  const hook = window.__vemraFoliumSmoke;
  const opened = await t.until(function () { return hook.activeSheetName() === 'Sales'; });
  t.check('the workbook opens on its sheet', opened, hook.activeSheetName());
  if (!opened) return;
  t.check('the imported cells hold the data', hook.displayedValue(6, 1) === '19800' && hook.displayedValue(8, 5) === '4.9',
    JSON.stringify([hook.displayedValue(6, 1), hook.displayedValue(8, 5)]));

  const document = hook.workbook();
  const sheet = document.sheets.find(function (entry) { return entry.name === 'Sales'; });
  const range = function (minRow, maxRow, minCol, maxCol) { return { minRow: minRow, maxRow: maxRow, minCol: minCol, maxCol: maxCol }; };
  const place = function (index) { return { row: 10, col: 0, offsetX: 10 + 330 * index, offsetY: 0 }; };
  const charts = [
    { id: 'column', type: 'column', title: 'Sales by month', sourceRange: range(0, 6, 0, 2) },
    { id: 'line', type: 'line', title: 'Monthly trend', sourceRange: range(0, 6, 0, 2) },
    { id: 'pie', type: 'pie', title: 'Share of North', sourceRange: range(0, 6, 0, 1), dataLabelMode: 'percentage' },
    { id: 'scatter', type: 'scatter', title: 'Hours and marks', sourceRange: range(0, 8, 4, 5) },
  ];
  sheet.charts = (sheet.charts || []).concat(charts.map(function (chart, index) {
    return Object.assign({ sourceSheetId: sheet.id, anchor: place(index), width: 320, height: 260, zIndex: index }, chart);
  }));
  hook.loadWorkbook(document);
  const frames = function () { return new Promise(function (resolve) { requestAnimationFrame(function () { requestAnimationFrame(resolve); }); }); };
  await frames();

  const shown = hook.chartElements().map(function (entry) { return entry.id; }).sort();
  t.check('the four charts are on the sheet', JSON.stringify(shown) === JSON.stringify(['column', 'line', 'pie', 'scatter']), JSON.stringify(shown));
  const expected = {
    column: [[12000, 15500, 14200, 18900, 21000, 19800], [8400, 9100, 11800, 10400, 12600, 15100]],
    line: [[12000, 15500, 14200, 18900, 21000, 19800], [8400, 9100, 11800, 10400, 12600, 15100]],
    pie: [[12000, 15500, 14200, 18900, 21000, 19800]],
    scatter: [[2.1, 2.4, 3.2, 3.1, 3.9, 4.2, 4.4, 4.9]],
  };
  for (const chart of charts) {
    const diagnostics = hook.chartDiagnostics(chart.id);
    const values = diagnostics ? diagnostics.series.map(function (series) { return series.values; }) : null;
    t.check(chart.id + ' reads its series from the imported cells', JSON.stringify(values) === JSON.stringify(expected[chart.id]), JSON.stringify(values));
    t.check(chart.id + ' has its title', hook.chartText(chart.id).title === chart.title, JSON.stringify(hook.chartText(chart.id)));
    // A blank or half-painted canvas has few colours; a drawn chart has its
    // series colours, antialiased edges and texts.
    const canvas = window.document.querySelector('.sheet-chart[data-chart-id="' + chart.id + '"] canvas');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    let ink = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      if (pixels[i + 3] > 0 && (pixels[i] < 200 || pixels[i + 1] < 200 || pixels[i + 2] < 200)) ink += 1;
    }
    t.check(chart.id + ' is drawn in the window', colours.size > 12 && ink > 1000, colours.size + ' colours, ' + ink + ' inked pixels');
  }

  for (const theme of ['light', 'dark']) {
    hook.setTheme(theme);
    await frames();
    const name = 'charts-xlsx-' + theme;
    const saved = await window.hostBridge.invoke('e2e_snapshot', { name: name }).then(function () { return true; }, function (error) { return String(error); });
    t.check('snapshot ' + name, saved === true, String(saved));
  }
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
