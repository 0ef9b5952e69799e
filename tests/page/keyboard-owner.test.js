'use strict';
// Keys reach a cell only while the grid has the keyboard: with a shape, a chart
// or a Flow Designer node pressed, behind a modal dialog after a press inside
// its card, or with nothing focused, typing edits no cell (nor do Enter, Tab,
// arrows and page keys move the cursor behind a shape or chart), while the
// keys the selection owns still act; a dialog closed in any way (a press on its
// backdrop among them) gives the keyboard back to what opened it, else to the
// grid; and a click on a button that takes no text hands the keys to the grid.
// Real keyboard and pointer input.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, hook, settle, ribbonCommand } = require('./helpers/browser');

const editor = useEditorBrowser();

const WORKBOOK = {
  sheets: [
    {
      id: 'list',
      name: 'List',
      cells: [[0, 0, { v: 'Item' }], [0, 1, { v: 'Qty' }], [1, 0, { v: 'Pen' }], [1, 1, { v: 3 }], [2, 0, { v: 'Ink' }], [2, 1, { v: 5 }], [1, 5, { f: '=SUM(1,2)' }]],
      objects: [{ id: 'object-box', type: 'shape', shape: 'rectangle', text: 'Box', anchor: { row: 4, col: 1, offsetX: 0, offsetY: 0 }, width: 160, height: 90, zIndex: 1 }],
      charts: [{ id: 'chart-qty', type: 'column', title: 'Quantities', sourceSheetId: 'list', sourceRange: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 1 }, anchor: { row: 4, col: 5, offsetX: 0, offsetY: 0 }, width: 320, height: 200, zIndex: 2 }],
    },
    { id: 'notes', name: 'Notes', cells: [] },
  ],
};

const cells = (page) => page.evaluate(() => JSON.stringify(window.__vemraFoliumSmoke.workbook().sheets[0].cells));
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.className || document.activeElement.tagName);
const editorShown = (page) => page.evaluate(() => !document.getElementById('cellEditor').classList.contains('hidden'));
const centreOf = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

async function clickCell(page, row, col) {
  const rect = await hook(page, 'cellRect', row, col);
  const grid = await page.evaluate(() => document.getElementById('gridCanvas').getBoundingClientRect().toJSON());
  await page.mouse.click(grid.x + rect.x + rect.width / 2, grid.y + rect.y + rect.height / 2);
}

async function openFlowDesigner(page) {
  await page.evaluate(() => window.VemraTallomyActivityAuthorController.toggle());
  await page.locator('#vemraActivityAuthor').getByRole('button', { name: 'Flow Designer' }).click();
  await page.waitForSelector('#vemraActivityFlowDesigner:not([hidden])');
  await page.locator('#vemraActivityFlowDesigner').getByRole('button', { name: '+ Poruka' }).click();
}

const contentField = (page) => page.locator('#vemraActivityFlowDesigner .vemra-author-field', { hasText: 'Sadržaj / izvor' }).locator('textarea');

// Each: how the situation arises, then a key that the situation itself owns and what it does.
const SITUATIONS = [
  {
    name: 'a shape selected by a click',
    overCells: true,
    arrange: async (page) => page.mouse.click(...Object.values(centreOf((await hook(page, 'objectElements'))[0]))),
    ownKey: 'Delete',
    afterOwnKey: async (page) => assert.deepEqual(await hook(page, 'objects'), [], 'Delete deletes the shape'),
  },
  {
    name: 'a chart made active by a press on its body',
    overCells: true,
    arrange: async (page) => {
      const chart = (await hook(page, 'chartElements'))[0];
      await page.mouse.click(chart.x + chart.width * 0.95, chart.y + 8);
      assert.equal(await hook(page, 'activeChartId'), 'chart-qty');
    },
    ownKey: 'Delete',
    afterOwnKey: async (page) => assert.equal(await hook(page, 'chartCount'), 0, 'Delete deletes the chart'),
  },
  {
    name: 'Evaluate Formula open, after a press on its title',
    arrange: async (page) => {
      await clickCell(page, 1, 5);
      await ribbonCommand(page, 'formulas', '#evaluateFormulaButton');
      await page.waitForSelector('#evaluateFormulaModal:not(.hidden)');
      await page.click('#evaluateFormulaModal .dialog-title');
      assert.equal(await page.isVisible('#evaluateFormulaModal'), true, 'a press inside the card keeps the dialog open');
    },
    ownKey: 'Escape',
    afterOwnKey: async (page) => {
      assert.equal(await page.isVisible('#evaluateFormulaModal'), false);
      assert.equal(await focused(page), 'gridCanvas', 'the grid has the keyboard again');
    },
  },
  {
    name: 'a node of the Flow Designer pressed',
    arrange: async (page) => {
      await openFlowDesigner(page);
      await page.click('#vemraActivityFlowDesigner .vemra-flow-box.selected .vemra-flow-box-body');
    },
    ownKey: null,
    afterOwnKey: async (page) => {
      await contentField(page).click();
      await page.keyboard.press('Control+a');
      await page.keyboard.type('Bravo');
      assert.equal(await contentField(page).inputValue(), 'Bravo', 'typing in its field fills the field');
    },
  },
  {
    name: 'nothing focused',
    arrange: async (page) => page.evaluate(() => document.activeElement.blur()),
    ownKey: null,
    afterOwnKey: async () => {},
  },
];

