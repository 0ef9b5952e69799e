// The X clipboard with another client on the other side (real_clipboard.sh runs
// xclip): its table pasted with a real Ctrl+V, a range copied with Ctrl+C and
// read back by xclip, a cut whose cells changed before the paste refused, and
// one empty formatted cell copied and pasted.
__vemraE2e.scenario(async function (t) {
  const grid = document.getElementById('gridCanvas');
  for (let i = 0; i < 200 && document.activeElement !== grid; i++) await t.wait(50);
  const hook = window.__vemraFoliumSmoke;
  const press = (key) => window.hostBridge.invoke('e2e_keys', { key, control: true });
  const value = (row, col) => (hook.cellObject(row, col) || {}).v;
  async function until(done) {
    for (let i = 0; i < 400 && !done(); i++) await t.wait(25);
    return done();
  }
  hook.navigateTo(0, 0);
  grid.focus();

  // xclip owns the clipboard with a two-row table.
  await press('v');
  const pasted = await until(() => value(1, 1) === 7);
  t.check('Ctrl+V pastes the table another program put on the clipboard', pasted && value(0, 0) === 'Ana' && value(0, 1) === 5 && value(1, 0) === 'Ivo',
    JSON.stringify([[value(0, 0), value(0, 1)], [value(1, 0), value(1, 1)]]));

  hook.setRangeValues([['čaša', 3]], 0, 2);
  hook.setSelection(0, 2, 0, 3);
  await press('c');
  // xclip reads the copy, then puts its own answer on the clipboard.
  let answer = '';
  for (let i = 0; i < 300 && answer !== 'read back'; i++) {
    answer = await window.hostBridge.invoke('clipboard_read_text', {}).catch(() => '');
    if (answer !== 'read back') await t.wait(100);
  }
  t.check('xclip read the copied range as tab-separated text', answer === 'read back', answer);

  hook.setSelection(0, 0, 0, 0);
  await press('x');
  hook.setRangeValues([['changed']], 0, 0);
  hook.setSelection(5, 0, 5, 0);
  await press('v');
  await t.wait(300);
  t.check('a cut whose cells changed is not pasted', value(5, 0) === undefined && value(0, 0) === 'changed', JSON.stringify([value(5, 0), value(0, 0)]));

  // One empty cell leaves empty text on the clipboard; the paste still knows the copy as its own.
  hook.setCellStyle(8, 0, { bold: true, fillColor: '#ffcc00' });
  hook.setSelection(8, 0, 8, 0);
  await press('c');
  await t.wait(300);
  hook.setSelection(8, 2, 8, 2);
  await press('v');
  const style = () => (hook.cellObject(8, 2) || {}).s || {};
  const styled = await until(() => style().bold === true && style().fillColor === '#ffcc00');
  t.check('one empty formatted cell copied and pasted carries its format', styled, JSON.stringify(hook.cellObject(8, 2)));
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
