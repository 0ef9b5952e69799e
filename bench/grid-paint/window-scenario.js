// Times full repaints in the real window, for the window repaint benchmark:
// the empty sheet (the floor), then the filled bench sheet.
__vemraE2e.scenario(async function (t) {
  const grid = document.getElementById('gridCanvas');
  if (document.activeElement !== grid) {
    await new Promise((resolve) => grid.addEventListener('focus', resolve, { once: true }));
  }
  const repaints = Number(new URLSearchParams(location.search).get('repaints')) || 60;
  const bench = window.VemraGridPaintBench;
  const empty = bench.measure(false, repaints);
  const full = bench.measure(true, repaints);
  console.log('vemra-grid-paint ' + JSON.stringify({ repaints, empty, full }));
  t.check('repaints were timed', full[1].median > 0 && full[0.5].median > 0 && empty[1].median > 0);
});
