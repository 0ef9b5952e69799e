// Keys typed into a cell take a round trip through the input method (IBus)
// before the view: "c" and "~" (which a composing engine makes "č", as a
// Croatian student types it), two letters, a click on another cell right
// after them and more typing, by real X input at 30 ms a key, as a burst, and
// as a burst to a page slow to take each text: the page sees the click after
// everything made of the keys before it and before the keys after it, and
// every value lands in its cell. The page query names what the engine makes
// of "c~" (composed=1: "č").
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const composes = new URLSearchParams(location.search).get('composed') === '1';
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const xdotool = (steps, gapMs) => window.hostBridge.invoke('e2e_xdotool', { steps, gapMs });
  const cellCentre = (row, col) => {
    const grid = document.getElementById('gridCanvas').getBoundingClientRect();
    const box = hook.cellRect(row, col);
    return [Math.round(grid.left + box.x + box.width / 2), Math.round(grid.top + box.y + box.height / 2)];
  };
  const value = (row, col) => (hook.cellObject(row, col) || {}).v;
  // What the page took, in order: the text put into the cell's editor
  // before the click (typed or composed), the click, and the keys after it.
  const seen = [];
  let clicked = false;
  const editor = () => document.getElementById('cellEditor');
  window.addEventListener('input', (event) => {
    if (event.isTrusted && !clicked && (event.inputType === 'insertText' || event.inputType === 'insertFromComposition')) seen.push(event.data);
  }, true);
  window.addEventListener('pointerdown', (event) => {
    if (!event.isTrusted) return;
    seen.push('click');
    clicked = true;
  }, true);
  window.addEventListener('keydown', (event) => { if (event.isTrusted && clicked && event.keyCode !== 229) seen.push(event.key); }, true);

  // A page slow to take each text put into the editor: the keys wait in the
  // view's queue behind it.
  let slowMs = 0;
  window.addEventListener('input', () => {
    const until = performance.now() + slowMs;
    while (performance.now() < until) { /* busy */ }
  }, true);

  for (const [gapMs, slow] of [[0, 0], [30, 0], [0, 250]]) {
    hook.loadWorkbook({ sheets: [{ id: 'typed', name: 'Typed', cells: [] }] });
    hook.navigateTo(14, 2);
    await frames();
    // The input method takes the keys once the cell's editor has the focus.
    await xdotool([['key', 'x']]);
    await t.until(() => document.activeElement === editor(), 5000);
    // The pointer waits near the cell, so the click follows the keys at
    // once (a move to where the pointer already is waits for a move).
    const [x, y] = cellCentre(14, 4);
    await xdotool([['move', x - 4, y - 3]]);
    await t.wait(500);
    seen.length = 0;
    clicked = false;
    slowMs = slow;
    await xdotool([['key', 'c'], ['key', 'asciitilde'], ['key', 'a'], ['key', 'b'], ['click', x, y],
      ['key', 'e'], ['key', 'f'], ['key', 'Return']], gapMs);
    const label = (gapMs === 0 ? 'in a burst' : `at ${gapMs} ms a key`) + (slow ? ` to a page taking ${slow} ms a text` : '');
    const typed = composes ? 'xčab' : 'xc~ab';
    await t.until(() => seen.includes('Enter') && value(14, 4) !== undefined, 20000);
    slowMs = 0;
    const clickAt = seen.indexOf('click');
    t.check(`${label}: the page takes all made of the keys before the click, then the click, then the keys after it`,
      seen.slice(0, clickAt).join('') === typed.slice(1) && seen.slice(clickAt).join(' ') === 'click e f Enter', seen.join(' '));
    t.check(`${label}: ${typed} in C15, ef in the clicked cell E15`,
      JSON.stringify([value(14, 2), value(14, 4), value(15, 4)]) === JSON.stringify([typed, 'ef', undefined]),
      JSON.stringify([value(14, 2), value(14, 4), value(15, 4)]));
  }
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
