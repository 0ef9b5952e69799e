'use strict';
// Copy, Cut and Paste by real keys and the ribbon, Paste Special from its
// menu, moving a range by its border; snapshots of the Paste Special menu.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

// The stub host's clipboard keeps its text in the page.
const memoryClipboard = (page) =>
  page.evaluate(() => {
    window.__stubHostAnswers = {
      clipboard_write_text: (args) => { window.__clipboardText = args.text; return null; },
      clipboard_read_text: () => window.__clipboardText || '',
    };
  });

// The editor's checked page (no policy violation, no page error), seeded first.
const withEditor = (options, body) => editor.withEditor(options, async ({ page }) => {
  await memoryClipboard(page);
  await body(page);
});

async function cellPoint(page, row, col, where = 'centre') {
  const rect = await hook(page, 'cellRect', row, col);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  const x = box.left + rect.x + (where === 'left' ? 2 : rect.width / 2);
  return { x, y: box.top + rect.y + rect.height / 2 };
}

async function clickCell(page, row, col) {
  const point = await cellPoint(page, row, col);
  await page.mouse.click(point.x, point.y);
}

const raw = async (page, row, col) => {
  const cell = await hook(page, 'cellObject', row, col);
  return cell ? cell.f || cell.v : null;
};

test('Ctrl+C and Ctrl+V copy a block with its formula shifted; the clipboard holds the text', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [[1, '=A1']], 0, 0);
    await hook(page, 'setSelection', 0, 0, 0, 1);
    await page.keyboard.press('Control+c');
    await page.waitForFunction(() => window.__clipboardText === '1\t=A1');
    await clickCell(page, 4, 3);
    await page.keyboard.press('Control+v');
    await page.waitForFunction(() => window.__vemraFoliumSmoke.cellObject(4, 4) !== null);
    assert.deepEqual([await raw(page, 4, 3), await raw(page, 4, 4)], [1, '=D5']);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Paste']);
  });
});

// The host refuses a clipboard past the paste limits while reading it; the
// paste says so as its own refusals do.
test('a clipboard the host refused as past the paste limits is told in the interface language', async () => {
  await withEditor({}, async (page) => {
    const cases = [
      ['en', { flavour: 'text', refused: 'too-large', limit: 64 * 1024 * 1024 }, 'The clipboard holds more than 64 MB, more than a paste takes.'],
      ['en', { flavour: 'text', refused: 'too-many-values', limit: 200000 }, 'Paste is limited to 100,000 cells per operation.'],
      ['hr', { flavour: 'html', refused: 'too-large', limit: 64 * 1024 * 1024 }, 'Međuspremnik sadrži više od 64 MB, više nego što lijepljenje prima.'],
      ['hr', { flavour: 'text', refused: 'too-many-values', limit: 200000 }, 'Lijepljenje je ograničeno na 100.000 ćelija po radnji.'],
    ];
    for (const [language, answer, shown] of cases) {
      await page.evaluate((code) => document.querySelector(`#languageMenu [data-language="${code}"]`).click(), language);
      await page.evaluate((given) => {
        window.__stubHostAnswers.clipboard_read = given;
        document.getElementById('toast').textContent = '';
      }, answer);
      await hook(page, 'setSelection', 2, 2, 2, 2);
      await page.focus('#gridCanvas');
      await page.keyboard.press('Control+v');
      await page.waitForFunction(() => document.getElementById('toast').textContent !== '');
      assert.deepEqual(await page.evaluate(() => [document.getElementById('toast').textContent, document.getElementById('toast').classList.contains('error')]), [shown, true]);
      assert.equal(await hook(page, 'cellObject', 2, 2), null);
    }
    await page.evaluate(() => document.querySelector('#languageMenu [data-language="en"]').click());
  });
});

// What other programs put on the clipboard: text with a NUL (which no cell
// holds), and HTML alone (a table copied from a web page), which the host
// offers only when there is no text.
const offerClipboard = (page, answer) =>
  page.evaluate(({ flavour, content }) => {
    window.__stubHostAnswers.clipboard_read = { flavour, content: new TextEncoder().encode(content) };
    document.getElementById('toast').textContent = '';
  }, answer);
const toast = (page) => page.evaluate(() => [document.getElementById('toast').textContent, document.getElementById('toast').classList.contains('error')]);

