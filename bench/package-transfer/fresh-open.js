// Runs in the real window (the end-to-end driver) right after start-up: the
// editor's own open (Ctrl+O, the test dialog answering the package the main
// scenario wrote) up to the first paint of the workbook, in a page that has
// not held a large workbook before, with the peak memory of the host and the
// web process over their use before it. Prints one line "BENCH {json}".
__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  const shown = 'Bench.vtaly — Vemra Tallomy';
  await t.editorStarted();
  await bridge.invoke('e2e_memory', { reset: true });
  const before = await bridge.invoke('e2e_memory', {});
  const started = performance.now();
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'o', ctrlKey: true, bubbles: true, cancelable: true }));
  await t.until(() => document.title === shown, 120000);
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const ms = performance.now() - started;
  const after = await bridge.invoke('e2e_memory', {});
  t.check('the editor shows the package', document.title === shown, document.title);
  const rise = (a, b) => Math.max(0, (a.peakKib - b.residentKib) / 1024);
  const webRise = after.web.reduce((sum, web, i) => sum + rise(web, before.web[i] || web), 0);
  const result = { ms: Math.round(ms), hostPeakMib: Math.round(rise(after.host, before.host)), webPeakMib: Math.round(webRise) };
  console.log('BENCH ' + JSON.stringify({ 'open in a fresh editor (whole flow)': result }));
});
