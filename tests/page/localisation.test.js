'use strict';
// Switching the interface language in the running page, through the File tab's
// Language menu, and how the Croatian and Slovenian ribbons look.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { hook, ribbonCommand, settle, waitForStartup, policyViolations, snapshot, useEditorBrowser } = require('./helpers/browser');

const editor = useEditorBrowser();

// Records what the editor stores through the suite settings.
// The values of one setting in every preferences write the stub host received, in order.
function storedValues(page, group, key) {
  return page.evaluate(([groupName, keyName]) => window.__stubHost.calls()
    .filter((call) => call.command === 'preferences_write')
    .map((call) => (call.args.settings[groupName] || {})[keyName]), [group, key]);
}

function readTexts() {
  const text = (selector) => document.querySelector(selector).textContent;
  const button = (id) => document.getElementById(id);
  return {
    lang: document.documentElement.lang,
    homeTab: text('.ribbon-tab[data-tab="home"]'),
    homeTabTitle: text('.ribbon-tab[data-tab="home"]') === button('sheetsApp').querySelector('.ribbon-tab[data-tab="home"]').title,
    pageSetup: text('#pageSetupButton .ribbon-label'),
    pageSetupTitle: button('pageSetupButton').title,
    freezeFirstColumn: text('#freezeFirstColumnButton [data-i18n]'),
    freezeFirstColumnTitle: button('freezeFirstColumnButton').title,
    dialogTitle: text('#printPreviewModalTitle'),
    status: text('#readyStatus'),
    findPlaceholder: button('findInput').placeholder,
  };
}

async function chooseLanguage(page, language) {
  await page.click('.ribbon-tab[data-tab="file"]');
  await page.evaluate(() => {
    // Tab switching belongs to the ribbon; show the File panel directly when it is not wired.
    const panel = document.querySelector('.ribbon-panel[data-panel="file"]');
    if (!panel.classList.contains('active')) {
      for (const other of document.querySelectorAll('.ribbon-panel.active')) other.classList.remove('active');
      panel.classList.add('active');
    }
  });
  await page.click('#languageButton');
  assert.equal(await page.getAttribute('#languageButton', 'aria-expanded'), 'true');
  await page.click(`#languageMenu [data-language="${language}"]`);
}

test('the Language menu switches English, Croatian, Slovenian and back, keeping typed text', async () => {
  const { context, page, pageErrors } = await editor.open();
  try {
    await waitForStartup(page);
    const english = await page.evaluate(readTexts);
    assert.deepEqual(english, {
      lang: 'en',
      homeTab: 'Home',
      homeTabTitle: true,
      pageSetup: 'Page Setup',
      pageSetupTitle: 'Page Setup',
      freezeFirstColumn: 'First Column',
      freezeFirstColumnTitle: 'Freeze First Column',
      dialogTitle: 'Print Preview',
      status: 'Ready',
      findPlaceholder: 'Find',
    });
    await page.evaluate(() => {
      document.getElementById('findInput').value = 'typed before switching';
    });

    await chooseLanguage(page, 'hr');
    const croatian = await page.evaluate(readTexts);
    assert.deepEqual(croatian, {
      lang: 'hr',
      homeTab: 'Polazno',
      homeTabTitle: true,
      pageSetup: 'Postavke stranice',
      pageSetupTitle: 'Postavljanje stranice',
      freezeFirstColumn: 'Prvi stupac',
      freezeFirstColumnTitle: 'Zamrzni prvi stupac',
      dialogTitle: 'Pretpregled ispisa',
      status: 'Spremno',
      findPlaceholder: 'Traži',
    });
    assert.equal(await page.getAttribute('#languageMenu [data-language="hr"]', 'aria-checked'), 'true');
    assert.ok(await page.evaluate(() => document.getElementById('languageMenu').classList.contains('hidden')));

    await chooseLanguage(page, 'sl');
    const slovenian = await page.evaluate(readTexts);
    assert.equal(slovenian.pageSetup, 'Nastavi stran');
    assert.equal(slovenian.pageSetupTitle, 'Nastavitev strani');
    assert.equal(slovenian.dialogTitle, 'Predogled tiskanja');
    assert.equal(slovenian.status, 'Pripravljen');
    assert.equal(slovenian.homeTab, 'Osnovno');
    assert.equal(await page.getAttribute('#pageSetupButton', 'aria-label'), 'Nastavitev strani');

    await chooseLanguage(page, 'en');
    assert.deepEqual(await page.evaluate(readTexts), english);

    const kept = await page.evaluate(() => ({
      typed: document.getElementById('findInput').value,
      words: [...document.querySelectorAll('#pageSetupButton .ribbon-caption-word')].map((word) => word.textContent),
    }));
    assert.deepEqual(kept, { typed: 'typed before switching', words: ['Page', 'Setup'] });
    // Each choice is stored through the host; queued writes may carry several choices at once.
    await page.waitForFunction(() => window.__stubHost.calls().filter((call) => call.command === 'preferences_write').some((call) => call.args.settings.ui.language === 'en'));
    const stored = await storedValues(page, 'ui', 'language');
    assert.equal(stored[stored.length - 1], 'en');
    assert.ok(stored.every((language) => ['hr', 'sl', 'en'].includes(language)), JSON.stringify(stored));
    assert.deepEqual(await policyViolations(page), []);
    assert.deepEqual(pageErrors, []);
  } finally {
    await context.close();
  }
});

