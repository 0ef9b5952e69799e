// Runs in the real window (the end-to-end driver) right after start-up: the
// editor's own open (Ctrl+O, the test dialog answering the package the main
// scenario wrote) up to the frame after the one that paints the workbook, in
// a page that has not held a large workbook before, with the peak memory of
// the host and the web process over their use before it. Prints one line
// "BENCH {json}".
__vemraE2e.scenario(async function (t) {
  const steps = window.VemraBenchSteps;
  const results = {};
  await t.editorStarted();
  await steps.measure(results, 'open in a fresh editor (whole flow)', () => steps.openAndShow(t, 'Bench.vtaly — Vemra Tallomy'));
  console.log('BENCH ' + JSON.stringify(results));
});