test('text with a NUL pastes everything around it and says once that the NUL was left out', async () => {
  await withEditor({}, async (page) => {
    const said = {
      en: 'The clipboard text held NUL characters, which a cell cannot hold: they were left out.',
      hr: 'Tekst u međuspremniku sadržavao je znakove NUL, koje ćelija ne može sadržavati: izostavljeni su.',
    };
    for (const [language, row] of [['en', 2], ['hr', 6]]) {
      await page.evaluate((code) => document.querySelector(`#languageMenu [data-language="${code}"]`).click(), language);
      await offerClipboard(page, { flavour: 'text', content: 'left\0right\tB1\0\0\nA2\tB2\n' });
      await hook(page, 'setSelection', row, 2, row, 2);
      await page.focus('#gridCanvas');
      await page.keyboard.press('Control+v');
      await page.waitForFunction((at) => window.__vemraFoliumSmoke.cellObject(at + 1, 3) !== null, row);
      const cells = [];
      for (const [r, c] of [[row, 2], [row, 3], [row + 1, 2], [row + 1, 3]]) cells.push(await raw(page, r, c));
      assert.deepEqual(cells, ['leftright', 'B1', 'A2', 'B2'], language);
      assert.deepEqual(await toast(page), [said[language], false]);
    }
    await page.evaluate(() => document.querySelector('#languageMenu [data-language="en"]').click());
  });
});

test('a clipboard holding only HTML pastes its table as cells, else its text, else says why not', async () => {
  await withEditor({}, async (page) => {
    const table = '<meta charset="utf-8"><style>td{border:1px solid}</style><table><tr><th>Name</th><th>Mark</th></tr>' +
      '<tr><td>Ana&nbsp;Kos</td><td>5</td></tr><tr><td>Ivo <b>Horvat</b></td><td>4.5</td></tr></table>';
    await offerClipboard(page, { flavour: 'html', content: table });
    await hook(page, 'setSelection', 1, 1, 1, 1);
    await page.focus('#gridCanvas');
    await page.keyboard.press('Control+v');
    await page.waitForFunction(() => window.__vemraFoliumSmoke.cellObject(3, 2) !== null);
    const grid = [];
    for (let r = 1; r <= 3; r += 1) grid.push([await raw(page, r, 1), await raw(page, r, 2)]);
    assert.deepEqual(grid, [['Name', 'Mark'], ['Ana\u00a0Kos', 5], ['Ivo Horvat', 4.5]]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Paste']);

    await offerClipboard(page, { flavour: 'html', content: '<p>First line</p><p>Second <i>line</i></p>' });
    await hook(page, 'setSelection', 6, 0, 6, 0);
    await page.keyboard.press('Control+v');
    await page.waitForFunction(() => window.__vemraFoliumSmoke.cellObject(7, 0) !== null);
    assert.deepEqual([await raw(page, 6, 0), await raw(page, 7, 0)], ['First line', 'Second line']);

    await offerClipboard(page, { flavour: 'html', content: `<img src="data:image/png;base64,${'AAAA'.repeat(1000)}">` });
    await hook(page, 'setSelection', 10, 0, 10, 0);
    await page.keyboard.press('Control+v');
    await page.waitForFunction(() => document.getElementById('toast').textContent !== '');
    assert.deepEqual(await toast(page), ['The clipboard holds formatted content with no table or text to paste, such as only a picture.', true]);
    assert.equal(await hook(page, 'cellObject', 10, 0), null);
    assert.equal((await hook(page, 'undoLabels')).length, 2);
  });
});

// A1 was copied; then B2 (behind a picture, out of sight) was the active
// cell when the picture was clicked. L4 holds "keep me".
test('with an object selected Ctrl+C, Ctrl+X and Ctrl+V leave the cells alone and say so; a later paste pastes the last real copy', async () => {
  await withEditor({}, async (page) => {
    const picture = { id: 'pic', type: 'shape', shape: 'rectangle', text: 'Picture', anchor: { row: 0, col: 1, offsetX: 0, offsetY: 0 }, width: 200, height: 120, zIndex: 1 };
    const cells = [[0, 0, { v: 'copied' }], [1, 1, { v: 'hidden' }], [3, 11, { v: 'keep me' }]];
    await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', cells, objects: [picture] }] });
    await settle(page);
    await hook(page, 'setSelection', 0, 0);
    await page.keyboard.press('Control+c');
    await page.waitForFunction(() => window.__clipboardText === 'copied');
    await hook(page, 'setSelection', 1, 1);
    const box = await page.locator('.sheet-object[data-object-id="pic"]').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await settle(page);
    assert.deepEqual(await hook(page, 'selectedObjects'), ['pic']);
    const cases = [
      ['Control+v', 'An object is selected: select the cell to paste into first.'],
      ['Control+c', 'Copy and Cut take cells, not objects: an object is copied with Duplicate. Select cells to copy them.'],
      ['Control+x', 'Copy and Cut take cells, not objects: an object is copied with Duplicate. Select cells to copy them.'],
    ];
    for (const [key, message] of cases) {
      await page.evaluate(() => (document.getElementById('toast').textContent = ''));
      await page.keyboard.press(key);
      await settle(page);
      assert.equal(await page.textContent('#toast'), message, key);
    }
    assert.equal(await page.evaluate(() => window.__clipboardText), 'copied');
    await clickCell(page, 3, 11);
    await page.keyboard.press('Control+v');
    await page.waitForFunction(() => window.__vemraFoliumSmoke.cellObject(3, 11).v !== 'keep me');
    assert.deepEqual([await raw(page, 3, 11), await raw(page, 1, 1)], ['copied', 'hidden']);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Paste']);
  });
});

test('Paste Special Values from the ribbon menu and Transpose from the keyboard menu', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [['=2*3', 'x']], 0, 0);
    await hook(page, 'setSelection', 0, 0, 0, 1);
    await page.click('#copyButton');
    await page.waitForFunction(() => Boolean(window.__clipboardText));
    await clickCell(page, 3, 0);
    await page.click('#pasteButton');
    await page.click('#pasteOptionsMenu [data-paste-mode="values"]');
    await page.waitForFunction(() => window.__vemraFoliumSmoke.cellObject(3, 0) !== null);
    assert.deepEqual([await raw(page, 3, 0), await raw(page, 3, 1)], [6, 'x']);
    await clickCell(page, 6, 0);
    await page.keyboard.press('Control+Shift+v');
    await page.waitForSelector('#pasteSpecialMenu:not(.hidden)');
    await page.click('#pasteSpecialMenu [data-paste-mode="transpose"]');
    await page.waitForFunction(() => window.__vemraFoliumSmoke.cellObject(7, 0) !== null);
    assert.deepEqual([await raw(page, 6, 0), await raw(page, 7, 0)], ['=2*3', 'x']);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Paste values', 'Paste transpose']);
  });
});

