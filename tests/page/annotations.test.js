'use strict';
// Comments, hyperlinks and codes by real input: the Review tab's comment
// commands, the comment marker's hover card, the Insert tab's Hyperlink and QR
// Code dialogs; snapshots of the card and the dialogs to look at.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawnSync } = require('node:child_process');
const { useEditorBrowser, snapshot, setZoom, hook, settle } = require('./helpers/browser');

// zbar reads the codes back from the screen.
const zbarSkip = spawnSync('zbarimg', ['--version'], { stdio: 'ignore' }).status === 0 ? false : 'needs zbarimg (zbar-tools)';

const editor = useEditorBrowser();

const comments = async (page) => (await hook(page, 'workbook')).sheets[0].comments;
const visible = (page, selector) => page.evaluate((css) => !document.querySelector(css).classList.contains('hidden'), selector);

async function openTab(page, tab) {
  await page.click(`.ribbon-tab[data-tab="${tab}"]`);
}

// The page point of a cell's top-right corner, inside its comment marker.
async function markerPoint(page, row, col) {
  const rect = await hook(page, 'cellRect', row, col);
  const box = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('gridCanvas').getBoundingClientRect())));
  return { x: box.left + rect.x + rect.width - 3, y: box.top + rect.y + 3, cell: { x: box.left + rect.x + rect.width / 2, y: box.top + rect.y + rect.height / 2 } };
}

async function selectCell(page, row, col) {
  const point = await markerPoint(page, row, col);
  await page.mouse.click(point.cell.x, point.cell.y);
}

async function insertCode(page, button, row, col, text) {
  // Set through the hook: a code inserted before is still selected, and its
  // toolbar can lie over the cell a click would aim at.
  await hook(page, 'setSelection', row, col, row, col);
  await settle(page);
  await openTab(page, 'insert');
  await page.click(button);
  await page.fill('#codeContent', text);
  await page.click('#codeApply');
  await page.waitForSelector('#codeModal.hidden', { state: 'attached' });
}

async function addComment(page, row, col, text) {
  await selectCell(page, row, col);
  await openTab(page, 'review');
  await page.click('#addCommentButton');
  await page.waitForSelector('#commentEditorModal:not(.hidden)');
  await page.keyboard.type(text);
  await page.click('#commentEditorApply');
}

test('a comment is added, shown on hover, edited, resolved and deleted, each as one step', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await addComment(page, 1, 1, '   ');
    assert.equal(await visible(page, '#commentEditorModal'), true, 'blank text keeps the dialog');
    assert.match(await page.textContent('#toast'), /Enter a comment\./);
    await page.fill('#commentEditorText', 'Check the totals');
    await page.click('#commentEditorApply');
    assert.equal(await visible(page, '#commentEditorModal'), false);
    assert.deepEqual((await comments(page)).map((c) => [c.row, c.col, c.text, c.resolved]), [[1, 1, 'Check the totals', false]]);

    const marker = await markerPoint(page, 1, 1);
    await page.mouse.move(marker.x, marker.y);
    await page.waitForSelector('#commentHoverCard:not(.hidden)');
    assert.match(await page.textContent('#commentHoverCard'), /^B2.*Check the totals$/);
    await page.mouse.move(marker.cell.x - 30, marker.cell.y);
    assert.equal(await visible(page, '#commentHoverCard'), false);

    await page.click('#addCommentButton');
    assert.equal(await page.textContent('#commentEditorModalTitle'), 'Edit comment');
    assert.equal(await page.inputValue('#commentEditorText'), 'Check the totals');
    await page.fill('#commentEditorText', 'Check the totals twice');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => Boolean(document.activeElement.closest('#commentEditorModal'))), true, 'focus stays in the dialog');
    await page.click('#commentEditorApply');

    await addComment(page, 3, 0, 'Second note');
    await page.click('#showCommentsButton');
    await page.waitForSelector('#commentsModal:not(.hidden)');
    assert.deepEqual(await page.$$eval('.comment-entry-cell', (nodes) => nodes.map((node) => node.textContent)), ['B2', 'A4']);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'B2');
    await page.click('.comment-entry >> nth=0 >> .comment-entry-resolve');
    assert.deepEqual(await page.$$eval('.comment-entry-text', (nodes) => nodes.map((node) => node.textContent)), ['Second note']);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'A4', 'focus moves to the first remaining entry');
    await page.click('.comment-entry-delete');
    assert.equal(await page.textContent('#commentsModalBody'), 'No open comments.');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'commentsDone');
    await page.click('#commentsDone');
    const left = await comments(page);
    assert.deepEqual(left.map((c) => [c.text, c.resolved]), [['Check the totals twice', true]]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Add comment', 'Edit comment', 'Add comment', 'Resolve comment', 'Delete comment']);
  });
});

