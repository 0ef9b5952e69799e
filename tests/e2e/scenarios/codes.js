__vemraE2e.scenario(async function (t) {
  // A Code 128 bar code inserted with the Bar Code dialog at 100 % zoom; the
  // window's snapshot is read back by zbar after the run (test e2e.codes.read).
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const text = 'Vemra 12/34 {ok}';
  document.querySelector('.ribbon-tab[data-tab="insert"]').click();
  document.getElementById('insertBarcodeButton').click();
  document.getElementById('codeContent').value = text;
  document.getElementById('codeApply').click();
  const inserted = await t.until(function () { return hook.objects().length === 1; });
  t.check('the bar code is inserted', inserted);
  if (!inserted) return;
  // Nothing else in the picture: the selection's handles and toolbar go.
  hook.selectObjects([]);
  await new Promise(function (resolve) { requestAnimationFrame(function () { requestAnimationFrame(resolve); }); });
  await window.hostBridge.invoke('e2e_snapshot', { name: 'code128-100' });
});