test('dialogs built on their first opening speak the language chosen later', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'setRangeValues', [['Name', 'Score'], ['a', 1]], 0, 0);
    await hook(page, 'setSelection', 0, 0, 1, 1);
    const dialogs = [
      ['formulas', '#defineNameButton', '#defineNameModal', () => ({
        caption: document.querySelector('#defineNameModalBody .define-name-field span').textContent,
        scope: document.querySelector('#definedNameScope option').textContent,
      })],
      ['data', '#customFillListsButton', '#customFillListsModal', () => ({
        caption: document.querySelector('#customFillListsModalBody .custom-lists-field span').textContent,
        button: document.getElementById('customFillListsSave').textContent,
        help: document.getElementById('customFillListsHelp').textContent,
      })],
      ['insert', '#manageTablesButton', '#tableManagerModal', () => ({
        placeholder: document.getElementById('tableManagerSearch').placeholder,
        label: document.getElementById('tableManagerSearch').getAttribute('aria-label'),
        count: document.getElementById('tableManagerCount').textContent,
      })],
    ];
    const read = async ([tab, button, modal, texts]) => {
      await ribbonCommand(page, tab, button, { keepMenu: true });
      await page.waitForSelector(`${modal}:not(.hidden)`);
      const seen = await page.evaluate(texts);
      await page.keyboard.press('Escape');
      await page.waitForSelector(`${modal}.hidden`, { state: 'attached' });
      return seen;
    };
    const english = [];
    for (const dialog of dialogs) english.push(await read(dialog));
    assert.deepEqual(english, [
      { caption: 'Name', scope: 'Workbook' },
      { caption: 'Lists', button: 'Save list', help: 'Drag the fill handle to continue the sequence. Lists are stored on this computer.' },
      { placeholder: 'Search table name / range', label: 'Search tables', count: 'Showing 0 of 0 tables' },
    ]);
    await chooseLanguage(page, 'hr');
    const croatian = [];
    for (const dialog of dialogs) croatian.push(await read(dialog));
    assert.deepEqual(croatian, [
      { caption: 'Ime', scope: 'Radna knjiga' },
      { caption: 'Popisi', button: 'Spremi popis', help: 'Povucite ručicu ispune za nastavak niza. Popisi se spremaju na ovom računalu.' },
      { placeholder: 'Traži naziv / raspon tablice', label: 'Traži tablice', count: 'Prikazano 0 od 0 tablica' },
    ]);
  });
});

