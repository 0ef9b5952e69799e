'use strict';
// Pictures in a real browser: inserted through the image picker at the
// fitted size, cropped by their stored insets, refused when not a picture.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot } = require('./helpers/browser');

const editor = useEditorBrowser();

const settle = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
const hook = (page, name, ...args) => page.evaluate(([member, values]) => window.__vemraFoliumSmoke[member](...values), [name, args]);

// A 520 × 360 PNG painted in the page: four coloured quarters.
const paintedPng = (page) =>
  page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 520;
    canvas.height = 360;
    const context = canvas.getContext('2d');
    [['#2f80ed', 0, 0], ['#f2c94c', 260, 0], ['#27ae60', 0, 180], ['#eb5757', 260, 180]].forEach(([colour, x, y]) => {
      context.fillStyle = colour;
      context.fillRect(x, y, 260, 180);
    });
    return canvas.toDataURL('image/png');
  });

test('Picture inserts the picked file at the active cell, fitted to 260 × 180, as one step', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: [] }] });
    await hook(page, 'setSelection', 2, 1);
    const dataUrl = await paintedPng(page);
    await page.locator('.ribbon-tab[data-tab="insert"]').click();
    // The system's file dialog answers with the painted file.
    await page.evaluate((address) => {
      const bytes = Uint8Array.from(atob(address.split(',')[1]), (char) => char.charCodeAt(0));
      const blob = new Blob([bytes], { type: 'image/png' });
      window.showOpenFilePicker = async () => [{ getFile: async () => new File([blob], 'quarters.png', { type: 'image/png' }) }];
    }, dataUrl);
    await page.locator('#insertImageButton').click();
    await page.waitForFunction(() => window.__vemraFoliumSmoke.objects().length === 1);
    await settle(page);
    const [picture] = await hook(page, 'objects');
    assert.deepEqual([picture.type, picture.name, picture.width, picture.height, picture.lockAspectRatio], ['image', 'quarters.png', 260, 180, true]);
    assert.deepEqual(picture.anchor, { row: 2, col: 1, offsetX: 6, offsetY: 6 });
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object']);
    assert.equal(await page.locator('.sheet-object img.sheet-object-picture').getAttribute('alt'), 'quarters.png');
  });
});

test('a stored crop clips the picture; addresses that are not pictures are refused', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const dataUrl = await paintedPng(page);
    const picture = (id, col, crop) => ({ id, type: 'image', name: id, dataUrl, crop, anchor: { row: 1, col, offsetX: 6, offsetY: 6 }, width: 260, height: 180, zIndex: col + 1 });
    await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: [picture('whole', 1), picture('cropped', 5, { left: 60, right: 50, top: 10 })] }] });
    await settle(page);
    const clip = await page.locator('.sheet-object[data-object-id="cropped"] img').evaluate((image) => image.style.clipPath);
    assert.equal(clip, 'inset(10% 43.18% 0% 51.82%)');
    assert.equal(await hook(page, 'addImageFromDataUrl', 'data:text/html;base64,PHNjcmlwdD4=', 'page.html'), null);
    assert.equal((await hook(page, 'objects')).length, 2);
    assert.deepEqual(await hook(page, 'fitImageSize', 10, 10), { width: 180, height: 180 });
    await snapshot(page, 'pictures-cropped');
  });
});
