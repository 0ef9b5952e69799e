'use strict';
// The interface scale reaches the docked panes, the practice card and the
// ribbon's tab strip: geometry measured through the page at 100 % and 200 %,
// in English and Croatian; snapshots light and dark to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, ribbonCommand, settle } = require('./helpers/browser');
const DIALOG_REACH = { path: require.resolve('../js/helpers/dialog-reach.js') };

const editor = useEditorBrowser();
const withEditor = (options, body) => editor.withEditor(options, ({ page }) => body(page));
const look = (language, theme, scale, width = 1440) => ({
  viewport: { width, height: 900 },
  stub: { preferences: { ui: { language, appearance: theme, scale } } },
  colorScheme: theme,
});
const box = (page, selector) => page.$eval(selector, (node) => JSON.parse(JSON.stringify(node.getBoundingClientRect())));

async function openPivotPane(page) {
  await hook(page, 'setRangeValues', [['Region', 'Kind', 'Amount'], ['East', 'Books', 10], ['West', 'Games', 5]], 0, 0);
  await hook(page, 'setSelection', 0, 0, 2, 2);
  await ribbonCommand(page, 'data', '#pivotTableButton');
  await page.waitForSelector('#pivotModal:not(.hidden) .pivot-field');
  await settle(page);
}

// Screen heights of the pane's title and a field row, and the pane's width.
const pivotSizes = (page) => page.evaluate(() => {
  const pane = document.getElementById('pivotModal');
  const height = (selector) => pane.querySelector(selector).getBoundingClientRect().height;
  return { width: pane.getBoundingClientRect().width, title: height('.side-panel-header h2'), field: height('.pivot-field'), apply: height('#pivotApply') };
});

test('the Pivot Table pane grows with the interface scale and the grid keeps the rest of the window', async () => {
  const sizes = {};
  for (const scale of [100, 200]) {
    await withEditor(look('en', 'light', scale), async (page) => {
      await openPivotPane(page);
      sizes[scale] = await pivotSizes(page);
      const [pane, grid] = [await box(page, '#pivotModal'), await box(page, '.grid-shell')];
      assert.ok(grid.right <= pane.left + 0.5, `scale ${scale}: the grid ends before the pane`);
    });
  }
  for (const key of ['title', 'field', 'apply']) {
    const ratio = sizes[200][key] / sizes[100][key];
    assert.ok(ratio > 1.8 && ratio < 2.2, `${key}: ${JSON.stringify(sizes)}`);
  }
  assert.ok(sizes[200].width > sizes[100].width * 1.5, JSON.stringify(sizes));
  assert.ok(sizes[200].width <= 1440 * 0.45 + 0.5, 'at most 45 % of the window');
});

test('the Pivot Table pane shows its Destination choices whole, beside the label where they fit and under it at 200 % in a narrow window', async () => {
  // [language, scale, window width, whether the list goes under its label (null: either)]
  for (const [language, scale, width, under] of [['hr', 200, 1024, true], ['en', 200, 1440, null], ['hr', 100, 1024, false], ['en', 100, 1440, false]]) {
    await withEditor(look(language, 'light', scale, width), async (page) => {
      await openPivotPane(page);
      const fit = await page.evaluate(() => {
        const select = document.getElementById('pivotDestination');
        // The same list at its own width: as wide as its longest choice.
        const natural = select.cloneNode(true);
        natural.removeAttribute('id');
        Object.assign(natural.style, { position: 'absolute', width: 'max-content', visibility: 'hidden' });
        select.parentNode.append(natural);
        const label = select.parentNode.querySelector('span').getBoundingClientRect();
        const shown = select.getBoundingClientRect();
        const needed = natural.getBoundingClientRect().width;
        natural.remove();
        return { shown: shown.width, needed, under: shown.top >= label.bottom - 0.5 };
      });
      const where = `${language} ${scale} % at ${width} px: ${JSON.stringify(fit)}`;
      assert.ok(fit.shown >= fit.needed - 0.5, where);
      if (under !== null) assert.equal(fit.under, under, where);
    });
  }
});