// Every panel of the ribbon, each shown in turn, in Croatian and Slovenian at
// 1440 px: no caption may spill out of its command or be cut off.
test('Croatian and Slovenian ribbon captions fit their commands on every tab', async () => {
  const { context, page, pageErrors } = await editor.open({ viewport: { width: 1440, height: 900 } });
  try {
    await waitForStartup(page);
    const panels = await page.evaluate(() => [...document.querySelectorAll('.ribbon-panel')].map((panel) => panel.dataset.panel));
    assert.ok(panels.length >= 8);
    const spilled = [];
    for (const language of ['hr', 'sl']) {
      await page.evaluate((choice) => window.__vemraFoliumSmoke && document.querySelector(`#languageMenu [data-language="${choice}"]`).click(), language);
      for (const name of panels) {
        const overflowing = await page.evaluate((panelName) => {
          for (const panel of document.querySelectorAll('.ribbon-panel')) panel.classList.toggle('active', panel.dataset.panel === panelName);
          for (const tab of document.querySelectorAll('.ribbon-tab')) tab.classList.toggle('active', tab.dataset.tab === panelName);
          const panel = document.querySelector(`.ribbon-panel[data-panel="${panelName}"]`);
          const spills = [];
          for (const label of panel.querySelectorAll('.ribbon-button > [data-i18n], .small-command > [data-i18n]')) {
            const command = label.parentElement;
            if (command.offsetParent === null) continue;
            const box = command.getBoundingClientRect();
            const words = label.querySelectorAll('.ribbon-caption-word');
            for (const word of words.length ? words : [label]) {
              const rect = word.getBoundingClientRect();
              if (rect.left < box.left - 0.5 || rect.right > box.right + 0.5 || rect.bottom > box.bottom + 0.5) {
                spills.push(`${command.id || label.dataset.i18n}: ${word.textContent}`);
              }
            }
          }
          return spills;
        }, name);
        await snapshot(page, `ribbon-${language}-${name}`);
        spilled.push(...overflowing.map((entry) => `${language} ${name} ${entry}`));
      }
    }
    assert.deepEqual(spilled, []);
    assert.deepEqual(pageErrors, []);
  } finally {
    await context.close();
  }
});

// The texts of dialogs built by script, and of the status bar, after the language changed in the running page.
const DIALOG_TEXTS = {
  hr: { chart: ['Raspon podataka', 'Vrsta grafikona', 'Naslov grafikona', 'Odustani', 'U redu'], sparkline: ['Raspon podataka', 'Vrsta minigrafa'], status: 'Broj: 4   Zbroj: 10' },
  sl: { chart: ['Obseg podatkov', 'Vrsta grafikona', 'Naslov grafikona', 'Prekliči', 'V redu'], sparkline: ['Obseg podatkov', 'Vrsta minigrafa'], status: 'Število: 4   Vsota: 10' },
};

test('the Insert Chart and Sparklines dialogs and the status bar follow a change of language', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'setRangeValues', [[1, 2], [3, 4]], 0, 0);
    await hook(page, 'setSelection', 0, 0, 1, 1);
    for (const [language, expected] of Object.entries(DIALOG_TEXTS)) {
      await chooseLanguage(page, language);
      await settle(page);
      const status = await page.textContent('#aggregateStatus');
      await ribbonCommand(page, 'insert', '#insertChartButton', { keepMenu: true });
      await page.waitForSelector('#chartDialog:not(.hidden)');
      const chart = await page.$$eval('#chartDialog .chart-dialog-field > span:first-child, #chartDialog .dialog-actions button', (nodes) => nodes.map((node) => node.textContent));
      await page.keyboard.press('Escape');
      await ribbonCommand(page, 'insert', '#sparklineLineButton', { keepMenu: true });
      await page.waitForSelector('#sparklineModal:not(.hidden)');
      const sparkline = await page.$$eval('#sparklineModalBody .sparkline-field > span', (nodes) => nodes.slice(0, 3).map((node) => node.textContent));
      await page.keyboard.press('Escape');
      assert.equal(status, expected.status, language);
      assert.deepEqual(chart.filter((text) => expected.chart.includes(text)), expected.chart, `${language}: ${chart.join(' | ')}`);
      assert.deepEqual([sparkline[0], sparkline[2]], expected.sparkline, `${language}: ${sparkline.join(' | ')}`);
    }
  });
});

