'use strict';
// Sort and filters in headless Chromium, each from the command to the end of
// the repaint that shows its result:
// - Sort Ascending of a block by its first column (numbers, then texts). The
//   goal names 100,000 rows × 10 columns, but the sort refuses blocks of more
//   than 100,000 cells, so this measures the largest it allows: 10,000 rows ×
//   10 columns. The floor moves the same 100,000 stored records into their
//   sorted rows straight in the sheet's cell map and repaints; the peer is
//   LibreOffice Calc sorting the same range through UNO (no screen to
//   repaint), skipped with the reason when LibreOffice or its bridge is
//   missing. Goals: under 1 s, within 2x.
// - a value filter (half of the 1,000 values of the first column kept) on an
//   AutoFilter over 20,000 rows × 10 columns (200,000 cells). Goal: under 300 ms.
// - opening the filter panel on that column of 1,000 distinct values. Goal:
//   under 100 ms.
// The repaint of the same screen with nothing changed is the floor of both.
//
// One run on 15 December 2026 (8 cores shared with other work, load average
// 12 to 24; medians of 5): sort 119 ms (floor 66, LibreOffice 142: ratio
// 0.84); value filter 36 ms; opening the panel 20 ms (repaint alone 7). Before
// the rows' records were moved as they are and the list was windowed: sort
// 929 ms (LibreOffice 158: 5.89), panel 159 ms.
//
// usage: node bench/sort-filter.bench.js [runs]
const { runLibreOffice } = require('./libreoffice-calc-peer.js');
const { median, withEditorPage, runBench } = require('./page-bench.js');

const RUNS = Math.max(1, Number(process.argv[2]) || 5);
const COLS = 10;
const SORT_ROWS = 10000;
const FILTER_ROWS = 20000;
const DISTINCT = 1000;

// The sort key: a number in even rows, a text in odd ones, in scrambled order.
const sortKey = (r) => ((r * 7919) % SORT_ROWS % 2 === 0 ? (r * 7919) % SORT_ROWS : `item ${(r * 7919) % SORT_ROWS}`);
const sortRow = (r) => Array.from({ length: COLS }, (_, c) => (c === 0 ? sortKey(r) : r * COLS + c));

async function measureSort(page, kind) {
  return page.evaluate(({ kind, rows, cols, keys }) => new Promise((resolve, reject) => {
    const app = window.__benchEditor;
    const model = new window.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    for (let r = 0; r < rows; r += 1) {
      sheet.cells.set(`${r}:0`, { v: keys[r] });
      for (let c = 1; c < cols; c += 1) sheet.cells.set(`${r}:${c}`, { v: r * cols + c });
    }
    app.installWorkbook(model);
    app.setRange({ row: 0, col: 0 }, { row: rows - 1, col: cols - 1 });
    // The floor's target rows: numbers ascending, then texts in the editor's text order.
    const order = keys.map((key, row) => ({ key, row }));
    const collator = app.textCollator();
    order.sort((a, b) => (typeof a.key === typeof b.key ? (typeof a.key === 'number' ? a.key - b.key : collator.compare(a.key, b.key)) : typeof a.key === 'number' ? -1 : 1));
    requestAnimationFrame(() => requestAnimationFrame(() => {
      try {
        const start = performance.now();
        if (kind === 'sort') {
          if (!app.sortSelection(false)) throw new Error('the sort was refused');
        } else {
          // Stored records are never changed in place: the floor moves them as they are.
          const cells = order.map(({ row }) => Array.from({ length: cols }, (_, c) => sheet.cells.getAt(row, c)));
          cells.forEach((line, r) => line.forEach((cell, c) => sheet.cells.setAt(r, c, cell)));
          model.touch();
          app.clearCalcCache();
          app.scheduleRender();
        }
        requestAnimationFrame(() => {
          const ms = performance.now() - start;
          const column = Array.from({ length: rows }, (_, r) => model.getCell(sheet, r, 0).v);
          const firstText = column.findIndex((value) => typeof value === 'string');
          const numbers = column.slice(0, firstText);
          const sorted = numbers.every((value, i) => i === 0 || numbers[i - 1] <= value) && column.slice(firstText).every((value) => typeof value === 'string');
          resolve({ ms, sorted });
        });
      } catch (error) {
        reject(error);
      }
    }));
  }), { kind, rows: SORT_ROWS, cols: COLS, keys: Array.from({ length: SORT_ROWS }, (_, r) => sortKey(r)) });
}

