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

const shared = useEditorPage({ stub: false, initScripts: [[exposeEditor], [installFakeFileHost, {}]] });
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
});
