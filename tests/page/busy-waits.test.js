'use strict';
// Long waits show themselves: Save and Open name what runs in the status bar
// with the busy pointer from the command until they end, however they end; a
// new workbook's title shows with its grid; a large selection's count and sum
// compute in slices, so the page answers between them.
const { test, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage } = require('./helpers/browser');
const { installFakeFileHost } = require('./helpers/fake-file-host');

// Keeps the editor object reachable, and counts the grid's paints of each workbook.
function exposeEditor() {
  window.VemraSheetsAppParts = [
    (app) => {
      window.__app = app;
      window.__gridPaints = [];
    },
  ];
}

const shared = useEditorPage({ stub: false, initScripts: [[exposeEditor], [installFakeFileHost, {}], [trackFrames]] });
const page = () => shared.page;
const fake = (name, ...args) => page().evaluate(([member, values]) => window.__fakeHost[member](...values), [name, args]);

// The ready field's text and the pointer over the grid.
const busyState = () =>
  page().evaluate(() => [document.getElementById('readyStatus').textContent, getComputedStyle(document.getElementById('gridCanvas')).cursor]);

const settled = () => page().waitForFunction(() => !document.body.classList.contains('busy') && !window.__app.state.saveOperation && !window.__app.state.replacingWorkbook);

beforeEach(async () => {
  await fake('clear');
  await page().focus('#gridCanvas');
});

const SAVED = { token: 't', path: '/home/ana/Marks.vtaly', format: 'vtaly', warnings: [] };

for (const [ending, settle, toast] of [
  ['succeeds', ['saveWorkbook', SAVED], 'Saved'],
  ['answers an error', ['saveWorkbook', { error: 'Disk full.' }], 'Disk full.'],
  ['is cancelled', ['saveWorkbook', { canceled: true }], ''],
  ['is refused by the host', ['saveWorkbook', null, { reject: 'The host refused.' }], 'The host refused.'],
]) {
  test(`Save shows "Saving…" and the busy pointer from the command until it ${ending}`, async () => {
    await page().evaluate(() => (document.getElementById('toast').textContent = ''));
    await fake('hold', 'saveWorkbook');
    await page().keyboard.press('Control+s');
    // Before the host is asked: the page first shows the wait.
    assert.deepEqual(await busyState(), ['Saving…', 'progress']);
    await page().waitForFunction(() => window.__fakeHost.waitingCount('saveWorkbook') === 1);
    assert.deepEqual(await busyState(), ['Saving…', 'progress']);
    await fake('release', ...settle);
    await settled();
    assert.deepEqual(await busyState(), ['Ready', 'auto']);
    assert.equal(await page().evaluate(() => document.getElementById('toast').textContent), toast);
  });
}

function gradesWorkbook() {
  return { title: 'Grades', sheets: [{ id: 'g', name: 'Grades', cells: [[0, 0, { v: 'Ana' }]] }] };
}

for (const [ending, answer, title] of [
  ['opens the file', { token: 'g', path: '/home/ana/grades.xlsx', name: 'grades.xlsx', format: 'xlsx', data: gradesWorkbook(), warnings: [] }, 'grades.xlsx'],
  ['is cancelled', { canceled: true }, null],
  ['answers an error', { error: 'The file is damaged.' }, null],
]) {
  test(`Open shows "Opening…" and the busy pointer from the command until it ${ending}`, async () => {
    const before = await page().title();
    await fake('hold', 'openWorkbook');
    await page().keyboard.press('Control+o');
    assert.deepEqual(await busyState(), ['Opening…', 'progress']);
    await page().waitForFunction(() => window.__fakeHost.waitingCount('openWorkbook') === 1);
    assert.deepEqual(await busyState(), ['Opening…', 'progress']);
    await fake('release', 'openWorkbook', answer);
    await settled();
    assert.deepEqual(await busyState(), ['Ready', 'auto']);
    assert.equal(await page().title(), title ? `${title} — Vemra Tallomy` : before);
  });
}

