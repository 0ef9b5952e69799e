'use strict';
// The Activity Author in the page: the Activity tab from the preference, a
// two-step activity written by capturing the workbook, tested, exported and
// imported again, a link dragged in the Flow Designer, and the preview asking
// about unsaved work and bringing the workbook back; snapshots light and dark.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, waitForStartup, snapshot } = require('./helpers/browser');
const { AUTHOR, openAuthor, finish } = require('./helpers/activity-pages');
const { typeInto } = require('./helpers/grid-input');

const shared = useEditorBrowser();
const DESIGNER = '#vemraActivityFlowDesigner';

async function openEditor(options = {}) {
  const opened = await shared.open({ viewport: { width: 1440, height: 900 }, stub: { preferences: { ui: { activityTabEnabled: true, appearance: options.theme || 'light' } } }, ...options });
  await waitForStartup(opened.page);
  return opened;
}

const author = (page) => page.locator(AUTHOR);
const section = (page, title) => author(page).locator('.vemra-author-section', { has: page.locator('.vemra-author-section-title', { hasText: title }) });
const field = (scope, label) => scope.locator('.vemra-author-field', { has: scope.page().locator('.vemra-author-label', { hasText: new RegExp(`^${label}$`) }) }).locator('input, select, textarea').first();
const status = (page) => author(page).locator('.vemra-author-status');

async function writeStep(page, title, type, row, col) {
  const editor = section(page, 'Uredi korak');
  await author(page).getByRole('button', { name: 'Novi', exact: true }).click();
  await field(editor, 'Naslov').fill(title);
  await field(editor, 'Kriterij').selectOption(type);
  await typeInto(page, row, col);
  await editor.getByRole('button', { name: 'Snimi trenutno stanje' }).click();
  await editor.getByRole('button', { name: 'Testiraj uvjet na trenutačnom dokumentu' }).click();
  assert.equal(await status(page).textContent(), 'Uvjet je trenutačno zadovoljen.');
  await editor.getByRole('button', { name: 'Dodaj kao novi korak' }).click();
  assert.equal(await status(page).textContent(), 'Korak je dodan.');
}

