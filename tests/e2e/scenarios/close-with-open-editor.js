// A value typed into a cell and not entered (the cell's editor still open
// with 42), then the window asked to close, on a workbook without any other
// change: a new workbook, an opened XLSX and one just saved as XLSX; closed
// with Alt+F4 through the window manager and by the window's own close. The
// close asks about unsaved changes, with the 42 entered in its cell, and
// Cancel keeps the window. Real X input (xdotool) in a managed window; the
// driver's open dialog answers marks.xlsx and its save dialog <data>/Typed.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const xdotool = (steps) => window.hostBridge.invoke('e2e_xdotool', { steps, gapMs: 30 });
  const cellCentre = (row, col) => {
    const grid = document.getElementById('gridCanvas').getBoundingClientRect();
    const box = hook.cellRect(row, col);
    return [Math.round(grid.left + box.x + box.width / 2), Math.round(grid.top + box.y + box.height / 2)];
  };
  const value = (row, col) => (hook.cellObject(row, col) || {}).v;
  const hostDirty = async () => (await window.hostBridge.invoke('e2e_host_state', {})).dirty;
  const question = () => document.querySelector('.vemra-confirm-dialog');
  let asked = 0;
  window.hostBridge.listen('vemra-dirty-close', () => { asked += 1; });

  const states = [
    {
      name: 'a new workbook',
      title: 'Book1 — Vemra Tallomy',
      reach: async () => true,
      close: () => xdotool([['key', 'alt+F4']]),
      closedBy: 'Alt+F4',
    },
    {
      name: 'an opened XLSX',
      title: 'marks.xlsx — Vemra Tallomy',
      reach: async () => {
        await xdotool([['key', 'ctrl+o']]);
        return t.until(() => hook.activeSheetName() === 'Marks' && document.title === 'marks.xlsx — Vemra Tallomy', 20000);
      },
      close: () => window.hostBridge.invoke('e2e_close_requests', { afterMs: [0] }),
      closedBy: 'the window\'s close',
    },
    {
      name: 'one just saved as XLSX',
      title: 'Typed.xlsx — Vemra Tallomy',
      reach: async () => {
        await xdotool([['key', 'ctrl+shift+s']]);
        if (!(await t.until(() => document.querySelector('.vemra-save-format-dialog select')))) return false;
        document.querySelector('.vemra-save-format-dialog select').value = 'xlsx';
        document.querySelector('.vemra-save-format-dialog').requestSubmit();
        return t.until(() => document.title === 'Typed.xlsx — Vemra Tallomy', 20000);
      },
      close: () => xdotool([['key', 'alt+F4']]),
      closedBy: 'Alt+F4',
    },
  ];

  for (const state of states) {
    const reached = await state.reach();
    t.check(`${state.name}: reached without unsaved changes`, reached && document.title === state.title && !(await hostDirty()), document.title);
    if (!reached) return;
    // E20 is empty in every state.
    await xdotool([['click', ...cellCentre(19, 4)]]);
    await t.until(() => hook.selectionState().active.row === 19 && document.activeElement.id === 'gridCanvas');
    await xdotool([['key', '4'], ['key', '2']]);
    const typing = await t.until(() => document.activeElement.id === 'cellEditor' && document.activeElement.value === '42');
    t.check(`${state.name}: 42 typed into the open editor`, typing, document.activeElement.id);
    t.check(`${state.name}: the host holds the typed text as unsaved`, await t.until(hostDirty), document.title);

    const askedBefore = asked;
    await state.close();
    const shown = await t.until(() => question() !== null, 20000);
    t.check(`${state.name}, closed by ${state.closedBy}: the close asks`, shown && asked === askedBefore + 1, String(asked - askedBefore));
    if (!shown) return;
    t.check(`${state.name}: the question comes with 42 entered in E20`, value(19, 4) === 42 && document.activeElement.id !== 'cellEditor', JSON.stringify(value(19, 4)));
    if (state === states[0]) await window.hostBridge.invoke('e2e_snapshot', { name: 'close-with-open-editor-question' });
    question().querySelector('[data-confirm="cancel"]').click();
    await t.until(() => question() === null);
    t.check(`${state.name}: Cancel keeps the window with 42 unsaved`, document.title === state.title.replace(' —', ' * —') && (await hostDirty()), document.title);
    // Back to the state without changes for the next one.
    await xdotool([['key', 'ctrl+z']]);
    await t.until(() => document.title === state.title);
  }
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
