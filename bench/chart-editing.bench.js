'use strict';
// Chart editing and sparklines in headless Chromium: a full grid repaint with
// 1,000 line sparklines on screen (50% zoom), the same repaint right after an
// edit of one sparkline's data, one step of moving a chart (anchor change and
// layer repaint), real pointer drags moving and resizing one of 20 charts
// (event time to the repainted chart) and one style hover preview.
// The floor is the same run without sparklines: the ratio says what the
// sparklines cost; the goals are one frame (16 ms) for the repaint and the
// move and 50 ms for the preview.
//
// usage: node bench/chart-editing.bench.js [repeats]
const path = require('node:path');
const { withEditorPage, runBench } = require('./page-bench.js');

const repeats = Number(process.argv[2]) || 40;
const timing = path.join(__dirname, 'chart-editing', 'timing.js');
const ms = (value) => `${value.toFixed(2)} ms`;

// Real pointer drags of the first of 20 charts: its body to move it, its
// handle to resize it, one repaint per move.
async function pointerDrags(page) {
  await page.evaluate(() => window.VemraChartEditingBench.notePointerSteps());
  const drag = async (from) => {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (let step = 1; step <= repeats; step += 1) await page.mouse.move(from.x + 2 * step, from.y + step);
    await page.mouse.up();
    return page.evaluate(() => window.VemraChartEditingBench.takePointerSteps());
  };
  const targets = await page.evaluate(() => window.VemraChartEditingBench.chartTargets());
  const pointerMove = await drag(targets.body);
  const moved = await page.evaluate(() => window.VemraChartEditingBench.chartTargets());
  const pointerResize = await drag(moved.handle);
  return { pointerMove, pointerResize };
}

runBench(async () => {
  // Each case in an editor of its own.
  const run = (withSparklines) =>
    withEditorPage(
      async (page) => {
        const figures = await page.evaluate(({ withSparklines, repeats }) => window.VemraChartEditingBench.measure(withSparklines, repeats), { withSparklines, repeats });
        if (withSparklines) Object.assign(figures, await pointerDrags(page));
        return figures;
      },
      { initScripts: [[{ path: timing }]] },
    );
  const floor = await run(false);
  const full = await run(true);
  console.log(`chart editing, headless Chromium, ${repeats} repeats (median / fastest)`);
  console.log(`grid repaint, 1,000 sparklines: ${ms(full.grid.median)} / ${ms(full.grid.fastest)}; without: ${ms(floor.grid.median)}; ratio ${(full.grid.median / floor.grid.median).toFixed(2)}; goal 16 ms`);
  console.log(`repaint right after an edit of one sparkline's data: ${ms(full.edited.median)} / ${ms(full.edited.fastest)}; without sparklines: ${ms(floor.edited.median)}; ratio ${(full.edited.median / floor.edited.median).toFixed(2)}; goal 16 ms`);
  console.log(`chart move step (anchor change, layer placed, the moved chart painted): ${ms(full.move.median)} / ${ms(full.move.fastest)}; goal 16 ms`);
  console.log(`pointer move to the repainted chart, moving one of 20 charts: ${ms(full.pointerMove.median)} / ${ms(full.pointerMove.fastest)} over ${full.pointerMove.count} moves; goal 16 ms`);
  console.log(`pointer move to the repainted chart, resizing it: ${ms(full.pointerResize.median)} / ${ms(full.pointerResize.fastest)} over ${full.pointerResize.count} moves; goal 16 ms`);
  console.log(`style hover preview: ${ms(full.preview.median)} / ${ms(full.preview.fastest)}; goal 50 ms`);
});