test('the Activity tab follows the preference; the Author writes, tests, exports and imports a two-step activity', async () => {
  const hidden = await shared.open({ viewport: { width: 1280, height: 800 } });
  await waitForStartup(hidden.page);
  assert.equal(await hidden.page.isHidden('.ribbon-tab[data-tab="activity"]'), true);
  await finish(hidden);

  const opened = await openEditor();
  const { page } = opened;
  assert.equal(await page.isVisible('.ribbon-tab[data-tab="activity"]'), true);
  await openAuthor(page);
  assert.equal(await page.getAttribute('#activityAuthorButton', 'aria-pressed'), 'true');
  assert.equal(await page.getAttribute('#activityAuthorButton', 'title'), 'Close Activity Author');
  const stage = await page.evaluate(() => document.getElementById('sheetsApp').getBoundingClientRect().width);
  assert.equal(stage, 1440 - 440, 'the editor narrows beside the inspector');
  assert.match(await status(page).textContent(), /^Activity Author je spreman\./);

  await typeInto(page, 0, 0, '5');
  await typeInto(page, 0, 1, '=A1*2');
  await writeStep(page, 'Unos podataka', 'value', 0, 0);
  await writeStep(page, 'Formula', 'formula', 0, 1);
  const config = await page.evaluate(() => window.VemraTallomyActivityAuthor.config());
  assert.deepEqual(config.steps.map((step) => step.id), ['unos-podataka', 'formula']);
  assert.deepEqual(config.steps[0].condition, { type: 'value', sheet: 'Sheet1', cell: 'A1', equals: 5 });
  assert.deepEqual(config.steps[1].condition.accept, ['=A1*2']);
  assert.deepEqual(await page.evaluate(() => window.VemraTallomyActivityAuthor.validate()), []);
  await snapshot(page, 'activity-author-panel-light');

  // The export goes through the host's save dialog as a JSON file.
  await page.evaluate(() => {
    window.__stubHostAnswers = window.__stubHostAnswers || {};
    window.__stubHostAnswers.pick_save = (args) => ({ token: 'export-token', path: `/home/ana/${args.title}.${args.kind}`, format: 'JSON' });
    window.__stubHostAnswers.write_workbook = (args) => {
      window.__exportedText = new TextDecoder().decode(args.bytes);
      return null;
    };
  });
  await author(page).getByRole('button', { name: 'Izvezi JSON' }).click();
  await page.waitForFunction(() => typeof window.__exportedText === 'string');
  const asked = (await page.evaluate(() => window.__stubHost.calls())).find((call) => call.command === 'pick_save').args;
  assert.deepEqual({ kind: asked.kind, title: asked.title }, { kind: 'json', title: 'new-tallomy-activity' });
  const exported = JSON.parse(await page.evaluate(() => window.__exportedText));
  assert.equal(exported.steps.length, 2);
  assert.equal(await status(page).textContent(), 'Konfiguracija je izvezena kao prijenosni JSON s ugrađenim medijima.');

  exported.title = 'Uvezena aktivnost';
  exported.media = [{ id: 'slika', name: 'slika.png', mime: 'image/png', dataUrl: 'data:image/png;base64,iVBORw0KGgo=' }];
  await author(page).locator('.vemra-author-section').last().locator('input[type=file]').setInputFiles({ name: 'a.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(exported)) });
  await page.waitForFunction(() => document.querySelector('.vemra-author-status').textContent.startsWith('Konfiguracija je uvezena.'));
  const imported = await page.evaluate(() => window.VemraTallomyActivityAuthor.config());
  assert.equal(imported.title, 'Uvezena aktivnost');
  assert.deepEqual(imported.media.map((item) => [item.id, item.kind, item.size, 'dataUrl' in item]), [['slika', 'image', 8, false]]);
  assert.equal(await section(page, 'Media Library').locator('.vemra-author-list-meta').textContent(), 'image · 8 B');
  const portable = await page.evaluate(() => window.VemraTallomyActivityAuthor.portableConfig());
  assert.equal(portable.media[0].dataUrl, 'data:image/png;base64,iVBORw0KGgo=', 'the stored file is embedded again');

  const width = () => page.evaluate(() => document.getElementById('sheetsApp').getBoundingClientRect().width);
  await author(page).getByRole('button', { name: 'Sakrij/prikaži Activity Author' }).click();
  assert.equal(await width(), 1440 - 48);
  await author(page).getByRole('button', { name: 'Zatvori Activity Author' }).click();
  assert.equal(await width(), 1440);
  assert.equal(await page.getAttribute('#activityAuthorButton', 'aria-pressed'), 'false');
  assert.equal(await page.evaluate(() => window.VemraTallomyActivityAuthorController.isOpen), false);
  await finish(opened);
});

test('turning the preference off while the Activity tab is active hides it and selects Home', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await page.click('.ribbon-tab[data-tab="activity"]');
  await page.evaluate(() => window.dispatchEvent(new CustomEvent('vemra:suitex-settings-applied', { detail: { ui: { activityTabEnabled: false } } })));
  assert.equal(await page.isHidden('.ribbon-tab[data-tab="activity"]'), true);
  assert.equal(await page.getAttribute('.ribbon-tab[data-tab="home"]', 'class').then((name) => name.includes('active')), true);
  await page.evaluate(() => window.dispatchEvent(new CustomEvent('vemra:suitex-settings-applied', { detail: { ui: { activityTabEnabled: 'yes' } } })));
  assert.equal(await page.isHidden('.ribbon-tab[data-tab="activity"]'), true, 'only exactly true shows it');
  await finish(opened);
});

test('the Flow Designer draws the flow; dragging a port onto a box sets its target, onto the start nothing', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await openAuthor(page);
  const condition = { type: 'selection', sheet: '', range: 'A1' };
  await page.evaluate((given) => window.VemraTallomyActivityAuthor.setConfig({ steps: [{ id: 'a', title: 'Prvi', condition: given }, { id: 'b', title: 'Drugi', condition: given }] }), condition);
  await author(page).getByRole('button', { name: 'Flow Designer' }).click();
  await page.waitForSelector(`${DESIGNER}:not([hidden])`);
  assert.equal(await page.locator(`${DESIGNER} .vemra-flow-box`).count(), 4);
  assert.equal(await page.locator(`${DESIGNER} path.vemra-flow-link`).count(), 3);
  const port = page.locator(`${DESIGNER} .vemra-flow-box[data-key="step:a"] .port-incorrect`);
  const drag = async (targetKey) => {
    const from = await port.boundingBox();
    const to = await page.locator(`${DESIGNER} .vemra-flow-box[data-key="${targetKey}"] .vemra-flow-box-head`).boundingBox();
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(to.x + 20, to.y + 10, { steps: 4 });
    await page.mouse.up();
  };
  await drag('start');
  assert.equal((await page.evaluate(() => window.VemraTallomyActivityAuthor.config())).steps[0].flow, undefined, 'a drop on the start changes nothing');
  await drag('finish');
  const flow = (await page.evaluate(() => window.VemraTallomyActivityAuthor.config())).steps[0].flow;
  assert.deepEqual(flow.onIncorrect, { afterAttempts: 1, target: 'finish' });
  assert.equal(await page.locator(`${DESIGNER} path.vemra-flow-link.negative`).count(), 1);
  await page.locator(`${DESIGNER} .vemra-flow-tools`).getByRole('button', { name: '+ Uvjet' }).click();
  assert.equal(await page.locator(`${DESIGNER} .vemra-flow-properties`).getByText('Provjeri kriterij koraka').count(), 1);
  await snapshot(page, 'activity-flow-designer-light');
  assert.match(await section(page, 'Tok aktivnosti').textContent(), /✕ nakon 1 → Završi/);
  await finish(opened);
});

