__vemraE2e.scenario(async function (t) {
  // A new workbook with a value and a star saved as XLSX (the driver's save
  // dialog answers "<data>/Star"): the XLSX cannot hold the star, so the
  // workbook stays unsaved and closing asks, naming what was left out and
  // offering a package. The page address gives the answer ("save" or
  // "discard"); the run passes when the window closed after the message that
  // announces it.
  const answer = new URLSearchParams(location.search).get('answer');
  await t.until(function () { return window.__vemraFoliumSmoke; });
  const hook = window.__vemraFoliumSmoke;
  const toastText = function () { return document.getElementById('toast').textContent; };
  const press = function (key, shift) {
    window.dispatchEvent(new KeyboardEvent('keydown', { key: key, ctrlKey: true, shiftKey: Boolean(shift), bubbles: true, cancelable: true }));
  };

  hook.setRangeValues([['42']], 0, 0);
  hook.addObject({ type: 'shape', shape: 'star', anchor: { row: 2, col: 2 }, width: 90, height: 90 });
  press('S', true);
  // t.until answers whether its test came true, so each element is looked up after it.
  const shown = await t.until(function () { return document.querySelector('.vemra-save-format-dialog select'); });
  t.check('Save As shows the format dialog', shown);
  if (!shown) return;
  document.querySelector('.vemra-save-format-dialog select').value = 'xlsx';
  document.querySelector('.vemra-save-format-dialog').requestSubmit();
  const questioned = await t.until(function () { return document.querySelector('.vemra-save-question'); }, 20000);
  const question = document.querySelector('.vemra-save-question');
  const asked = question ? question.querySelector('.vemra-save-format-notice').textContent : '';
  t.check('the question names what the XLSX copy leaves out', asked.indexOf('The XLSX copy leaves out these parts of the workbook: shapes.') === 0, asked || toastText());
  if (!questioned) return;
  question.querySelector('.vemra-save-format-primary').click();
  const saved = await t.until(function () { return toastText().indexOf('Saved.') === 0; }, 20000);
  t.check('the XLSX is written and the toast says what stays unsaved', saved, toastText());
  if (!saved) return;
  t.check('the title names the XLSX and still shows unsaved changes', document.title === 'Star.xlsx * — Vemra Tallomy', document.title);

  await window.hostBridge.invoke('e2e_close_requests', { afterMs: [0] });
  const asking = await t.until(function () { return document.querySelector('.vemra-confirm-dialog'); });
  t.check('the close asks', asking);
  if (!asking) return;
  const dialog = document.querySelector('.vemra-confirm-dialog');
  const detail = dialog.querySelector('.vemra-confirm-detail').textContent;
  t.check('the close question names what the XLSX left out', detail === 'The last save as XLSX left out these parts of the workbook: shapes.\nSave the workbook as .vtaly to keep them?', detail);
  const saveButton = dialog.querySelector('[data-confirm="save"]');
  t.check('the close question offers a package', saveButton.textContent === 'Save as .vtaly', saveButton.textContent);
  await window.hostBridge.invoke('e2e_snapshot', { name: 'save-lossy-close-question' });
  if (t.violations.length > 0) {
    t.check('no policy violation', false, JSON.stringify(t.violations));
    return;
  }
  if (answer === 'discard') {
    window.alert('closing with discard');
    dialog.querySelector('[data-confirm="discard"]').click();
  } else {
    saveButton.click();
    const ownerAsked = await t.until(function () { return document.querySelector('.vemra-owner-dialog'); }, 20000);
    t.check('saving as a package asks for its owner', ownerAsked);
    if (!ownerAsked) return;
    t.signAsOwner(document.querySelector('.vemra-owner-dialog'));
  }
  await t.wait(20000);
  t.check('the window closed', false);
});