test('an opened workbook\'s title shows with the repaint that paints its grid, not before', async () => {
  await page().evaluate(() => {
    const app = window.__app;
    const paintGrid = app.paintGrid;
    window.__paintedWorkbooks = [];
    app.paintGrid = function (...args) {
      window.__paintedWorkbooks.push(app.state.workbook);
      return paintGrid.apply(this, args);
    };
    window.__titleSeen = [];
    new MutationObserver(() => window.__titleSeen.push([document.title, window.__paintedWorkbooks.includes(app.state.workbook)])).observe(document.querySelector('title'), {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
  await fake('answer', 'openWorkbook', { token: 'r', path: '/home/ana/report.xlsx', name: 'report.xlsx', format: 'xlsx', data: gradesWorkbook(), warnings: [] });
  await page().keyboard.press('Control+o');
  await page().waitForFunction(() => document.title.startsWith('report.xlsx'));
  await settled();
  const seen = await page().evaluate(() => window.__titleSeen.filter(([title]) => title.startsWith('report.xlsx')));
  assert.ok(seen.length > 0);
  assert.deepEqual(seen[0], ['report.xlsx — Vemra Tallomy', true], 'the grid of the new workbook was painted when the title changed');
});

// Data holds 60,000 formulas no repaint has computed yet.
function manyFormulas() {
  const rows = 30000;
  const cells = [];
  for (let row = 0; row < rows; row += 1) cells.push([row, 0, { v: row % 89 }], [row, 1, { f: `=A${row + 1}*3+ROUND(A${row + 1}/7,2)` }], [row, 2, { f: `=B${row + 1}-A${row + 1}` }]);
  return { title: 'Many', sheets: [{ id: 'data', name: 'Data', cells }] };
}

// While armed, every paint of the grid throws (the errors are the test's
// own); the status texts shown meanwhile are kept.
function armThrowingPainter() {
  const app = window.__app;
  const paintGrid = app.paintGrid;
  window.__painterThrows = 0;
  window.__statusSeen = [];
  const status = document.getElementById('readyStatus');
  const observer = new MutationObserver(() => window.__statusSeen.push(status.textContent));
  observer.observe(status, { childList: true, characterData: true, subtree: true });
  app.paintGrid = function () {
    window.__painterThrows += 1;
    throw new Error('painter failed on purpose');
  };
  window.__disarmPainter = () => {
    observer.disconnect();
    app.paintGrid = paintGrid;
    app.scheduleRender();
  };
}

for (const [wait, start] of [
  ['Opening…', async () => {
    await fake('answer', 'openWorkbook', { token: 'p', path: '/home/ana/paint.xlsx', name: 'paint.xlsx', format: 'xlsx', data: gradesWorkbook(), warnings: [] });
    await page().keyboard.press('Control+o');
  }],
  ['Calculating…', () => page().evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), manyFormulas())],
]) {
  test(`a painter that throws does not leave "${wait}" and the busy pointer up`, async () => {
    await page().evaluate(armThrowingPainter);
    try {
      await start();
      await page().waitForFunction(() => window.__painterThrows > 0);
      await page().waitForFunction(() => !document.body.classList.contains('busy'), null, { timeout: 5000 }).catch(() => {});
      assert.ok((await page().evaluate(() => window.__statusSeen)).includes(wait), `"${wait}" showed`);
      assert.deepEqual(await busyState(), ['Ready', 'auto']);
    } finally {
      await page().evaluate(() => window.__disarmPainter());
      const errors = shared.opened.pageErrors;
      for (let at = errors.length - 1; at >= 0; at -= 1) if (errors[at].includes('painter failed on purpose')) errors.splice(at, 1);
    }
    await settled();
  });
}

test('a large selection\'s count and sum are computed in slices under "Calculating…"; the page answers between slices', async () => {
  await page().evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), manyFormulas());
  await page().waitForFunction(() => !window.__app.state.renderScheduled && !document.body.classList.contains('busy'));
  const seen = await page().evaluate(async () => {
    const app = window.__app;
    app.setRange({ row: 0, col: 0 }, { row: 29999, col: 2 });
    app.render();
    // A task posted now runs while the count and sum are still being computed.
    const between = await new Promise((resolve) => setTimeout(() => resolve([document.getElementById('readyStatus').textContent, document.getElementById('aggregateStatus').textContent, document.body.classList.contains('busy')]), 0));
    return between;
  });
  assert.deepEqual(seen, ['Calculating…', '', true]);
  await page().waitForFunction(() => document.getElementById('aggregateStatus').textContent !== '' && !document.body.classList.contains('busy'));
  let sum = 0;
  for (let row = 0; row < 30000; row += 1) {
    const a = row % 89;
    const b = a * 3 + Math.round((a / 7) * 100) / 100;
    sum += a + b + (b - a);
  }
  const text = await page().evaluate(() => document.getElementById('aggregateStatus').textContent);
  assert.match(text, /^Count: 90000 {3}Sum: /);
  assert.ok(Math.abs(Number(text.split('Sum: ')[1]) - sum) < 1e-3 * Math.abs(sum), text);
  assert.deepEqual(await busyState(), ['Ready', 'auto']);
  // Another large selection over formulas that all have their values: counted
  // without a busy sign, so growing a selection does not flicker.
  const computed = await page().evaluate(async () => {
    const app = window.__app;
    app.setRange({ row: 0, col: 0 }, { row: 29998, col: 2 });
    app.render();
    return new Promise((resolve) => setTimeout(() => resolve([document.getElementById('readyStatus').textContent, document.body.classList.contains('busy')]), 0));
  });
  assert.deepEqual(computed, ['Ready', false]);
  await page().waitForFunction(() => /^Count: 89997 /.test(document.getElementById('aggregateStatus').textContent));
});

