'use strict';
// The UI runtime's floating layers and pickers on the editor page: placement,
// keyboard behaviour, dialogs, the side panel, and the colour and font pickers.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { useEditorPage, policyViolations, snapshot } = require('./helpers/browser');

let opened;
let page;

useEditorPage({ localStorage: { vemraFoliumLastColors: '["#FF0000","bogus",{"x":1},"#00ff00","#ff0000"]' } }, { checkPage: false, onReady: (started) => ({ opened, page } = started) });

const focusedId = () => page.evaluate(() => document.activeElement && document.activeElement.id);
const isShown = (selector) => page.evaluate((s) => { const node = document.querySelector(s); return Boolean(node) && !node.classList.contains('hidden'); }, selector);

async function closeEverything() {
  await page.evaluate(() => {
    window.VemraColorPicker.close();
    for (const node of document.querySelectorAll('.vemra-ui-font-picker, .vemra-ui-symbol-picker')) window.VemraUI.closePopover(node, { remove: true, restoreFocus: false });
    for (const node of document.querySelectorAll('.vemra-ui-dialog-layer, .vemra-test-node')) node.remove();
    // Closed as the runtime closes them, so a later wait for a menu to open cannot pass on a stale mark.
    for (const menu of document.querySelectorAll('.context-menu')) {
      menu.classList.add('hidden');
      menu.setAttribute('aria-hidden', 'true');
    }
  });
}

test('a menu opened at the bottom-right corner stays inside the window', async () => {
  const placed = await page.evaluate(() => {
    const menu = document.getElementById('gridContextMenu');
    const result = window.VemraUI.openContextMenu(menu, { x: innerWidth - 1, y: innerHeight - 1 });
    const rect = menu.getBoundingClientRect();
    return { result, right: innerWidth - rect.right, bottom: innerHeight - rect.bottom, hidden: menu.getAttribute('aria-hidden') };
  });
  assert.equal(placed.right, 8);
  assert.equal(placed.bottom, 8);
  assert.equal(placed.hidden, 'false');
  await closeEverything();

  // Clear of the scroll area's edge, where an overlay scrollbar shown by the
  // pointer's approach would take the click instead of the grid.
  const point = await page.evaluate(() => {
    const canvas = document.getElementById('gridCanvas');
    const r = canvas.getBoundingClientRect();
    const at = { x: r.right - 30, y: r.bottom - 30 };
    return { ...at, hit: document.elementFromPoint(at.x, at.y) === canvas };
  });
  assert.ok(point.hit, 'the grid takes the click');
  await page.mouse.click(point.x, point.y, { button: 'right' });
  // On a loaded machine the menu may be placed a moment after the click returns.
  await page.waitForFunction(() => document.getElementById('gridContextMenu').getAttribute('aria-hidden') === 'false');
  const rect = await page.evaluate(() => { const r = document.getElementById('gridContextMenu').getBoundingClientRect(); return { right: innerWidth - r.right, bottom: innerHeight - r.bottom }; });
  assert.ok(rect.right >= 4 && rect.bottom >= 4, JSON.stringify(rect));
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.getElementById('gridContextMenu').classList.contains('hidden'));
  await page.waitForFunction(() => document.activeElement === document.getElementById('gridCanvas'));
});

test('Escape closes a menu opened from the keyboard and returns the focus to its opener', async () => {
  await page.evaluate(() => {
    window.__menuDismissed = 0;
    document.addEventListener('vemra-ui-menu-dismiss', () => { window.__menuDismissed += 1; });
    document.getElementById('bordersButton').focus();
  });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement && document.activeElement.dataset.borderAction === 'all');
  assert.equal(await page.evaluate(() => document.getElementById('bordersButton').getAttribute('aria-expanded')), 'true');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'bordersMenuMore');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.borderAction), 'all');
  await page.keyboard.press('Escape');
  assert.equal(await isShown('#bordersMenu'), false);
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'bordersButton');
  assert.equal(await page.evaluate(() => window.__menuDismissed), 1);
  assert.equal(await page.evaluate(() => document.getElementById('bordersButton').getAttribute('aria-expanded')), 'false');
});

