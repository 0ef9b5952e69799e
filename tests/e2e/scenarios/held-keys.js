// Page Down and Shift+Page Down held down for seconds on the 24,700-row
// course workbook (the X server repeats the key about 28 times a second):
// once the key is let go, the grid stops within half a second, with the
// cursor as far as every repeat took it. Real X input (xdotool) in a managed
// window; the course workbook comes from bench/summary-switch-workbook.js.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const { xdotool } = t;
  const activeRow = () => hook.selectionState().active.row;
  const HOLD_SECONDS = 6;
  const SETTLE_LIMIT_MS = 500;

  const sheets = window.VemraSummarySwitchWorkbook.buildSheets();
  const cellsOf = (rows) => rows.flatMap((row, r) => row.map((value, c) => [r, c, typeof value === 'string' && value[0] === '=' ? { f: value } : { v: value }]));
  hook.loadWorkbook({ sheets: Object.keys(sheets).map((name) => ({ name, cells: cellsOf(sheets[name]) })) });
  await frames();

  const gridBox = document.getElementById('gridCanvas').getBoundingClientRect();
  const pageRows = Math.max(1, Math.floor(document.getElementById('scrollArea').clientHeight / 22));
  let presses = 0;
  window.addEventListener('keydown', (event) => { if (event.isTrusted && event.key === 'PageDown') presses += 1; }, true);

  for (const key of ['Next', 'shift+Next']) {
    hook.navigateTo(0, 0);
    await frames();
    const a2 = hook.cellRect(1, 0);
    await xdotool(['click', Math.round(gridBox.left + a2.x + a2.width / 2), Math.round(gridBox.top + a2.y + a2.height / 2)]);
    await t.until(() => activeRow() === 1 && document.activeElement.id === 'gridCanvas');
    await frames();
    presses = 0;
    await xdotool(['hold', key, HOLD_SECONDS]);
    // xdotool has let the key go: its answer comes at once, even while the
    // view still holds keys the page has not taken.
    const released = performance.now();
    // Watches the cursor until it has not moved for 3 s.
    let row = activeRow();
    let movedAt = released;
    while (performance.now() - movedAt < 3000 && performance.now() - released < 90000) {
      await t.wait(20);
      if (activeRow() !== row) {
        row = activeRow();
        movedAt = performance.now();
      }
    }
    t.check(`${key}: the X server repeated the held key`, presses > HOLD_SECONDS * 10, String(presses));
    t.check(`${key}: the grid stops within ${SETTLE_LIMIT_MS} ms of the release`, movedAt - released < SETTLE_LIMIT_MS,
      `${Math.round(movedAt - released)} ms after it, ${presses} presses`);
    t.check(`${key}: the cursor went as far as every press took it`, row === 1 + presses * pageRows, JSON.stringify({ row, presses, pageRows }));
    if (key === 'shift+Next') {
      const range = hook.selectionState().ranges[0];
      t.check('Shift+Page Down extended the selection from A2', range.minRow === 1 && range.maxRow === row && range.minCol === 0 && range.maxCol === 0, JSON.stringify(range));
    }
  }
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
