__vemraE2e.scenario(async function (t) {
  // The driver opens the generated XLSX from the command line. The host cut
  // or renamed its sheets and pointed each formula of Sum at a sheet by the
  // host's letter case; the web view's engine now finds the sheets by its
  // own. Column B of Sum holds what column A must give.
  await t.until(function () { return window.__vemraFoliumSmoke; });
  const hook = window.__vemraFoliumSmoke;
  const opened = await t.until(function () { return hook.activeSheetName().startsWith('01 '); });
  t.check('the workbook opens', opened, hook.activeSheetName());
  if (!opened) return;
  const wrong = [];
  let rows = 0;
  for (let row = 0; row < 200; row += 1) {
    // An empty cell reads as 0, which no case holds.
    const expected = hook.evaluateCell('Sum', row, 1);
    if (expected === 0) break;
    rows += 1;
    const found = hook.evaluateCell('Sum', row, 0);
    if (String(found) !== String(expected)) wrong.push('row ' + (row + 1) + ': ' + found + ' for ' + expected);
  }
  t.check('every case of the table was read', rows === 34, String(rows));
  t.check('each formula finds its sheet exactly when the names are one sheet', wrong.length === 0, wrong.join('; '));
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
