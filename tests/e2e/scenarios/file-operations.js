__vemraE2e.scenario(async function (t) {
  // The driver opens marks.xlsx from the command line; its save dialog answers
  // <data>/Marks.vtaly and its open dialog the same file.
  await t.until(function () { return window.__vemraFoliumSmoke; });
  const hook = window.__vemraFoliumSmoke;
  const toastText = function () { return document.getElementById('toast').textContent; };
  const press = function (key, shift) {
    window.dispatchEvent(new KeyboardEvent('keydown', { key: key, ctrlKey: true, shiftKey: Boolean(shift), bubbles: true, cancelable: true }));
  };
  const packageOnDisk = async function (path) {
    const read = await window.hostBridge.invoke('e2e_read_file', { path: path });
    const bytes = Uint8Array.from(atob(read), function (c) { return c.charCodeAt(0); });
    return window.VemraKovenaPackageBrowser.inspect(bytes);
  };

  // The start-up workbook from the command line, imported and shown.
  t.check('the command-line XLSX opens', await t.until(function () { return hook.activeSheetName() === 'Marks'; }));
  t.check('its values are in the workbook', await t.until(function () {
    return hook.displayedValue(1, 0) === 'Ana Kovač' && hook.evaluateCell('Marks', 1, 2) === 18;
  }), hook.displayedValue(1, 0) + ' ' + hook.evaluateCell('Marks', 1, 2));
  // The title follows with the repaint that paints the new grid.
  t.check('the window shows the file name', await t.until(function () { return document.title === 'marks.xlsx — Vemra Tallomy'; }), document.title);
  t.check('the import notice is shown', /^This preview imports values and formulas/.test(toastText()), toastText());

  // An edit, then Save As a signed package with the owner dialog answered.
  hook.setRangeValues([['e2e-777']], 3, 0);
  hook.setHeaderSize('row', 26);
  t.check('an edit marks the title', await t.until(function () { return document.title === 'marks.xlsx * — Vemra Tallomy'; }), document.title);
  press('S', true);
  t.check('the format dialog opens', await t.until(function () { return document.querySelector('.vemra-save-format-dialog select'); }));
  const format = document.querySelector('.vemra-save-format-dialog select');
  format.value = 'vtaly';
  document.querySelector('.vemra-save-format-dialog').requestSubmit();
  t.check('the owner dialog opens', await t.until(function () { return document.querySelector('.vemra-owner-dialog'); }));
  const owner = document.querySelector('.vemra-owner-dialog');
  owner.querySelector('[name="firstName"]').value = 'Ana';
  owner.querySelector('[name="lastName"]').value = 'Kovač';
  owner.querySelector('[name="confirm"]').checked = true;
  owner.requestSubmit();
  const savedAs = await t.until(function () { return toastText() === 'Saved'; }, 20000);
  t.check('the save succeeds', savedAs, toastText());
  if (!savedAs) return;
  t.check('the title follows the new file, clean', document.title === 'Marks.vtaly — Vemra Tallomy', document.title);
  // The file only saved, never opened, is listed first.
  const recentFirst = async function () { return (await window.hostBridge.invoke('list_recent_workbooks', {}))[0] || ''; };
  const listed = await t.until(async function () { return /\/Marks\.vtaly$/.test(await recentFirst()); });
  const savePath = await recentFirst();
  t.check('the saved package enters the recent list', listed, savePath);
  if (!listed) return;

  // Reopened through the open dialog: the edit and the evidence. The title and
  // the edit are the same before and after the reopen; the undo history, which
  // a loaded workbook starts without, tells that it has happened.
  const undo = document.getElementById('undoButton');
  t.check('the edits before the save can be undone', !undo.disabled);
  press('o');
  const reopened = await t.until(function () { return undo.disabled; }, 20000);
  t.check('the package reopens from the open dialog', reopened);
  if (!reopened) return;
  t.check('the reopened package stays first in the recent list', await recentFirst() === savePath, await recentFirst());
  t.check('the saved package reopens with the edit', await t.until(function () { return document.title === 'Marks.vtaly — Vemra Tallomy'; }) &&
    hook.workbook().sheets[0].cells.some(function (entry) { return entry[2].v === 'e2e-777'; }), document.title);
  t.check('the edit is painted', await t.until(function () { return hook.renderedCellText(3, 0) === 'e2e-777'; }), hook.renderedCellText(3, 0));
  const saved = await packageOnDisk(savePath);
  t.check('the package on disk is signed for its owner',
    saved.verification.status === 'verified' && saved.authorship.studentOwner.fullName === 'Ana Kovač', JSON.stringify(saved.verification));
  document.querySelector('.ribbon-tab[data-tab="file"]').click();
  document.getElementById('evidenceButton').click();
  t.check('the evidence view shows the file unchanged since it was sealed', await t.until(function () {
    const badge = document.querySelector('.vemra-kovena-evidence-status');
    return badge && badge.textContent === 'Unchanged since it was sealed by this key';
  }));
  const facts = Array.from(document.querySelectorAll('.vemra-kovena-evidence-facts dd'), function (cell) { return cell.textContent; });
  t.check('the evidence view names the sealing key and the owner',
    facts[0] === saved.verification.signerId && facts[1] === 'Ana Kovač', JSON.stringify(facts));
  t.check('the status bar names the sealing key', document.getElementById('evidenceStatus').textContent === 'Sealed by key ' + saved.verification.signerId);
  const events = Array.from(document.querySelectorAll('.vemra-kovena-evidence-events li'), function (item) { return item.lastChild.textContent; });
  t.check('the evidence view lists the signed events',
    events.indexOf('Workbook created and saved') >= 0 && events.indexOf('Student name registered') >= 0, JSON.stringify(events));
  document.querySelector('.vemra-kovena-evidence-details').open = true;
  await window.hostBridge.invoke('e2e_snapshot', { name: 'file-operations-evidence' });
  window.VemraKovenaEvidenceUI.close();

  // Ctrl+S twice at once writes one save.
  hook.setHeaderSize('row', 30);
  press('s');
  press('s');
  t.check('the second save joins the first', await t.until(function () { return toastText() === 'Saved' && document.title === 'Marks.vtaly — Vemra Tallomy'; }, 20000), document.title);
  await t.wait(500);
  const resaved = await packageOnDisk(savePath);
  const saves = resaved.authorship.events.filter(function (event) { return event.type === 'save'; }).length;
  t.check('one write for two presses', saves === 1, String(saves));

  // Closing with unsaved changes, answered Cancel twice: the window stays, still dirty.
  hook.setHeaderSize('row', 34);
  for (const attempt of ['first', 'second']) {
    await window.hostBridge.invoke('e2e_close_requests', { afterMs: [0] });
    const asked = await t.until(function () { return document.querySelector('.vemra-confirm-dialog [data-confirm="cancel"]'); });
    t.check('the ' + attempt + ' close asks about the changes', asked);
    if (!asked) return;
    if (attempt === 'first') await window.hostBridge.invoke('e2e_snapshot', { name: 'file-operations-close-question' });
    document.querySelector('.vemra-confirm-dialog [data-confirm="cancel"]').click();
    await t.wait(300);
    const host = await window.hostBridge.invoke('e2e_host_state', {});
    t.check('Cancel keeps the window with its changes', host.dirty === true && document.title === 'Marks.vtaly * — Vemra Tallomy', document.title);
  }
});
