'use strict';
// The activity runtime in the page: the shipped example done with real keys,
// progress kept across a reload, and the panel and the instructor's bubble
// in their states, light and dark.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, waitForStartup, snapshot, policyViolations } = require('./helpers/browser');
const { typeInto } = require('./helpers/grid-input');

const shared = useEditorBrowser();
const PANEL = '#vemraActivityPanel';

async function openActivity(query, options = {}) {
  const opened = await shared.open({ viewport: { width: 1280, height: 800 }, ...options, query: `?smoke=1&${query}` });
  await waitForStartup(opened.page);
  await opened.page.waitForSelector(PANEL, { state: 'attached' });
  return opened;
}

const panelText = (page) => page.$eval(PANEL, (panel) => panel.textContent);
const waitForPanelText = (page, text) => page.waitForFunction(([selector, wanted]) => document.querySelector(selector).textContent.includes(wanted), [PANEL, text], { timeout: 20000 });

async function finish(opened) {
  assert.deepEqual(await policyViolations(opened.page), []);
  assert.deepEqual(opened.pageErrors, []);
  await opened.context.close();
}

test('the shipped example: each step completes in the panel as it is done with real keys; a reload keeps the progress', async () => {
  const opened = await openActivity('activity=1&participant=ana&session=s1');
  const { page } = opened;
  await waitForPanelText(page, 'Korak 1 od 3');
  const text = await panelText(page);
  for (const expected of ['Primjer: kućni budžet', 'ana · s1', 'Napredak', '0/3', 'Pokušaji: 0', 'Provjeri sada', 'JSON', 'CSV']) assert.ok(text.includes(expected), expected);
  assert.equal(await page.evaluate(() => window.__vemraFoliumSmoke.activeSheetName()), 'Budžet');
  await typeInto(page, 2, 1, '200');
  await waitForPanelText(page, 'Pokušaji: 1');
  await waitForPanelText(page, 'Još nije točno');
  await snapshot(page, 'activity-panel-incorrect-light');
  await typeInto(page, 2, 1, '220');
  await waitForPanelText(page, 'Korak 2 od 3');
  await typeInto(page, 4, 1, '=SUM(B2:B4)');
  await waitForPanelText(page, 'Korak 3 od 3');
  await typeInto(page, 4, 1);
  await page.keyboard.press('Control+b');
  await waitForPanelText(page, 'Aktivnost je dovršena');
  assert.ok((await panelText(page)).includes('3/3'));
  await snapshot(page, 'activity-panel-complete-light');
  const engine = await page.evaluate(() => {
    const state = window.VemraTallomyActivityEngine.state();
    return { completedAt: state.completedAt, types: state.events.map((event) => event.type) };
  });
  assert.ok(engine.completedAt);
  for (const type of ['template_loaded', 'activity_open', 'workbook_action', 'step_attempt', 'step_completed', 'activity_completed']) assert.ok(engine.types.includes(type), type);
  await page.reload();
  await waitForStartup(page);
  await page.waitForSelector(PANEL);
  await waitForPanelText(page, 'Aktivnost je dovršena');
  const resumed = await page.evaluate(() => window.VemraTallomyActivityEngine.state().events.filter((event) => event.type === 'activity_open').map((event) => event.resumed));
  assert.deepEqual(resumed, [false, true]);
  await finish(opened);
});

test('a reload in the middle resumes at the active step', async () => {
  const opened = await openActivity('activity=1&participant=ivo&session=s2');
  const { page } = opened;
  await waitForPanelText(page, 'Korak 1 od 3');
  await typeInto(page, 2, 1, '220');
  await waitForPanelText(page, 'Korak 2 od 3');
  await page.reload();
  await waitForStartup(page);
  await page.waitForSelector(PANEL);
  await waitForPanelText(page, 'Korak 2 od 3');
  assert.ok((await panelText(page)).includes('1/3'));
  await finish(opened);
});

// The step the author checks by "Formula in cell" with ; and , not told apart.
test('a formula typed with ";" does not complete its step, and the panel says to use commas', async () => {
  for (const theme of ['light', 'dark']) {
    const opened = await openActivity('activityConfig=/tests/page/fixtures/activity-formula.json', { stub: { preferences: { ui: { appearance: theme } } }, colorScheme: theme });
    const { page } = opened;
    await waitForPanelText(page, 'Korak 1 od 1');
    await typeInto(page, 1, 3, '=if(b2>=e1;"Free";"Paid")');
    await waitForPanelText(page, 'Pokušaji: 1');
    const note = 'Dijelove formule odvojite zarezima (,), a ne točkama sa zarezom (;)';
    await waitForPanelText(page, note);
    await snapshot(page, `activity-panel-separator-${theme}`);
    await typeInto(page, 1, 3, '=IF(B2>=E1,"Free","Paid")');
    await waitForPanelText(page, 'Aktivnost je dovršena');
    assert.ok(!(await panelText(page)).includes(note));
    await finish(opened);
  }
});

