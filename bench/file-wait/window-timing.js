// Page script of the real-window file-wait benchmark: keeps the editor object
// reachable and times, on the summary workbook with a running total, one long
// command: Save As XLSX, File > Open of that file, a selection of the data
// followed by Custom Sort, or Undo of an edit to Data while Summary is shown.
// While it runs, the driver moves the pointer every 8 ms from the window
// toolkit's main loop; the longest gap between two moves
// the page saw is the longest input freeze (of the host or of the page). Also
// timed: the command to the first frame showing the busy state, to the end,
// and for Open how long the title changed before the grid's first paint.
// Loaded before the page's own scripts, after ../summary-switch-workbook.js.
(function (root) {
  'use strict';

  let editor = null;
  (root.VemraSheetsAppParts || (root.VemraSheetsAppParts = [])).push((app) => (editor = app));

  const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const POINTER_STEPS = 4000;
  // The order whose quantity Undo restores: the running total below it,
  // fewer formulas than a long wait by their number alone, goes stale too.
  const UNDONE_ROW = 20000;

  // The course workbook: the summary workbook with a running total of the
  // amounts in place of its notes, under the XLSX export's 250,000 cells.
  function courseWorkbook() {
    const workbooks = root.VemraSummarySwitchWorkbook;
    const sheets = workbooks.buildSheets();
    sheets.Data.forEach((row, r) => (row[9] = r === 0 ? 'Running' : r === 1 ? '=F2' : `=J${r}+F${r + 1}`));
    return workbooks.modelOf(sheets);
  }

  // Pointer moves sent every 8 ms; answers the arrival times' recorder.
  function startPointerStream() {
    const arrivals = [];
    const note = () => arrivals.push(performance.now());
    root.addEventListener('pointermove', note, true);
    const steps = [];
    for (let k = 0; k < POINTER_STEPS; k += 1) steps.push({ kind: 'move', x: 700 + (k % 2) * 3, y: 500 });
    root.hostBridge.invoke('e2e_pointer', { steps, intervalMs: 8 }).catch(() => {});
    return {
      longestGap(from, to) {
        const inside = arrivals.filter((at) => at >= from && at <= to);
        const points = [from, ...inside, to];
        let longest = 0;
        for (let k = 1; k < points.length; k += 1) longest = Math.max(longest, points[k] - points[k - 1]);
        return longest;
      },
      stop: () => root.removeEventListener('pointermove', note, true),
    };
  }

  // The first frame after `start` whose start sees the busy state: its time, or null.
  function watchBusySign(start) {
    const seen = { at: null, stop: false };
    const probe = () => {
      if (seen.stop) return;
      if (root.document.body.classList.contains('busy') || root.document.body.classList.contains('calculating')) seen.at = performance.now() - start;
      else root.requestAnimationFrame(probe);
    };
    root.requestAnimationFrame(probe);
    return seen;
  }

  async function settle() {
    for (let k = 0; k < 400 && (editor.state.renderScheduled || root.document.body.classList.contains('busy')); k += 1) await wait(25);
    await wait(300);
  }

  function answerFormatDialog() {
    const observer = new MutationObserver(() => {
      const dialog = root.document.querySelector('.vemra-save-format-dialog');
      if (!dialog) return;
      observer.disconnect();
      dialog.querySelector('select').value = 'xlsx';
      dialog.requestSubmit();
    });
    observer.observe(root.document.body, { childList: true, subtree: true });
  }

  async function timed(command, finished) {
    const stream = startPointerStream();
    await wait(100);
    const start = performance.now();
    const busy = watchBusySign(start);
    const outcome = await command();
    while (!finished()) await wait(5);
    const end = performance.now();
    busy.stop = true;
    stream.stop();
    return { outcome, total: end - start, busySign: busy.at, longestFreeze: stream.longestGap(start, end) };
  }

  // Summary shown after an order's quantity was changed on Data, every result
  // computed before (as a save does); Ctrl+Z pressed through the window
  // toolkit leaves a few totals over whole columns to compute again.
  async function undoOnSummary() {
    await editor.computeFormulasInSlices();
    const workbook = editor.state.workbook;
    const data = workbook.sheets.find((sheet) => sheet.name === 'Data');
    const row = UNDONE_ROW;
    editor.mutateRange('Edit cells', { minRow: row, maxRow: row, minCol: 3, maxCol: 3 }, (sheet) => workbook.setRaw(sheet, row, 3, '99'));
    editor.switchSheet(workbook.sheets.find((sheet) => sheet.name === 'Summary').id);
    await settle();
    root.document.getElementById('gridCanvas').focus();
    const undone = () => workbook.getCell(data, row, 3).v !== 99;
    return timed(
      () => root.hostBridge.invoke('e2e_keys', { key: 'z', control: true }),
      () => undone() && !editor.state.renderScheduled && !root.document.body.classList.contains('busy'),
    );
  }

  async function measure(kind) {
    editor.installWorkbook(courseWorkbook());
    await settle();
    if (kind === 'undo') return undoOnSummary();
    if (kind === 'save') {
      answerFormatDialog();
      const figures = await timed(() => editor.saveWorkbook(true), () => true);
      return { ...figures, toast: root.document.getElementById('toast').textContent };
    }
    if (kind === 'open') {
      const old = editor.state.workbook;
      let titleAt = null;
      let gridAt = null;
      const start = performance.now();
      new MutationObserver(() => titleAt === null && (titleAt = performance.now() - start)).observe(root.document.querySelector('title'), { childList: true, characterData: true, subtree: true });
      const paintGrid = editor.paintGrid;
      editor.paintGrid = function (...args) {
        if (gridAt === null && editor.state.workbook !== old) gridAt = performance.now() - start;
        return paintGrid.apply(this, args);
      };
      const figures = await timed(() => editor.openWorkbook(), () => gridAt !== null && !root.document.body.classList.contains('busy'));
      return { ...figures, titleBeforeGrid: titleAt !== null && gridAt !== null ? gridAt - titleAt : null, sheets: editor.state.workbook.sheets.length };
    }
    // Custom Sort right after selecting the data, as a user does.
    let shownAt = null;
    return timed(
      async () => {
        editor.setRange({ row: 0, col: 0 }, { row: root.VemraSummarySwitchWorkbook.DATA_ROWS, col: 9 });
        editor.scheduleRender();
        await wait(0);
        const clicked = performance.now();
        root.setTimeout(() => {
          editor.showAdvancedSort();
          root.requestAnimationFrame(() => (shownAt = performance.now() - clicked));
        }, 0);
      },
      () => shownAt !== null && !root.document.body.classList.contains('busy'),
    ).then((figures) => ({ ...figures, dialogShown: shownAt }));
  }

  root.VemraFileWaitBench = Object.freeze({ measure });
})(window);