async function startPracticeCard(page) {
  await ribbonCommand(page, 'help', '#sheetsGuide-formulas');
  await page.click('#sheetsGuideMenu-formulas [data-course="formulaErrors"]');
  await page.waitForSelector('#sheetsHelpPanel.is-card .sheets-help-card-body');
  await page.click('.sheets-help-next');
  await page.click('.sheets-help-check');
  // The card's body scrolls at a large interface; the hint is brought into sight as a user would.
  await page.$eval('.sheets-help-hint summary', (summary) => summary.scrollIntoView({ block: 'start' }));
  await page.click('.sheets-help-hint summary');
  await settle(page);
}

test('at 200 % the practice card leaves the left of the grid visible and its status line stays in sight', async () => {
  // A wide grid keeps 60 % of its width clear of the card; a narrow one gives the card room for its buttons.
  for (const [language, width, share] of [['en', 1440, 0.6], ['hr', 1024, 0.85]]) {
    await withEditor(look(language, 'light', 200, width), async (page) => {
      await startPracticeCard(page);
      const [card, stage, status, body] = await Promise.all(['#sheetsHelpPanel', '.workbook-stage', '.sheets-help-status', '.sheets-help-card-body'].map((selector) => box(page, selector)));
      const name = `${language} ${width}`;
      assert.ok(card.width <= share * stage.width + 0.5, `${name}: the card spans ${Math.round((100 * card.width) / stage.width)} % of the grid's width`);
      const buttonTops = await page.$$eval('.sheets-help-card-actions .dialog-button', (buttons) => buttons.map((button) => Math.round(button.getBoundingClientRect().top)));
      assert.equal(new Set(buttonTops).size, 1, `${name}: the card's buttons stand in one row`);
      assert.ok(status.top >= body.top - 0.5 && status.bottom <= body.bottom + 0.5, `${name}: the status line is inside the card's visible body`);
      assert.notEqual((await page.textContent('.sheets-help-status')).trim(), '', name);
      const counter = await box(page, '.sheets-help-counter');
      assert.ok(counter.height > 24, `${name}: the card's text is at the interface scale`);
    });
  }
});

async function openGradientPanel(page) {
  const shape = { id: 'one', type: 'shape', shape: 'rectangle', text: 'one', anchor: { row: 2, col: 1, offsetX: 0, offsetY: 0 }, width: 160, height: 90, zIndex: 1 };
  await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: [shape], charts: [] }] });
  await settle(page);
  await hook(page, 'selectObjects', ['one'], 'one', true);
  await settle(page);
  await ribbonCommand(page, 'object', 'label:has(#contextObjectFillColor) .color-picker-proxy-button', { keepMenu: true });
  await page.click('[data-color-action="extra"][data-kind="gradient"]');
  await page.waitForSelector('.vemra-ui-side-panel .vemra-ui-gradient-editor');
  await settle(page);
}

const ACTIVITY = '?smoke=1&activity=1&resetActivity=1&activityAdmin=1';
async function waitForActivityPanel(page) {
  await page.waitForFunction(() => (document.getElementById('vemraActivityPanel')?.textContent || '').includes('Korak 1'), null, { timeout: 20000 });
  await settle(page);
}

// Screen sizes of a floating panel: its title's height, its top, and whether its buttons lie inside its box.
const floatingSizes = (page, panelSelector, titleSelector, buttonsSelector) => page.evaluate(([panelAt, titleAt, buttonsAt]) => {
  const panel = document.querySelector(panelAt);
  const rect = panel.getBoundingClientRect();
  const buttons = panel.querySelector(buttonsAt).getBoundingClientRect();
  const ribbon = document.querySelector('.ribbon-panel.active').getBoundingClientRect();
  return {
    title: panel.querySelector(titleAt).getBoundingClientRect().height,
    belowRibbon: rect.top >= ribbon.bottom - 0.5,
    buttonsShown: buttons.top >= rect.top - 0.5 && buttons.bottom <= rect.bottom + 0.5 && buttons.height > 0,
  };
}, [panelSelector, titleSelector, buttonsSelector]);

