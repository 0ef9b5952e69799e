'use strict';
// The ribbon in the running page: tabs, contextual tabs, drop-downs, the
// font-size box, the state that follows the selection, and the editor's own
// commands (theme, View toggles, prompt, toast).
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, snapshot } = require('./helpers/browser');

let page;


// A ribbon control whose feature no part provides, whatever features exist:
// added to the Home tab's last group as the parser makes it, before any script runs.
function addControlWithoutFeature() {
  const observer = new MutationObserver(() => {
    const group = document.querySelector('.ribbon-panel[data-panel="insert"]');
    if (!group) return;
    observer.disconnect();
    const control = document.createElement('button');
    control.id = 'controlWithoutFeature';
    control.type = 'button';
    control.className = 'ribbon-button';
    control.title = 'Not built';
    document.querySelector('.ribbon-panel[data-panel="home"] .ribbon-group:last-child .group-body').appendChild(control);
  });
  observer.observe(document, { childList: true, subtree: true });
}

useEditorPage({ initScripts: [[addControlWithoutFeature]] }, { onReady: (started) => ({ page } = started) });

const hook = (name, ...args) => page.evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);
const activeTab = () => page.evaluate(() => {
  const tab = document.querySelector('.ribbon-tab.active');
  const panels = [...document.querySelectorAll('.ribbon-panel.active')].map((panel) => panel.dataset.panel);
  return { tab: tab.dataset.tab, selected: tab.getAttribute('aria-selected'), panels };
});
const visibleContextual = () => page.evaluate(() => [...document.querySelectorAll('.ribbon-tab.contextual-tab:not(.contextual-hidden)')].map((tab) => tab.dataset.tab));

test('every tab shows its own panel, with the History group copied in front and the keyboard wrapping', async () => {
  const tabs = await page.evaluate(() => [...document.querySelectorAll('.ribbon-tab:not([hidden]):not(.contextual-hidden)')].map((tab) => tab.dataset.tab));
  assert.equal(tabs.length, 10);
  for (const name of tabs) {
    await page.click(`.ribbon-tab[data-tab="${name}"]`);
    assert.deepEqual(await activeTab(), { tab: name, selected: 'true', panels: [name] });
    const first = await page.evaluate((key) => {
      const group = document.querySelector(`.ribbon-panel[data-panel="${key}"] > .ribbon-group`);
      return { key: group.dataset.vemraRibbonGroup, copy: group.hasAttribute('data-history-copy'), ids: group.querySelectorAll('[id]').length };
    }, name);
    if (name === 'file') assert.notEqual(first.key, 'history');
    else if (name === 'home') assert.deepEqual(first, { key: 'history', copy: false, ids: 2 });
    else assert.deepEqual(first, { key: 'history', copy: true, ids: 0 });
  }
  // ArrowRight on the last usable tab wraps to the first; hidden tabs are skipped.
  await page.focus('.ribbon-tab[data-tab="help"]');
  await page.keyboard.press('ArrowRight');
  assert.equal((await activeTab()).tab, 'file');
  await page.keyboard.press('ArrowLeft');
  assert.equal((await activeTab()).tab, 'help');
  await page.click('.ribbon-tab[data-tab="home"]');
});

test('a control whose feature is still missing is disabled and keeps its tooltip; the wired ones work', async () => {
  const states = await page.evaluate(() => Object.fromEntries(
    ['workbookPropertiesButton', 'controlWithoutFeature', 'goalSeekButton', 'pivotTableButton', 'conditionalFormattingButton', 'pasteButton', 'boldButton', 'fileSaveButton', 'themeToggleButton', 'aboutButton', 'showFormulasButton', 'headingsToggle', 'fontFamilySelect', 'bordersButton']
      .map((id) => { const node = document.getElementById(id); return [id, { disabled: node.disabled, title: node.title }]; })));
  assert.deepEqual(states.controlWithoutFeature, { disabled: true, title: 'Not built' });
  for (const id of ['workbookPropertiesButton', 'goalSeekButton', 'pivotTableButton', 'conditionalFormattingButton', 'pasteButton', 'fileSaveButton', 'boldButton', 'themeToggleButton', 'aboutButton', 'showFormulasButton', 'headingsToggle', 'fontFamilySelect', 'bordersButton']) {
    assert.equal(states[id].disabled, false, id);
  }
  await page.click('.ribbon-tab[data-tab="file"]');
  await page.click('#aboutButton');
  assert.equal(await page.isVisible('#aboutModal'), true);
  await page.click('#aboutOk');
  assert.equal(await page.isVisible('#aboutModal'), false);
  await page.click('.ribbon-tab[data-tab="home"]');
});

