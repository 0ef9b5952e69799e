__vemraE2e.scenario(async function (t) {
  // The package saved by the first run, changed on disk since: its open is
  // refused and the workbook from the command line stays open.
  await t.until(function () { return window.__vemraFoliumSmoke; });
  const hook = window.__vemraFoliumSmoke;
  const toast = document.getElementById('toast');
  t.check('the command-line XLSX opens', await t.until(function () { return hook.activeSheetName() === 'Marks'; }));
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'o', ctrlKey: true, bubbles: true, cancelable: true }));
  t.check('the integrity message is shown', await t.until(function () {
    return toast.classList.contains('error') && toast.textContent === 'Vemra Tallomy content integrity check failed.';
  }, 20000), toast.textContent);
  await window.hostBridge.invoke('e2e_snapshot', { name: 'file-operations-tampered' });
  t.check('the current workbook stays', hook.activeSheetName() === 'Marks' && hook.evaluateCell('Marks', 1, 2) === 18);
  t.check('the current file stays', document.title === 'marks.xlsx — Vemra Tallomy', document.title);
  const recent = await window.hostBridge.invoke('list_recent_workbooks', {});
  t.check('the refused package is not recorded again', recent.length === 1, JSON.stringify(recent));
});
