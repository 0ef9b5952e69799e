// Page script of the real-window chart scroll benchmark (after
// window-input-timing.js and chart-layer/scroll-sheet.js): installs the sheet
// with its 20 charts or without them (the floor) and times wheel notches sent
// by the end-to-end driver, down and up in turn over the first chart, from the
// wheel event to the end of the first repaint after it, checking that the grid
// moved one row; and the script time of each of those repaints.
(function (root) {
  'use strict';

  const { instrument, repaintAfter, repainted, repaints, median, editor } = root.VemraWindowInputTiming;
  // Notches before the timed ones: the first repaints of a sheet compile and lay out.
  const WARM_UP = 4;

  // One wheel notch through the window toolkit, and its time.
  async function notch(down) {
    const smoke = root.__vemraFoliumSmoke;
    const box = root.document.getElementById('gridViewport').getBoundingClientRect();
    const before = smoke.scrollState().firstRow;
    const at = { x: box.left + 200, y: box.top + 150, down, shift: false };
    const time = await repaintAfter(() => root.hostBridge.invoke('e2e_wheel', at).then(() => true), `a wheel notch ${down ? 'down' : 'up'}`);
    const after = smoke.scrollState().firstRow;
    if (after !== before + (down ? 1 : -1)) throw new Error(`a wheel notch ${down ? 'down' : 'up'} moved the grid from row ${before} to ${after}`);
    return time;
  }

  async function measure(withCharts, steps) {
    instrument(['wheel']);
    editor().installWorkbook(root.VemraChartScrollSheet.workbook(withCharts));
    root.document.getElementById('gridCanvas').focus();
    await repainted();
    for (let step = 0; step < WARM_UP; step += 1) await notch(step % 2 === 0);
    repaints.length = 0;
    const times = [];
    for (let step = 0; step < steps; step += 1) times.push(await notch(step % 2 === 0));
    const shown = root.document.querySelectorAll('#chartLayer .sheet-chart').length;
    return { step: median(times), repaint: median(repaints), shown };
  }

  // On the sheet with its charts or without them (the floor), as the page address says.
  root.VemraWindowInputBench = Object.freeze({
    marker: 'vemra-chart-scroll',
    measure: (query) => measure(query.get('sheet') === 'charts', Number(query.get('steps')) || 20),
    timed: (figures) => figures.step > 0,
  });
})(window);
