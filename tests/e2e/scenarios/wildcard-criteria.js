__vemraE2e.scenario(async function (t) {
  // The driver opens the generated hostile XLSX from the command line: B1
  // counts A1's 4,000 letters with a criterion that backtracks if matched by
  // a regular expression. A frozen page never gets here; the test's time
  // limit ends it.
  await t.until(function () { return window.__vemraFoliumSmoke; });
  const hook = window.__vemraFoliumSmoke;
  const shown = await t.until(function () { return hook.activeSheetName() === 'Hostile'; });
  t.check('the hostile workbook opens', shown, hook.activeSheetName());
  if (!shown) return;
  const painted = await t.until(function () { return hook.renderedCellText(0, 1) === '0'; });
  const paintedAt = Math.round(performance.now());
  t.check('the COUNTIF result is painted', painted, hook.renderedCellText(0, 1));
  t.check('the long text is painted beside it', /^a+$/.test(hook.renderedCellText(0, 0)), hook.renderedCellText(0, 0).slice(0, 20));
  t.check('the long text is in the workbook', hook.displayedValue(0, 0).length === 4000, String(hook.displayedValue(0, 0).length));
  console.log('vemra-e2e: hostile COUNTIF workbook painted ' + paintedAt + ' ms after navigation start');

  // A name typed into D1 makes C1 4,000 letters long: E1's count is painted again.
  t.check('E1 counts the short text', await t.until(function () { return hook.renderedCellText(0, 4) === '0'; }), hook.renderedCellText(0, 4));
  const typedAt = performance.now();
  hook.setRangeValues([['Ana']], 0, 3);
  const repainted = await t.until(function () {
    return hook.renderedCellText(0, 3) === 'Ana' && hook.evaluateCell('Hostile', 0, 2).length === 4000 && hook.renderedCellText(0, 4) === '0';
  });
  t.check('typing a name repaints the count over 4,000 letters', repainted, hook.renderedCellText(0, 3) + ' ' + hook.renderedCellText(0, 4));
  console.log('vemra-e2e: typed name recalculated and painted in ' + Math.round(performance.now() - typedAt) + ' ms');
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