test('typing edits no cell unless the grid has the keyboard; the selection keeps its own keys', async () => {
  for (const situation of SITUATIONS) {
    await editor.withEditor({}, async ({ page }) => {
      await hook(page, 'loadWorkbook', WORKBOOK);
      await settle(page);
      await clickCell(page, 0, 0);
      const before = await cells(page);
      await situation.arrange(page);
      const active = (await hook(page, 'selectionState')).active;
      await page.keyboard.type('zz');
      assert.equal(await editorShown(page), false, `${situation.name}: typing opens no cell`);
      await page.keyboard.press('F2');
      assert.equal(await editorShown(page), false, `${situation.name}: F2 opens no cell`);
      await page.keyboard.press('Enter');
      // Over a selected shape or chart, no key moves the cell cursor behind it.
      for (const key of situation.overCells ? ['Tab', 'ArrowDown', 'PageDown', 'Control+End'] : []) await page.keyboard.press(key);
      await settle(page);
      assert.equal(await cells(page), before, `${situation.name}: no cell changed`);
      if (situation.overCells) assert.deepEqual((await hook(page, 'selectionState')).active, active, `${situation.name}: the cell cursor stays`);
      if (situation.ownKey) await page.keyboard.press(situation.ownKey);
      await settle(page);
      await situation.afterOwnKey(page);
      assert.equal(await cells(page), before, `${situation.name}: still no cell changed`);
    });
  }
});

test('on the grid, typing still edits the active cell and the arrows still move it', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', WORKBOOK);
    await settle(page);
    await clickCell(page, 6, 0);
    await page.keyboard.type('abc');
    await page.keyboard.press('Enter');
    assert.equal((await hook(page, 'cellObject', 6, 0)).v, 'abc');
    await page.keyboard.press('ArrowRight');
    assert.deepEqual((await hook(page, 'selectionState')).active, { row: 7, col: 1 });
  });
});

async function typeIntoA8(page) {
  await clickCell(page, 7, 0);
  await page.keyboard.type('kept');
  await page.keyboard.press('Enter');
  assert.equal((await hook(page, 'cellObject', 7, 0)).v, 'kept');
}

// Each: the dialog opened by the user's own presses, and one way of closing it.
const DIALOGS = [
  ['Define Name, Cancel', async (page) => ribbonCommand(page, 'formulas', '#defineNameButton'), '#defineNameModal', (page) => page.click('#defineNameCancel')],
  ['Evaluate Formula, its close button', async (page) => {
    await clickCell(page, 1, 5);
    await ribbonCommand(page, 'formulas', '#evaluateFormulaButton');
  }, '#evaluateFormulaModal', (page) => page.click('#evaluateFormulaClose')],
  ['Move or Copy from the sheet tab menu, Escape', async (page) => {
    await page.click('.sheet-tab[data-sheet-id="list"]', { button: 'right' });
    await page.click('[data-sheet-action="moveOrCopy"]');
  }, '#sheetMoveCopyModal', (page) => page.keyboard.press('Escape')],
  ['Workbook Properties, a press on the backdrop', async (page) => ribbonCommand(page, 'file', '#workbookPropertiesButton'), '.vemra-ui-dialog-layer', (page) => page.mouse.click(6, 890)],
  ['Define Name, a press on the backdrop', async (page) => ribbonCommand(page, 'formulas', '#defineNameButton'), '#defineNameModal', (page) => page.mouse.click(6, 890)],
  ['Insert Chart, a press on the backdrop', async (page) => {
    await clickCell(page, 1, 1);
    await ribbonCommand(page, 'insert', '#insertChartButton');
  }, '#chartDialog', (page) => page.mouse.click(6, 890)],
  ['Evaluate Formula, a press on the backdrop', async (page) => {
    await clickCell(page, 1, 5);
    await ribbonCommand(page, 'formulas', '#evaluateFormulaButton');
  }, '#evaluateFormulaModal', (page) => page.mouse.click(6, 890)],
  ['Page Setup, a press on the backdrop', async (page) => ribbonCommand(page, 'pageLayout', '#pageSetupButton'), '#pageSetupModal', (page) => page.mouse.click(6, 890)],
  ['CSV export from the File tab, Cancel', async (page) => {
    await ribbonCommand(page, 'file', '#fileExportButton', { keepMenu: true });
    await page.click('#fileExportMenu [data-export-sheet="csv"]');
  }, '#csvExportModal', (page) => page.click('#csvExportCancel')],
];

