'use strict';
// Selecting, typing and formatting cells in a real browser, by real keys and pointer.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, snapshot } = require('./helpers/browser');

const shared = useEditorPage({ viewport: { width: 1280, height: 800 } });

const hook = (name, ...args) => shared.page.evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);
const settle = () => shared.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
const blank = () => hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: [] }] });

// The window point at the centre of a cell.
async function cellPoint(row, col) {
  const rect = await hook('cellRect', row, col);
  const box = await shared.page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  return { x: box.left + rect.x + rect.width / 2, y: box.top + rect.y + rect.height / 2 };
}

async function clickCell(row, col, modifiers = []) {
  const point = await cellPoint(row, col);
  for (const key of modifiers) await shared.page.keyboard.down(key);
  await shared.page.mouse.click(point.x, point.y);
  for (const key of modifiers) await shared.page.keyboard.up(key);
}

const selection = async () => {
  const state = await hook('selection');
  return { ranges: state.ranges.map((range) => [range.minRow, range.minCol, range.maxRow, range.maxCol]), active: [state.activeCell.row, state.activeCell.col] };
};

test('a click or a key on the grid is painted before the next animation frame, one such repaint per frame', async () => {
  const { page } = shared;
  await blank();
  await clickCell(0, 0);
  await settle();
  // Frames are held back (run only when the test says) and the grid's drawing is counted.
  await page.evaluate(() => {
    const held = { frames: [], draws: 0, realFrame: window.requestAnimationFrame, realDraws: {} };
    window.__held = held;
    window.requestAnimationFrame = (callback) => held.frames.push(callback);
    const context = CanvasRenderingContext2D.prototype;
    for (const name of ['fillRect', 'fillText', 'drawImage']) {
      const real = (held.realDraws[name] = context[name]);
      context[name] = function (...args) {
        if (this.canvas.id === 'gridCanvas') held.draws += 1;
        return real.apply(this, args);
      };
    }
  });
  const draws = () => page.evaluate(() => window.__held.draws);
  const drawsAfter = async (press) => {
    const before = await draws();
    await press();
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
    return (await draws()) - before;
  };
  const runFrames = () => page.evaluate(() => window.__held.frames.splice(0).forEach((callback) => callback(performance.now())));
  try {
    assert.ok((await drawsAfter(() => clickCell(3, 2))) > 0, 'the click is painted without waiting for a frame');
    assert.deepEqual((await selection()).active, [3, 2]);
    assert.equal(await drawsAfter(() => page.keyboard.press('ArrowDown')), 0, 'a second press before the next frame waits for it');
    const beforeFrame = await draws();
    await runFrames();
    assert.ok((await draws()) > beforeFrame, 'the frame paints the press that waited');
    assert.ok((await drawsAfter(() => page.keyboard.press('ArrowDown'))) > 0, 'after a frame a key is painted without waiting again');
    assert.deepEqual((await selection()).active, [5, 2]);
  } finally {
    await runFrames();
    await page.evaluate(() => {
      const held = window.__held;
      window.requestAnimationFrame = held.realFrame;
      Object.assign(CanvasRenderingContext2D.prototype, held.realDraws);
      delete window.__held;
    });
  }
});

test('typed numbers, dates, percentages, formulas and text commit with Enter, Tab and a click elsewhere', async () => {
  const { page } = shared;
  await blank();
  await clickCell(0, 0);
  await page.keyboard.type('42');
  await page.keyboard.press('Enter');
  await page.keyboard.type('2024-03-05');
  await page.keyboard.press('Tab');
  await page.keyboard.type('15%');
  await clickCell(5, 5);
  await clickCell(2, 0);
  await page.keyboard.type('=A1*2');
  await page.keyboard.press('Enter');
  await page.keyboard.type('hello');
  await page.keyboard.press('Enter');
  await settle();
  const cell = (row, col) => hook('cellObject', row, col);
  assert.equal((await cell(0, 0)).v, 42);
  assert.equal(typeof (await cell(1, 0)).v, 'number', 'a date is stored as a serial number');
  assert.equal((await cell(1, 1)).v, 0.15);
  assert.equal((await cell(2, 0)).f, '=A1*2');
  assert.equal(await hook('displayedValue', 2, 0), '84');
  assert.equal((await cell(3, 0)).v, 'hello');
  assert.deepEqual((await selection()).active, [4, 0]);
  // Escape puts the text back; undo and redo go one commit at a time.
  await clickCell(0, 0);
  await page.keyboard.type('99');
  await page.keyboard.press('Escape');
  assert.equal((await cell(0, 0)).v, 42);
  await page.keyboard.press('Control+z');
  assert.equal(await cell(3, 0), null);
  await page.keyboard.press('Control+z');
  assert.equal((await cell(2, 0)), null);
  await page.keyboard.press('Control+y');
  assert.equal((await cell(2, 0)).f, '=A1*2');
});

