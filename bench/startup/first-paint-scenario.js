// Reports when the editor's first paint is done, for the start-up benchmark.
__vemraE2e.scenario(async function (t) {
  // The first paint ends by focusing the grid.
  const grid = document.getElementById('gridCanvas');
  if (document.activeElement !== grid) {
    await new Promise((resolve) => grid.addEventListener('focus', resolve, { once: true }));
  }
  const painted = performance.now();
  const timing = performance.getEntriesByType('navigation')[0];
  console.log('vemra-startup ' + JSON.stringify({
    navigationStart: performance.timeOrigin,
    domContentLoaded: timing ? timing.domContentLoadedEventEnd : null,
    load: timing ? timing.loadEventEnd : null,
    painted,
    responseEnd: timing ? timing.responseEnd : null,
    domContentLoadedStart: timing ? timing.domContentLoadedEventStart : null,
    bundleStarts: window.__vemraBundleStarts || null,
  }));
  t.check('the grid was painted and focused', document.activeElement === grid);
});
