'use strict';
// The Author's preview as an instructor meets it: every participant view,
// and a start that fails, lead back to the Author and offer Reset; the log's
// exports say when the save dialog was cancelled or the write failed.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { useEditorBrowser, waitForStartup, snapshot } = require('./helpers/browser');
const { AUTHOR, openAuthor, finish } = require('./helpers/activity-pages');
const { typeInto } = require('./helpers/grid-input');

const shared = useEditorBrowser();
const PANEL = '#vemraActivityPanel';
const PREVIEW_KEY = 'vemra.activity.author.preview.v1';

const step = (id, cell) => ({ id, title: `Korak ${id}`, instruction: `Upišite 1 u ${cell}.`, condition: { type: 'value', sheet: 'Sheet1', cell, equals: 1 } });
const STEPS = [step('a', 'C3'), step('b', 'C4')];
const AVATAR = { id: 'lice', name: 'lice.png', mime: 'image/png', size: 10 };

// Each participant view the Author can preview, as the presets set it up.
const MODES = [
  ['the step panel', {}],
  ['observe mode without feedback', { settings: { progression: 'observe', strictOrder: false, feedbackEnabled: false, visibleValidation: false, showProgress: false, showManualCheck: false } }],
  ['the panel with every button switched off', { settings: { showManualCheck: false, showExportButtons: false } }],
  ['instructor messages only', { media: [AVATAR], instructorProfile: { name: 'Marija', avatar: 'media:lice' }, participantUI: { mode: 'instructorMessages', messageGate: 'closed' } }],
];

async function openEditor(options = {}) {
  const opened = await shared.open({
    viewport: { width: 1280, height: 800 },
    colorScheme: options.theme || 'light',
    stub: { preferences: { ui: { activityTabEnabled: true, appearance: options.theme || 'light', scale: options.scale || 100 } } },
    ...options,
  });
  await waitForStartup(opened.page);
  return opened;
}

// `runs` false: the runtime is not expected to start.
async function startPreview(page, definition, runs = true) {
  await page.evaluate((given) => window.VemraTallomyActivityAuthor.setConfig(given), definition);
  await Promise.all([page.waitForURL(/activityDraft=1/), page.locator(AUTHOR).getByRole('button', { name: 'Preview aktivnosti' }).click()]);
  await waitForStartup(page);
  if (runs) await page.waitForFunction(() => window.VemraTallomyActivityEngine);
}

async function backToAuthor(page) {
  await Promise.all([page.waitForURL(/activityAuthor=1/), page.getByRole('button', { name: 'Natrag u Author' }).click()]);
  await waitForStartup(page);
  await page.waitForSelector(`${AUTHOR}:not([hidden])`);
  assert.equal(new URL(page.url()).searchParams.get('activityDraft'), null);
}

test('every preview mode offers Reset and the way back to the Author', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await openAuthor(page);
  for (const [name, extra] of MODES) {
    await startPreview(page, { steps: STEPS, ...extra });
    assert.equal(await page.getByRole('button', { name: 'Natrag u Author' }).count(), 1, `${name}: one way back`);
    const reset = page.getByRole('button', { name: 'Reset', exact: true });
    assert.equal(await reset.isVisible(), true, `${name}: Reset`);
    await page.evaluate(() => window.VemraTallomyActivityEngine.logEvent('before_reset', {}));
    await reset.click();
    const types = await page.evaluate(() => window.VemraTallomyActivityEngine.state().events.map((event) => event.type));
    assert.equal(types.includes('before_reset'), false, `${name}: Reset starts afresh`);
    assert.equal(types.at(-1), 'activity_reset', name);
    await backToAuthor(page);
    assert.equal((await page.evaluate(() => window.VemraTallomyActivityAuthor.config())).steps.length, 2, `${name}: the draft is still there`);
  }
  await finish(opened);
});

