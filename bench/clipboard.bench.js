'use strict';
// Copy and paste of 100,000 cells in headless Chromium, from the command to
// the end of the repaint that shows the pasted block:
// - internal: Copy of A1:J10000 (eight columns of values, two of formulas)
//   and Paste at L1, through the stub host's clipboard;
// - outside text: Paste at A1 of 10,000 rows × 10 columns of TSV that the
//   editor did not copy (numbers and texts).
// The floor writes the same 100,000 finished cells straight into the model
// and repaints. The peer is LibreOffice Calc copying and pasting the same
// block through its document controller (UNO bridge, no screen to repaint);
// it is skipped with the reason when LibreOffice or its bridge is missing.
// Both sides start from a calculated workbook: LibreOffice runs calculateAll
// after loading, and here the source formulas are evaluated before the timer.
// Goals: each paste under 1 s; the internal one within 2x of LibreOffice.
//
// usage: node bench/clipboard.bench.js [runs]
const { runLibreOffice } = require('./libreoffice-calc-peer.js');
const { memoryClipboard, median, withEditorPage, runBench } = require('./page-bench.js');

const RUNS = Math.max(1, Number(process.argv[2]) || 5);
const ROWS = 10000;
const COLS = 10;
const FORMULA_COLS = 2;

// Row r of the copied block: numbers, then formulas over the row's numbers.
const blockRow = (r) =>
  Array.from({ length: COLS }, (_, c) => (c < COLS - FORMULA_COLS ? (r * 7919 + c * 104729) % 10007 : c === COLS - 2 ? `=A${r + 1}+B${r + 1}` : `=SUM(A${r + 1}:H${r + 1})`));

const tsvRow = (r) => Array.from({ length: COLS }, (_, c) => (c % 2 ? `item ${(r * 31 + c) % 997}` : String(r * COLS + c))).join('\t');

async function measure(page, kind) {
  return page.evaluate(({ kind, rows, cols, formulaCols, tsv }) => new Promise((resolve, reject) => {
    const app = window.__benchEditor;
    const model = new window.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    const value = (r, c) => (r * 7919 + c * 104729) % 10007;
    for (let r = 0; r < rows; r += 1) {
      for (let c = 0; c < cols - formulaCols; c += 1) sheet.cells.set(`${r}:${c}`, { v: value(r, c) });
      sheet.cells.set(`${r}:${cols - 2}`, { f: `=A${r + 1}+B${r + 1}` });
      sheet.cells.set(`${r}:${cols - 1}`, { f: `=SUM(A${r + 1}:H${r + 1})` });
    }
    app.installWorkbook(model);
    // The peer times its copy after calculateAll: the source formulas' values are computed first here too.
    for (let r = 0; r < rows; r += 1) {
      for (let c = cols - formulaCols; c < cols; c += 1) app.evaluateCell(sheet, r, c);
    }
    app.state.lastCopy = null;
    window.__clipboardText = kind === 'tsv' ? tsv : '';
    // The copy's clipboard write is part of its time: the paste waits for it.
    const write = app.writeClipboardEnvelope;
    let written = Promise.resolve(true);
    app.writeClipboardEnvelope = (...args) => (written = write(...args));
    const target = kind === 'tsv' ? { row: rows, col: 0 } : { row: 0, col: cols + 1 };
    requestAnimationFrame(() => requestAnimationFrame(async () => {
      try {
        const start = performance.now();
        let copied = start;
        if (kind === 'internal') {
          app.setRange({ row: 0, col: 0 }, { row: rows - 1, col: cols - 1 });
          if (!app.copySelection() || !(await written)) throw new Error('the copy was refused');
          copied = performance.now();
        }
        app.setRange(target, target);
        if (kind === 'floor') {
          for (let r = 0; r < rows; r += 1) {
            for (let c = 0; c < cols; c += 1) model.setCellObject(sheet, r, cols + 1 + c, model.getCell(sheet, r, c));
          }
          app.clearCalcCache();
          app.scheduleRender();
        } else if (!(await app.pasteSelection('all'))) throw new Error(`${kind}: the paste was refused`);
        app.writeClipboardEnvelope = write;
        requestAnimationFrame(() => {
          const ms = performance.now() - start;
          const last = kind === 'tsv' ? model.getCell(sheet, target.row + rows - 1, cols - 1) : model.getCell(sheet, rows - 1, 2 * cols);
          resolve({ ms, copyMs: copied - start, last });
        });
      } catch (error) {
        reject(error);
      }
    }));
  }), { kind, rows: ROWS, cols: COLS, formulaCols: FORMULA_COLS, tsv: Array.from({ length: ROWS }, (_, r) => tsvRow(r)).join('\n') });
}

function libreOffice() {
  const last = (c) => String.fromCharCode(65 + c);
  const lo = runLibreOffice({
    sheets: { Data: Array.from({ length: ROWS }, (_, r) => blockRow(r)) },
    formulaRanges: [],
    edits: [],
    actions: [{ kind: 'copyPaste', sheet: 'Data', source: `A1:${last(COLS - 1)}${ROWS}`, target: `${last(COLS + 1)}1:${last(2 * COLS)}${ROWS}` }],
  });
  return lo.skipped ? lo : { ms: lo.actions[0].ms, check: lo.actions[0].check };
}

runBench(async () => {
  const times = await withEditorPage(async (page) => {
    await page.evaluate(memoryClipboard);
    const found = { internal: [], tsv: [], floor: [], copy: [] };
    for (let run = 0; run < RUNS; run += 1) {
      for (const kind of ['internal', 'tsv', 'floor']) {
        const { ms, copyMs, last } = await measure(page, kind);
        if (kind === 'internal') found.copy.push(copyMs);
        if (!last) throw new Error(`${kind}: the last pasted cell is empty`);
        if (kind === 'internal' && last.f !== `=SUM(L${ROWS}:S${ROWS})`) throw new Error(`internal: the last formula was not shifted (${JSON.stringify(last)})`);
        found[kind].push(ms);
      }
    }
    return found;
  });
  const lo = libreOffice();
  const floor = median(times.floor);
  const internal = median(times.internal);
  const tsv = median(times.tsv);
  const cells = (ROWS * COLS).toLocaleString('en');
  console.log(`copy and paste of ${cells} cells (${ROWS.toLocaleString('en')} rows × ${COLS}), median of ${RUNS} runs (ms, command to the end of the repaint)`);
  console.log(`  internal copy + paste (values and formulas): ${internal.toFixed(1)}   direct model writes (floor) ${floor.toFixed(1)}   ratio ${(internal / floor).toFixed(2)}   (goal: under 1000)`);
  console.log(`    of which the copy with its clipboard write: ${median(times.copy).toFixed(1)}`);
  if (lo.skipped) console.log(`  LibreOffice Calc: skipped, ${lo.skipped}`);
  else console.log(`  LibreOffice Calc copy + paste through UNO: ${lo.ms.toFixed(1)} (pasted sum ${lo.check})   ours / LibreOffice ${(internal / lo.ms).toFixed(2)}   (goal: at most 2)`);
  console.log(`  outside TSV paste (${COLS} columns): ${tsv.toFixed(1)}   floor ${floor.toFixed(1)}   ratio ${(tsv / floor).toFixed(2)}   (goal: under 1000)`);
});
