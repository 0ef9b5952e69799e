// The page's process ends with unsaved changes reported: the host clears its
// flag with a notice, and a close request then closes the window.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  window.vemraFolium.setDirty(true, 'Book1');
  await t.wait(300);
  const reported = await window.hostBridge.invoke('e2e_host_state', {});
  t.check('the host holds the unsaved-changes flag', reported.dirty === true);
  await window.hostBridge.invoke('e2e_close_requests', { afterMs: [2000] });
  await window.hostBridge.invoke('e2e_kill_web_process', {});
  t.check('the page ended before this', false);
});
