// Times the data-label layout in the real window (see timing.js).
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const query = new URLSearchParams(location.search);
  const figures = window.VemraLabelLayoutBench.measure({ runs: Number(query.get('runs')) || 7, peerRuns: Number(query.get('peerRuns')) || 1 });
  console.log('vemra-label-layout ' + JSON.stringify(figures));
  t.check('layouts were timed', figures.every((entry) => entry.ours > 0 && entry.peer > 0));
});