test('arrow keys in an option list of three columns wrap around the items', async () => {
  await page.evaluate(() => {
    const list = document.createElement('div');
    list.className = 'vemra-test-node';
    for (const name of ['Apple', 'Banana', 'Cherry', 'Date', 'Elder', 'Fig', 'Grape']) {
      const item = document.createElement('div');
      item.setAttribute('role', 'option');
      item.textContent = name;
      list.appendChild(item);
    }
    document.body.appendChild(list);
    window.VemraUI.bindOptionList(list, { columns: 3 }).focus(list.children[6]);
  });
  const active = () => page.evaluate(() => document.activeElement.textContent);
  await page.keyboard.press('ArrowDown');
  assert.equal(await active(), 'Cherry');
  await page.keyboard.press('ArrowUp');
  assert.equal(await active(), 'Grape');
  await page.keyboard.press('ArrowRight');
  assert.equal(await active(), 'Apple');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await active(), 'Grape');
  await page.keyboard.type('e');
  assert.equal(await active(), 'Elder');
  await closeEverything();
});

test('an apply that answers false keeps the dialog open; closes are ignored while it is pending', async () => {
  await page.evaluate(() => {
    window.__answers = [];
    window.__cancelled = 0;
    window.__dialog = window.VemraUI.createDialog({
      title: 'Rename <sheet>',
      onCancel: () => { window.__cancelled += 1; },
      onApply: () => new Promise((resolve) => window.__answers.push(resolve)),
    });
  });
  assert.equal(await page.evaluate(() => window.__dialog.card.querySelector('h2').textContent), 'Rename <sheet>');
  await page.click('.vemra-ui-dialog-card [data-dialog-action="apply"]');
  assert.equal(await page.evaluate(() => window.__dialog.card.querySelector('[data-dialog-action="apply"]').disabled), true);
  await page.keyboard.press('Escape');
  await page.mouse.click(5, 5);
  assert.equal(await page.evaluate(() => [window.__dialog.overlay.isConnected, window.__cancelled]).then(JSON.stringify), '[true,0]');
  await page.evaluate(() => window.__answers.shift()(false));
  await page.waitForFunction(() => !window.__dialog.card.querySelector('[data-dialog-action="apply"]').disabled);
  assert.equal(await page.evaluate(() => window.__dialog.overlay.isConnected), true);
  await page.click('.vemra-ui-dialog-card [data-dialog-action="apply"]');
  await page.evaluate(() => window.__answers.shift()(true));
  await page.waitForFunction(() => !window.__dialog.overlay.isConnected);
  assert.equal(await page.evaluate(() => window.__cancelled), 0);
});

test('the properties dialog reads its fields back by type', async () => {
  const values = await page.evaluate(() => {
    const dialog = window.VemraUI.openPropertiesDialog({
      fields: [
        { key: 'title', label: 'Title', value: 'Budget' },
        { key: 'pages', type: 'number', label: 'Pages', value: '' },
        { key: 'zoom', type: 'number', label: 'Zoom', value: 120 },
        { key: 'final', type: 'checkbox', label: 'Final', value: true },
        { key: 'kind', type: 'select', label: 'Kind', options: ['a', { value: 'b', label: 'Bee' }], value: 'b' },
        { key: 'fonts', type: 'fonts', families: ['Inter', 'Lora', 'Arvo'], required: ['Inter'], used: ['Lora'], value: ['Arvo', 'Inter'] },
      ],
    });
    const result = dialog.values();
    dialog.close();
    return result;
  });
  assert.deepEqual(values, { title: 'Budget', pages: '', zoom: 120, final: true, kind: 'b', fonts: ['Arvo'] });
});

test('only one side panel is open at a time', async () => {
  const result = await page.evaluate(() => {
    const closes = [];
    window.VemraUI.createSidePanel({ title: 'First', onClose: (reason) => closes.push(['first', reason]) });
    const second = window.VemraUI.createSidePanel({ title: 'Second', onClose: (reason) => closes.push(['second', reason]) });
    const state = { panels: document.querySelectorAll('.vemra-ui-side-panel').length, open: document.body.classList.contains('vemra-ui-side-panel-open') };
    window.__secondPanel = second;
    window.__closes = closes;
    return state;
  });
  assert.deepEqual(result, { panels: 1, open: true });
  await page.keyboard.press('Escape');
  assert.deepEqual(await page.evaluate(() => window.__closes), [['first', 'cancel'], ['second', 'cancel']]);
  assert.equal(await page.evaluate(() => document.body.classList.contains('vemra-ui-side-panel-open')), false);
});

