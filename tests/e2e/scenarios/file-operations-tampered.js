__vemraE2e.scenario(async function (t) {
  // The package saved by the first run, changed on disk since: its open is
  // refused and the workbook from the command line stays open.
  await t.until(function () { return window.__vemraFoliumSmoke; });
  const hook = window.__vemraFoliumSmoke;
  const toast = document.getElementById('toast');
  // What the two closing runs left in the package (its workbook entry is stored, so its text is readable).
  const path = (await window.hostBridge.invoke('list_recent_workbooks', {})).filter(function (item) { return /\.vtaly$/.test(item); })[0];
  const onDisk = atob(await window.hostBridge.invoke('e2e_read_file', { path: path }));
  t.check('closing with Save wrote the edit', onDisk.indexOf('saved-on-close') >= 0, path);
  t.check("closing with Don't Save left the file", onDisk.indexOf('discarded') < 0);
  t.check('the command-line XLSX opens', await t.until(function () { return hook.activeSheetName() === 'Marks'; }));
  window.dispatchEvent(new KeyboardEvent('keydown', { key: 'o', ctrlKey: true, bubbles: true, cancelable: true }));
  t.check('the integrity message is shown', await t.until(function () {
    return toast.classList.contains('error') && toast.textContent === 'Vemra Tallomy content integrity check failed.';
  }, 20000), toast.textContent);
  t.check('the current workbook stays', hook.activeSheetName() === 'Marks' && hook.displayedValue(1, 0) === 'Ana Kovač', hook.displayedValue(1, 0));
  // The refusal comes before start-up's first frames, which paint the imported workbook.
  t.check('the current workbook stays painted', await t.until(function () { return hook.renderedCellText(1, 0) === 'Ana Kovač'; }), hook.renderedCellText(1, 0));
  await window.hostBridge.invoke('e2e_snapshot', { name: 'file-operations-tampered' });
  t.check('the current file stays', document.title === 'marks.xlsx — Vemra Tallomy', document.title);
  const recent = await window.hostBridge.invoke('list_recent_workbooks', {});
  t.check('the refused package is not recorded again', /\/marks\.xlsx$/.test(recent[0]), JSON.stringify(recent));
});