test('contextual tabs follow the selection by priority and fall back to Home', async () => {
  await hook('loadWorkbook', {
    sheets: [{
      name: 'Sheet1',
      cells: {},
      charts: [{ id: 'chart-1', type: 'bar', sourceRange: { start: { row: 0, col: 0 }, end: { row: 2, col: 1 } } }],
      objects: [{ id: 'object-1', type: 'image' }, { id: 'object-2', type: 'shape' }],
    }],
  });
  const chartKept = await page.evaluate(() => window.__vemraFoliumSmoke.workbook().sheets[0].charts.length);
  assert.equal(chartKept, 1);
  assert.equal(await hook('selectFloating', { objectIds: ['object-1'], activate: true }), 'picture');
  assert.deepEqual(await visibleContextual(), ['picture']);
  assert.equal((await activeTab()).tab, 'picture');
  // A picture and a shape make an object selection; the hidden Picture tab falls back to Home.
  assert.equal(await hook('selectFloating', { objectIds: ['object-1', 'object-2'] }), 'object');
  assert.deepEqual(await visibleContextual(), ['object']);
  assert.deepEqual(await activeTab(), { tab: 'home', selected: 'true', panels: ['home'] });
  // The active chart wins over the objects.
  assert.equal(await hook('selectFloating', { chartId: 'chart-1', objectIds: ['object-2'], activate: true }), 'chart');
  assert.equal((await activeTab()).tab, 'chart');
  await page.focus('.ribbon-tab[data-tab="chart"]');
  assert.equal(await hook('selectFloating', {}), '');
  assert.deepEqual(await visibleContextual(), []);
  assert.equal((await activeTab()).tab, 'home');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.tab), 'home', 'the focus moves to Home');
});

test('contextual commands follow the selection, its locks and the sheet protection', async () => {
  const sheetWith = (extra) => ({
    name: 'Sheet1',
    cells: {},
    charts: [{ id: 'chart-1', type: 'bar', sourceRange: { start: { row: 0, col: 0 }, end: { row: 2, col: 1 } } }],
    objects: [{ id: 'free', type: 'image' }, { id: 'held', type: 'image', locked: true }, { id: 'box', type: 'shape' }],
    ...extra,
  });
  const enabled = () => page.evaluate(() => Object.fromEntries(
    ['contextPictureReplaceButton', 'contextPictureCropButton', 'contextChartDeleteButton', 'contextTableEditButton', 'contextTableRangeButton'].map((id) => [id.replace(/^context|Button$/g, ''), !document.getElementById(id).disabled]),
  ));
  const cases = [
    [{}, { objectIds: ['free'] }, { PictureReplace: true, PictureCrop: true, ChartDelete: false, TableEdit: true, TableRange: true }],
    [{}, { objectIds: ['held'] }, { PictureReplace: false, PictureCrop: false, ChartDelete: false, TableEdit: true, TableRange: true }],
    [{}, { objectIds: ['free', 'box'] }, { PictureReplace: false, PictureCrop: false, ChartDelete: false, TableEdit: true, TableRange: true }],
    [{}, { chartId: 'chart-1' }, { PictureReplace: false, PictureCrop: false, ChartDelete: true, TableEdit: true, TableRange: true }],
    [{ protected: true }, { chartId: 'chart-1' }, { PictureReplace: false, PictureCrop: false, ChartDelete: false, TableEdit: false, TableRange: false }],
    [{ protected: true, protection: { allow: { editObjects: true } } }, { objectIds: ['free'] }, { PictureReplace: true, PictureCrop: true, ChartDelete: false, TableEdit: false, TableRange: false }],
  ];
  for (const [sheet, selection, expected] of cases) {
    await hook('loadWorkbook', { sheets: [sheetWith(sheet)] });
    await hook('selectFloating', selection);
    assert.deepEqual(await enabled(), expected, JSON.stringify([sheet, selection]));
  }
  await hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: {} }] });
  await hook('selectFloating', {});
  // The ribbon fits itself again once the contextual tab is gone.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
});