// Data holds a running total of 30,000 rows; Summary shows its last value.
function runningTotalWithSummary() {
  const rows = 30000;
  const cells = [];
  for (let row = 0; row < rows; row += 1) cells.push([row, 0, { v: 1 + (row % 7) }], [row, 1, { f: row === 0 ? '=A1' : `=B${row}+A${row + 1}` }]);
  return {
    title: 'Course',
    sheets: [
      { id: 'data', name: 'Data', cells },
      { id: 'summary', name: 'Summary', cells: [[0, 0, { v: 'Total' }], [0, 1, { f: `=Data!B${rows}` }]] },
    ],
  };
}

// Data holds 30,000 rows of plain numbers in four columns; Summary totals
// them in four formulas over whole columns, each reading column A: an edit
// to A leaves only those four without a value, but their reads are long.
function columnTotalsWithSummary() {
  const rows = 30000;
  const cells = [];
  for (let row = 0; row < rows; row += 1) cells.push([row, 0, { v: 1 + (row % 7) }], [row, 1, { v: row % 11 }], [row, 2, { v: row % 5 }], [row, 3, { v: row % 3 }]);
  const column = (letter) => `Data!${letter}1:${letter}${rows}`;
  const totals = [`=SUM(${column('A')})`, `=SUMIF(${column('A')},">3",${column('B')})`, `=SUMPRODUCT(${column('A')},${column('C')})`, `=COUNTIFS(${column('A')},">2",${column('D')},"<2")`];
  return {
    title: 'Course',
    sheets: [
      { id: 'data', name: 'Data', cells },
      { id: 'summary', name: 'Summary', cells: totals.map((f, row) => [row, 1, { f }]) },
    ],
  };
}

// Notes, for the first repaint that paints the grid while "Calculating…"
// shows, whether a frame had painted that state before it began. A frame
// paints after its callbacks: a state set inside a frame's callback is painted
// by that frame, one set between frames by the next. The web view of the
// window may run tasks between a frame's callbacks and its paint, so only a
// repaint inside a later frame is sure to come after that paint.
function watchCalculationAfterPaint() {
  const app = window.__app;
  const frames = window.__frames;
  window.__calculation = null;
  let paintingFrame = null;
  new MutationObserver(() => {
    const busy = document.body.classList.contains('busy');
    if (busy && paintingFrame === null) paintingFrame = frames.inFrame ? frames.count : frames.count + 1;
    if (!busy) paintingFrame = null;
  }).observe(document.body, { attributes: true, attributeFilter: ['class'] });
  const paintGrid = app.paintGrid;
  app.paintGrid = function (...args) {
    if (window.__calculation === null && paintingFrame !== null) {
      const painted = frames.count > paintingFrame && frames.inFrame;
      window.__calculation = { painted, status: document.getElementById('readyStatus').textContent, pointer: getComputedStyle(document.getElementById('gridCanvas')).cursor };
    }
    return paintGrid.apply(this, args);
  };
}