// kind: 'panel' opens the filter panel on column A; 'filter' keeps half of its
// values; 'floor' repaints the same screen.
async function measureFilter(page, kind) {
  return page.evaluate(({ kind, rows, cols, distinct }) => new Promise((resolve, reject) => {
    const app = window.__benchEditor;
    const model = new window.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    for (let c = 0; c < cols; c += 1) sheet.cells.set(`0:${c}`, { v: `Field ${c + 1}` });
    for (let r = 1; r < rows; r += 1) {
      sheet.cells.set(`${r}:0`, { v: `value ${String((r * 7) % distinct).padStart(4, '0')}` });
      for (let c = 1; c < cols; c += 1) sheet.cells.set(`${r}:${c}`, { v: r * cols + c });
    }
    sheet.autoFilter = { range: { minRow: 0, minCol: 0, maxRow: rows - 1, maxCol: cols - 1 }, criteria: {} };
    app.installWorkbook(model);
    app.setRange({ row: 0, col: 0 }, { row: 0, col: 0 });
    requestAnimationFrame(() => requestAnimationFrame(() => {
      try {
        app.openFilterPanel(0);
        const allowed = app.state.filterValueCatalog.filter((entry, index) => index % 2 === 0).map((entry) => entry.key);
        app.closeFilterPanel();
        const start = performance.now();
        if (kind === 'panel' && !app.openFilterPanel(0)) throw new Error('the filter panel did not open');
        if (kind === 'filter' && !app.setFilterCriterion({ kind: 'sheet', id: 'sheet' }, 0, { type: 'values', allowed }, 'Apply filter')) throw new Error('the filter was refused');
        if (kind === 'floor') app.scheduleRender();
        requestAnimationFrame(() => {
          const ms = performance.now() - start;
          const values = app.state.filterValueCatalog ? app.state.filterValueCatalog.length : 0;
          const hidden = sheet.filteredRows ? sheet.filteredRows.size : 0;
          app.closeFilterPanel();
          resolve({ ms, values, hidden });
        });
      } catch (error) {
        reject(error);
      }
    }));
  }), { kind, rows: FILTER_ROWS, cols: COLS, distinct: DISTINCT });
}

function libreOffice() {
  const lo = runLibreOffice({
    sheets: { Data: Array.from({ length: SORT_ROWS }, (_, r) => sortRow(r)) },
    formulaRanges: [],
    edits: [],
    actions: [{ kind: 'sort', sheet: 'Data', range: `A1:J${SORT_ROWS}`, column: 0 }],
  });
  return lo.skipped ? lo : { ms: lo.actions[0].ms };
}

runBench(async () => {
  const times = await withEditorPage(async (page) => {
    const found = { sort: [], sortFloor: [], panel: [], filter: [], floor: [] };
    const facts = {};
    for (let run = 0; run < RUNS; run += 1) {
      for (const kind of ['sort', 'floor']) {
        const { ms, sorted } = await measureSort(page, kind);
        if (!sorted) throw new Error(`${kind}: the first column is not in order`);
        found[kind === 'sort' ? 'sort' : 'sortFloor'].push(ms);
      }
      for (const kind of ['panel', 'filter', 'floor']) {
        const { ms, ...seen } = await measureFilter(page, kind);
        facts[kind] = seen;
        found[kind].push(ms);
      }
    }
    if (facts.panel.values !== DISTINCT) throw new Error(`the panel lists ${facts.panel.values} values, not ${DISTINCT}`);
    if (facts.filter.hidden === 0 || facts.filter.hidden >= FILTER_ROWS - 1) throw new Error(`the filter hid ${facts.filter.hidden} rows`);
    found.hidden = facts.filter.hidden;
    return found;
  });
  const lo = libreOffice();
  const sort = median(times.sort);
  const sortFloor = median(times.sortFloor);
  const floor = median(times.floor);
  console.log(`sort and filters, median of ${RUNS} runs (ms, command to the end of the repaint)`);
  console.log(`  Sort Ascending of ${SORT_ROWS.toLocaleString('en')} rows × ${COLS} by column A (numbers, then texts; the largest block the sort allows, not the goal's 100,000 rows): ${sort.toFixed(1)}   the same records moved straight (floor) ${sortFloor.toFixed(1)}   ratio ${(sort / sortFloor).toFixed(2)}   (goal: under 1000)`);
  if (lo.skipped) console.log(`  LibreOffice Calc: skipped, ${lo.skipped}`);
  else console.log(`  LibreOffice Calc sort of the same range through UNO: ${lo.ms.toFixed(1)}   ours / LibreOffice ${(sort / lo.ms).toFixed(2)}   (goal: at most 2)`);
  const cells = (FILTER_ROWS * COLS).toLocaleString('en');
  console.log(`  value filter on ${cells} cells (${times.hidden.toLocaleString('en')} rows hidden): ${median(times.filter).toFixed(1)}   repaint alone (floor) ${floor.toFixed(1)}   ratio ${(median(times.filter) / floor).toFixed(2)}   (goal: under 300)`);
  console.log(`  opening the filter panel on ${DISTINCT.toLocaleString('en')} distinct values: ${median(times.panel).toFixed(1)}   repaint alone (floor) ${floor.toFixed(1)}   (goal: under 100)`);
});