test('the gradient panel and the activity panel grow with the interface scale, sit under the ribbon and keep their buttons in sight', async () => {
  const cases = [
    ['gradient', {}, openGradientPanel, ['.vemra-ui-side-panel', '.vemra-ui-side-panel-title', '.vemra-ui-side-panel-footer']],
    ['activity', { query: ACTIVITY }, waitForActivityPanel, ['#vemraActivityPanel', '.vemra-activity-title', '.vemra-activity-actions']],
  ];
  for (const [name, extra, open, selectors] of cases) {
    const sizes = {};
    for (const scale of [100, 200]) {
      await withEditor({ ...look('hr', 'light', scale, 1280), ...extra, viewport: { width: 1280, height: 800 } }, async (page) => {
        await open(page);
        sizes[scale] = await floatingSizes(page, ...selectors);
        assert.equal(sizes[scale].belowRibbon, true, `${name} ${scale}: the panel starts below the ribbon`);
        assert.equal(sizes[scale].buttonsShown, true, `${name} ${scale}: the panel's buttons are inside it`);
      });
    }
    const ratio = sizes[200].title / sizes[100].title;
    assert.ok(ratio > 1.8 && ratio < 2.2, `${name}: ${JSON.stringify(sizes)}`);
  }
});

// Each dialog: the ribbon command opening it, its card and its last button.
const DIALOGS = [
  ['insert chart', 'insert', 'insertChartButton', '#chartDialog .dialog-card', '#chartDialogApply'],
  ['watch window', 'formulas', 'watchWindowButton', '#watchWindowModal', '#watchWindowDone'],
  ['comments', 'review', 'showCommentsButton', '#commentsModal .dialog-card', '#commentsDone'],
];

test('at 200 % each dialog, with its buttons, stays inside a short window', async () => {
  await withEditor({ ...look('hr', 'dark', 200), viewport: { width: 1280, height: 800 } }, async (page) => {
    await hook(page, 'setRangeValues', [['Name', 'Q1', 'Q2'], ['A', 1, 2], ['B', 3, 4], ['C', 5, 6]], 0, 0);
    for (const [name, tab, command, card, last] of DIALOGS) {
      await hook(page, 'setSelection', 0, 0, 3, 2);
      await ribbonCommand(page, tab, `#${command}`, { keepMenu: true });
      await page.waitForSelector(`${card}:not(.hidden)`);
      await settle(page);
      const [cardBox, buttonBox] = [await box(page, card), await box(page, last)];
      assert.ok(cardBox.top >= -0.5 && cardBox.bottom <= 800.5 && cardBox.left >= -0.5 && cardBox.right <= 1280.5, `${name}: ${JSON.stringify(cardBox)}`);
      assert.ok(buttonBox.top >= cardBox.top && buttonBox.bottom <= cardBox.bottom + 0.5, `${name}: its last button is inside the card`);
      const title = await page.$eval(card, (node) => node.querySelector('h2').getBoundingClientRect().height);
      assert.ok(title > 30, `${name}: the title is at the interface scale (${title})`);
      await snapshot(page, `scale-dialog-${name.replace(' ', '-')}-dark-hr-200`);
      // The first Escape may only close the More menu.
      for (let tries = 0; tries < 2 && (await page.isVisible(card)); tries++) await page.keyboard.press('Escape');
      assert.equal(await page.isVisible(card), false, `${name}: Escape closes it`);
    }
  });
});