test('a hyperlink is inserted on an empty cell and opens through the host on a Ctrl click, once', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await selectCell(page, 2, 1);
    await openTab(page, 'insert');
    await page.click('#insertHyperlinkButton');
    await page.waitForSelector('#hyperlinkModal:not(.hidden)');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'hyperlinkAddress');
    await page.keyboard.type('ftp://example.org');
    await page.keyboard.press('Enter');
    assert.match(await page.textContent('#toast'), /Enter a valid HTTP, HTTPS or email address\./);
    await page.fill('#hyperlinkAddress', '  https://example.org/vemra  ');
    await page.click('#hyperlinkApply');
    assert.equal(await visible(page, '#hyperlinkModal'), false);
    const cell = await hook(page, 'cellObject', 2, 1);
    assert.deepEqual([cell.v, cell.link, cell.s.textColor, cell.s.underline], ['https://example.org/vemra', 'https://example.org/vemra', '#0563c1', true]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert hyperlink']);

    const point = (await markerPoint(page, 2, 1)).cell;
    await page.keyboard.down('Control');
    // A double click whose second click the page takes late, as on a busy machine.
    await page.mouse.move(point.x, point.y);
    await page.mouse.down();
    await page.mouse.up();
    await page.waitForTimeout(600);
    await page.mouse.down({ clickCount: 2 });
    await page.mouse.up({ clickCount: 2 });
    await page.keyboard.up('Control');
    await settle(page);
    const opened = (await page.evaluate(() => window.__stubHost.calls())).filter((call) => call.command === 'open_external_url');
    assert.deepEqual(opened.map((call) => call.args.url), ['https://example.org/vemra']);
  });
});

test('a Code 128 bar code inserted at its default size reads back from the screen at 100 %', { skip: zbarSkip }, async () => {
  await editor.withEditor({}, async ({ page }) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-barcode-'));
    try {
      const texts = ['Ana', 'Vemra 12/34 {ok}', 'Student 2026-0417 / Class 3B / Seat 12'];
      for (const [index, text] of texts.entries()) {
        await insertCode(page, '#insertBarcodeButton', 2 + index * 8, 1, text);
        await settle(page);
        const code = (await hook(page, 'objects')).find((entry) => entry.text === text);
        const file = path.join(folder, `code-${index}.png`);
        await page.locator(`.sheet-object[data-object-id="${code.id}"] img`).screenshot({ path: file });
        const read = execFileSync('zbarimg', ['-q', '--raw', '-Sdisable', '-Scode128.enable', file], { stdio: ['ignore', 'pipe', 'ignore'] }).toString('latin1').trim();
        assert.equal(read, text, `${text} at ${code.width} × ${code.height}`);
      }
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

test('a QR code is generated from the dialog; a wrong EAN-13 check digit keeps the dialog with its message', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await openTab(page, 'insert');
    await page.click('#insertBarcodeButton');
    await page.waitForSelector('#codeModal:not(.hidden)');
    assert.equal(await page.textContent('#codeModalTitle'), 'Bar Code');
    assert.equal(await visible(page, '#codeTypeField'), true);
    await page.selectOption('#codeFormat', 'ean13');
    await page.fill('#codeContent', '4006381333932');
    await page.click('#codeApply');
    await page.waitForSelector('#codeError:not(.hidden)');
    assert.equal(await page.textContent('#codeError'), 'EAN-13 check digit is invalid.');
    await page.click('#codeCancel');

    await selectCell(page, 2, 2);
    await page.click('#insertQrButton');
    assert.equal(await page.textContent('#codeModalTitle'), 'QR Code');
    assert.equal(await visible(page, '#codeTypeField'), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'codeContent');
    await page.keyboard.type('Čaša 5 €');
    await page.click('#codeApply');
    await page.click('#codeApply', { force: true }).catch(() => {});
    await page.waitForSelector('#codeModal.hidden', { state: 'attached' });
    const objects = (await hook(page, 'workbook')).sheets[0].objects;
    assert.equal(objects.length, 1, 'two quick presses insert one code');
    const [code] = objects;
    assert.deepEqual([code.type, code.text, code.name, code.width, code.height, code.lockAspectRatio], ['qr', 'Čaša 5 €', 'qr-code.svg', 150, 150, true]);
    assert.deepEqual(code.anchor, { row: 2, col: 2, offsetX: 6, offsetY: 6 });
    assert.match(code.dataUrl, /^data:image\/svg\+xml;base64,/);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object']);
    await settle(page);
    const shown = await page.evaluate(() => [...document.querySelectorAll('#objectLayer .sheet-object img')].map((image) => [image.src.slice(0, 26), image.naturalWidth > 0]));
    assert.deepEqual(shown, [['data:image/svg+xml;base64,', true]], 'the code shows as its picture');
    const image = await page.evaluate(() => window.vemraFolium.generateBarcode('400638133393', 'EAN13'));
    assert.deepEqual([image.format, image.name, image.mime], ['ean13', 'barcode-ean13.svg', 'image/svg+xml']);
    assert.match(image.dataUrl, /^data:image\/svg\+xml;base64,/);
  });
});

test('the card names an author; a hyperlink on a formula keeps its result, and inside a spill is refused', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const stamp = '2026-03-04T10:05:00.000Z';
    const comment = { id: 'comment-a', row: 0, col: 0, text: 'Imported note', author: 'Ana Horvat', createdAt: stamp, updatedAt: stamp, resolved: false };
    await hook(page, 'loadWorkbook', { sheets: [{ name: 'Sheet1', cells: [], comments: [comment] }] });
    await hook(page, 'setRangeValues', [['', '=SEQUENCE(3)', '=2*21']], 0, 0);
    await settle(page);
    const marker = await markerPoint(page, 0, 0);
    await page.mouse.move(marker.x, marker.y);
    await page.waitForSelector('#commentHoverCard:not(.hidden)');
    assert.equal(await page.textContent('.comment-card-author'), 'Author: Ana Horvat');
    await page.mouse.move(marker.x, 5);
    assert.equal(await visible(page, '#commentHoverCard'), false, 'leaving the grid hides the card');

    await selectCell(page, 0, 2);
    await openTab(page, 'insert');
    await page.click('#insertHyperlinkButton');
    assert.deepEqual([await page.inputValue('#hyperlinkText'), await page.isDisabled('#hyperlinkText')], ['42', true]);
    await page.fill('#hyperlinkAddress', 'mailto:ana@example.org');
    await page.click('#hyperlinkApply');
    const linked = await hook(page, 'cellObject', 0, 2);
    assert.deepEqual([linked.f, linked.link], ['=2*21', 'mailto:ana@example.org']);

    await selectCell(page, 1, 1);
    await page.click('#insertHyperlinkButton');
    await page.fill('#hyperlinkAddress', 'https://example.org');
    await page.click('#hyperlinkApply');
    assert.match(await page.textContent('#toast'), /Choose a cell outside spilled results and Pivot Table output\./);
    assert.equal(await visible(page, '#hyperlinkModal'), true);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert hyperlink']);
  });
});