test('opening one drop-down closes another, and a second click closes its own', async () => {
  await page.click('#bordersButton');
  assert.equal(await page.isVisible('#bordersMenu'), true);
  await page.click('.ribbon-tab[data-tab="file"]');
  assert.equal(await page.isVisible('#bordersMenu'), false);
  await page.click('#languageButton');
  // The menu is measured hidden, then placed and shown in the next frame.
  await page.locator('#languageMenu').waitFor({ state: 'visible', timeout: 2000 });
  assert.equal(await page.getAttribute('#languageButton', 'aria-expanded'), 'true');
  await page.click('#languageButton');
  assert.equal(await page.isVisible('#languageMenu'), false);
  await page.click('#languageButton');
  await page.click('#aboutButton');
  assert.equal(await page.isVisible('#languageMenu'), false);
  assert.equal(await page.getAttribute('#languageButton', 'aria-expanded'), 'false');
  await page.click('#aboutOk');
  await page.click('.ribbon-tab[data-tab="home"]');
});

test('the font-size box applies as typed, not again on leaving, and offers common sizes', async () => {
  await page.evaluate(() => {
    window.__sizes = [];
    document.getElementById('fontSizeSelect').addEventListener('change', (event) => window.__sizes.push(event.target.value));
  });
  const field = await page.evaluate(() => { const f = document.getElementById('fontSizeSelect'); return { ...f.dataset, type: f.type, wrapped: f.parentElement.className }; });
  assert.equal(field.wrapped, 'vemra-font-size-combo');
  assert.deepEqual([field.min, field.max, field.step, field.type], ['1', '240', '0.5', 'text']);
  await page.click('#fontSizeSelect', { clickCount: 3 });
  await page.keyboard.type('14');
  await page.keyboard.press('Tab');
  assert.deepEqual(await page.evaluate(() => window.__sizes), ['1', '14']);
  await page.click('.vemra-font-size-toggle');
  const sizes = await page.evaluate(() => [...document.querySelectorAll('.vemra-font-size-menu:not(.hidden) [data-font-size]')].map((item) => Number(item.textContent)));
  assert.deepEqual(sizes, [8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 72]);
  await page.click('.vemra-font-size-menu [data-font-size="24"]');
  assert.deepEqual(await page.evaluate(() => window.__sizes), ['1', '14', '24']);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'fontSizeSelect');
  assert.equal(await page.isVisible('.vemra-font-size-menu'), false);
  await page.focus('#gridCanvas');
});

test('Bold follows the selection: pressed, mixed, released', async () => {
  await hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: {} }] });
  await hook('setCellStyle', 0, 0, { bold: true, fontSize: 18, numFormat: 'percent' });
  const bold = async () => {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return page.evaluate(() => {
      const button = document.getElementById('boldButton');
      return { pressed: button.getAttribute('aria-pressed'), active: button.classList.contains('active'), size: document.getElementById('fontSizeSelect').value,
        percent: document.getElementById('percentFormatButton').getAttribute('aria-pressed'), format: document.getElementById('numberFormatSelect').value };
    });
  };
  await hook('setSelection', 0, 0);
  assert.deepEqual(await bold(), { pressed: 'true', active: true, size: '18', percent: 'true', format: 'percent' });
  await hook('setSelection', 0, 0, 1, 0);
  assert.deepEqual(await bold(), { pressed: 'mixed', active: false, size: '18', percent: 'mixed', format: 'percent' });
  await hook('setSelection', 3, 3);
  assert.deepEqual(await bold(), { pressed: 'false', active: false, size: '11', percent: 'false', format: 'general' });
});

test('the font box follows the active cell through every repaint', async () => {
  await hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: {} }] });
  await hook('setCellStyle', 0, 0, { fontFamily: '"Courier New", monospace' });
  await hook('setCellStyle', 0, 1, { fontFamily: 'courier new' });
  const shown = async (row, col) => {
    await hook('setSelection', row, col);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return page.evaluate(() => {
      const box = document.getElementById('fontFamilySelect');
      return [box.value, box.style.fontFamily.replace(/"/g, '')];
    });
  };
  const face = (family) => [family, `${family}, Inter, sans-serif`];
  const visits = [[0, 0, 'Courier New'], [3, 3, 'Inter'], [0, 0, 'Courier New'], [0, 1, 'Courier New'], [4, 4, 'Inter'], [3, 3, 'Inter']];
  for (const [row, col, family] of visits) assert.deepEqual(await shown(row, col), face(family), `cell ${row},${col}`);
});