test('in the Flow Designer the first click into "Sadržaj / izvor" right after editing "Naziv" takes the keys', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await openAuthor(page);
  await author(page).getByRole('button', { name: 'Flow Designer' }).click();
  await page.waitForSelector(`${DESIGNER}:not([hidden])`);
  await page.locator(`${DESIGNER} .vemra-flow-tools`).getByRole('button', { name: '+ Poruka' }).click();
  const properties = page.locator(`${DESIGNER} .vemra-flow-properties`);
  await field(properties, 'Naziv').click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type('Pozdrav');
  await field(properties, 'Sadržaj / izvor').click();
  assert.equal(await page.evaluate(() => document.activeElement.tagName), 'TEXTAREA', 'the one click focuses the field');
  await page.keyboard.press('Control+a');
  await page.keyboard.type('Bravo');
  await page.keyboard.press('Tab');
  const node = (await page.evaluate(() => window.VemraTallomyActivityAuthor.config())).flowNodes.at(-1);
  assert.deepEqual([node.title, node.feedback.message], ['Pozdrav', 'Bravo']);
  assert.equal(await page.locator(`${DESIGNER} .vemra-flow-box.selected .vemra-flow-box-title`).textContent(), 'Pozdrav');
  await finish(opened);
});

test('the preview asks about unsaved work first; the return brings the workbook back', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await openAuthor(page);
  await page.evaluate(() => window.VemraTallomyActivityAuthor.setConfig({ steps: [{ id: 'a', title: 'Prvi', condition: { type: 'value', sheet: 'Sheet1', cell: 'C3', equals: 1 } }] }));
  await typeInto(page, 0, 0, 'zadržano');
  const preview = author(page).getByRole('button', { name: 'Preview aktivnosti' });
  await preview.click();
  await page.click('[data-confirm="cancel"]');
  assert.equal(new URL(page.url()).searchParams.get('activity'), null, 'Cancel stays');
  await preview.click();
  await Promise.all([page.waitForURL(/activityDraft=1/), page.click('[data-confirm="discard"]')]);
  await waitForStartup(page);
  await page.waitForSelector('#vemraActivityPanel');
  await page.getByRole('button', { name: 'Natrag u Author' }).click();
  await page.waitForURL(/activityAuthor=1/);
  await waitForStartup(page);
  await page.waitForSelector(`${AUTHOR}:not([hidden])`);
  await page.waitForFunction(() => window.VemraTallomyActivityBridge.cell('Sheet1', 0, 0) !== null);
  assert.equal(await page.evaluate(() => window.VemraTallomyActivityBridge.cell('Sheet1', 0, 0).v), 'zadržano');
  await finish(opened);
});