test('F2 edits with the current text and the formula bar commits and cancels', async () => {
  const { page } = shared;
  await blank();
  await hook('setRangeValues', [['abc']], 0, 0);
  await clickCell(0, 0);
  await settle();
  assert.equal(await hook('formulaText'), 'abc');
  await page.keyboard.press('F2');
  await page.keyboard.type('d');
  await page.keyboard.press('Enter');
  assert.equal((await hook('cellObject', 0, 0)).v, 'abcd');
  await clickCell(0, 0);
  await page.click('#formulaInput');
  await page.keyboard.press('Control+a');
  await page.keyboard.type('=1+2');
  await page.keyboard.press('Enter');
  assert.equal(await hook('displayedValue', 0, 0), '3');
  const steps = await page.evaluate(() => window.__vemraFoliumSmoke.workbook() && document.querySelector('[data-vemra-command="undo"]').disabled);
  assert.equal(steps, false);
  await page.click('#formulaInput');
  await page.keyboard.type('junk');
  await page.keyboard.press('Escape');
  await settle();
  assert.equal(await hook('formulaText'), '=1+2');
  assert.equal((await hook('cellObject', 0, 0)).f, '=1+2');
});

test('Shift and Ctrl with arrows, Enter, Tab and Page Down move and extend as the key table says', async () => {
  const { page } = shared;
  await blank();
  await hook('setRangeValues', [['x', 'y', '', 'z']], 0, 0);
  await clickCell(0, 0);
  for (let step = 0; step < 3; step += 1) await page.keyboard.press('Shift+ArrowDown');
  assert.deepEqual(await selection(), { ranges: [[0, 0, 3, 0]], active: [3, 0] });
  await page.keyboard.press('Enter');
  assert.deepEqual(await selection(), { ranges: [[4, 0, 4, 0]], active: [4, 0] });
  await clickCell(0, 0);
  // Ctrl with an arrow moves one cell, also across the edge of the data.
  await page.keyboard.press('Control+ArrowRight');
  await page.keyboard.press('Control+ArrowRight');
  assert.deepEqual((await selection()).active, [0, 2]);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.deepEqual((await selection()).active, [0, 0], 'Shift+Tab stops at column A');
  const height = await page.evaluate(() => document.getElementById('scrollArea').clientHeight);
  await page.keyboard.press('PageDown');
  assert.deepEqual((await selection()).active, [Math.floor(height / 22), 0]);
  await page.keyboard.press('Control+End');
  assert.deepEqual((await selection()).active, [0, 3]);
  await page.keyboard.press('Control+Home');
  assert.deepEqual((await selection()).active, [0, 0]);
});

// The status bar follows the selection on the next frame.
function statusShows(text) {
  return shared.page.waitForFunction((expected) => document.getElementById('selectionStatus').textContent === expected, text);
}

test('clicks select merges whole, Shift extends without widening, Ctrl adds a range, headers select lines', async () => {
  const { page } = shared;
  await hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: [], merges: [{ minRow: 1, maxRow: 2, minCol: 1, maxCol: 2 }] }] });
  await clickCell(2, 2);
  assert.deepEqual(await selection(), { ranges: [[1, 1, 2, 2]], active: [1, 1] });
  await page.keyboard.press('Shift+ArrowRight');
  assert.deepEqual(await selection(), { ranges: [[1, 1, 1, 2]], active: [1, 2] });
  await clickCell(0, 0);
  await clickCell(2, 0, ['Shift']);
  await clickCell(4, 1, ['Control']);
  assert.deepEqual((await selection()).ranges, [[4, 1, 4, 1], [0, 0, 2, 0]]);
  await statusShows('B5, A1:A3');
  const header = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('columnHeaderCanvas').getBoundingClientRect())));
  const column = await hook('cellRect', 0, 2);
  await page.mouse.click(header.left + column.x + column.width / 2, header.top + 8);
  assert.deepEqual(await selection(), { ranges: [[0, 2, 1048575, 2]], active: [4, 2] });
  await statusShows('C:C');
  await page.keyboard.press('Control+a');
  await statusShows('All cells');
});