test('the alignment buttons follow the active cell through every repaint', async () => {
  await hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: {} }] });
  await hook('setCellStyle', 0, 0, { align: 'center', valign: 'top' });
  await hook('setCellStyle', 0, 1, { align: 'right', valign: 'bottom' });
  await hook('setCellStyle', 0, 2, { valign: 'middle' });
  const pressed = async (row, col) => {
    await hook('setSelection', row, col);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return page.evaluate(() => ['data-align', 'data-valign'].map((attribute) =>
      [...document.querySelectorAll(`.ribbon-panel [${attribute}][aria-pressed="true"]`)].map((button) => button.getAttribute(attribute)).join()));
  };
  const visits = [[0, 0, 'center', 'top'], [0, 1, 'right', 'bottom'], [0, 2, '', 'middle'], [5, 5, '', ''], [0, 0, 'center', 'top']];
  for (const [row, col, align, valign] of visits) assert.deepEqual(await pressed(row, col), [align, valign], `cell ${row},${col}`);
});

test('a scroll step repaints the grid without searching or changing the rest of the page', async () => {
  await hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: {} }] });
  await hook('setCellStyle', 0, 0, { align: 'center' });
  await hook('setSelection', 0, 0);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const seen = await page.evaluate(async () => {
    const searches = [];
    const originals = {};
    for (const name of ['querySelectorAll', 'querySelector']) {
      originals[name] = Document.prototype[name];
      Document.prototype[name] = function (selector) {
        searches.push(selector);
        return originals[name].call(this, selector);
      };
    }
    const changes = [];
    const named = (node) => (node.nodeType === Node.ELEMENT_NODE ? `${node.localName}#${node.id}` : `${named(node.parentNode)} text`);
    const observer = new MutationObserver((records) => changes.push(...records.map((record) => `${named(record.target)} ${record.attributeName || record.type}`)));
    observer.observe(document.body, { attributes: true, childList: true, characterData: true, subtree: true });
    const scroller = document.getElementById('scrollArea');
    scroller.scrollTop = 60;
    scroller.dispatchEvent(new Event('scroll'));
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    observer.disconnect();
    Object.assign(Document.prototype, originals);
    scroller.scrollTop = 0;
    return { searches, changes };
  });
  assert.deepEqual(seen, { searches: [], changes: [] });
  assert.equal(await page.getAttribute('.ribbon-panel [data-align="center"]', 'aria-pressed'), 'true');
});

test('the object commands and formatting controls follow the object selection as it empties and fills', async () => {
  await hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: {}, objects: [{ id: 'box', type: 'shape', shape: 'rectangle', anchor: { row: 1, col: 1 }, width: 120, height: 60 }] }] });
  const controls = async () => {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return page.evaluate(() => ({
      duplicate: !document.querySelector('[data-panel="object"] [data-context-object-action="duplicate"]').disabled,
      fill: !document.getElementById('contextObjectFillColor').disabled,
      line: [...document.querySelectorAll('#sheetsObjectLineGroup [data-vemra-object-format-section="line"] :is(button, input, select)')].some((control) => !control.disabled),
    }));
  };
  const on = { duplicate: true, fill: true, line: true };
  const off = { duplicate: false, fill: false, line: false };
  assert.deepEqual(await controls(), off, 'nothing selected');
  const steps = [
    [() => hook('selectObjects', ['box']), on],
    [() => hook('selectObjects', []), off],
    [() => hook('setSelection', 5, 5), off],
    [() => hook('selectObjects', ['box']), on],
    [() => page.keyboard.press('Delete'), off],
    [() => hook('setSelection', 0, 0), off],
  ];
  for (const [index, [step, expected]] of steps.entries()) {
    await step();
    assert.deepEqual(await controls(), expected, `step ${index + 1}`);
  }
  await hook('loadWorkbook', { sheets: [{ name: 'Sheet1', cells: {} }] });
});

test('the theme button switches the theme, its caption and icon, and stores the choice', async () => {
  await page.click('.ribbon-tab[data-tab="file"]');
  await page.click('#themeToggleButton');
  const dark = await page.evaluate(() => ({
    theme: document.documentElement.dataset.theme,
    label: document.querySelector('#themeToggleButton .ribbon-label').textContent,
    icon: document.querySelector('#themeToggleButton [data-lucide]').getAttribute('data-lucide'),
  }));
  assert.deepEqual(dark, { theme: 'dark', label: 'Light Mode', icon: 'sun' });
  // Stored through the host's preferences.
  await page.waitForFunction(() => window.__stubHost.calls().some((call) => call.command === 'preferences_write' && call.args.settings.ui.appearance === 'dark'));
  await page.click('#themeToggleButton');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'light');
  await page.click('.ribbon-tab[data-tab="home"]');
});

