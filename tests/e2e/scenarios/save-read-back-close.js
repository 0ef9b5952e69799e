// A new workbook: "Total" typed into A1 and made bold, and a star, saved as
// ODS (the driver's save dialog answers "<data>/Marks"). The ODS file holds
// both, but this editor opens ODS as values, formulas and date and time
// formats, so the save question names them, the workbook stays unsaved, and
// the close request asks, naming what a reopen here leaves out and offering a
// package. Keys and presses are real X input (xdotool) in a managed window;
// the run passes when the window closed after Don't Save.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const { xdotool, clickStep } = t;
  const toastText = () => document.getElementById('toast').textContent;
  const A1 = () => hook.cellObject(0, 0) || {};

  await xdotool(['type', 'Total'], ['key', 'Return'], ['key', 'Up'], ['key', 'ctrl+b']);
  const typed = await t.until(() => A1().v === 'Total' && A1().s && A1().s.bold === true);
  t.check('A1 holds a bold "Total"', typed, JSON.stringify(A1()));
  if (!typed) return;
  hook.addObject({ type: 'shape', shape: 'star', anchor: { row: 2, col: 2 }, width: 90, height: 90 });
  document.getElementById('gridCanvas').focus();

  await xdotool(['key', 'ctrl+shift+s']);
  const shown = await t.until(() => document.querySelector('.vemra-save-format-dialog select'));
  t.check('Save As shows the format dialog', shown);
  if (!shown) return;
  document.querySelector('.vemra-save-format-dialog select').value = 'ods';
  await xdotool(clickStep(document.querySelector('.vemra-save-format-dialog .vemra-save-format-primary')));
  const questioned = await t.until(() => document.querySelector('.vemra-save-question'), 20000);
  const question = document.querySelector('.vemra-save-question');
  const asked = question ? question.querySelector('.vemra-save-format-notice').textContent : '';
  t.check('the question names what a reopen here leaves out', asked === 'Vemra Tallomy opens ODS files with values, formulas, names and date and time formats only, so it reopens this file without these parts: cell formatting and shapes.\nThey stay unsaved until you save the workbook as .vtaly. Save as ODS anyway?', asked || toastText());
  if (!questioned) return;
  await xdotool(clickStep(question.querySelector('.vemra-save-format-primary')));
  const saved = await t.until(() => toastText().indexOf('Saved.') === 0, 20000);
  t.check('the ODS is written and the toast says parts stay unsaved', saved, toastText());
  if (!saved) return;
  t.check('the title names the ODS and still shows unsaved changes', document.title === 'Marks.ods * — Vemra Tallomy', document.title);

  await window.hostBridge.invoke('e2e_close_requests', { afterMs: [0] });
  const asking = await t.until(() => document.querySelector('.vemra-confirm-dialog'));
  t.check('the close asks', asking);
  if (!asking) return;
  const dialog = document.querySelector('.vemra-confirm-dialog');
  const detail = dialog.querySelector('.vemra-confirm-detail').textContent;
  t.check('the close question names what a reopen here leaves out', detail === 'Vemra Tallomy reopens that ODS file without these parts: cell formatting and shapes.\nSave the workbook as .vtaly to keep them?', detail);
  const saveButton = dialog.querySelector('[data-confirm="save"]');
  t.check('the close question offers a package', saveButton.textContent === 'Save as .vtaly', saveButton.textContent);
  await window.hostBridge.invoke('e2e_snapshot', { name: 'save-read-back-close-question' });
  if (t.violations.length > 0) {
    t.check('no policy violation', false, JSON.stringify(t.violations));
    return;
  }
  window.alert('closing with discard');
  await xdotool(clickStep(dialog.querySelector('[data-confirm="discard"]')));
  await t.wait(20000);
  t.check('the window closed', false);
});
