// A column typed quickly into a sheet whose every Enter recalculates 60,000
// formulas, then at once a click on another cell and more typing: every value
// lands in its cell, nothing is lost or split, and the page sees the click
// after every key typed before it. Then a key whose handler keeps the page
// busy for longer than the shell waits for a responsive page, more keys and a
// click: the click still waits. Real X input (xdotool, one process per key)
// in a managed window.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const { xdotool } = t;
  const value = (row, col) => (hook.cellObject(row, col) || {}).v;
  const gridBox = () => document.getElementById('gridCanvas').getBoundingClientRect();
  const clickOn = (row, col) => {
    const box = hook.cellRect(row, col);
    return ['click', Math.round(gridBox().left + box.x + box.width / 2), Math.round(gridBox().top + box.y + box.height / 2)];
  };
  const keys = (text) => [...text].map((character) => ['key', character]);

  // The order in which the page saw real key presses and button presses.
  const seen = [];
  window.addEventListener('keydown', (event) => { if (event.isTrusted) seen.push(event.key); }, true);
  window.addEventListener('pointerdown', (event) => { if (event.isTrusted) seen.push('click'); }, true);

  // C15:C22 is typed into; 60,000 formulas over it in H:J.
  const FORMULA_ROWS = 20000;
  const cells = [];
  for (let row = 0; row < FORMULA_ROWS; row += 1) {
    for (let col = 7; col <= 9; col += 1) cells.push([row, col, { f: `=SUM($C$15:$C$22)*${row * 3 + col}` }]);
  }
  hook.loadWorkbook({ sheets: [{ id: 'typed', name: 'Typed', cells }] });
  hook.navigateTo(14, 2);
  await frames();
  await frames();

  const typed = [];
  const steps = [];
  for (let number = 11; number <= 18; number += 1) {
    typed.push(...String(number), 'Enter');
    steps.push(...keys(String(number)), ['key', 'Return']);
  }
  steps.push(clickOn(14, 4), ['key', 'x'], ['key', 'Return']);
  await xdotool(...steps);
  const settled = await t.until(() => seen.length === typed.length + 3, 120000);
  t.check('every key and the click reached the page', settled, seen.join(' '));
  await t.until(() => value(14, 4) !== undefined, 5000);
  t.check('the click acts after every key typed before it and before the keys after it',
    seen.join(' ') === [...typed, 'click', 'x', 'Enter'].join(' '), seen.join(' '));
  const column = [14, 15, 16, 17, 18, 19, 20, 21, 22].map((row) => value(row, 2));
  t.check('each number lands in its own cell of C15:C22, nothing below', JSON.stringify(column) === JSON.stringify([11, 12, 13, 14, 15, 16, 17, 18, undefined]), JSON.stringify(column));
  t.check('x lands in the clicked cell E15, nothing under it', value(14, 4) === 'x' && value(15, 4) === undefined, JSON.stringify([value(14, 4), value(15, 4)]));
  t.check('the formulas see the whole column', (hook.cellObject(0, 7) || {}).f === '=SUM($C$15:$C$22)*7' && hook.evaluateCell('Typed', 0, 7) === 116 * 7, JSON.stringify(hook.evaluateCell('Typed', 0, 7)));

  // A key whose handling keeps the page busy for 6 s (longer than the shell
  // waits for a page that answers), two more keys and a click: the click
  // still comes after them.
  hook.navigateTo(1, 6);
  await frames();
  let busy = true;
  window.addEventListener('keydown', (event) => {
    if (!busy || !event.isTrusted) return;
    busy = false;
    const until = Date.now() + 6000;
    while (Date.now() < until) { /* the page's one long task */ }
  }, true);
  seen.length = 0;
  await xdotool(['key', 'y'], ['key', 'z'], ['key', 'Return'], clickOn(5, 11));
  const busyDone = await t.until(() => seen.length === 4 && hook.selectionState().active.col === 11, 30000);
  t.check('the keys and the click behind the long task reached the page', busyDone, seen.join(' '));
  t.check('the click behind the long task acts after the keys before it', seen.join(' ') === 'y z Enter click', seen.join(' '));
  t.check('the keys behind the long task edit G2 alone', value(1, 6) === 'yz' && value(5, 11) === undefined && value(2, 6) === undefined,
    JSON.stringify([value(1, 6), value(5, 11), value(2, 6)]));

  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
