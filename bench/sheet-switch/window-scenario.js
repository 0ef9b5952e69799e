// Times sheet switches in the real window, for the window sheet-switch
// benchmark: the summary workbook or its empty sheets (the floor), as the page
// address says.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const query = new URLSearchParams(location.search);
  const switches = Number(query.get('switches')) || 5;
  const figures = window.VemraSheetSwitchBench.measure(query.get('sheet') === 'filled', switches);
  console.log('vemra-sheet-switch ' + JSON.stringify(figures));
  t.check('switches were timed', figures.first > 0 && figures.there > 0);
});
