// Keys typed into a cell take a round trip through the input method (IBus)
// before the view; a click right after them and more typing, by real X input
// at 30 ms a key and as a burst: the page sees the click after the keys
// before it and before the keys after it, and every value lands in its cell.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const xdotool = (steps, gapMs) => window.hostBridge.invoke('e2e_xdotool', { steps, gapMs });
  const cellCentre = (row, col) => {
    const grid = document.getElementById('gridCanvas').getBoundingClientRect();
    const box = hook.cellRect(row, col);
    return [Math.round(grid.left + box.x + box.width / 2), Math.round(grid.top + box.y + box.height / 2)];
  };
  const value = (row, col) => (hook.cellObject(row, col) || {}).v;
  const seen = [];
  window.addEventListener('keydown', (event) => { if (event.isTrusted) seen.push(event.key); }, true);
  window.addEventListener('pointerdown', (event) => { if (event.isTrusted) seen.push('click'); }, true);

  for (const gapMs of [0, 30]) {
    hook.loadWorkbook({ sheets: [{ id: 'typed', name: 'Typed', cells: [] }] });
    hook.navigateTo(14, 2);
    await frames();
    // The input method takes the keys once the cell's editor has the focus.
    await xdotool([['key', 'x']]);
    await t.until(() => document.activeElement && document.activeElement.id === 'cellEditor', 5000);
    // The pointer waits over the cell, so the click follows the keys at once.
    await xdotool([['move', ...cellCentre(14, 4)]]);
    await t.wait(500);
    seen.length = 0;
    await xdotool([['key', 'a'], ['key', 'b'], ['click', ...cellCentre(14, 4)], ['key', 'e'], ['key', 'f'], ['key', 'Return']], gapMs);
    const label = gapMs === 0 ? 'in a burst' : `at ${gapMs} ms a key`;
    const expected = 'a b click e f Enter';
    await t.until(() => seen.length >= 6 && value(14, 4) !== undefined, 20000);
    t.check(`${label}: the page sees the keys and the click in the order typed`, seen.join(' ') === expected, seen.join(' '));
    t.check(`${label}: xab in C15, ef in the clicked cell E15`, JSON.stringify([value(14, 2), value(14, 4), value(15, 4)]) === JSON.stringify(['xab', 'ef', undefined]),
      JSON.stringify([value(14, 2), value(14, 4), value(15, 4)]));
  }
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
