// A new workbook: 45000.75 typed into A1 as a Short Date and 1.25 into A2 as
// a Time, each with its hours beside it (=A1*24, =A2*24), saved as ODS (the
// driver's save dialog answers "<data>/Times") and opened again from the open
// dialog (the same file). The save keeps the whole workbook, and the reopened
// file holds the same numbers: the hours are unchanged. Keys and presses are
// real X input (xdotool) in a managed window.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const { xdotool, clickStep } = t;
  const toastText = () => document.getElementById('toast').textContent;
  const sheetName = hook.activeSheetName();
  const hours = () => [hook.evaluateCell(sheetName, 0, 1), hook.evaluateCell(sheetName, 1, 1)];
  const at = (row, col) => t.until(() => JSON.stringify(hook.selection().activeCell) === JSON.stringify({ row, col }));
  // The number format the ribbon's list gives the cell at (row, 0) once it is
  // selected, as a click on its entry does.
  const chooseFormat = async (row, format) => {
    if (!(await at(row, 0))) return false;
    const select = document.getElementById('numberFormatSelect');
    select.value = format;
    select.dispatchEvent(new Event('change', { bubbles: true }));
    document.getElementById('gridCanvas').focus();
    return t.until(() => ((hook.cellObject(row, 0) || {}).s || {}).numFormat === format);
  };

  await xdotool(['type', '45000.75'], ['key', 'Return'], ['type', '1.25'], ['key', 'Return'], ['key', 'Up'], ['key', 'Up']);
  const typed = await t.until(() => (hook.cellObject(0, 0) || {}).v === 45000.75 && (hook.cellObject(1, 0) || {}).v === 1.25);
  t.check('A1 and A2 hold the typed numbers', typed, JSON.stringify([hook.cellObject(0, 0), hook.cellObject(1, 0)]));
  if (!typed) return;
  const dated = await chooseFormat(0, 'shortDate');
  await xdotool(['key', 'Down']);
  const timed = await chooseFormat(1, 'time');
  t.check('A1 shows a date and A2 a time', dated && timed, JSON.stringify([hook.cellObject(0, 0), hook.cellObject(1, 0)]));
  if (!dated || !timed) return;
  await xdotool(['key', 'Up'], ['key', 'Right'], ['type', '=A1*24'], ['key', 'Return'], ['type', '=A2*24'], ['key', 'Return']);
  const computed = await t.until(() => hours()[0] === 1080018 && hours()[1] === 30);
  t.check('the hours are 1,080,018 and 30 before the save', computed, JSON.stringify(hours()));
  if (!computed) return;

  await xdotool(['key', 'ctrl+shift+s']);
  const shown = await t.until(() => document.querySelector('.vemra-save-format-dialog select'));
  t.check('Save As shows the format dialog', shown);
  if (!shown) return;
  document.querySelector('.vemra-save-format-dialog select').value = 'ods';
  await xdotool(clickStep(document.querySelector('.vemra-save-format-dialog .vemra-save-format-primary')));
  const saved = await t.until(() => toastText().indexOf('Saved') === 0 || document.querySelector('.vemra-save-question'), 20000);
  const question = document.querySelector('.vemra-save-question');
  t.check('the save asks nothing: the file keeps the whole workbook', saved && !question, question ? question.textContent : toastText());
  if (!saved || question) return;
  t.check('the save counts as complete', await t.until(() => document.title === 'Times.ods — Vemra Tallomy'), document.title);

  await xdotool(['key', 'ctrl+o']);
  const reopened = await t.until(() => document.getElementById('undoButton').disabled && document.title === 'Times.ods — Vemra Tallomy', 20000);
  t.check('the ODS reopens from the open dialog', reopened, document.title);
  if (!reopened) return;
  const reopenedName = hook.activeSheetName();
  const back = () => [hook.evaluateCell(reopenedName, 0, 1), hook.evaluateCell(reopenedName, 1, 1)];
  t.check('the reopened hours are unchanged', await t.until(() => back()[0] === 1080018 && back()[1] === 30), JSON.stringify(back()));
  const a1 = hook.cellObject(0, 0) || {};
  const a2 = hook.cellObject(1, 0) || {};
  t.check('A1 is the same number shown as a date', a1.v === 45000.75 && a1.s && a1.s.numFormat === 'date', JSON.stringify(a1));
  t.check('A2 is the same number shown as a time', a2.v === 1.25 && a2.s && a2.s.numFormat === 'time', JSON.stringify(a2));
  t.check('the hours are painted', await t.until(() => hook.renderedCellText(0, 1) === '1080018' && hook.renderedCellText(1, 1) === '30'),
    hook.renderedCellText(0, 1) + ' ' + hook.renderedCellText(1, 1));
  await window.hostBridge.invoke('e2e_snapshot', { name: 'ods-times-reopen' });
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