// Every tab shown lies whole inside the strip, and focusing the last one leaves the strip at its start.
const tabStrip = (page) => page.evaluate(() => {
  const strip = document.querySelector('.ribbon-tabs');
  const edge = strip.getBoundingClientRect();
  const tabs = [...strip.querySelectorAll('.ribbon-tab')].filter((tab) => tab.getBoundingClientRect().width > 0);
  const cut = tabs.filter((tab) => {
    const rect = tab.getBoundingClientRect();
    return rect.left < edge.left - 0.5 || rect.right > edge.right + 0.5 || tab.scrollWidth > tab.clientWidth;
  });
  tabs.at(-1).focus();
  const scrolled = strip.scrollLeft;
  document.getElementById('gridCanvas').focus();
  return { cut: cut.map((tab) => tab.textContent.trim()), scrolled };
});

test('at 200 % the save questions and the format dialog grow with the interface scale and stay inside a short window', async () => {
  const sizes = {};
  for (const scale of [100, 200]) {
    await withEditor({ ...look('hr', 'dark', scale), viewport: { width: 1280, height: 800 } }, async (page) => {
      await page.evaluate(() => {
        const platform = window.VemraDesktopPlatformParts;
        const texts = platform.notices.noticesFor(document);
        const question = platform.notices.lossQuestion(texts, 'save', 'xlsx', ['merges', 'sparklines', 'shapes', 'comments', 'evidence'], ['formatting', 'sizes']);
        platform.saveFormatDialog.askSaveQuestion(document, texts, texts.titles.xlsx, question);
      });
      const card = '.vemra-save-question';
      await page.waitForSelector(card);
      const [cardBox, buttonBox] = [await box(page, card), await box(page, `${card} .vemra-save-format-primary`)];
      assert.ok(cardBox.top >= -0.5 && cardBox.bottom <= 800.5 && cardBox.left >= -0.5 && cardBox.right <= 1280.5, `${scale}: ${JSON.stringify(cardBox)}`);
      assert.ok(buttonBox.bottom <= cardBox.bottom + 0.5, `${scale}: its button is inside the card`);
      sizes[scale] = await page.$eval(`${card} h2`, (node) => node.getBoundingClientRect().height);
      if (scale === 200) await snapshot(page, 'scale-save-question-dark-hr-200');
    });
  }
  const ratio = sizes[200] / sizes[100];
  assert.ok(ratio > 1.8 && ratio < 2.2, JSON.stringify(sizes));
});

test('a toast grows with the interface scale and stays above the sheet strip', async () => {
  const sizes = {};
  for (const scale of [100, 200]) {
    await withEditor(look('hr', 'light', scale), async (page) => {
      await page.evaluate(() => window.__vemraFoliumSmoke.showToast('Spremljeno.'));
      await page.waitForSelector('#toast:not(.hidden)');
      const [toast, strip] = [await box(page, '#toast'), await box(page, '.sheet-strip')];
      assert.ok(toast.bottom <= strip.top + 0.5, `${scale}: the toast ends at ${toast.bottom}, the sheet strip starts at ${strip.top}`);
      sizes[scale] = await page.$eval('#toast', (node) => parseFloat(getComputedStyle(node).fontSize));
      await snapshot(page, `scale-toast-light-hr-${scale}`);
    });
  }
  const ratio = sizes[200] / sizes[100];
  assert.ok(ratio > 1.8 && ratio < 2.2, JSON.stringify(sizes));
});

