// A new workbook: 1E+10 typed into A1 and given the Short Date format, saved
// as ODS (the driver's save dialog answers "<data>/Dates"). That save either
// writes the file or fails with a message naming it; either way its wait
// ends. Then a step of the ODS writer is made to fail, whatever the writer
// does with the date, and the next save as ODS says so, names the file and
// leaves the workbook unsaved. Ctrl+S still reaches its questions; the close question's
// Save, whose owner prompt is cancelled once, is asked again on the next
// close request and then writes the package and closes the window. Keys and
// presses are real X input (xdotool) in a managed window; the run passes when
// the window closed after the message announcing it.
__vemraE2e.scenario(async function (scenario) {
  // The window closes only when every check before it held; otherwise the run reports.
  let failures = 0;
  const t = {
    ...scenario,
    check(name, ok, detail) {
      if (!ok) failures += 1;
      scenario.check(name, ok, detail);
    },
  };
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const { xdotool, clickStep } = scenario;
  const toast = document.getElementById('toast');
  const A1 = () => hook.cellObject(0, 0) || {};
  // The sign gone: no wait named in the status bar and no busy pointer.
  const waitEnded = () => document.getElementById('readyStatus').textContent === 'Ready' && !document.body.classList.contains('busy');
  // The error toast of a save of `file` that failed, with the failure's words after it.
  const failedNaming = (file, detail = '') =>
    toast.classList.contains('error') && toast.textContent.indexOf(`Could not save “${file}”. The workbook is still unsaved. The system said: ${detail}`) === 0;

  await xdotool(['type', '1E+10'], ['key', 'Return'], ['key', 'Up']);
  const typed = await t.until(() => A1().v === 1e10);
  t.check('A1 holds 1E+10', typed, JSON.stringify(A1()));
  if (!typed) return;
  await xdotool(clickStep(document.getElementById('numberFormatSelect')));
  const listed = await t.until(() => document.getElementById('vemra-desktop-option-6'));
  t.check('the number format list opens', listed);
  if (!listed) return;
  await xdotool(clickStep(document.getElementById('vemra-desktop-option-6')));
  const dated = await t.until(() => A1().s && A1().s.numFormat === 'shortDate');
  t.check('A1 has the Short Date format', dated, JSON.stringify(A1()));
  if (!dated) return;
  document.getElementById('gridCanvas').focus();

  // Save As in the format dialog, by real clicks once the format is chosen.
  async function saveAsOds() {
    toast.textContent = '';
    toast.className = 'toast hidden';
    await xdotool(['key', 'ctrl+shift+s']);
    const shown = await t.until(() => document.querySelector('.vemra-save-format-dialog select'));
    if (!shown) return false;
    document.querySelector('.vemra-save-format-dialog select').value = 'ods';
    await xdotool(clickStep(document.querySelector('.vemra-save-format-dialog .vemra-save-format-primary')));
    return true;
  }

  t.check('Save As shows the format dialog', await saveAsOds());
  const firstEnded = await t.until(() => toast.textContent !== '' && waitEnded(), 60000);
  t.check('Save As ODS of the date ends its wait: the sign and the busy pointer go', firstEnded, document.getElementById('readyStatus').textContent);
  if (!firstEnded) return;
  const written = toast.textContent.indexOf('Saved') === 0;
  console.log('The first Save As ODS ended with: ' + toast.textContent);
  t.check('it says how it ended: written, or not, naming the file', written || failedNaming('Dates.ods'), toast.textContent);
  t.check('a save that failed leaves the workbook unsaved', written || document.title === 'Book1 * — Vemra Tallomy', document.title);

  // From here a step of the ODS writer fails, whatever it makes of the date.
  const writer = window.VemraOdsExport;
  window.VemraOdsExport = Object.freeze({
    ...writer,
    buildSteps: function* failing(document, language) {
      const steps = writer.buildSteps(document, language);
      yield steps.next().value;
      throw new Error('a step failed on purpose');
    },
  });
  document.getElementById('gridCanvas').focus();
  await xdotool(['key', 'Down'], ['type', 'kept'], ['key', 'Return']);
  t.check('A2 holds a value typed after the first save', await t.until(() => (hook.cellObject(1, 0) || {}).v === 'kept'));
  // Saved to the ODS file it wrote, else as ODS again.
  if (written) {
    toast.textContent = '';
    toast.className = 'toast hidden';
    await xdotool(['key', 'ctrl+s']);
  } else {
    t.check('Save As shows the format dialog again', await saveAsOds());
  }
  const failed = await t.until(() => failedNaming('Dates.ods', 'a step failed on purpose'), 60000);
  t.check('a failed step fails the save with a message naming the file', failed, toast.textContent);
  t.check('the sign and the busy pointer go', await t.until(waitEnded), document.getElementById('readyStatus').textContent);
  const unsaved = (written ? 'Dates.ods' : 'Book1') + ' * — Vemra Tallomy';
  t.check('the workbook stays unsaved', document.title === unsaved, document.title);
  if (!failed) return;

  // Ctrl+S runs again: a new workbook's save asks for its owner, an ODS
  // file's fails on the writer again.
  toast.textContent = '';
  toast.className = 'toast hidden';
  await xdotool(['key', 'ctrl+s']);
  const answered = await t.until(() => document.querySelector('.vemra-owner-dialog') || failedNaming('Dates.ods', 'a step failed on purpose'), 60000);
  t.check('Ctrl+S saves again', answered, toast.textContent);
  if (!answered) return;
  const ownerCancel = () => document.querySelector('.vemra-owner-footer button[type="button"]');
  if (document.querySelector('.vemra-owner-dialog')) await xdotool(clickStep(ownerCancel()));
  t.check('the owner prompt closes and the wait ends', await t.until(() => !document.querySelector('.vemra-owner-dialog') && waitEnded()));

  // Closing: Save asks for the package's owner; Cancel there keeps the window.
  async function closeWithSave() {
    await window.hostBridge.invoke('e2e_close_requests', { afterMs: [0] });
    const asking = await t.until(() => document.querySelector('.vemra-confirm-dialog [data-confirm="save"]'));
    if (!asking) return false;
    await xdotool(clickStep(document.querySelector('.vemra-confirm-dialog [data-confirm="save"]')));
    return t.until(() => document.querySelector('.vemra-owner-dialog'), 60000);
  }
  t.check('the close question\'s Save asks for the package\'s owner', await closeWithSave());
  if (!document.querySelector('.vemra-owner-dialog')) return;
  await xdotool(clickStep(ownerCancel()));
  t.check('cancelled, the window stays with the workbook unsaved', await t.until(() => !document.querySelector('.vemra-owner-dialog') && waitEnded() && document.title === unsaved), document.title);
  t.check('the next close request asks again', await closeWithSave());
  if (!document.querySelector('.vemra-owner-dialog')) return;
  await window.hostBridge.invoke('e2e_snapshot', { name: 'failed-save-close-owner' });
  t.check('no policy violation', t.violations.length === 0, JSON.stringify(t.violations));
  if (failures > 0) return;
  scenario.signAsOwner(document.querySelector('.vemra-owner-dialog'));
  await t.wait(20000);
  t.check('the window closed', false);
});
