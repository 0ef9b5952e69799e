'use strict';
// Formula assistance in headless Chromium on a sheet of 10,000 formulas:
// - typing "=sum(a1,aver" into a cell by real key presses: each keydown after
//   the "=" to the end of the frame that shows the updated autocomplete list
//   and argument hint. The floor is the same typing on an empty sheet.
//   Goal: within one frame, 16.7 ms.
// - Trace Precedents of a cell reading 100,000 filled cells (=SUM(A1:J10000)),
//   from the command to the end of the repaint that shows the arrows. The
//   floor is the repaint of the same screen alone. Goal: under 100 ms.
//
// usage: node bench/formula-tools.bench.js [formulas typed]
const { fillFormulaSheet, median, withEditorPage, runBench } = require('./page-bench.js');

const TYPINGS = Math.max(1, Number(process.argv[2]) || 20);
const FORMULAS = 10000;
const TYPED = 'sum(a1,aver';
// What each typed key must show: the list after a partial name, the hint inside the call.
const EXPECTED = [...TYPED].map((_, index) => {
  const text = TYPED.slice(0, index + 1);
  return { list: /(^|[(,])[a-z]+$/.test(text) && !/a1$/.test(text), hint: text.includes('(') };
});
const READ_ROWS = 10000;
const READ_COLS = 10;

// Times each key press from its keydown to the frame after the editor's
// input, and notes what that frame shows.
function timeTyping() {
  const shown = (id) => !document.getElementById(id).classList.contains('hidden');
  const note = () => ({ list: shown('formulaAutocomplete'), hint: shown('formulaFunctionHint') });
  window.__benchTimes = window.VemraInputRepaintTimes.timeInputs(window.__benchEditor, { startOn: ['keydown'], repaint: false, editorInput: true, note }).times;
}

async function typeFormulas(page, filled) {
  await fillFormulaSheet(page, filled ? FORMULAS : 0, { row: 2, col: 4 });
  const times = [];
  for (let typing = 0; typing < TYPINGS; typing += 1) {
    await page.keyboard.press('=');
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'cellEditor');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(window.__benchTimes.splice(0)))));
    for (const [index, key] of [...TYPED].entries()) {
      await page.keyboard.press(key);
      await page.waitForFunction(() => window.__benchTimes.length > 0);
      const [seen] = await page.evaluate(() => window.__benchTimes.splice(0));
      const expected = EXPECTED[index];
      if (seen.list !== expected.list || seen.hint !== expected.hint) {
        throw new Error(`after "${TYPED.slice(0, index + 1)}": list ${seen.list}, hint ${seen.hint}; expected list ${expected.list}, hint ${expected.hint}`);
      }
      times.push(seen.ms);
    }
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
  }
  return times;
}

async function measureTrace(page, kind) {
  return page.evaluate(({ kind, rows, cols }) => new Promise((resolve, reject) => {
    const app = window.__benchEditor;
    const model = new window.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    for (let r = 0; r < rows; r += 1) for (let c = 0; c < cols; c += 1) sheet.cells.set(`${r}:${c}`, { v: r + c });
    const last = String.fromCharCode(64 + cols);
    sheet.cells.set(`0:${cols + 1}`, { f: `=SUM(A1:${last}${rows})` });
    app.installWorkbook(model);
    app.setRange({ row: 0, col: cols + 1 }, { row: 0, col: cols + 1 });
    requestAnimationFrame(() => requestAnimationFrame(() => {
      try {
        const start = performance.now();
        if (kind === 'trace' && !app.tracePrecedents()) throw new Error('nothing was traced');
        if (kind === 'floor') app.scheduleRender();
        requestAnimationFrame(() => {
          const overlay = app.state.formulaAuditOverlay;
          resolve({ ms: performance.now() - start, targets: overlay ? overlay.targets.length : 0 });
        });
      } catch (error) {
        reject(error);
      }
    }));
  }), { kind, rows: READ_ROWS, cols: READ_COLS });
}

runBench(async () => {
  const found = await withEditorPage(async (page) => {
    await page.evaluate(timeTyping);
    const empty = await typeFormulas(page, false);
    const full = await typeFormulas(page, true);
    const trace = [];
    const floor = [];
    for (let run = 0; run < 5; run += 1) {
      const traced = await measureTrace(page, 'trace');
      if (traced.targets !== 1) throw new Error(`the trace shows ${traced.targets} targets, not the one range`);
      trace.push(traced.ms);
      floor.push((await measureTrace(page, 'floor')).ms);
    }
    return { empty, full, trace, floor };
  });
  const line = (values) => `median ${median(values).toFixed(2)}, slowest ${Math.max(...values).toFixed(2)}, ${values.filter((ms) => ms > 16.7).length} over one frame`;
  console.log(`formula assistance (ms)`);
  console.log(`  keydown to the frame with the updated list and hint, typing "=${TYPED}" ${TYPINGS} times (${found.full.length} keys):`);
  console.log(`    ${FORMULAS.toLocaleString('en')} formulas: ${line(found.full)}   empty sheet (floor): ${line(found.empty)}   ratio of medians ${(median(found.full) / median(found.empty)).toFixed(2)}   (goal: within one frame, 16.7)`);
  const cells = (READ_ROWS * READ_COLS).toLocaleString('en');
  console.log(`  Trace Precedents of a cell reading ${cells} cells, command to the repainted arrows, median of 5: ${median(found.trace).toFixed(1)}   repaint alone (floor) ${median(found.floor).toFixed(1)}   ratio ${(median(found.trace) / median(found.floor)).toFixed(2)}   (goal: under 100)`);
});
