// The program started with a workbook on its command line shows it opening
// from its first painted frame until the workbook is painted, never an empty
// workbook under its own title; started without one, it shows a ready empty
// workbook at once.
__vemraE2e.scenario(async function (t) {
  const withFile = new URLSearchParams(location.search).get('launch') === 'file';
  const paints = window.__gridPaints;
  const opened = () => paints.findIndex((paint) => paint.title.startsWith('orders.xlsx'));
  const settled = () => paints.length > 0 && !document.body.classList.contains('busy') && (!withFile || opened() >= 0);
  t.check('start-up painted the grid and settled', await t.until(settled, 60000), JSON.stringify(paints.slice(0, 5)));
  const first = paints[0];
  if (!withFile) {
    t.check('the first paint shows the empty workbook ready', first.status === 'Ready' && first.pointer !== 'progress' && first.title === 'Book1 — Vemra Tallomy', JSON.stringify(first));
    return;
  }
  const before = paints.slice(0, opened());
  t.check('start-up painted the grid before the workbook came', before.length > 0, JSON.stringify(paints.slice(0, 3)));
  t.check('every paint before the workbook\'s shows it opening, with the busy pointer',
    before.every((paint) => paint.status === 'Opening…' && paint.pointer === 'progress'), JSON.stringify(before));
  t.check('no paint shows an empty workbook\'s title', before.every((paint) => paint.title === 'Vemra Tallomy'), JSON.stringify(before.map((paint) => paint.title)));
  t.check('the opened workbook is shown, ready', document.getElementById('readyStatus').textContent === 'Ready' &&
    window.__vemraFoliumSmoke.activeSheetName() === 'Orders' && window.__vemraFoliumSmoke.cellObject(40000, 4).v === 40001 * 5);
});