// Controls made once, some before the first change of language, read their
// names from the language shown now.
test('the Watch Window\'s empty note, the colour buttons and the Format Chart tabs follow a change of language', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const workbook = { sheets: [{ id: 'data', name: 'Data', cells: [[0, 0, { v: 'Month' }], [0, 1, { v: 'Sales' }], [1, 0, { v: 'Jan' }], [1, 1, { v: 4 }], [2, 0, { v: 'Feb' }], [2, 1, { v: 6 }]] }] };
    workbook.sheets[0].charts = [{ id: 'sales', type: 'column', sourceSheetId: 'data', sourceRange: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 1 }, anchor: { row: 4, col: 0 } }];
    await hook(page, 'loadWorkbook', workbook);
    await settle(page);
    const genericColourButtons = () => page.$$eval('.color-picker-proxy-button', (all) => all.filter((button) => button.getAttribute('aria-label') === 'Color').length);
    assert.ok((await genericColourButtons()) > 0, 'some colour buttons carry the generic name');
    await ribbonCommand(page, 'formulas', '#watchWindowButton', { keepMenu: true });
    await page.waitForSelector('#watchWindowModal:not(.hidden)');
    assert.equal(await page.textContent('#watchWindowModalBody .watch-empty'), 'No watched cells.');
    await chooseLanguage(page, 'hr');
    await settle(page);
    assert.equal(await page.textContent('#watchWindowModalBody .watch-empty'), 'Nema nadziranih ćelija.');
    assert.equal(await genericColourButtons(), 0, 'no colour button is still called "Color"');
    assert.ok(await page.$$eval('.color-picker-proxy-button', (all) => all.some((button) => button.getAttribute('aria-label') === 'Boja')));
    await hook(page, 'selectChart', 'sales');
    await settle(page);
    await page.click('.sheet-chart.active .chart-edit-button');
    await page.waitForSelector('#chartFormatPanel:not(.hidden)');
    assert.equal(await page.getAttribute('#chartFormatPanel [role="tablist"]', 'aria-label'), 'Oblikovanje grafikona');
  });
});

// The sign dialog's name check speaks the interface language, also for a family name left empty.
test('the sign dialog refuses an empty family name in the interface language', async () => {
  const looks = [['en', 'light', 1], ['hr', 'dark', 2], ['sl', 'light', 2], ['hr', 'light', 1]];
  const refusals = {
    en: 'Enter a valid first name and family name (2\u201380 characters each).',
    hr: 'Unesite valjano ime i prezime (svako od 2 do 80 znakova).',
    sl: 'Vnesite veljavno ime in priimek (vsako od 2 do 80 znakov).',
  };
  for (const [language, appearance, scale] of looks) {
    await editor.withEditor({ deviceScaleFactor: scale, colorScheme: appearance, stub: { preferences: { ui: { language, appearance } } } }, async ({ page }) => {
      await page.evaluate(() => {
        window.__ownerAnswer = 'open';
        window.VemraStudentOwnerUI.prompt().then((answer) => { window.__ownerAnswer = answer; });
      });
      await page.waitForSelector('.vemra-owner-dialog');
      await page.keyboard.type('Ana');
      await page.check('.vemra-owner-dialog input[name="confirm"]');
      await page.click('.vemra-owner-dialog .vemra-owner-primary');
      assert.equal(await page.textContent('.vemra-owner-error'), refusals[language], language);
      assert.equal(await page.evaluate(() => window.__ownerAnswer), 'open', 'the dialog stays open');
      const inside = await page.evaluate(() => {
        const card = document.querySelector('.vemra-owner-dialog');
        const padding = parseFloat(getComputedStyle(card).paddingRight);
        return [...card.querySelectorAll('input[type="text"]')].every((input) => input.getBoundingClientRect().right <= card.getBoundingClientRect().right - padding + 0.5);
      });
      assert.equal(inside, true, 'both name fields stay inside the card');
      await snapshot(page, `sign-dialog-empty-family-name-${language}-${appearance}-${scale * 100}`);
      await page.keyboard.press('Escape');
      await page.waitForSelector('.vemra-owner-dialog', { state: 'detached' });
    });
  }
});
