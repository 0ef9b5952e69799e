'use strict';
// The validation card beside a cell and the Review tab's Check Accessibility
// report in a real browser, light and dark, kept as snapshots to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, snapshot } = require('./helpers/browser');
const { cellPoint } = require('./helpers/grid-input');

const editor = useEditorPage();
const hook = (name, ...args) => editor.page.evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);
const settle = () => editor.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

const cells = [[0, 0, { v: 'Mark' }], [1, 0, { v: 4 }], [2, 0, { v: 5 }], [3, 0, { v: 3 }], [0, 1, { v: 'Weight' }], [1, 1, { v: 2 }], [2, 1, { v: 1 }], [3, 1, { v: 1 }]];

function workbook({ objects = [], charts = [] } = {}) {
  return { sheets: [{ name: 'Marks', cells, objects, charts }, { name: 'Notes', cells: [] }] };
}

const card = () => editor.page.evaluate(() => {
  const element = document.getElementById('validationNotice');
  const text = document.getElementById('validationNoticeText');
  return {
    hidden: element.classList.contains('hidden'),
    className: element.className,
    role: element.getAttribute('role'),
    icon: text.querySelector('.validation-notice-icon').textContent,
    title: text.querySelector('.validation-notice-title').textContent,
    message: text.querySelector('.validation-notice-message').textContent,
    markup: text.querySelectorAll('b, i').length,
    left: element.offsetLeft,
    top: element.offsetTop,
  };
});

test('the card shows workbook text as text beside its cell and hides on close and on a sheet switch', async () => {
  const { page } = editor;
  await hook('loadWorkbook', workbook());
  await hook('navigateTo', 2, 1);
  const cell = await hook('selectionRect');
  await hook('showValidationNotice', '<b>x</b>', 'Enter a <i>whole</i> number from 1 to 5.', 'error', 2, 1);
  await settle();
  const shown = await card();
  assert.equal(shown.hidden, false);
  assert.deepEqual([shown.icon, shown.title, shown.message], ['!', '<b>x</b>', 'Enter a <i>whole</i> number from 1 to 5.']);
  assert.equal(shown.markup, 0, 'no markup from the workbook is built');
  assert.deepEqual([shown.className, shown.role], ['validation-notice error', 'alert']);
  assert.deepEqual([shown.left, shown.top], [Math.round(cell.x + cell.width + 8), Math.round(cell.y)]);
  await snapshot(page, 'validation-notice-light');
  await page.click('#validationNoticeClose');
  assert.equal((await card()).hidden, true);

  await hook('showValidationNotice', '', 'Marks are whole numbers.', 'info', 1, 0);
  const info = await card();
  assert.deepEqual([info.hidden, info.icon, info.title, info.message, info.role], [false, 'ℹ', 'Input message', 'Marks are whole numbers.', 'status']);
  await hook('setTheme', 'dark');
  await settle();
  await snapshot(page, 'validation-notice-dark');
  await hook('setTheme', 'light');
  await page.click('.sheet-tab:nth-child(2)');
  assert.equal((await card()).hidden, true);
});

test('the card follows its cell when the grid scrolls', async () => {
  await hook('loadWorkbook', workbook());
  await hook('showValidationNotice', 'Check', 'Weights add up to 4.', 'warning', 12, 2);
  await settle();
  const before = await card();
  await editor.page.evaluate(() => { document.getElementById('scrollArea').scrollTop += 44; });
  await settle();
  const after = await card();
  assert.equal(before.className, 'validation-notice warning');
  assert.deepEqual([after.left, after.top], [before.left, before.top - 44]);
  await editor.page.click('#validationNoticeClose');
});

test('after a refusal the card lets a click through to the cell under it, and the keys go to that cell', async () => {
  const { page } = editor;
  const marks = workbook();
  marks.sheets[0].dataValidations = [{ range: { minRow: 1, maxRow: 3, minCol: 0, maxCol: 0 }, type: 'whole', operator: 'between', formula1: '1', formula2: '5', errorStyle: 'stop' }];
  await hook('loadWorkbook', marks);
  await settle();
  const refused = await cellPoint(page, 1, 0);
  await page.mouse.click(refused.x, refused.y);
  await page.keyboard.type('9');
  await page.keyboard.press('Enter');
  await settle();
  const shown = await card();
  assert.equal(shown.hidden, false, 'the refusal is shown');
  assert.equal((await hook('cellObject', 1, 0)).v, 4, 'the refused value is not stored');
  // B2, right of the refused A2, lies under the card.
  const target = await cellPoint(page, 1, 1);
  const box = await page.evaluate(() => document.getElementById('validationNotice').getBoundingClientRect().toJSON());
  assert.ok(target.x > box.left && target.x < box.right && target.y > box.top && target.y < box.bottom, 'B2 is under the card');
  await page.mouse.click(target.x, target.y);
  await page.keyboard.type('7');
  await page.keyboard.press('Enter');
  await settle();
  assert.equal((await hook('cellObject', 1, 1)).v, 7, 'typed into the clicked cell');
  assert.equal((await hook('cellObject', 2, 0)).v, 5, 'the cell below the refused one keeps its value');
});

async function runCheck() {
  const { page } = editor;
  await page.click('.ribbon-tab[data-tab="review"]');
  await page.click('#accessibilityCheckButton');
  const dialog = page.locator('.vemra-ui-dialog-card', { has: page.locator('.vemra-a11y-report, .vemra-a11y-report-empty') });
  await dialog.waitFor();
  return {
    dialog,
    title: await dialog.locator('.dialog-title').innerText(),
    lines: await dialog.locator('.vemra-a11y-issue, .vemra-a11y-report-empty').allInnerTexts(),
  };
}

test('Check Accessibility lists an undescribed object and chart and passes a described one', async () => {
  const { page } = editor;
  await hook('loadWorkbook', workbook({
    objects: [
      { type: 'image', name: 'School logo', anchor: { row: 5, col: 3 } },
      { type: 'image', name: 'Class photo', anchor: { row: 5, col: 6 }, accessibility: { description: 'The class on the stairs' } },
    ],
    charts: [{ type: 'bar', title: 'Marks by weight', sourceRange: { minRow: 0, maxRow: 3, minCol: 0, maxCol: 1 } }],
  }));
  const report = await runCheck();
  assert.equal(report.title, 'Accessibility check · Marks');
  assert.deepEqual(report.lines, [
    'School logo: add alternative text/description or mark the object decorative.',
    'Marks by weight: add alternative text/description or mark the object decorative.',
  ]);
  await snapshot(page, 'sheet-accessibility-report-light');
  await hook('setTheme', 'dark');
  await settle();
  await snapshot(page, 'sheet-accessibility-report-dark');
  await hook('setTheme', 'light');
  await report.dialog.locator('[data-dialog-action="apply"]').click();
  await report.dialog.waitFor({ state: 'detached' });

  await hook('loadWorkbook', workbook());
  const clean = await runCheck();
  assert.deepEqual(clean.lines, ['No issues found in the checks on this sheet.']);
  await clean.dialog.locator('[data-dialog-action="apply"]').click();
  await clean.dialog.waitFor({ state: 'detached' });
});
