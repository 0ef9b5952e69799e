// Times full repaints in the real window, for the window repaint benchmark:
// the empty sheet (the floor) or the filled bench sheet, as the page address
// says (one window each keeps a run inside the driver's time limit).
__vemraE2e.scenario(async function (t) {
  const grid = document.getElementById('gridCanvas');
  if (document.activeElement !== grid) {
    await new Promise((resolve) => grid.addEventListener('focus', resolve, { once: true }));
  }
  const query = new URLSearchParams(location.search);
  const repaints = Number(query.get('repaints')) || 20;
  const figures = window.VemraGridPaintBench.measure(query.get('sheet') === 'filled', repaints);
  console.log('vemra-grid-paint ' + JSON.stringify(figures));
  t.check('repaints were timed', figures[1].median > 0 && figures[0.5].median > 0);
});
