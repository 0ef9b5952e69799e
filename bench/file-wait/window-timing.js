// Page script of the real-window file-wait benchmark: keeps the editor object
// reachable and times, on the summary workbook with a running total, one long
// command, as the page address's `kind` names it (the steps below). While it
// runs, the driver moves the pointer every 8 ms from the window toolkit's main
// loop; the longest gap between two moves the page saw is the longest input
// freeze (of the host or of the page). Also timed: the command to the first
// frame showing the busy state, to the end, and what each step shows besides.
// Loaded before the page's own scripts, after ../summary-switch-workbook.js.
(function (root) {
  'use strict';

  let editor = null;
  (root.VemraSheetsAppParts || (root.VemraSheetsAppParts = [])).push((app) => (editor = app));

  const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const frame = () => new Promise((resolve) => root.requestAnimationFrame(resolve));
  const POINTER_STEPS = 4000;
  // The order whose quantity Undo restores: the running total below it,
  // fewer formulas than a long wait by their number alone, goes stale too.
  const UNDONE_ROW = 20000;
  // The rate on Lookup whose edit every VLOOKUP of Data reads.
  const LOOKUP_RATE_ROW = 5;
  // The ranges of the steps: Custom Sort and the quick sort over
  // 100,000 cells, the filter over 200,000.
  const SORTED_ROWS = 10000;
  const FILTERED_ROWS = 20000;

  const busyShown = () => root.document.body.classList.contains('busy') || root.document.body.classList.contains('calculating');
  const idle = () => !editor.state.renderScheduled && !busyShown();
  const sheetNamed = (name) => editor.state.workbook.sheets.find((sheet) => sheet.name === name);

  // What the launch step sees from the page's start: each paint of the grid
  // with the workbook painted and what the status bar and pointer showed.
  const gridPaints = [];
  // Wrapped once every part has installed (they install at once, before
  // start-up paints); noted at the end of a repaint that painted the grid,
  // with what the status bar shows then, as the frame paints it.
  (root.VemraSheetsAppParts || (root.VemraSheetsAppParts = [])).push((app) =>
    Promise.resolve().then(() => {
      const { paintGrid, render } = app;
      let painted = null;
      app.paintGrid = function (...args) {
        painted = { at: performance.now(), workbook: app.state.workbook };
        return paintGrid.apply(this, args);
      };
      app.render = function (...args) {
        painted = null;
        const result = render.apply(this, args);
        if (painted) gridPaints.push({ ...painted, status: root.document.getElementById('readyStatus').textContent, busy: busyShown() });
        return result;
      };
    }),
  );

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
      if (busyShown()) seen.at = performance.now() - start;
      else root.requestAnimationFrame(probe);
    };
    root.requestAnimationFrame(probe);
    return seen;
  }

  async function settle() {
    for (let k = 0; k < 800 && !idle(); k += 1) await wait(25);
    await wait(300);
  }

  // Answers the save-format dialog with `format`, and every question after it with its confirm button.
  function answerSaveDialogs(format) {
    const observer = new MutationObserver(() => {
      const dialog = root.document.querySelector('.vemra-save-format-dialog');
      if (!dialog || dialog.dataset.answered) return;
      dialog.dataset.answered = 'yes';
      const list = dialog.querySelector('select');
      if (list) list.value = format;
      dialog.requestSubmit();
    });
    observer.observe(root.document.body, { childList: true, subtree: true });
    return () => observer.disconnect();
  }

  async function timed(command, finished) {
    const stream = startPointerStream();
    await wait(100);
    const start = performance.now();
    const busy = watchBusySign(start);
    const outcome = await command(start);
    while (!finished()) await wait(5);
    const end = performance.now();
    busy.stop = true;
    stream.stop();
    return { outcome, total: end - start, busySign: busy.at, longestFreeze: stream.longestGap(start, end) };
  }

  // Runs `command` as a task of its own, as a click or a key would.
  const asTask = (command) => () => new Promise((resolve) => root.setTimeout(() => resolve(command()), 0));

  const pressKey = (key) => root.hostBridge.invoke('e2e_keys', { key, control: true });

  // Every result computed, as a save does, then nothing left to paint.
  async function computedAndSettled() {
    await editor.computeFormulasInSlices();
    await settle();
  }

  // Ctrl+Z, pressed through the window toolkit, of the change that `edit`
  // makes on `sheetName` while Summary is shown, every result computed before.
  async function undoOnSummary(sheetName, edit) {
    await editor.computeFormulasInSlices();
    const workbook = editor.state.workbook;
    editor.switchSheet(sheetNamed(sheetName).id);
    const changed = edit(workbook);
    editor.switchSheet(sheetNamed('Summary').id);
    await computedAndSettled();
    root.document.getElementById('gridCanvas').focus();
    return timed(
      () => pressKey('z'),
      () => !changed() && idle(),
    );
  }

  const editCell = (sheetName, row, col, text) => (workbook) => {
    const sheet = sheetNamed(sheetName);
    const before = workbook.getCell(sheet, row, col).v;
    editor.mutateRange('Edit cells', { minRow: row, maxRow: row, minCol: col, maxCol: col }, (active) => workbook.setRaw(active, row, col, text));
    return () => workbook.getCell(sheet, row, col).v !== before;
  };

  // The quick sort Z to A of A2:J10001, by the order numbers of column A.
  function quickSort() {
    editor.setRange({ row: 1, col: 0 }, { row: SORTED_ROWS, col: 9 });
    const position = editor.state.historyPosition;
    return timed(
      asTask(() => editor.sortSelection(true)),
      () => editor.state.historyPosition !== position && idle(),
    );
  }

  // Time from `start` to the first frame whose start no longer sees `shown()`.
  function watchGone(shown, start) {
    const seen = { at: null };
    const probe = () => {
      if (!shown()) seen.at = performance.now() - start;
      else root.requestAnimationFrame(probe);
    };
    root.requestAnimationFrame(probe);
    return seen;
  }

  const STEPS = Object.freeze({
    // Save As XLSX, the format dialog answered at once.
    async save() {
      answerSaveDialogs('xlsx');
      const figures = await timed(() => editor.saveWorkbook(true), () => true);
      return { ...figures, toast: root.document.getElementById('toast').textContent };
    },
    // Save As ODS, the format dialog and any question answered at once.
    async 'save-ods'() {
      answerSaveDialogs('ods');
      const figures = await timed(() => editor.saveWorkbook(true), () => idle());
      return { ...figures, toast: root.document.getElementById('toast').textContent };
    },
    // File > Open of the saved file; how long the new title showed before the new grid's first paint.
    async open() {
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
      const figures = await timed(() => editor.openWorkbook(), () => gridAt !== null && !busyShown());
      return { ...figures, titleBeforeGrid: titleAt !== null && gridAt !== null ? gridAt - titleAt : null, sheets: editor.state.workbook.sheets.length };
    },
    // Custom Sort right after selecting the data, as a user does: the dialog opens.
    async sort() {
      let shownAt = null;
      const figures = await timed(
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
        () => shownAt !== null && !busyShown(),
      );
      return { ...figures, dialogShown: shownAt };
    },
    // Custom Sort applied over A1:J10001 with headers, one key (100,000 cells
    // sorted by the quantities of column D): Enter in its range field, as OK does.
    async 'custom-sort'() {
      editor.setRange({ row: 0, col: 0 }, { row: SORTED_ROWS, col: 9 });
      editor.state.activeCell = { row: 0, col: 3 };
      editor.showAdvancedSort();
      await computedAndSettled();
      const dialog = root.document.getElementById('advancedSortModal');
      root.document.getElementById('advancedSortRange').focus();
      const position = editor.state.historyPosition;
      let closed = null;
      const figures = await timed(
        (start) => {
          closed = watchGone(() => !dialog.classList.contains('hidden'), start);
          return root.hostBridge.invoke('e2e_keys', { key: 'Return' });
        },
        () => editor.state.historyPosition !== position && idle(),
      );
      return { ...figures, dialogClosed: closed.at };
    },
    // Filter on over A1:J20000 selected, the active cell on the rates of
    // column G (VLOOKUP results), whose panel lists their values.
    async filter() {
      editor.setRange({ row: 0, col: 0 }, { row: FILTERED_ROWS - 1, col: 9 });
      editor.state.activeCell = { row: 0, col: 6 };
      await computedAndSettled();
      return timed(
        asTask(() => editor.enableOrOpenFilter()),
        () => Boolean(editor.state.workbook.activeSheet().autoFilter) && idle(),
      );
    },
    'quick-sort': () => computedAndSettled().then(quickSort),
    // Ctrl+Z of that sort, every result computed after it.
    async 'undo-sort'() {
      await computedAndSettled();
      await quickSort();
      await computedAndSettled();
      root.document.getElementById('gridCanvas').focus();
      const position = editor.state.historyPosition;
      return timed(
        () => pressKey('z'),
        () => editor.state.historyPosition !== position && idle(),
      );
    },
    // Ctrl+Z on Summary of an edit to one order's quantity on Data (row 20,001).
    undo: () => undoOnSummary('Data', editCell('Data', UNDONE_ROW, 3, '99')),
    // Ctrl+Z on Summary of an edit to a rate on Lookup, which every VLOOKUP of Data reads.
    'undo-lookup': () => undoOnSummary('Lookup', editCell('Lookup', LOOKUP_RATE_ROW, 1, '0.5')),
  });

  // Peak memory of the web process (MiB over its use at the start) while
  // `step` runs; answers { value, webPeakMib }.
  async function withPeakMemory(step) {
    const bridge = root.hostBridge;
    await bridge.invoke('e2e_memory', { reset: true });
    const before = await bridge.invoke('e2e_memory', {});
    const value = await step();
    const after = await bridge.invoke('e2e_memory', {});
    const rise = after.web.reduce((sum, web, k) => sum + Math.max(0, web.peakKib - (before.web[k] || web).residentKib), 0);
    return { value, webPeakMib: Math.round(rise / 1024) };
  }

  // File > Open of one of the largest workbooks the limits let in (the open
  // dialog answering it), then every formula computed, as a save does.
  async function openLarge() {
    const old = editor.state.workbook;
    const opened = await withPeakMemory(() =>
      timed(() => editor.openWorkbook(), () => editor.state.workbook !== old && idle()),
    );
    await settle();
    const computed = await withPeakMemory(() => timed(() => editor.computeFormulasInSlices(), () => true));
    return {
      ...opened.value,
      openPeakMib: opened.webPeakMib,
      formulas: editor.state.workbook.sheets.reduce((sum, sheet) => sum + sheet.cells.formulaCount, 0),
      computeLongestFreeze: computed.value.longestFreeze,
      computeTotal: computed.value.total,
      computePeakMib: computed.webPeakMib,
    };
  }

  // The program started with the saved file on its command line: what the
  // first paint of the grid showed, how long a grid without the file showed
  // while the status bar did not say it was opening, and the wait to the
  // file's grid. Times from the page's start.
  async function launch() {
    const stream = startPointerStream();
    while (!(gridPaints.length && gridPaints[gridPaints.length - 1].workbook.sheets.length > 1 && idle())) await wait(5);
    const end = performance.now();
    stream.stop();
    const first = gridPaints[0];
    const opened = gridPaints.find((paint) => paint.workbook.sheets.length > 1);
    const blankReady = gridPaints.filter((paint) => paint !== opened && paint.workbook !== opened.workbook && !paint.busy);
    return {
      firstPaint: first.at,
      firstStatus: first.status,
      firstBusy: first.busy,
      blankReadyShown: blankReady.length ? opened.at - blankReady[0].at : 0,
      fileGrid: opened.at,
      total: end,
      longestFreeze: stream.longestGap(first.at, end),
      busySign: first.busy ? 0 : null,
    };
  }

  async function measure(kind) {
    if (kind === 'launch') return launch();
    if (kind === 'open-large') return openLarge();
    editor.installWorkbook(courseWorkbook());
    await settle();
    await frame();
    return STEPS[kind]();
  }

  root.VemraFileWaitBench = Object.freeze({ measure });
})(window);