// Counts frames, and tells whether code runs inside a frame's callback.
function trackFrames() {
  const request = window.requestAnimationFrame.bind(window);
  const frames = { count: 0, inFrame: false, stamp: -1 };
  window.__frames = frames;
  window.requestAnimationFrame = (callback) =>
    request((stamp) => {
      if (stamp !== frames.stamp) {
        frames.stamp = stamp;
        frames.count += 1;
      }
      frames.inFrame = true;
      try {
        callback(stamp);
      } finally {
        // After the callback's own reactions (the observer's among them).
        queueMicrotask(() => (frames.inFrame = false));
      }
    });
  const everyFrame = () => window.requestAnimationFrame(everyFrame);
  everyFrame();
}

const summaryTotal = () => page().evaluate(() => window.__app.state.calcEngine.evaluateCell(window.__app.state.workbook.sheetById('summary'), 0, 1));
const idle = () => page().waitForFunction(() => !window.__app.state.renderScheduled && !document.body.classList.contains('busy'));

for (const [shape, workbook] of [
  ['a running total read by one formula', runningTotalWithSummary],
  ['whole columns read by a few formulas', columnTotalsWithSummary],
]) {
  test(`Undo and Redo of a change to Data while Summary is shown paint "Calculating…" with the busy pointer before the recalculation (${shape})`, async () => {
    await page().evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), workbook());
    await idle();
    const before = await summaryTotal();
    await page().evaluate(() => {
      const app = window.__app;
      app.mutateRange('Edit cells', { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, (sheet) => app.state.workbook.setRaw(sheet, 0, 0, '101'));
      app.switchSheet('summary');
    });
    await idle();
    assert.equal(await summaryTotal(), before + 100);
    await page().evaluate(watchCalculationAfterPaint);
    // The driver's presses come at the start of a frame; a person's may come between frames.
    const pressBetweenFrames = (key) =>
      page().evaluate(([letter, shift]) => {
        setTimeout(() => document.getElementById('gridCanvas').dispatchEvent(new KeyboardEvent('keydown', { key: letter, ctrlKey: true, shiftKey: shift, bubbles: true, cancelable: true })), 0);
      }, key);
    // A press handled in a frame that repaints after it: the repaint shows
    // the wait, and the press's own repaint comes between that frame's
    // callbacks and its paint.
    const pressBeforeRepaintInFrame = (key) =>
      page().evaluate(([letter, shift]) => {
        requestAnimationFrame(() => document.getElementById('gridCanvas').dispatchEvent(new KeyboardEvent('keydown', { key: letter, ctrlKey: true, shiftKey: shift, bubbles: true, cancelable: true })));
        window.__app.scheduleRender();
      }, key);
    const cases = [
      ['Ctrl+Z', () => page().keyboard.press('Control+z'), before],
      ['Ctrl+Y', () => page().keyboard.press('Control+y'), before + 100],
      ['Ctrl+Z between frames', () => pressBetweenFrames(['z', false]), before],
      ['Ctrl+Shift+Z between frames', () => pressBetweenFrames(['Z', true]), before + 100],
      ['Ctrl+Z in a frame whose repaint comes after it', () => pressBeforeRepaintInFrame(['z', false]), before],
    ];
    for (const [key, press, total] of cases) {
      await page().evaluate(() => (window.__calculation = null));
      await page().focus('#gridCanvas');
      await press();
      await page().waitForFunction(() => window.__calculation !== null);
      await idle();
      assert.deepEqual(await page().evaluate(() => window.__calculation), { painted: true, status: 'Calculating…', pointer: 'progress' }, key);
      assert.equal(await page().evaluate(() => window.__app.state.workbook.activeSheetId), 'summary', key);
      assert.equal(await summaryTotal(), total, key);
      assert.deepEqual(await busyState(), ['Ready', 'auto'], key);
    }
  });
}