// The ODS export question of a workbook holding much the copy changes or
// leaves out, asked by the save flow over the real writer.
function askLongOdsQuestion(page) {
  return page.evaluate(() => {
    const platform = window.VemraDesktopPlatformParts;
    const png = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==';
    const model = new window.VemraWorkbookModel.WorkbookModel();
    model.setRaw(model.sheets[0], 0, 0, 'Month');
    model.setRaw(model.sheets[0], 0, 1, 'Sales');
    model.setRaw(model.sheets[0], 1, 0, 'Jan');
    model.setRaw(model.sheets[0], 1, 1, '4');
    const data = model.toJSON();
    const sheet = data.sheets[0];
    const anchor = { row: 3, col: 3 };
    sheet.cells.push([2, 1, { v: 42, s: { script: 'super' } }], [3, 0, { f: '=XLOOKUP(1,A1:A2,B1:B2)', cached: 4 }]);
    sheet.objects = [
      { id: 'object-1', type: 'shape', shape: 'star', anchor, fillType: 'gradient', effectShadow: 'soft', rotation: 20 },
      { id: 'object-2', type: 'image', dataUrl: png, anchor, crop: { left: 20, top: 0, right: 0, bottom: 0 } },
    ];
    sheet.charts = [{ id: 'chart-1', type: 'column', sourceSheetId: sheet.id, sourceRange: { minRow: 0, minCol: 0, maxRow: 1, maxCol: 1 }, anchor, xAxisTitle: 'Month', exportDataUrl: png }];
    sheet.comments = [{ id: 'comment-1', row: 1, col: 1, text: 'Done', resolved: true }];
    sheet.tabColor = '#13875a';
    sheet.scenarios = [{ id: 'scenario-1', name: 'Best' }];
    sheet.sparklines = [{ id: 'spark-1' }];
    data.properties = { ...data.properties, subject: 'Maths', structurePasswordHash: 'ab12' };
    data.namedRanges = [{ name: 'Rate', sheetId: sheet.id, scope: 'workbook', range: { minRow: 1, minCol: 1, maxRow: 1, maxCol: 1 }, description: 'Monthly' }];
    const texts = () => platform.notices.noticesFor(document);
    const flow = platform.saveFlow.createSaveFlow({ global: window, invoke: async () => null, state: { file: null }, layer: {}, schema: {}, texts });
    window.__exporting = flow.exportOds({ data, title: 'Sales', locale: texts().language });
  });
}

test('the question naming a long list of what an ODS copy leaves out stays inside the window, light and dark, 100 % and 200 %, English and Croatian', async () => {
  for (const language of ['en', 'hr']) {
    for (const theme of ['light', 'dark']) {
      for (const scale of [100, 200]) {
        const name = `${language} ${theme} ${scale}`;
        await withEditor({ ...look(language, theme, scale), viewport: { width: 1280, height: 800 } }, async (page) => {
          await askLongOdsQuestion(page);
          const card = '.vemra-save-question';
          await page.waitForSelector(card);
          const notice = await page.$eval(`${card} .vemra-save-format-notice`, (node) => node.textContent);
          assert.match(notice, language === 'en' ? /gradient and picture fills, shadows and effects/ : /prijelazne i slikovne ispune, sjene i efekti/, name);
          const [cardBox, buttonBox] = [await box(page, card), await box(page, `${card} .vemra-save-format-primary`)];
          assert.ok(cardBox.top >= -0.5 && cardBox.bottom <= 800.5 && cardBox.left >= -0.5 && cardBox.right <= 1280.5, `${name}: ${JSON.stringify(cardBox)}`);
          assert.ok(buttonBox.bottom <= cardBox.bottom + 0.5 && buttonBox.top >= cardBox.top, `${name}: its button is inside the card`);
          await snapshot(page, `ods-long-question-${language}-${theme}-${scale}`);
        });
      }
    }
  }
});

test('at 200 % every ribbon tab is shown whole where the tabs can fit, and the strip does not start scrolled', async () => {
  for (const [language, widths] of [['en', [1024, 1280, 1440]], ['hr', [1440]]]) {
    await withEditor(look(language, 'light', 200, widths[0]), async (page) => {
      for (const width of widths) {
        for (const helpOpen of [false, true]) {
          await page.setViewportSize({ width, height: 900 });
          if (helpOpen) await page.keyboard.press('F1');
          await settle(page);
          const strip = await tabStrip(page);
          assert.deepEqual(strip, { cut: [], scrolled: 0 }, `${language} ${width}, help ${helpOpen ? 'open' : 'closed'}`);
          if (helpOpen) await page.keyboard.press('Escape');
        }
      }
    });
  }
});