test('dragging to the bottom edge scrolls while the pointer rests and stops on release outside the window', async () => {
  const { page } = shared;
  await blank();
  const start = await cellPoint(1, 1);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  // Scrolling may begin during the move itself, so the rate is counted from before it.
  const resting = Date.now();
  await page.mouse.move(start.x + 100, box.top + box.height - 5, { steps: 4 });
  assert.equal((await hook('selectionDragState')).dragSelecting, true);
  await page.waitForFunction(() => window.__vemraFoliumSmoke.scrollState().firstRow >= 3);
  const scrolled = await hook('scrollState');
  assert.ok(scrolled.firstRow <= (Date.now() - resting) / 85 + 1, 'at most one row every 85 ms');
  // The release happens outside the window: the next move has no button held.
  await page.mouse.move(start.x + 100, box.top + box.height + 400);
  await page.mouse.up();
  const state = await hook('selectionDragState');
  assert.deepEqual([state.dragSelecting, state.scrolling, state.bodyClasses], [false, false, []]);
  const { ranges, active } = await selection();
  assert.equal(ranges[0][0], 1);
  assert.ok(active[0] > scrolled.firstRow, 'the selection end followed the scrolled rows');
});

test('bold, italic and a number format from the keyboard; one step formats every selected range', async () => {
  const { page } = shared;
  await blank();
  await hook('setRangeValues', [[0.5], [2]], 0, 0);
  await clickCell(1, 0);
  await clickCell(3, 2, ['Control']);
  await page.focus('#boldButton');
  await page.keyboard.press('Enter');
  await page.focus('#italicButton');
  await page.keyboard.press('Space');
  await page.focus('#numberFormatSelect');
  await page.selectOption('#numberFormatSelect', 'percent');
  await settle();
  for (const [row, col] of [[1, 0], [3, 2]]) {
    const style = (await hook('cellObject', row, col)).s;
    assert.deepEqual([style.bold, style.italic, style.numFormat], [true, true, 'percent']);
  }
  assert.equal((await hook('cellObject', 0, 0)).s, undefined, 'A1 is outside the selection');
  assert.equal(await hook('displayedValue', 1, 0), '200.00%');
  assert.equal(await page.getAttribute('#boldButton', 'aria-pressed'), 'true');
  await page.click('#gridCanvas', { position: { x: 5, y: 5 } });
  await page.keyboard.press('Control+z');
  assert.equal((await hook('cellObject', 3, 2)).s.numFormat, undefined);
  assert.equal((await hook('cellObject', 3, 2)).s.italic, true);
});

