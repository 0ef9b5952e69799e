// Runs the real-window input benchmark whose page script the driver loaded
// (window.VemraWindowInputBench) with the page address's settings, and prints
// its figures on the console under the benchmark's marker.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const bench = window.VemraWindowInputBench;
  const figures = await bench.measure(new URLSearchParams(location.search)).catch((error) => ({ error: String(error) }));
  console.log(bench.marker + ' ' + JSON.stringify(figures));
  t.check('the inputs were timed', !figures.error && bench.timed(figures), figures.error);
});
