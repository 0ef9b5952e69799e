// Times wheel steps in the real window, for the window chart scroll benchmark:
// on the sheet with its charts or without them (the floor), as the page address says.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const query = new URLSearchParams(location.search);
  const steps = Number(query.get('steps')) || 20;
  const figures = await window.VemraChartScrollBench.measure(query.get('sheet') === 'charts', steps).catch((error) => ({ error: String(error) }));
  console.log('vemra-chart-scroll ' + JSON.stringify(figures));
  t.check('wheel steps were timed', figures.step > 0, figures.error);
});