test('at 200 % in a strip narrower than its tabs, the contextual tab a selection activates is scrolled into sight', async () => {
  await withEditor(look('hr', 'light', 200, 1024), async (page) => {
    await hook(page, 'loadWorkbook', { sheets: [{ name: 'Sheet1', cells: {}, objects: [{ id: 'box', type: 'shape', shape: 'rectangle', anchor: { row: 2, col: 1, offsetX: 0, offsetY: 0 }, width: 160, height: 90 }] }] });
    await hook(page, 'selectFloating', { objectIds: ['box'], activate: true });
    await settle(page);
    const seen = await page.evaluate(() => {
      const strip = document.querySelector('.ribbon-tabs').getBoundingClientRect();
      const tab = document.querySelector('.ribbon-tab.active');
      const rect = tab.getBoundingClientRect();
      return { tab: tab.dataset.tab, inside: rect.left >= strip.left - 0.5 && rect.right <= strip.right + 0.5 };
    });
    assert.deepEqual(seen, { tab: 'object', inside: true });
  });
});

test('snapshots of the Pivot Table pane, the practice card, the gradient and activity panels, light and dark, 100 % and 200 %, English and Croatian', async () => {
  for (const theme of ['light', 'dark']) {
    for (const language of ['en', 'hr']) {
      for (const scale of [100, 200]) {
        await withEditor(look(language, theme, scale, language === 'hr' ? 1024 : 1440), async (page) => {
          const name = (what) => `scale-${what}-${theme}-${language}-${scale}`;
          await openPivotPane(page);
          await snapshot(page, name('pivot-pane'));
          await page.click('#pivotClose');
          await startPracticeCard(page);
          await snapshot(page, name('practice-card'));
          await page.keyboard.press('Escape');
          await openGradientPanel(page);
          await snapshot(page, name('gradient-panel'));
        });
        if (language === 'hr') {
          await withEditor({ ...look(language, theme, scale, 1280), query: ACTIVITY }, async (page) => {
            await waitForActivityPanel(page);
            await snapshot(page, `scale-activity-panel-${theme}-${scale}`);
          });
        }
      }
    }
  }
});

