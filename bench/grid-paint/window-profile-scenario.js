// Repaints the filled bench sheet in a loop for the window repaint profiler
// (grid-paint-window-profile.js), at the zoom and for the seconds the page
// address gives, and reports when the loop ran.
__vemraE2e.scenario(async function (t) {
  const grid = document.getElementById('gridCanvas');
  if (document.activeElement !== grid) {
    await new Promise((resolve) => grid.addEventListener('focus', resolve, { once: true }));
  }
  const query = new URLSearchParams(location.search);
  const loop = window.VemraGridPaintBench.repaintFor(query.get('sheet') !== 'empty', Number(query.get('zoom')) || 1, (Number(query.get('seconds')) || 20) * 1000);
  console.log('vemra-grid-profile ' + JSON.stringify(loop));
  t.check('the grid was repainted', loop.paints > 0);
});