test('View toggles hide headings and the formula bar and remember it; Show Formulas is pressed', async () => {
  await page.click('.ribbon-tab[data-tab="view"]');
  await page.click('#headingsToggle');
  await page.click('#formulaBarToggle');
  const view = await page.evaluate(() => ({
    headings: document.getElementById('gridShell').classList.contains('headings-hidden'),
    bar: document.getElementById('formulaBar').classList.contains('is-hidden'),
    height: document.documentElement.style.getPropertyValue('--formula-h'),
    stored: [localStorage.getItem('vemraFolium.headings'), localStorage.getItem('vemraFolium.formulaBar')],
  }));
  assert.deepEqual(view, { headings: true, bar: true, height: '0px', stored: ['false', 'false'] });
  await page.click('#headingsToggle');
  await page.click('#formulaBarToggle');
  assert.equal(await page.evaluate(() => localStorage.getItem('vemraFolium.formulaBar')), 'true');
  await page.click('.ribbon-tab[data-tab="formulas"]');
  await page.click('#showFormulasButton');
  assert.equal(await page.getAttribute('#showFormulasButton', 'aria-pressed'), 'true');
  await page.click('#showFormulasButton');
  assert.equal(await page.getAttribute('#showFormulasButton', 'aria-pressed'), 'false');
  await page.click('.ribbon-tab[data-tab="home"]');
});

test('the prompt refuses blank text, answers trimmed text, and null on Escape', async () => {
  const answer = page.evaluate(() => window.__vemraFoliumSmoke.showPrompt('<b>Rename</b>', 'Name', 'Sheet1'));
  await page.waitForFunction(() => document.activeElement.id === 'promptInput');
  assert.equal(await page.textContent('#promptTitle'), '<b>Rename</b>');
  await page.fill('#promptInput', '   ');
  await page.keyboard.press('Enter');
  assert.equal(await page.textContent('#promptError'), 'Name cannot be empty.');
  assert.equal(await page.isVisible('#promptModal'), true);
  await page.fill('#promptInput', '  Sheet 2 ');
  await page.click('#promptOk');
  assert.equal(await answer, 'Sheet 2');
  const cancelled = page.evaluate(() => window.__vemraFoliumSmoke.showPrompt('Rename', 'Name', ''));
  await page.waitForFunction(() => document.activeElement.id === 'promptInput');
  await page.keyboard.press('Escape');
  assert.equal(await cancelled, null);
  assert.equal(await page.isVisible('#promptModal'), false);
});

test('a toast shows its text as text and hides 2600 ms after the last message', async () => {
  await hook('showToast', 'First');
  await page.waitForTimeout(1500);
  // Timed in the page: a loaded machine may run the test's own timers late.
  const hiddenAfter = page.evaluate(() => {
    const toast = document.getElementById('toast');
    const shownAt = performance.now();
    window.__vemraFoliumSmoke.showToast('<b>Could not save</b>', 'error');
    return new Promise((resolve) => {
      new MutationObserver((_, observer) => {
        if (!toast.classList.contains('hidden')) return;
        observer.disconnect();
        resolve(performance.now() - shownAt);
      }).observe(toast, { attributes: true, attributeFilter: ['class'] });
    });
  });
  const shown = await page.evaluate(() => { const t = document.getElementById('toast'); return { text: t.textContent, className: t.className, bold: t.querySelector('b') !== null }; });
  assert.deepEqual(shown, { text: '<b>Could not save</b>', className: 'toast error', bold: false });
  const elapsed = await hiddenAfter;
  assert.ok(elapsed >= 2600, `hidden ${Math.round(elapsed)} ms after the last message, not 2600 ms after the first`);
  assert.equal(await page.isVisible('#toast'), false);
});

test('snapshots of the Home ribbon at three widths in both themes', async () => {
  for (const theme of ['light', 'dark']) {
    await hook('setTheme', theme);
    for (const width of [1440, 1024, 800]) {
      await page.setViewportSize({ width, height: 600 });
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      await snapshot(page, `ribbon-home-${width}-${theme}`);
    }
  }
  await hook('setTheme', 'light');
  await page.setViewportSize({ width: 1440, height: 900 });
});