test('the Activity Author button inside a preview returns to the Author with the workbook kept for the return', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await openAuthor(page);
  await page.evaluate(() => window.__vemraFoliumSmoke.loadWorkbook({ sheets: [{ id: 's1', name: 'Sheet1', cells: [[0, 0, { v: 'moje' }]] }] }));
  await startPreview(page, { steps: STEPS, initialWorkbook: { sheets: [{ id: 't', name: 'Sheet1', cells: [[0, 0, { v: 'predložak' }]] }] } });
  await page.waitForFunction(() => window.VemraTallomyActivityBridge.cell('Sheet1', 0, 0).v === 'predložak');
  await page.click('.ribbon-tab[data-tab="activity"]');
  await Promise.all([page.waitForURL(/activityAuthor=1/), page.click('#activityAuthorButton')]);
  await waitForStartup(page);
  await page.waitForSelector(`${AUTHOR}:not([hidden])`);
  assert.equal(await page.locator(PANEL).count(), 0, 'no preview runs under the Author');
  await page.waitForFunction(() => (window.VemraTallomyActivityBridge.cell('Sheet1', 0, 0) || {}).v === 'moje');
  await finish(opened);
});

for (const [language, words] of [['en', /Marks\.xlsx opens again as it was last saved\. Changes you don't save will be lost\./], ['hr', /datoteka Marks\.xlsx kakva je posljednji put spremljena\. Promjene koje ne spremite bit će izgubljene\./]]) {
  test(`the preview's question about a file's unsaved changes says that Don't Save loses them, ${language}`, async () => {
    const opened = await shared.open({
      viewport: { width: 1280, height: 800 },
      stub: { preferences: { ui: { activityTabEnabled: true, language } } },
    });
    const { page } = opened;
    await waitForStartup(page);
    await page.evaluate(() => {
      const data = { title: 'Marks', sheets: [{ id: 's1', name: 'Sheet1', cells: [[0, 0, { v: 12 }]] }] };
      window.__stubHostAnswers = { pick_workbook: () => ({ token: 't', path: '/home/ana/Marks.xlsx', format: 'XLSX', requiresCopy: true, documentBytes: new TextEncoder().encode(JSON.stringify(data)) }) };
    });
    await page.keyboard.press('Control+o');
    await page.waitForFunction(() => window.VemraTallomyActivityBridge.cell('Sheet1', 0, 0) !== null);
    await typeInto(page, 1, 0, 'nespremljeno');
    await openAuthor(page);
    await page.evaluate((steps) => window.VemraTallomyActivityAuthor.setConfig({ steps }), STEPS);
    await page.locator(AUTHOR).getByRole('button', { name: 'Preview aktivnosti' }).click();
    await page.waitForSelector('.vemra-confirm-detail');
    assert.match(await page.textContent('.vemra-confirm-detail'), words);
    await snapshot(page, `activity-preview-unsaved-question-${language}`);
    await page.click('[data-confirm="cancel"]');
    assert.equal(new URL(page.url()).searchParams.get('activityDraft'), null);
    await finish(opened);
  });
}

test('a preview whose start fails still leads back to the Author', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await openAuthor(page);
  await page.evaluate(([key]) => sessionStorage.setItem(key, '{"activityId":"x","steps":[{"id":"a"}]}'), [PREVIEW_KEY]);
  await Promise.all([page.waitForURL(/activityDraft=1/), page.evaluate(() => {
    const address = new URL(location.href);
    address.searchParams.delete('activityAuthor');
    for (const name of ['activity', 'activityDraft', 'resetActivity', 'activityAdmin']) address.searchParams.set(name, '1');
    location.assign(address.href);
  })]);
  await waitForStartup(page);
  await page.waitForFunction((selector) => document.querySelector(selector) && document.querySelector(selector).textContent.includes('Korak a nema condition.'), PANEL);
  await snapshot(page, 'activity-preview-error-light');
  await backToAuthor(page);
  await finish(opened);
});

test('a preview whose starting workbook is past the limits of an opened file stops with that message and the way back', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await openAuthor(page);
  const sheets = Array.from({ length: 129 }, (_, index) => ({ id: `s${index}`, name: `List${index}`, cells: [] }));
  await startPreview(page, { steps: STEPS, initialWorkbook: { sheets } }, false);
  await page.waitForFunction((selector) => document.querySelector(selector) && document.querySelector(selector).textContent.includes('between 1 and 128 worksheets'), PANEL);
  assert.equal(await page.evaluate(() => window.VemraTallomyActivityBridge.workbook().sheets.length), 1, 'nothing of it was loaded');
  await backToAuthor(page);
  await finish(opened);
});

