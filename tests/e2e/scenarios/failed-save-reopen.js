// The package written by the close question's Save after the failed saves,
// opened from the command line: the work typed before them is all there.
__vemraE2e.scenario(async function (t) {
  await t.until(function () { return window.__vemraFoliumSmoke; });
  const hook = window.__vemraFoliumSmoke;
  const opened = await t.until(function () { return document.title === 'Dates.vtaly — Vemra Tallomy'; }, 20000);
  t.check('the package opens from the command line', opened, document.title);
  if (!opened) return;
  const A1 = hook.cellObject(0, 0) || {};
  t.check('A1 holds 1E+10 as a Short Date', A1.v === 1e10 && A1.s && A1.s.numFormat === 'shortDate', JSON.stringify(A1));
  const A2 = hook.cellObject(1, 0) || {};
  t.check('A2 holds the value typed after the first save', A2.v === 'kept', JSON.stringify(A2));
  t.check('the workbook opens saved', document.title.indexOf('*') < 0, document.title);
});
