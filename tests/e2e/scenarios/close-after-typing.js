// A column typed while the page is busy, and at once a request to close the
// window through the window manager (Alt+F4), by real X input in a managed
// window: the close waits for the typing, so the page asks about the unsaved
// changes with every typed value in its cell, and the window stays open.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const column = () => [14, 15, 16].map((row) => (hook.cellObject(row, 2) || {}).v);

  // C15:C17 is typed into; 60,000 formulas over it recalculate on every Enter.
  const cells = [];
  for (let row = 0; row < 20000; row += 1) {
    for (let col = 7; col <= 9; col += 1) cells.push([row, col, { f: `=SUM($C$15:$C$17)*${row * 3 + col}` }]);
  }
  hook.loadWorkbook({ sheets: [{ id: 'typed', name: 'Typed', cells }] });
  hook.navigateTo(14, 2);
  await frames();
  await frames();
  const before = await window.hostBridge.invoke('e2e_host_state', {});
  t.check('the workbook starts without unsaved changes', before.dirty === false, JSON.stringify(before));

  // The first key finds the page busy for 2 s, as behind a long recalculation.
  let busy = true;
  window.addEventListener('keydown', (event) => {
    if (!busy || !event.isTrusted) return;
    busy = false;
    const until = Date.now() + 2000;
    while (Date.now() < until) { /* the page's one long task */ }
  }, true);
  let asked = null;
  window.hostBridge.listen('vemra-dirty-close', () => {
    asked = asked || { column: column(), question: false };
  });

  const steps = [...'11\n12\n13\n'].map((character) => ['key', character === '\n' ? 'Return' : character]);
  await window.hostBridge.invoke('e2e_xdotool', { steps: [...steps, ['key', 'alt+F4']], gapMs: 30 });
  const heard = await t.until(() => asked !== null, 60000);
  t.check('the close request reaches the page as a question about unsaved changes', heard);
  const shown = await t.until(() => document.querySelector('.vemra-confirm-dialog') !== null, 10000);
  t.check('the page asks before closing', shown);
  t.check('the question comes after every typed value is in its cell', JSON.stringify(asked && asked.column) === JSON.stringify([11, 12, 13]),
    JSON.stringify(asked && asked.column));
  const after = await window.hostBridge.invoke('e2e_host_state', {});
  t.check('the host holds the unsaved-changes flag', after.dirty === true, JSON.stringify(after));
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