test('"Ažuriraj odabrani korak" keeps a condition the form cannot show, which the form shows as kept', async () => {
  const opened = await openEditor();
  const { page } = opened;
  await openAuthor(page);
  const kept = { type: 'all', conditions: [{ type: 'cellValue', sheet: 'Sheet1', cell: 'B2', equals: 'Pens', caseSensitive: true }, { type: 'sheetExists', name: 'Podaci' }] };
  await page.evaluate((condition) => window.VemraTallomyActivityAuthor.setConfig({ steps: [{ id: 'a', title: 'Prvi', condition }] }), kept);
  await section(page, 'Koraci').locator('.vemra-author-list-item').first().click();
  const editor = section(page, 'Uredi korak');
  assert.equal(await editor.locator('.vemra-author-note').first().isVisible(), true);
  await editor.scrollIntoViewIfNeeded();
  await snapshot(page, 'activity-author-kept-criterion-light');
  await field(editor, 'Naslov').fill('Prvi korak');
  await editor.getByRole('button', { name: 'Ažuriraj odabrani korak' }).click();
  assert.equal(await status(page).textContent(), 'Korak je ažuriran.');
  const step = (await page.evaluate(() => window.VemraTallomyActivityAuthor.config())).steps[0];
  assert.equal(step.title, 'Prvi korak');
  assert.deepEqual(step.condition, kept);
  await finish(opened);
});

// The draft is saved at once, so "Izbriši" offers the step back until the
// definition changes otherwise.
test('a deleted step comes back with "Poništi", references and all, until the next change', async () => {
  const looks = [['light', 'en', 1], ['dark', 'hr', 2]];
  for (const [theme, language, scale] of looks) {
    const opened = await shared.open({
      viewport: { width: 1440, height: 900 },
      deviceScaleFactor: scale,
      colorScheme: theme,
      stub: { preferences: { ui: { activityTabEnabled: true, appearance: theme, language } } },
    });
    await waitForStartup(opened.page);
    const { page } = opened;
    await openAuthor(page);
    const condition = { type: 'value', sheet: 'Sheet1', cell: 'A1', equals: 5 };
    const definition = {
      steps: [
        { id: 'unos', title: 'Unos', condition, flow: { onComplete: { target: 'zbroj' } } },
        { id: 'zbroj', title: 'Zbroj', condition },
      ],
      flowStart: 'zbroj',
    };
    await page.evaluate((given) => window.VemraTallomyActivityAuthor.setConfig(given), definition);
    const written = await page.evaluate(() => window.VemraTallomyActivityAuthor.config());
    const draft = () => page.evaluate(() => JSON.parse(localStorage.getItem('vemra.activity.author.draft.v1')));
    const steps = section(page, 'Koraci');
    const undo = steps.getByRole('button', { name: 'Poništi', exact: true });
    const offer = steps.locator('.vemra-author-restore');

    await steps.locator('.vemra-author-list-item').nth(1).click();
    await steps.getByRole('button', { name: 'Izbriši', exact: true }).click();
    assert.equal(await status(page).textContent(), 'Korak je uklonjen.');
    assert.equal(await offer.isVisible(), true, 'the offer is beside the list');
    assert.equal(await offer.locator('.vemra-author-note').textContent(), 'Korak „Zbroj” je uklonjen.');
    assert.deepEqual((await draft()).steps.map((step) => step.id), ['unos'], 'the draft is saved without it');
    assert.equal((await draft()).flowStart, 'unos');
    await snapshot(page, `activity-author-step-deleted-${theme}-${language}-${scale * 100}`);
    await undo.click();
    assert.equal(await status(page).textContent(), 'Korak je vraćen.');
    assert.equal(await offer.isHidden(), true);
    assert.deepEqual(await page.evaluate(() => window.VemraTallomyActivityAuthor.config()), written, 'the definition is back as it was');
    assert.deepEqual((await draft()).steps.map((step) => step.id), ['unos', 'zbroj']);
    assert.equal(await steps.locator('.vemra-author-list-item[aria-selected="true"]').textContent().then((text) => text.includes('Zbroj')), true, 'the step is selected again');

    await steps.getByRole('button', { name: 'Izbriši', exact: true }).click();
    await field(section(page, 'Aktivnost'), 'Naziv').fill('Nova');
    await field(section(page, 'Aktivnost'), 'Naziv').press('Tab');
    assert.equal(await offer.isHidden(), true, 'a later change takes the offer away');
    assert.equal((await page.evaluate(() => window.VemraTallomyActivityAuthor.config())).steps.length, 1);
    await finish(opened);
  }
});

