__vemraE2e.scenario(async function (t) {
  // The package from the first run opened from the command line, edited, then
  // the window closed with the answer given by the page address ("save" or
  // "discard"). The run passes when the window closed after the message that
  // announces the answer; a failed check before it reports instead.
  const answer = new URLSearchParams(location.search).get('answer');
  await t.until(function () { return window.__vemraFoliumSmoke; });
  const hook = window.__vemraFoliumSmoke;
  const cellHolds = function (text) {
    return hook.workbook().sheets[0].cells.some(function (entry) { return entry[2].v === text; });
  };
  const opened = await t.until(function () { return document.title === 'Marks.vtaly — Vemra Tallomy'; }, 20000);
  t.check('the package opens from the command line', opened, document.title);
  if (!opened) return;
  if (answer === 'discard' && !cellHolds('saved-on-close')) {
    t.check('the edit saved on the earlier close is there', false);
    return;
  }
  hook.setRangeValues([[answer === 'save' ? 'saved-on-close' : 'discarded']], 5 + (answer === 'save' ? 0 : 1), 0);
  hook.setHeaderSize('row', 40);
  await window.hostBridge.invoke('e2e_close_requests', { afterMs: [0] });
  const button = await t.until(function () { return document.querySelector('.vemra-confirm-dialog [data-confirm="' + answer + '"]'); });
  t.check('the close asks about the changes', button);
  if (!button) return;
  if (t.violations.length > 0 || !cellHolds(answer === 'save' ? 'saved-on-close' : 'discarded')) {
    t.check('no policy violation and the edit is in the workbook', false, JSON.stringify(t.violations));
    return;
  }
  window.alert('closing with ' + answer);
  document.querySelector('.vemra-confirm-dialog [data-confirm="' + answer + '"]').click();
  await t.wait(15000);
  t.check('the window closed', false);
});