test('a dialog closed in any way gives the keyboard back: Ctrl+Z undoes and the arrows move at once', async () => {
  for (const [name, open, selector, close] of DIALOGS) {
    await editor.withEditor({}, async ({ page }) => {
      await hook(page, 'loadWorkbook', WORKBOOK);
      await settle(page);
      await typeIntoA8(page);
      await open(page);
      await page.waitForSelector(selector, { state: 'visible' });
      await close(page);
      await page.waitForSelector(selector, { state: 'hidden' });
      await settle(page);
      assert.equal(await focused(page), 'gridCanvas', `${name}: the grid has the keyboard`);
      await page.keyboard.press('Control+z');
      assert.equal(await hook(page, 'cellObject', 7, 0), null, `${name}: Ctrl+Z undid the edit`);
      const from = (await hook(page, 'selectionState')).active;
      await page.keyboard.press('ArrowDown');
      assert.equal((await hook(page, 'selectionState')).active.row, from.row + 1, `${name}: ArrowDown moved`);
    });
  }
});

test('a press on the backdrop closes a dialog as its close button does: nothing typed in it applies', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', WORKBOOK);
    await settle(page);
    await clickCell(page, 1, 1);
    await ribbonCommand(page, 'formulas', '#defineNameButton');
    await page.waitForSelector('#defineNameModal', { state: 'visible' });
    await page.fill('#definedNameText', 'Quantity');
    await page.mouse.click(6, 890);
    await page.waitForSelector('#defineNameModal', { state: 'hidden' });
    assert.equal(await page.evaluate(() => JSON.stringify(window.__vemraFoliumSmoke.workbook()).includes('Quantity')), false, 'no name was defined');
    // A right-button press on the backdrop closes nothing.
    await ribbonCommand(page, 'formulas', '#defineNameButton');
    await page.waitForSelector('#defineNameModal', { state: 'visible' });
    await page.mouse.click(6, 890, { button: 'right' });
    assert.equal(await page.isVisible('#defineNameModal'), true);
  });
});

async function typeIntoActiveCell(page, name) {
  const active = (await hook(page, 'selectionState')).active;
  await page.keyboard.type('Pens');
  await page.keyboard.press('Tab');
  await page.keyboard.type('8');
  await page.keyboard.press('Enter');
  await settle(page);
  const typed = [await hook(page, 'cellObject', active.row, active.col), await hook(page, 'cellObject', active.row, active.col + 1)];
  assert.deepEqual(typed.map((cell) => cell && cell.v), ['Pens', 8], `${name}: typing after it fills the cells from the active one`);
}

// Each: a click on something that takes no text, away from the ribbon.
const IDLE_CLICKS = [
  ['the status bar zoom-in button', (page) => page.click('#zoomInButton')],
  ['the empty part of the sheet strip', async (page) => {
    const strip = await page.locator('.sheet-strip').boundingBox();
    await page.mouse.click(strip.x + strip.width - 40, strip.y + strip.height / 2);
  }],
];

test('after a click on a button that takes no text, or on nothing that takes the focus, typing reaches the grid', async () => {
  for (const [name, press] of IDLE_CLICKS) {
    await editor.withEditor({}, async ({ page }) => {
      await hook(page, 'loadWorkbook', WORKBOOK);
      await settle(page);
      await clickCell(page, 10, 2);
      await press(page);
      await settle(page);
      assert.equal(await focused(page), 'gridCanvas', `${name}: the grid has the keyboard`);
      await typeIntoActiveCell(page, name);
    });
  }
});

test('a panel with a field keeps the keys after its buttons; a button worked from the keyboard keeps them too', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', WORKBOOK);
    await settle(page);
    await clickCell(page, 10, 2);
    const before = await cells(page);
    await page.keyboard.press('Control+f');
    await page.keyboard.type('Pen');
    await page.click('#findNextButton');
    await settle(page);
    assert.notEqual(await focused(page), 'gridCanvas', 'Find Next keeps the keys in the find panel');
    await page.keyboard.type('zz');
    assert.equal(await editorShown(page), false, 'typing after Find Next opens no cell');
    assert.equal(await cells(page), before);
    await page.keyboard.press('Escape');
    await clickCell(page, 10, 2);
    await page.focus('#zoomInButton');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await focused(page), 'zoomInButton', 'Enter on a focused status bar button leaves the focus there for Tab');
  });
});