// The Activity tab is where a student looks for a way to start an activity;
// the only way is the Author's import and preview, so its hint names them.
test('the Activity tab says how to start an activity with the Author buttons that do it, en and hr', async () => {
  for (const language of ['en', 'hr']) {
    const opened = await shared.open({ viewport: { width: 1440, height: 900 }, stub: { preferences: { ui: { activityTabEnabled: true, language } } } });
    await waitForStartup(opened.page);
    const { page } = opened;
    await page.click('.ribbon-tab[data-tab="activity"]');
    const hint = await page.locator('.ribbon-panel[data-panel="activity"] .group-hint').textContent();
    const button = (await page.locator('#activityAuthorButton').textContent()).trim();
    assert.ok(hint.includes(`click ${button},`) || hint.includes(`kliknite ${button},`), `${language}: the hint names the ${button} button: ${hint}`);
    await snapshot(page, `activity-ribbon-hint-${language}`);
    await openAuthor(page);
    for (const name of ['Uvezi JSON', 'Preview aktivnosti']) {
      assert.ok(hint.includes(`“${name}”`) || hint.includes(`„${name}“`), `${language}: the hint names ${name}: ${hint}`);
      assert.equal(await author(page).getByRole('button', { name, exact: true }).count(), 1, `${language}: the Author has ${name}`);
    }
    await finish(opened);
  }
});

const LOOKS = [
  { theme: 'light', language: 'en', scale: 1 },
  { theme: 'dark', language: 'hr', scale: 2 },
];
for (const { theme, language, scale } of LOOKS) {
  test(`snapshots of the inspector, its condition builder and the Flow Designer, ${theme}, ${language}, ${scale * 100}%`, async () => {
    const opened = await shared.open({
      viewport: { width: 1440, height: 900 },
      deviceScaleFactor: scale,
      colorScheme: theme,
      stub: { preferences: { ui: { activityTabEnabled: true, appearance: theme, language } } },
    });
    await waitForStartup(opened.page);
    const { page } = opened;
    const name = (what) => `activity-${what}-${theme}-${language}-${scale * 100}`;
    await openAuthor(page);
    const value = { type: 'value', sheet: 'Sheet1', cell: 'A1', equals: 5 };
    await page.evaluate((given) => window.VemraTallomyActivityAuthor.setConfig({
      title: 'Kućni budžet',
      media: [{ id: 'uvod', name: 'uvod.mp3', mime: 'audio/mpeg', size: 48213 }, { id: 'lice', name: 'instruktor.png', mime: 'image/png', size: 912 }],
      steps: [
        { id: 'unos', title: 'Unos prihoda', condition: given, flow: { onComplete: { target: 'node:poruka' }, onIncorrect: { afterAttempts: 2, target: 'finish' } } },
        { id: 'zbroj', title: 'Zbroj', condition: { type: 'all', conditions: [given, { type: 'not', condition: { type: 'sheetCount', expected: 2 } }] }, feedback: { onComplete: { type: 'audio', src: 'media:uvod', autoplay: true } } },
      ],
      flowNodes: [{ id: 'poruka', type: 'message', title: 'Pohvala', next: 'zbroj' }],
    }), value);
    await snapshot(page, name('author-inspector'));
    await section(page, 'Koraci').locator('.vemra-author-list-item').nth(1).click();
    await section(page, 'Uredi korak').scrollIntoViewIfNeeded();
    await snapshot(page, name('author-condition-builder'));
    await author(page).getByRole('button', { name: 'Flow Designer' }).click();
    await page.waitForSelector(`${DESIGNER}:not([hidden])`);
    await page.locator(`${DESIGNER} .vemra-flow-box[data-key="aux:poruka"] .vemra-flow-box-head`).click();
    await snapshot(page, name('flow-designer'));
    await finish(opened);
  });
}