test('the Name Box goes to cells and ranges and refuses what it cannot read', async () => {
  const { page } = shared;
  await blank();
  await page.click('#nameBox');
  await page.keyboard.type('c3:d5');
  await page.keyboard.press('Enter');
  assert.deepEqual(await selection(), { ranges: [[2, 2, 4, 3]], active: [2, 2] });
  assert.equal(await page.inputValue('#nameBox'), 'C3:D5');
  await page.click('#nameBox');
  await page.keyboard.type('A1:B2:C3');
  await page.keyboard.press('Enter');
  assert.equal(await page.textContent('#toast'), 'Invalid cell, range, or name.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'gridCanvas');
});

test('the grid tells assistive technology the cell, the selection and the editor', async () => {
  const { page } = shared;
  await blank();
  await hook('setRangeValues', [['=2*3']], 1, 1);
  await clickCell(1, 1);
  await settle();
  const a11y = await hook('gridAccessibility');
  assert.equal(a11y.proxy, 'Cell B2. Formula =2*3. Result 6');
  assert.equal(a11y.attributes['aria-multiselectable'], 'true');
  assert.equal(a11y.attributes['aria-description'], 'Worksheet is editable.');
  await page.keyboard.press('F2');
  assert.equal((await hook('gridAccessibility')).editorLabel, 'Editing cell B2');
  await page.keyboard.press('Escape');
});

test('the cell menu opens from Shift+F10 at the active cell', async () => {
  const { page } = shared;
  await blank();
  await clickCell(2, 2);
  await page.keyboard.press('Shift+F10');
  assert.equal(await page.isVisible('#gridContextMenu'), true);
  await page.keyboard.press('Escape');
});

test('snapshots of a selection being edited', async () => {
  const { page } = shared;
  await blank();
  await hook('setRangeValues', [['Item', 'Price'], ['Tea', 3.5], ['Coffee', 4.25]], 0, 0);
  await clickCell(0, 0);
  await clickCell(2, 1, ['Shift']);
  await clickCell(4, 3, ['Control']);
  await clickCell(1, 3);
  await page.keyboard.type('=SUM(B2:B3)');
  await settle();
  await snapshot(page, 'cell-editing-light');
  await page.keyboard.press('Enter');
  await hook('setTheme', 'dark');
  await clickCell(0, 0);
  await clickCell(2, 1, ['Shift']);
  await settle();
  await snapshot(page, 'selection-dark');
  await hook('setTheme', 'light');
});

test('More Borders: edges chosen with a pen apply as one step; Escape closes', async () => {
  const { page } = shared;
  await blank();
  await clickCell(1, 1);
  await clickCell(3, 3, ['Shift']);
  await page.click('#moreBordersButton');
  assert.equal(await page.isVisible('#moreBordersModal'), true);
  await page.selectOption('#borderLineStyle', 'dashed');
  await page.selectOption('#borderLineWidth', '2');
  await page.click('[data-border-preset="outline"]');
  await page.click('[data-border-edge="insideH"]');
  await settle();
  await snapshot(page, 'more-borders-light');
  await page.click('#moreBordersApply');
  assert.equal(await page.isVisible('#moreBordersModal'), false);
  const pen = { color: '#69756f', width: 2, style: 'dashed' };
  assert.deepEqual((await hook('cellObject', 1, 1)).s, { borderTop: pen, borderBottom: pen, borderLeft: pen });
  assert.deepEqual((await hook('cellObject', 2, 2)).s, { borderTop: pen, borderBottom: pen });
  await page.keyboard.press('Control+z');
  assert.equal(await hook('cellObject', 2, 2), null);
  await page.click('#moreBordersButton');
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#moreBordersModal'), false);
});

test('Croatian at 200% zoom: the editor, the selection and the grid description follow', async () => {
  const { page } = shared;
  await blank();
  await hook('setRangeValues', [['Stavka', 'Cijena'], ['Čaj', 3.5]], 0, 0);
  await page.click('.ribbon-tab[data-tab="file"]');
  await page.click('#languageButton');
  await page.click('#languageMenu [data-language="hr"]');
  await page.click('.ribbon-tab[data-tab="home"]');
  await page.evaluate(() => {
    const slider = document.getElementById('zoomSlider');
    slider.value = '200';
    slider.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await clickCell(1, 1);
  await settle();
  assert.equal((await hook('gridAccessibility')).proxy, 'Ćelija B2. Vrijednost 3.5');
  await clickCell(2, 0);
  await page.keyboard.type('Kava');
  await settle();
  assert.equal((await hook('gridAccessibility')).editorLabel, 'Uređivanje ćelije A3');
  await snapshot(page, 'cell-editing-hr-200');
  await page.keyboard.press('Escape');
  await hook('setTheme', 'dark');
  await clickCell(0, 0);
  await clickCell(1, 1, ['Shift']);
  await settle();
  await snapshot(page, 'selection-hr-200-dark');
  await hook('setTheme', 'light');
  await page.click('.ribbon-tab[data-tab="file"]');
  await page.click('#languageButton');
  await page.click('#languageMenu [data-language="en"]');
  await page.click('.ribbon-tab[data-tab="home"]');
});

test('over a large selection the count and sum follow just after the repaint; a small one shows them at once', async () => {
  const rows = 12000;
  await hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: Array.from({ length: rows }, (_, row) => [row, 0, { f: `=${row}+1` }]) }] });
  await settle();
  // Every text the aggregate shows, in order.
  const watch = () => shared.page.evaluate(() => {
    const element = document.getElementById('aggregateStatus');
    window.__aggregateTexts = [];
    new MutationObserver(() => {
      if (window.__aggregateTexts.at(-1) !== element.textContent) window.__aggregateTexts.push(element.textContent);
    }).observe(element, { childList: true, characterData: true, subtree: true });
  });
  await watch();
  await hook('setSelection', 0, 0, rows - 1, 0);
  const sum = `Count: ${rows}   Sum: ${(rows * (rows + 1)) / 2}`;
  await shared.page.waitForFunction((text) => document.getElementById('aggregateStatus').textContent === text, sum);
  assert.deepEqual(await shared.page.evaluate(() => window.__aggregateTexts), ['', sum]);
  await watch();
  await hook('setSelection', 0, 0, 2, 0);
  await settle();
  assert.deepEqual(await shared.page.evaluate(() => window.__aggregateTexts), ['Count: 3   Sum: 6']);
  await blank();
});