// The steps the README gives for the activity that ships with the sources.
test('the shipped example activity imports in the Author and runs in its preview', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await openAuthor(page);
  const file = path.join(__dirname, '../../editor/assets/activities/example-activity.json');
  await page.locator(AUTHOR).locator('.vemra-author-section').last().locator('input[type=file]').setInputFiles(file);
  await page.waitForFunction(() => window.VemraTallomyActivityAuthor.config().activityId === 'vemra-example-budget');
  await Promise.all([page.waitForURL(/activityDraft=1/), page.locator(AUTHOR).getByRole('button', { name: 'Preview aktivnosti' }).click()]);
  await waitForStartup(page);
  await page.waitForFunction(() => window.VemraTallomyActivityEngine);
  await page.waitForFunction((selector) => document.querySelector(selector).textContent.includes('Primjer: kućni budžet'), PANEL);
  assert.equal(await page.evaluate(() => window.VemraTallomyActivityBridge.activeSheetName()), 'Budžet');
  await backToAuthor(page);
  await finish(opened);
});

for (const [theme, scale] of [['light', 100], ['dark', 200]]) {
  test(`the bubble's preview bar and the log's export outcomes in the panel, ${theme}, ${scale}%`, async () => {
    const opened = await openEditor({ theme, scale, viewport: { width: 1600, height: 1000 } });
    const { page } = opened;
    await openAuthor(page);
    await startPreview(page, { steps: STEPS, ...MODES[3][1] });
    await page.waitForSelector('#vemraActivityPreviewBar');
    await snapshot(page, `activity-preview-bar-${theme}-${scale}`);
    await backToAuthor(page);

    await startPreview(page, { steps: STEPS });
    const exportStatus = page.locator(`${PANEL} .vemra-activity-export-status`);
    const exported = () => page.evaluate(() => window.VemraTallomyActivityEngine.state().events.filter((event) => event.type.startsWith('export_')).length);
    await page.locator(PANEL).getByRole('button', { name: 'JSON', exact: true }).click();
    await page.waitForFunction((selector) => !document.querySelector(selector).hidden, `${PANEL} .vemra-activity-export-status`);
    assert.equal(await exportStatus.textContent(), 'Izvoz je otkazan: datoteka nije spremljena.');
    assert.equal(await exported(), 0, 'a cancelled export is not logged');

    await page.evaluate(() => {
      window.__stubHostAnswers = { pick_save: { token: 't1', path: '/home/ana/log.csv' }, write_workbook: () => Promise.reject('The disk is full.') };
    });
    await page.locator(PANEL).getByRole('button', { name: 'CSV', exact: true }).click();
    await page.waitForFunction((selector) => document.querySelector(selector).textContent.includes('disk'), `${PANEL} .vemra-activity-export-status`);
    assert.equal(await exportStatus.textContent(), 'Izvoz nije uspio: The disk is full.');
    assert.equal(await exportStatus.evaluate((node) => node.classList.contains('error')), true);
    assert.equal(await exported(), 0, 'a failed export is not logged');
    await snapshot(page, `activity-preview-export-failed-${theme}-${scale}`);

    await page.evaluate(() => {
      window.__stubHostAnswers = { pick_save: { token: 't2', path: '/home/ana/log.csv' } };
    });
    await page.locator(PANEL).getByRole('button', { name: 'CSV', exact: true }).click();
    await page.waitForFunction((selector) => document.querySelector(selector).textContent.includes('CSV'), `${PANEL} .vemra-activity-export-status`);
    assert.equal(await exportStatus.textContent(), 'Zapis aktivnosti izvezen je kao CSV.');
    assert.equal(await exported(), 1);
    await finish(opened);
  });
}
