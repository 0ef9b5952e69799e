// Times one long command in the real window for the file-wait benchmark, as
// the page address says (save, open or sort).
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const kind = new URLSearchParams(location.search).get('kind');
  const figures = await window.VemraFileWaitBench.measure(kind);
  console.log('vemra-file-wait ' + JSON.stringify(figures));
  t.check('the command was timed', figures.total > 0);
});
