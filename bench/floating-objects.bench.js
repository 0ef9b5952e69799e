'use strict';
// Dragging floating objects in headless Chromium: 500 objects on a sheet, the
// cost of one frame (the pointer move handled and the view repainted) while
// one object is dragged, and while all 500 selected objects move together.
// The floor is the same single-object drag on a sheet holding only that object:
// the ratio is what the other 499 cost each frame. Goals: one object within a
// frame (16 ms), all 500 under 50 ms per frame.
//
// usage: node bench/floating-objects.bench.js [moves]
const { median, withEditorPage, runBench } = require('./page-bench.js');

const moves = Number(process.argv[2]) || 60;

const objects = (count) =>
  Array.from({ length: count }, (_, i) => ({
    id: `object-${i}`,
    type: 'shape',
    shape: 'rectangle',
    text: `Shape ${i}`,
    anchor: { row: 1 + (i % 25), col: Math.floor(i / 25) % 12, offsetX: 4, offsetY: 2 },
    width: 90,
    height: 40,
    zIndex: i + 1,
  }));

// Presses the first object, then times each pointer move to the end of the repaint.
function dragFrames({ count, selectAll }) {
  const app = window.__benchEditor;
  const element = document.querySelector('.sheet-object[data-object-id="object-0"]');
  const box = element.getBoundingClientRect();
  const at = (dx) => ({ bubbles: true, pointerId: 7, button: 0, clientX: box.left + 20 + dx, clientY: box.top + 10 + dx / 2 });
  if (selectAll) app.selectObjects(Array.from({ length: 500 }, (_, i) => `object-${i}`), 'object-0');
  app.render();
  element.dispatchEvent(new PointerEvent('pointerdown', at(0)));
  app.render();
  const times = [];
  for (let step = 1; step <= count; step += 1) {
    const start = performance.now();
    element.dispatchEvent(new PointerEvent('pointermove', at(step)));
    app.render();
    times.push(performance.now() - start);
  }
  element.dispatchEvent(new PointerEvent('pointerup', at(count)));
  return times;
}

// Each case in an editor of its own.
const run = (count, selectAll) =>
  withEditorPage(async (page) => {
    await page.evaluate((list) => window.__vemraFoliumSmoke.loadWorkbook({ sheets: [{ id: 's', name: 'Sheet1', objects: list }] }), objects(count));
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return median(await page.evaluate(dragFrames, { count: moves, selectAll }));
  });

runBench(async () => {
  const floor = await run(1, false);
  const one = await run(500, false);
  const all = await run(500, true);
  console.log(`one object dragged among 500: ${one.toFixed(2)} ms per frame (goal 16 ms); alone: ${floor.toFixed(2)} ms; ratio ${(one / floor).toFixed(1)}`);
  console.log(`all 500 selected and moved: ${all.toFixed(2)} ms per frame (goal 50 ms); ratio to one alone ${(all / floor).toFixed(1)}`);
});
