__vemraE2e.scenario(async function (t) {
  const grid = document.getElementById('gridCanvas');
  for (let i = 0; i < 200 && document.activeElement !== grid; i++) await t.wait(50);
  const hook = window.__vemraFoliumSmoke;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  hook.navigateTo(0, 0);
  grid.focus();
  await frames();

  // Real key presses from the window toolkit: a formula typed into A1 and committed with Enter.
  const typed = await window.hostBridge.invoke('e2e_keys', { text: '=SUM(1,2)' }).then(() => true, String);
  t.check('the driver types into the web view', typed === true, String(typed));
  const editor = document.getElementById('cellEditor');
  // The web process takes the keys one by one: wait for the text, not for a number of frames.
  for (let i = 0; i < 400 && editor.value !== '=SUM(1,2)'; i++) await t.wait(25);
  t.check('the in-cell editor shows what was typed', editor.value === '=SUM(1,2)', JSON.stringify(editor.value));
  await window.hostBridge.invoke('e2e_keys', { key: 'Return' });
  // Frames come slowly under Xvfb on a busy machine: wait for the repaint, not for a time.
  for (let i = 0; i < 400 && hook.renderedCellText(0, 0) !== '3'; i++) await t.wait(25);
  t.check('A1 keeps the formula', (hook.cellObject(0, 0) || {}).f === '=SUM(1,2)', JSON.stringify(hook.cellObject(0, 0)));
  t.check('A1 shows 3', hook.renderedCellText(0, 0) === '3', hook.renderedCellText(0, 0));
  t.check('Enter moved to A2', JSON.stringify(hook.selection().activeCell) === '{"row":1,"col":0}', JSON.stringify(hook.selection()));

  // A real click of the mouse on C5 selects it.
  const cell = hook.cellRect(4, 2);
  const box = grid.getBoundingClientRect();
  const at = { x: box.left + cell.x + cell.width / 2, y: box.top + cell.y + cell.height / 2 };
  const clicked = await window.hostBridge.invoke('e2e_click', at).then(() => true, String);
  t.check('the driver clicks in the web view', clicked === true, String(clicked));
  const active = () => JSON.stringify(hook.selection().activeCell);
  for (let i = 0; i < 400 && active() !== '{"row":4,"col":2}'; i++) await t.wait(25);
  t.check('the click selected C5', active() === '{"row":4,"col":2}', JSON.stringify(hook.selection()));
  t.check('the in-cell editor stayed closed', editor.classList.contains('hidden'), editor.className);
  const saved = await window.hostBridge.invoke('e2e_snapshot', { name: 'cell-typing' }).then(() => true, String);
  t.check('snapshot cell-typing', saved === true, String(saved));
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
