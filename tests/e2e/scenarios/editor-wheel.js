__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  const grid = document.getElementById('gridCanvas');
  for (let i = 0; i < 200 && document.activeElement !== grid; i++) await t.wait(50);
  const hook = window.__vemraFoliumSmoke;
  hook.setRangeValues([['end']], 3000, 80);
  await t.wait(600);

  const seen = [];
  const viewport = document.getElementById('gridViewport');
  viewport.addEventListener('wheel', (event) => seen.push([event.deltaMode, event.deltaX, event.deltaY]), { capture: true });
  const box = viewport.getBoundingClientRect();
  const notch = async (down, shift) => {
    const before = seen.length;
    const sent = await bridge.invoke('e2e_wheel', { x: box.left + 200, y: box.top + 150, down, shift }).then(() => true, String);
    for (let i = 0; i < 40 && seen.length === before; i++) await t.wait(25);
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    return sent;
  };

  t.check('the driver reaches the web view', (await notch(true, false)) === true);
  const [mode, , deltaY] = seen[0] || [];
  console.log('vemra-e2e: one wheel notch arrives as deltaMode ' + mode + ', deltaY ' + deltaY);
  t.check('a notch arrives as one wheel event', seen.length === 1, JSON.stringify(seen));
  t.check('one notch moves one row', hook.scrollState().firstRow === 1, JSON.stringify(hook.scrollState()));
  await notch(true, false);
  await notch(true, false);
  t.check('three notches move three rows', hook.scrollState().firstRow === 3, JSON.stringify(hook.scrollState()));
  await notch(false, false);
  t.check('a notch up moves one row back', hook.scrollState().firstRow === 2, JSON.stringify(hook.scrollState()));
  await notch(true, true);
  t.check('Shift and a notch move one column', hook.scrollState().firstCol === 1, JSON.stringify(hook.scrollState()));
  const saved = await bridge.invoke('e2e_snapshot', { name: 'editor-wheel' }).then(() => true, String);
  t.check('snapshot editor-wheel', saved === true, String(saved));

  // At 200 % the whole sheet is taller than the web engine lays out: the last row must still be reachable.
  const slider = document.getElementById('zoomSlider');
  slider.value = '200';
  slider.dispatchEvent(new Event('input', { bubbles: true }));
  slider.dispatchEvent(new Event('change', { bubbles: true }));
  hook.navigateTo(1048575, 0);
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const last = hook.cellRect(1048575, 0);
  const height = hook.scrollState().viewport.height;
  t.check('the last row is in view at 200 %', last.y >= 0 && last.y + last.height <= height, JSON.stringify({ last, state: hook.scrollState() }));
  // The end leaves a part of a row above: the first notch up aligns to it, the next moves one row.
  await notch(false, false);
  const aligned = hook.scrollState().firstRow;
  t.check('a notch up from the end aligns to a row', hook.cellRect(aligned, 0).y === 0 && aligned > 1048500, JSON.stringify(hook.scrollState()));
  await notch(false, false);
  t.check('the next notch up moves one row back', hook.scrollState().firstRow === aligned - 1, JSON.stringify(hook.scrollState()));
});