test('the font box opens the font picker, one at a time, and choosing a family sets the box', async () => {
  await page.click('#fontFamilySelect');
  await page.waitForSelector('.vemra-ui-font-picker');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.family), 'Inter');
  assert.equal(await page.evaluate(() => document.getElementById('fontFamilySelect').getAttribute('aria-expanded')), 'true');
  await page.evaluate(() => {
    const other = document.createElement('select');
    other.className = 'vemra-test-node';
    document.body.appendChild(other);
    window.VemraUI.openFontPicker(other, { sections: window.VemraUI.buildFontMenuSections(['Lora'], [], 'Lora') });
  });
  assert.equal(await page.evaluate(() => document.querySelectorAll('.vemra-ui-font-picker').length), 1);
  await closeEverything();
  await page.click('#fontFamilySelect');
  await page.keyboard.type('lora');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.family), 'Lora');
  await page.keyboard.press('Enter');
  const box = await page.evaluate(() => { const s = document.getElementById('fontFamilySelect'); return { value: s.value, font: s.style.fontFamily, pickers: document.querySelectorAll('.vemra-ui-font-picker').length }; });
  assert.equal(box.value, 'Lora');
  assert.match(box.font, /^"?Lora"?, Inter/);
  assert.equal(box.pickers, 0);
  await page.waitForFunction(() => document.activeElement.id === 'fontFamilySelect');
  await page.click('#fontFamilySelect');
  await page.click('#fontFamilySelect');
  assert.equal(await page.evaluate(() => document.querySelectorAll('.vemra-ui-font-picker').length), 0);
});

test('in the symbol grid Left and Right move one symbol, Up and Down one row', async () => {
  const chosen = page.evaluate(() => new Promise((resolve) => {
    const anchor = document.getElementById('bordersButton');
    window.VemraUI.openSymbolPicker(anchor, { onSelect: resolve });
  }));
  await page.waitForFunction(() => document.activeElement && document.activeElement.dataset.symbol === '©');
  const symbol = () => page.evaluate(() => document.activeElement.dataset.symbol);
  await page.keyboard.press('ArrowDown');
  assert.equal(await symbol(), '≈');
  await page.keyboard.press('ArrowRight');
  assert.equal(await symbol(), '≤');
  await page.keyboard.press('ArrowUp');
  assert.equal(await symbol(), '®');
  await page.keyboard.press('ArrowUp');
  assert.equal(await symbol(), '”');
  await page.keyboard.press('Enter');
  assert.equal(await chosen, '”');
  assert.equal(await page.evaluate(() => document.querySelectorAll('.vemra-ui-symbol-picker').length), 0);
});

const pickerActions = () => page.evaluate(() => [...document.querySelectorAll('.vemra-ui-color-picker [data-color-action]')].map((b) => b.dataset.colorAction + ':' + b.textContent.trim()));

test('the text colour offers Automatic, the fill colour Transparent, the sheet-tab colour neither', async () => {
  await page.click('#textColorInput + .color-picker-proxy-button');
  assert.deepEqual(await pickerActions(), ['none:Automatic', 'more:More Colors…']);
  await page.click('#fillColorInput + .color-picker-proxy-button');
  assert.equal(await page.evaluate(() => document.querySelectorAll('.vemra-ui-color-picker').length), 1);
  assert.deepEqual(await pickerActions(), ['transparent:Transparent', 'more:More Colors…']);
  await page.evaluate(() => window.VemraColorPicker.open(document.getElementById('sheetTabColorInput'), document.getElementById('addSheetButton')));
  assert.deepEqual(await pickerActions(), ['more:More Colors…']);
  assert.equal(await page.evaluate(() => document.getElementById('sheetTabColorInput').classList.contains('native-color-input')), false);
  await closeEverything();
});

test('Transparent and Automatic reach the inputs as their events', async () => {
  await page.evaluate(() => {
    window.__events = [];
    const fill = document.getElementById('fillColorInput');
    const text = document.getElementById('textColorInput');
    fill.addEventListener('change', () => window.__events.push('fill change'));
    text.addEventListener('vemra:color-none', () => window.__events.push('text none'));
  });
  await page.click('#fillColorInput + .color-picker-proxy-button');
  await page.click('.vemra-ui-color-picker [data-color-action="transparent"]');
  await page.click('#textColorInput + .color-picker-proxy-button');
  await page.click('.vemra-ui-color-picker [data-color-action="none"]');
  const state = await page.evaluate(() => ({
    events: window.__events,
    value: window.__vemraColorValue = window.VemraColorPicker && document.getElementById('fillColorInput').dataset.colorTransparent,
    title: document.querySelector('#fillColorInput + .color-picker-proxy-button').title,
    pickers: document.querySelectorAll('.vemra-ui-color-picker').length,
  }));
  assert.deepEqual(state, { events: ['fill change', 'text none'], value: '1', title: 'Transparent', pickers: 0 });
});