for (const [theme, language, zoom] of [['light', 'en', 100], ['dark', 'hr', 200], ['dark', 'en', 100], ['light', 'hr', 200]]) {
  test(`snapshots of the comment card, the comments list and the dialogs, ${theme}, ${language}, ${zoom}%`, async () => {
    const stub = { preferences: { ui: { language, appearance: theme, defaultSheetZoom: zoom } } };
    await editor.withEditor({ stub, colorScheme: theme }, async ({ page }) => {
      await setZoom(page, zoom);
      await settle(page);
      await addComment(page, 1, 1, 'Check the totals before Friday.\nThe second quarter is missing.');
      await addComment(page, 4, 2, 'Source: annual report');
      const marker = await markerPoint(page, 1, 1);
      await page.mouse.move(marker.x, marker.y);
      await page.waitForSelector('#commentHoverCard:not(.hidden)');
      await snapshot(page, `annotations-comment-card-${theme}-${language}-${zoom}`);
      await page.click('#showCommentsButton');
      await snapshot(page, `annotations-comments-list-${theme}-${language}-${zoom}`);
      await page.click('#commentsDone');
      await openTab(page, 'insert');
      await page.click('#insertHyperlinkButton');
      await page.fill('#hyperlinkAddress', 'https://example.org');
      await snapshot(page, `annotations-hyperlink-dialog-${theme}-${language}-${zoom}`);
      await page.click('#hyperlinkApply');
      await page.click('#insertBarcodeButton');
      await page.fill('#codeContent', '400638133393');
      await snapshot(page, `annotations-code-dialog-${theme}-${language}-${zoom}`);
      await page.click('#codeCancel');
      await settle(page);
      await snapshot(page, `annotations-sheet-${theme}-${language}-${zoom}`);
      await insertCode(page, '#insertBarcodeButton', 1, 4, 'VEMRA-2026');
      await insertCode(page, '#insertQrButton', 7, 4, 'https://example.org/vemra');
      const anchors = (await hook(page, 'workbook')).sheets[0].objects.map((object) => [object.type, object.anchor.row, object.anchor.col]);
      assert.deepEqual(anchors, [['barcode', 1, 4], ['qr', 7, 4]]);
      await selectCell(page, 0, 0);
      await settle(page);
      await snapshot(page, `annotations-codes-on-sheet-${theme}-${language}-${zoom}`);
    });
  });
}