test('dragging the selection border moves the cells and the formulas follow', async () => {
  await withEditor({}, async (page) => {
    await hook(page, 'setRangeValues', [[7], ['=A1*2']], 0, 0);
    await hook(page, 'setRangeValues', [['=A1+A2']], 0, 4);
    await hook(page, 'setSelection', 0, 0, 1, 0);
    await settle(page);
    const from = await cellPoint(page, 0, 0, 'left');
    const to = await cellPoint(page, 3, 2, 'left');
    await page.mouse.move(from.x - 1, from.y);
    await page.mouse.down();
    await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2);
    await page.mouse.move(to.x - 1, to.y);
    await page.mouse.up();
    assert.deepEqual([await raw(page, 0, 0), await raw(page, 3, 2), await raw(page, 4, 2), await raw(page, 0, 4)], [null, 7, '=C4*2', '=C4+C5']);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Move cells']);
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['light', 'hr', 100], ['dark', 'en', 200]]) {
  test(`snapshot of the Paste Special menu, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await withEditor({ stub, colorScheme: theme }, async (page) => {
      await hook(page, 'setRangeValues', [['Item', 'Price'], ['Tea', 3.5], ['Coffee', 4]], 0, 0);
      await hook(page, 'setSelection', 0, 0, 2, 1);
      await page.keyboard.press('Control+c');
      const point = await cellPoint(page, 4, 1);
      await page.mouse.click(point.x, point.y, { button: 'right' });
      await page.waitForSelector('#gridContextMenu:not(.hidden)');
      await page.click('#gridContextMenu [data-context-action="pasteSpecial"]');
      await page.waitForSelector('#pasteSpecialMenu:not(.hidden)');
      await settle(page);
      await snapshot(page, `clipboard-paste-special-${theme}-${language}-${zoom}`);
    });
  });
}
