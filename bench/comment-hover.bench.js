'use strict';
// Hovering over comment markers in headless Chromium, by real pointer moves:
// from the pointer event to the end of the frame that shows the card, on a
// sheet holding the most comments a sheet keeps (5,000). The floor is the same
// move over the same cells of a sheet without comments. Goal: under 100 ms.
//
// usage: node bench/comment-hover.bench.js [moves]
const { median, withEditorPage, runBench } = require('./page-bench.js');

const moves = Number(process.argv[2]) || 40;
const COMMENTS = 5000;

// Times each pointer move from its event to the end of the frame after it.
function instrument() {
  window.__benchTimes = [];
  window.addEventListener('pointermove', (event) => {
    const start = event.timeStamp;
    requestAnimationFrame(() => requestAnimationFrame(() => window.__benchTimes.push(performance.now() - start)));
  }, true);
}

async function fill(page, withComments) {
  await page.evaluate(({ withComments, count }) => {
    const app = window.__benchEditor;
    const stamp = '2026-03-04T10:05:00.000Z';
    const comments = [];
    for (let index = 0; withComments && index < count; index += 1) {
      comments.push({ id: `comment-${index}`, row: Math.floor(index / 10), col: index % 10, text: `Note ${index}`, author: '', createdAt: stamp, updatedAt: stamp, resolved: false });
    }
    app.installWorkbook(new window.VemraWorkbookModel.WorkbookModel({ sheets: [{ name: 'Notes', cells: [], comments }] }));
  }, { withComments, count: COMMENTS });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

async function measure(page, withComments) {
  await page.evaluate(instrument);
  await fill(page, withComments);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  const times = [];
  let shown = 0;
  for (let move = 0; move < moves; move += 1) {
    const row = 1 + (move % 20);
    const col = 1 + (move % 8);
    const rect = await page.evaluate(([r, c]) => window.__vemraFoliumSmoke.cellRect(r, c), [row, col]);
    await page.mouse.move(box.left + rect.x + rect.width / 2, box.top + rect.y + rect.height / 2);
    await page.waitForFunction(() => window.__benchTimes.length > 0);
    await page.evaluate(() => window.__benchTimes.splice(0));
    await page.mouse.move(box.left + rect.x + rect.width - 3, box.top + rect.y + 3);
    await page.waitForFunction(() => window.__benchTimes.length > 0);
    times.push(...(await page.evaluate(() => window.__benchTimes.splice(0))));
    if (await page.evaluate(() => !document.getElementById('commentHoverCard').classList.contains('hidden'))) shown += 1;
  }
  return { time: median(times), shown };
}

runBench(async () => {
  // Each case in an editor of its own.
  const run = (withComments) => withEditorPage((page) => measure(page, withComments));
  const floor = await run(false);
  const full = await run(true);
  if (full.shown !== moves || floor.shown !== 0) throw new Error(`cards shown: ${full.shown} of ${moves} with comments, ${floor.shown} without`);
  console.log(`hovering over a comment marker, median of ${moves} moves (ms, pointer event to the end of the frame that shows the card)`);
  console.log(`  ${COMMENTS} comments ${full.time.toFixed(2)}   no comments (floor) ${floor.time.toFixed(2)}   ratio ${(full.time / floor.time).toFixed(2)}   (goal: under 100)`);
});