test('typing whose recalculation is short shows no busy state, however large the ranges on sheets not shown', async () => {
  await page().evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), columnTotalsWithSummary());
  await idle();
  // Data's own total over 3,000 rows, and every total on Summary computed.
  await page().evaluate(() => {
    const app = window.__app;
    app.mutateRange('Edit cells', { minRow: 0, maxRow: 0, minCol: 4, maxCol: 4 }, (sheet) => app.state.workbook.setRaw(sheet, 0, 4, '=SUM(A1:A3000)'));
    app.switchSheet('summary');
  });
  await idle();
  const cases = [
    // Read by Data's total and by every total on Summary.
    ['data', [4, 0], '50', () => window.__app.state.calcEngine.evaluateCell(window.__app.state.workbook.sheetById('data'), 0, 4)],
    ['summary', [2, 3], '7', () => window.__app.state.calcEngine.evaluateCell(window.__app.state.workbook.sheetById('summary'), 2, 3)],
  ];
  for (const [sheetId, [row, col], typed, read] of cases) {
    await page().evaluate((id) => window.__app.switchSheet(id), sheetId);
    await idle();
    const before = await page().evaluate(read);
    await page().evaluate(() => {
      window.__busySeen = [];
      new MutationObserver(() => window.__busySeen.push(document.body.classList.contains('busy'))).observe(document.body, { attributes: true, attributeFilter: ['class'] });
    });
    await page().evaluate(([r, c]) => window.__app.setRange({ row: r, col: c }, { row: r, col: c }), [row, col]);
    await page().focus('#gridCanvas');
    await page().keyboard.type(typed);
    await page().keyboard.press('Enter');
    await idle();
    const after = await page().evaluate(read);
    assert.notEqual(after, before, `${sheetId} ${row},${col}: the typed value was calculated`);
    assert.ok(!(await page().evaluate(() => window.__busySeen.includes(true))), `${sheetId} ${row},${col}: the busy state showed`);
  }
});

test('Save As XLSX prepares the copy in slices under "Saving…": tasks run between them, and the copy holds every result', async () => {
  await page().evaluate((data) => window.__vemraFoliumSmoke.loadWorkbook(data), manyFormulas());
  await idle();
  // Every result computed already: what is left is the copy and its text.
  await page().evaluate(() => window.__app.computeFormulasInSlices());
  await fake('hold', 'saveWorkbook');
  await page().keyboard.press('Control+Shift+s');
  await page().waitForFunction(() => window.__fakeHost.waitingCount('saveWorkbook') === 1);
  const seen = await page().evaluate(async () => {
    const [payload] = window.__fakeHost.lastArguments('saveWorkbook');
    let prepared = false;
    const between = [];
    const tick = () => {
      if (prepared) return;
      between.push(document.getElementById('readyStatus').textContent);
      setTimeout(tick, 0);
    };
    const bytes = payload.prepareXlsx().then((sent) => {
      prepared = true;
      return sent;
    });
    setTimeout(tick, 0);
    const sent = JSON.parse(new TextDecoder().decode((await bytes).bytes));
    const cells = sent.sheets[0].cells;
    return { between, count: cells.length, last: cells[cells.length - 1], dataCached: payload.data.sheets[0].cells[1][2].cached };
  });
  assert.ok(seen.between.length >= 5, `tasks ran ${seen.between.length} times while the copy was made`);
  assert.ok(seen.between.every((text) => text === 'Saving…'), seen.between.join());
  assert.equal(seen.count, 90000);
  assert.deepEqual(seen.last, [29999, 2, { f: '=B30000-A30000', cached: 29999 % 89 * 2 + Math.round(((29999 % 89) / 7) * 100) / 100 }]);
  assert.equal(seen.dataCached, undefined, 'the saved document itself has no results');
  await fake('release', 'saveWorkbook', { canceled: true });
  await settled();
});