// Every dialog: its name, the tab and the clicks that open it, its card, and the
// selection it opens on when not the table in A1:C4.
const EVERY_DIALOG = [
  ['page setup', 'pageLayout', ['#pageSetupButton'], '#pageSetupModal .dialog-card'],
  ['settings', 'file', ['#settingsButton'], '#vemraSuitexSettingsDialog .vemra-ui-dialog-card'],
  ['workbook properties', 'file', ['#workbookPropertiesButton'], '.vemra-ui-dialog-layer .vemra-ui-dialog-card'],
  ['export csv', 'file', ['#fileExportButton', '[data-export-sheet="csv"]'], '#csvExportModal .dialog-card'],
  ['about', 'file', ['#aboutButton'], '#aboutModal .dialog-card'],
  ['more borders', 'home', ['#moreBordersButton'], '#moreBordersModal .dialog-card'],
  ['conditional formatting', 'home', ['#conditionalFormattingButton', '[data-cf-action="dataBar"]'], '#conditionalModal .dialog-card'],
  ['insert chart', 'insert', ['#insertChartButton'], '#chartDialog .dialog-card'],
  ['sparklines', 'insert', ['#sparklineLineButton'], '#sparklineModal .dialog-card'],
  ['create table', 'insert', ['#createTableButton'], '#tableModal .dialog-card'],
  ['hyperlink', 'insert', ['#insertHyperlinkButton'], '#hyperlinkModal .dialog-card'],
  ['qr code', 'insert', ['#insertQrButton'], '#codeModal .dialog-card'],
  ['define name', 'formulas', ['#defineNameButton'], '#defineNameModal .dialog-card'],
  ['name manager', 'formulas', ['#nameManagerButton'], '#nameManagerModal .dialog-card'],
  ['evaluate formula', 'formulas', ['#evaluateFormulaButton'], '#evaluateFormulaModal .dialog-card', [1, 3, 1, 3]],
  ['custom sort', 'data', ['#sortMenuButton', '#advancedSortButton'], '#advancedSortModal .dialog-card'],
  ['advanced filter', 'data', ['#filterMenuButton', '#advancedFilterButton'], '#advancedFilterModal .dialog-card'],
  ['text to columns', 'data', ['#textToColumnsButton'], '#textToColumnsModal .dialog-card'],
  ['goal seek', 'data', ['#goalSeekButton'], '#goalSeekModal .dialog-card'],
  ['solver', 'data', ['#solverButton'], '#solverModal .dialog-card'],
  ['data table', 'data', ['#whatIfDataTableButton'], '#whatIfDataTableDialog'],
  ['scenario manager', 'data', ['#scenarioManagerButton'], '#scenarioDialog'],
  ['data validation', 'data', ['#dataValidationButton'], '#dataValidationModal .dialog-card'],
  ['custom lists', 'data', ['#customFillListsButton'], '#customFillListsModal .dialog-card'],
  ['protection', 'review', ['#protectSheetButton'], '#protectionModal .dialog-card'],
];

// Where a dialog's card and its controls are (tests/js/helpers/dialog-reach.js).
const dialogReach = (page, cardSelector) => page.evaluate((selector) => {
  const card = [...document.querySelectorAll(selector)].find((node) => node.getBoundingClientRect().height > 0);
  return card ? window.VemraTestDialogReach(card) : { missing: true };
}, cardSelector);

async function openDialog(page, tab, clicks) {
  await ribbonCommand(page, tab, clicks[0], { keepMenu: true });
  for (const selector of clicks.slice(1)) await page.click(selector);
  await settle(page);
}

async function closeDialog(page, card) {
  for (let tries = 0; tries < 3 && (await page.isVisible(card)); tries++) await page.keyboard.press('Escape');
  if (await page.isVisible(card)) await page.$eval(card, (node) => (node.closest('dialog') ? node.closest('dialog').close() : node.closest('.modal, .vemra-ui-dialog-layer').querySelector('.dialog-close, [data-dialog-action="cancel"]').click()));
}

test('in a 1024 × 768 window, at 100 % and 200 %, light and dark, every dialog shows each of its fields inside the window, scrolling only down', async () => {
  for (const [theme, scale, language] of [['light', 100, 'en'], ['dark', 100, 'sl'], ['dark', 200, 'hr'], ['light', 200, 'sl'], ['dark', 200, 'en']]) {
    await withEditor({ ...look(language, theme, scale, 1024), viewport: { width: 1024, height: 768 }, initScripts: [[DIALOG_REACH]] }, async (page) => {
      await hook(page, 'setRangeValues', [['Name', 'Q1', 'Q2', 'Sum'], ['A', 1, 2, '=B2+C2'], ['B', 3, 4], ['C', 5, 6]], 0, 0);
      const faults = [];
      for (const [name, tab, clicks, card, selection = [0, 0, 3, 2]] of EVERY_DIALOG) {
        await hook(page, 'setSelection', ...selection);
        await openDialog(page, tab, clicks);
        await page.waitForSelector(card, { state: 'visible' });
        const reach = await dialogReach(page, card);
        if (!reach.card || reach.outside.length || reach.sideways.length) faults.push(`${name}: ${JSON.stringify(reach)}`);
        if (scale === 200) await snapshot(page, `scale-1024-${name.replaceAll(' ', '-')}-${theme}-${language}-${scale}`);
        await closeDialog(page, card);
      }
      assert.deepEqual(faults, [], `${theme} ${scale} % ${language}`);
    });
  }
});