// Feedback on a step's failed attempts is about that step only.
test('what the failed attempts at a step said goes once it is passed: not under the next step, not under the completion', async () => {
  for (const [theme, scale] of [['light', 1], ['dark', 2]]) {
    const opened = await openActivity('activityConfig=/tests/page/fixtures/activity-attempts.json', { stub: { preferences: { ui: { appearance: theme } } }, colorScheme: theme, deviceScaleFactor: scale });
    const { page } = opened;
    const feedbackShown = () => page.$eval(`${PANEL} .vemra-activity-feedback`, (box) => !box.hidden && box.textContent);
    await waitForPanelText(page, 'Korak 1 od 2');
    await typeInto(page, 0, 0, '4');
    await waitForPanelText(page, 'Prvi još nije točan');
    await typeInto(page, 0, 0, '5');
    await waitForPanelText(page, 'Korak 2 od 2');
    assert.equal(await feedbackShown(), false, 'the first step\'s feedback is gone under the second');
    await snapshot(page, `activity-panel-next-step-${theme}-${scale * 100}`);
    await typeInto(page, 1, 0, '1');
    await waitForPanelText(page, 'Drugi još nije točan');
    await typeInto(page, 1, 0, '7');
    await waitForPanelText(page, 'Aktivnost je dovršena');
    assert.equal(await feedbackShown(), false, 'nothing wrong is shown under the completion');
    await snapshot(page, `activity-panel-complete-after-attempts-${theme}-${scale * 100}`);
    await finish(opened);
  }
});

for (const theme of ['light', 'dark']) {
  test(`the panel's states, ${theme}`, async () => {
    const stub = { preferences: { ui: { appearance: theme } } };
    const step = await openActivity('activity=1&resetActivity=1&activityAdmin=1', { stub, colorScheme: theme });
    await waitForPanelText(step.page, 'Korak 1 od 3');
    assert.ok((await panelText(step.page)).includes('Reset'));
    await snapshot(step.page, `activity-panel-step-${theme}`);
    await step.page.click(`${PANEL} .vemra-activity-collapse`);
    assert.equal(await step.page.$eval(`${PANEL} .vemra-activity-collapse`, (button) => button.textContent), '+');
    await snapshot(step.page, `activity-panel-collapsed-${theme}`);
    await finish(step);

    const wait = await openActivity('activityConfig=/tests/page/fixtures/activity-wait.json', { stub, colorScheme: theme });
    await waitForPanelText(wait.page, 'Čekanje 1500.0 s…');
    assert.ok((await panelText(wait.page)).includes('Tok aktivnosti'));
    await snapshot(wait.page, `activity-panel-wait-${theme}`);
    await finish(wait);

    const failed = await openActivity('activityConfig=/tests/page/fixtures/missing.json', { stub, colorScheme: theme });
    await waitForPanelText(failed.page, 'Ne mogu učitati activity konfiguraciju (404).');
    assert.ok((await panelText(failed.page)).includes('Activity Engine'));
    await snapshot(failed.page, `activity-panel-error-${theme}`);
    failed.pageErrors.length = 0;
    await finish(failed);
  });

  test(`the instructor's bubble: notification, message and history, ${theme}`, async () => {
    const stub = { preferences: { ui: { appearance: theme } } };
    const opened = await openActivity('activityConfig=/tests/page/fixtures/activity-instructor.json', { stub, colorScheme: theme });
    const { page } = opened;
    await typeInto(page, 0, 0, '5');
    await page.waitForSelector(`${PANEL}[data-view="notification"]`);
    await page.evaluate(() => {
      const engine = window.VemraTallomyActivityEngine;
      engine.deliverInstructorMessage({ title: 'Dobro došli', message: 'Danas radimo s formulama.' }, { deliveryKey: 'welcome' });
      engine.deliverInstructorMessage({ message: 'Druga poruka.' }, { deliveryKey: 'second' });
    });
    await page.waitForSelector(`${PANEL} .vemra-activity-badge`);
    assert.equal(await page.$eval(`${PANEL} .vemra-activity-badge`, (badge) => badge.textContent), '3');
    await snapshot(page, `activity-bubble-notification-${theme}`);
    // The oldest unread message opens first: the wrong attempt's.
    await page.click(`${PANEL} .vemra-activity-notification`);
    await page.waitForSelector(`${PANEL}[data-view="message"]`);
    const message = await panelText(page);
    assert.ok(message.includes('<b>Oznake</b> se ne tumače.'), 'markup in a message stays text');
    await page.waitForFunction((selector) => document.querySelector(selector).textContent.includes('Medij nije dostupan.'), PANEL);
    assert.ok(message.includes('Marija Horvat') && message.includes('Poruka instruktora'));
    await snapshot(page, `activity-bubble-message-${theme}`);
    await page.click(`${PANEL} .vemra-activity-message-close`);
    await page.click(`${PANEL} .vemra-activity-notification`);
    assert.ok((await panelText(page)).includes('Dobro došli'));
    await page.click(`${PANEL} .vemra-activity-message-close`);
    await page.click(`${PANEL} .vemra-activity-notification`);
    await page.click(`${PANEL} .vemra-activity-message-close`);
    await page.click(`${PANEL} .vemra-activity-history-button`);
    await page.waitForSelector(`${PANEL}[data-view="history"]`);
    assert.equal(await page.$$eval(`${PANEL} .vemra-activity-history-entry`, (entries) => entries.length), 3);
    await snapshot(page, `activity-bubble-history-${theme}`);
    await page.click(`${PANEL} .vemra-activity-history-entry`);
    await page.waitForSelector(`${PANEL}[data-view="message"]`);
    assert.ok((await panelText(page)).includes('Ponovno otvorena poruka'));
    await finish(opened);
  });
}
