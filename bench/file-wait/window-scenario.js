// Times one long command in the real window for the file-wait benchmark, as
// the page address's `kind` says.
__vemraE2e.scenario(async function (t) {
  const kind = new URLSearchParams(location.search).get('kind');
  if (kind !== 'launch') await t.editorStarted();
  const figures = await window.VemraFileWaitBench.measure(kind);
  console.log('vemra-file-wait ' + JSON.stringify(figures));
  t.check('the command was timed', figures.total > 0);
});
