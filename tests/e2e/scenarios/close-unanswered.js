// A page that does not answer a refused close: a close request a few seconds
// later asks natively, and OK closes the window (the driver checks the question).
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  window.vemraFolium.setDirty(true, 'Book1');
  await t.wait(300);
  const reported = await window.hostBridge.invoke('e2e_host_state', {});
  t.check('the host holds the unsaved-changes flag', reported.dirty === true);
  await window.hostBridge.invoke('e2e_close_requests', { afterMs: [300, 4000] });
  const until = Date.now() + 9000;
  while (Date.now() < until) {
    // The page is busy: no listener runs.
  }
  t.check('the window closed while the page did not answer', false);
});