// The feedback link shows its whole caption or only its icon, with the caption as tooltip.
const feedbackLink = (page) => page.evaluate(() => {
  const link = document.getElementById('feedbackLink');
  const caption = link.querySelector('.feedback-link-text');
  const icon = link.querySelector('.feedback-link-icon').getBoundingClientRect();
  const folded = link.classList.contains('is-folded');
  return {
    shows: folded ? (icon.width > 0 ? 'icon' : 'nothing') : link.scrollWidth <= link.clientWidth + 1 ? 'caption' : 'cut caption',
    tooltip: link.title === caption.textContent,
  };
});

test('the feedback link shows its whole caption or its icon, never a cut caption, also after a change of language', async () => {
  // [language, scale, window width, what it shows, language switched to, what it shows then]
  for (const [language, scale, width, shows, then, thenShows] of [
    ['sl', 200, 1600, 'icon', 'en', 'caption'],
    ['sl', 100, 1024, 'caption', 'hr', 'caption'],
    ['en', 200, 1440, 'caption', 'sl', 'icon'],
  ]) {
    await withEditor(look(language, 'dark', scale, width), async (page) => {
      await settle(page);
      assert.deepEqual(await feedbackLink(page), { shows, tooltip: true }, `${language} ${scale} % at ${width} px`);
      await page.evaluate((code) => document.querySelector(`#languageMenu [data-language="${code}"]`).click(), then);
      await settle(page);
      assert.deepEqual(await feedbackLink(page), { shows: thenShows, tooltip: true }, `then ${then}`);
      await snapshot(page, `scale-feedback-link-${then}-${scale}-${width}`);
    });
  }
});

// The column header canvas fills its 24-pixel track above the grid, and column B's
// header carries letter ink over the header colour of the theme shown.
const columnLetters = (page) => page.evaluate(() => {
  const canvas = document.getElementById('columnHeaderCanvas');
  const box = canvas.getBoundingClientRect();
  const viewport = document.getElementById('gridViewport').getBoundingClientRect();
  const ratio = canvas.width / canvas.clientWidth;
  const cell = window.__vemraFoliumSmoke.cellRect(0, 1);
  const data = canvas.getContext('2d').getImageData(Math.round(cell.x * ratio), 0, Math.round(cell.width * ratio), Math.round(24 * ratio)).data;
  const [r, g, b] = data.slice(12, 15);
  let ink = 0;
  for (let i = 0; i < data.length; i += 4) if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) > 120) ink += 1;
  return { height: box.height, joins: Math.abs(box.bottom - viewport.top) < 1.5, lettered: ink > 8, theme: r + g + b < 384 ? 'dark' : 'light' };
});

test('the column letters are painted after each change of interface scale and theme made in the settings dialog', async () => {
  await withEditor({ ...look('en', 'light', 100, 1600), viewport: { width: 1600, height: 1000 } }, async (page) => {
    for (const [scale, theme] of [[200, 'dark'], [100, 'dark'], [200, 'light'], [100, 'light']]) {
      await page.evaluate(() => document.getElementById('settingsButton').click());
      await page.waitForSelector('#vemraSettingsScale');
      await page.selectOption('#vemraSettingsScale', String(scale));
      await page.selectOption('#vemraSettingsAppearance', theme);
      await page.click('#vemraSuitexSettingsDialog [data-dialog-action="apply"]');
      await page.waitForFunction((value) => document.documentElement.dataset.interfaceScale === value, String(scale));
      await settle(page);
      assert.deepEqual(await columnLetters(page), { height: 24, joins: true, lettered: true, theme }, `${scale} % ${theme}`);
      await snapshot(page, `scale-column-letters-${theme}-${scale}`);
    }
  });
});
