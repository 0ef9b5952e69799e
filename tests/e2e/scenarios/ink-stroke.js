__vemraE2e.scenario(async function (t) {
  // Real presses and moves in WebKitGTK: Pen chosen with a click, then at once
  // a stroke of 100 moves 5 pixels apart, sent as a mouse sends them; the saved
  // stroke keeps them. Then the same stroke again with the tool already warm.
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const bridge = window.hostBridge;
  const frames = function () { return new Promise(function (resolve) { requestAnimationFrame(function () { requestAnimationFrame(resolve); }); }); };
  document.querySelector('.ribbon-tab[data-tab="draw"]').click();
  await frames();
  const MOVES = 100;
  const stroke = async function (top) {
    const grid = document.getElementById('gridCanvas').getBoundingClientRect();
    const at = function (i) { return { x: grid.x + 80 + i * 5, y: grid.y + top + 30 * Math.sin(i / 10) }; };
    const steps = [Object.assign({ kind: 'move' }, at(0)), Object.assign({ kind: 'press' }, at(0))];
    for (let i = 1; i <= MOVES; i += 1) steps.push(Object.assign({ kind: 'move' }, at(i)));
    steps.push(Object.assign({ kind: 'release' }, at(MOVES)));
    return steps;
  };
  const pen = document.querySelector('[data-ink-tool="pen"]').getBoundingClientRect();
  const click = { x: pen.x + pen.width / 2, y: pen.y + pen.height / 2 };
  // The click on Pen and the stroke follow each other as a hand does.
  const steps = [{ kind: 'move', x: click.x, y: click.y }, { kind: 'press', x: click.x, y: click.y }, { kind: 'release', x: click.x, y: click.y }].concat(await stroke(120));
  await bridge.invoke('e2e_pointer', { steps: steps, intervalMs: 16 });
  await t.until(function () { return hook.objects().length === 1; });
  const first = hook.objects()[0];
  const kept = first ? first.inkStroke.points.length : 0;
  t.check('the first stroke after choosing Pen keeps its points', kept >= MOVES * 0.9, kept + ' of ' + (MOVES + 1));
  await bridge.invoke('e2e_pointer', { steps: await stroke(300), intervalMs: 16 });
  await t.until(function () { return hook.objects().length === 2; });
  const second = hook.objects()[1];
  const again = second ? second.inkStroke.points.length : 0;
  t.check('a later stroke keeps its points', again >= MOVES * 0.9, again + ' of ' + (MOVES + 1));
  await bridge.invoke('e2e_snapshot', { name: 'ink-strokes' });
});