test('the hexadecimal field refuses #12 and applies #123 as #112233', async () => {
  await page.evaluate(() => {
    window.__colorEvents = [];
    const input = document.getElementById('textColorInput');
    input.value = '#17202a';
    for (const type of ['input', 'change']) input.addEventListener(type, () => window.__colorEvents.push(type + ' ' + input.value));
  });
  await page.click('#textColorInput + .color-picker-proxy-button');
  await page.click('.vemra-ui-color-picker [data-color-action="more"]');
  await page.fill('.vemra-ui-color-hex', '');
  await page.type('.vemra-ui-color-hex', '#12');
  const refused = await page.evaluate(() => [document.querySelector('.vemra-ui-color-hex').getAttribute('aria-invalid'), document.getElementById('textColorInput').value]);
  assert.deepEqual(refused, ['true', '#17202a']);
  await page.type('.vemra-ui-color-hex', '3');
  assert.equal(await page.evaluate(() => document.getElementById('textColorInput').value), '#112233');
  assert.deepEqual(await page.evaluate(() => window.__colorEvents), ['input #112233']);
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.evaluate(() => window.__colorEvents), ['input #112233', 'input #112233', 'change #112233']);
  assert.equal(await page.evaluate(() => document.querySelectorAll('.vemra-ui-color-picker').length), 0);
});

test('last used colours drop damaged stored entries and keep the newest first', async () => {
  await page.click('#textColorInput + .color-picker-proxy-button');
  const recent = () => page.evaluate(() => [...document.querySelectorAll('.vemra-ui-color-grid-recent [data-color]')].map((b) => b.dataset.color));
  assert.deepEqual(await recent(), ['#112233', '#ff0000', '#00ff00']);
  await page.click('.vemra-ui-color-grid-standard [data-color="#00ff00"], .vemra-ui-color-grid-recent [data-color="#00ff00"]');
  assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('vemraFoliumLastColors'))), ['#00ff00', '#112233', '#ff0000']);
  await closeEverything();
  assert.deepEqual(await policyViolations(page), []);
  assert.deepEqual(opened.pageErrors, []);
});

test('snapshots of a context menu, a dialog and the colour and font pickers in both themes', async () => {
  for (const theme of ['light', 'dark']) {
    await page.evaluate((name) => { document.documentElement.dataset.theme = name; }, theme);
    const grid = await page.evaluate(() => { const r = document.getElementById('gridCanvas').getBoundingClientRect(); return { x: r.left + 180, y: r.top + 60 }; });
    await page.mouse.click(grid.x, grid.y, { button: 'right' });
    await page.keyboard.press('ArrowDown');
    await snapshot(page, `ui-context-menu-${theme}`);
    await page.keyboard.press('Escape');
    await page.evaluate(() => window.VemraUI.openPropertiesDialog({
      title: 'Workbook properties',
      fields: [
        { key: 'title', label: 'Title', value: 'Lab report' },
        { key: 'subject', label: 'Subject', value: 'Physics' },
        { key: 'notes', type: 'textarea', label: 'Comments', value: 'Measurements of week 3.' },
        { key: 'kind', type: 'select', label: 'Status', options: ['Draft', 'Final'], value: 'Draft' },
        { key: 'final', type: 'checkbox', label: 'Mark as final' },
      ],
    }));
    await page.waitForFunction(() => document.activeElement && document.activeElement.closest('.vemra-ui-dialog-layer'));
    await snapshot(page, `ui-dialog-${theme}`);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.querySelector('.vemra-ui-dialog-layer'));
    await page.click('#fillColorInput + .color-picker-proxy-button');
    await page.click('.vemra-ui-color-picker [data-color-action="more"]');
    await snapshot(page, `ui-color-picker-${theme}`);
    await page.keyboard.press('Escape');
    await page.click('#fontFamilySelect');
    await snapshot(page, `ui-font-picker-${theme}`);
    await page.keyboard.press('Escape');
  }
  assert.equal(await page.evaluate(() => document.querySelectorAll('.vemra-ui-dialog-layer, .vemra-ui-color-picker, .vemra-ui-font-picker').length), 0);
});
