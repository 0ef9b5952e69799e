'use strict';
// Pictures in a real browser: inserted through the image picker at the
// fitted size, cropped by their stored insets, refused when not a picture.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, settle, hook } = require('./helpers/browser');
const { paintedPhoto } = require('./helpers/painted-photo');

const editor = useEditorBrowser();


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
    // A crop stored the earlier way (the box the whole picture) reads as its kept part: left 60 and right 50 as
    // 51.82 and 43.18, then narrowed together to keep the 20 pixels an object is at least.
    const [, cropped] = await hook(page, 'objects');
    assert.deepEqual([cropped.crop, cropped.width, cropped.height], [{ top: 10, right: 41.95, bottom: 0, left: 50.35, box: 'kept' }, 20.02, 162]);
    const drawn = await page.locator('.sheet-object[data-object-id="cropped"] img').evaluate((image) => [image.style.top, image.style.height]);
    assert.deepEqual(drawn, ['-11.111%', '111.111%']);
    assert.equal(await hook(page, 'addImageFromDataUrl', 'data:text/html;base64,PHNjcmlwdD4=', 'page.html'), null);
    assert.equal((await hook(page, 'objects')).length, 2);
    assert.deepEqual(await hook(page, 'fitImageSize', 10, 10), { width: 180, height: 180 });
    await snapshot(page, 'pictures-cropped');
  });
});

// The picked file of the system's file dialog: a data address turned into a File.
const answerPicker = (page, address, name) =>
  page.evaluate(([dataUrl, fileName]) => {
    const [head, body] = dataUrl.split(',');
    const type = head.slice(5, head.indexOf(';'));
    const bytes = Uint8Array.from(atob(body), (char) => char.charCodeAt(0));
    window.showOpenFilePicker = async () => [{ getFile: async () => new File([bytes], fileName, { type }) }];
  }, [address, name]);

const pictureAt = (dataUrl, extra = {}) => ({ id: 'photo', type: 'image', name: 'quarters.png', dataUrl, lockAspectRatio: true, anchor: { row: 2, col: 1, offsetX: 6, offsetY: 6 }, width: 260, height: 180, zIndex: 1, ...extra });

test('Crop shows edge handles; dragging the left one crops a fifth as one step; Escape leaves; undo restores', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const dataUrl = await paintedPng(page);
    await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: [pictureAt(dataUrl)] }] });
    await settle(page);
    await page.locator('.sheet-object[data-object-id="photo"]').click();
    await page.locator('.ribbon-tab[data-tab="picture"]').click();
    await page.locator('#contextPictureCropButton').click();
    await settle(page);
    assert.equal(await page.locator('.sheet-object[data-object-id="photo"] [data-crop-edge]').count(), 4);
    assert.equal(await page.locator('.sheet-object[data-object-id="photo"] .vemra-graphics-handle').count(), 0, 'no resize handles while cropping');
    const handle = await page.locator('[data-crop-edge="left"]').boundingBox();
    const from = { x: handle.x + handle.width / 2, y: handle.y + handle.height / 2 };
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x + 30, from.y, { steps: 3 });
    await page.mouse.move(from.x + 52, from.y + 40, { steps: 3 });
    await page.mouse.up();
    await settle(page);
    const [cropped] = await hook(page, 'objects');
    // The box shrinks to the kept part; the whole picture is drawn around it.
    assert.deepEqual([cropped.crop, cropped.width, cropped.height, cropped.anchor.offsetX], [{ top: 0, right: 0, bottom: 0, left: 20, box: 'kept' }, 208, 180, 58]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Crop picture']);
    assert.deepEqual(
      await page.locator('.sheet-object[data-object-id="photo"] img.sheet-object-picture').evaluate((image) => [image.style.left, image.style.width]),
      ['-25%', '125%'],
    );
    // The cut-away part no longer lies over the cells.
    const frame = await page.locator('.sheet-object[data-object-id="photo"]').boundingBox();
    assert.equal(await page.evaluate(({ x, y }) => Boolean(document.elementFromPoint(x, y).closest('.sheet-object')), { x: frame.x - 20, y: frame.y + 90 }), false);
    await snapshot(page, 'pictures-crop-mode');
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await page.locator('[data-crop-edge]').count(), 0);
    assert.equal(await page.locator('.sheet-object[data-object-id="photo"] .vemra-graphics-handle').count(), 9, 'the resize and rotation handles are back');
    await page.keyboard.press('Control+z');
    await settle(page);
    assert.equal((await hook(page, 'objects'))[0].crop, undefined);
  });
});

test('Replace Picture swaps the image and name only; Picture fill fills a shape; a locked picture is not offered either', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const dataUrl = await paintedPng(page);
    const shape = { id: 'box', type: 'shape', shape: 'oval', anchor: { row: 2, col: 8, offsetX: 6, offsetY: 6 }, width: 160, height: 120, zIndex: 2 };
    await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: [pictureAt(dataUrl, { crop: { top: 10 } }), shape] }] });
    await settle(page);
    const other = await page.evaluate(() => {
      const canvas = document.createElement('canvas');
      canvas.width = 40;
      canvas.height = 40;
      const context = canvas.getContext('2d');
      context.fillStyle = '#8e44ad';
      context.fillRect(0, 0, 40, 40);
      return canvas.toDataURL('image/png');
    });
    await answerPicker(page, other, 'violet.png');
    await page.locator('.sheet-object[data-object-id="photo"]').click();
    await page.locator('.ribbon-tab[data-tab="picture"]').click();
    await page.locator('#contextPictureReplaceButton').click();
    await page.waitForFunction(() => window.__vemraFoliumSmoke.undoLabels().length === 1);
    const [picture] = await hook(page, 'objects');
    // The crop stored the earlier way was read as its kept part on loading; replacing keeps it.
    assert.deepEqual([picture.dataUrl === other, picture.name, picture.crop, picture.width, picture.height], [true, 'violet.png', { top: 10, right: 0, bottom: 0, left: 0, box: 'kept' }, 260, 162]);
    await page.locator('.sheet-object[data-object-id="box"]').click();
    await page.locator('.ribbon-tab[data-tab="object"]').click();
    // Picture fill is an action of the fill colour picker.
    await page.locator('label:has(#contextObjectFillColor) .color-picker-proxy-button').click();
    await page.locator('[data-color-action="extra"][data-kind="picture"]').click();
    await page.waitForFunction(() => window.__vemraFoliumSmoke.undoLabels().length === 2);
    const filled = (await hook(page, 'objects'))[1];
    assert.deepEqual([filled.fillType, filled.fillImageDataUrl === other, filled.fillImageFileName, filled.fillImageFit], ['image', true, 'violet.png', 'cover']);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Replace picture', 'Picture fill']);
    assert.equal(await page.locator('.sheet-object[data-object-id="box"] pattern image').count(), 1);
    await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: [pictureAt(dataUrl, { locked: true })] }] });
    await settle(page);
    await page.locator('.sheet-object[data-object-id="photo"]').click();
    await page.locator('.ribbon-tab[data-tab="picture"]').click();
    // A locked picture cannot be replaced: the command is not offered.
    assert.equal(await page.locator('#contextPictureReplaceButton').isDisabled(), true);
    assert.equal(await page.locator('#contextPictureCropButton').isDisabled(), true);
    assert.equal((await hook(page, 'objects'))[0].dataUrl, dataUrl);
    assert.deepEqual(await hook(page, 'undoLabels'), []);
  });
});

test('a gradient or picture fill given to a shape or text frame set to no fill is drawn', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const dataUrl = await paintedPng(page);
    await answerPicker(page, dataUrl, 'quarters.png');
    const unfilled = (id, type, col) => ({ id, type, shape: 'rectangle', text: id, fillType: 'none', fillColor: 'transparent', anchor: { row: 2, col, offsetX: 6, offsetY: 6 }, width: 160, height: 100, zIndex: 1 });
    // What the element draws as its fill: an SVG paint for a shape, the box's background for a text frame.
    const drawnFill = (id) =>
      page.locator(`.sheet-object[data-object-id="${id}"]`).evaluate((element) => {
        const paint = element.querySelector('linearGradient, radialGradient, pattern image');
        if (paint) return paint.localName === 'image' ? 'picture' : 'gradient';
        const frame = element.querySelector('.sheet-text-frame');
        const image = frame ? frame.style.backgroundImage : '';
        return /url\(/.test(image) ? 'picture' : /gradient\(/.test(image) ? 'gradient' : 'none';
      });
    for (const [type, fill] of [['shape', 'gradient'], ['shape', 'picture'], ['text', 'gradient'], ['text', 'picture']]) {
      await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects: [unfilled('box', type, 2)] }] });
      await settle(page);
      assert.equal(await drawnFill('box'), 'none', `${type}: no fill to start with`);
      await hook(page, 'selectObjects', ['box'], 'box', true);
      await settle(page);
      await page.locator('.ribbon-tab[data-tab="object"]').click();
      await page.locator('label:has(#contextObjectFillColor) .color-picker-proxy-button').click();
      await page.locator(`[data-color-action="extra"][data-kind="${fill}"]`).click();
      if (fill === 'gradient') {
        await settle(page);
        await page.locator('.vemra-ui-side-panel [data-panel-action="apply"]').click();
      }
      await page.waitForFunction(() => window.__vemraFoliumSmoke.undoLabels().length === 1);
      await settle(page);
      const [object] = await hook(page, 'objects');
      assert.notEqual(object.fillColor, 'transparent', `${type} ${fill}`);
      assert.equal(await drawnFill('box'), fill, `${type} ${fill}`);
    }
  });
});

test('Compress Pictures writes a large photo as WebP within 1,920 pixels, one step; a PNG-only encoder keeps the smaller', async () => {
  await editor.withEditor({}, async ({ page }) => {
    // A 2,600 × 1,300 picture with photo-like detail, which PNG stores poorly.
    const photo = await paintedPhoto(page, 2600, 1300);
    const gif = 'data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7';
    const sheet = { id: 's1', name: 'Sheet1', objects: [pictureAt(photo), pictureAt(gif, { id: 'gif', anchor: { row: 14, col: 1, offsetX: 6, offsetY: 6 } })] };
    await hook(page, 'loadWorkbook', { sheets: [sheet] });
    await settle(page);
    await page.locator('.ribbon-tab[data-tab="file"]').click();
    await page.locator('#compressPicturesButton').click();
    await page.waitForFunction(() => window.__vemraFoliumSmoke.undoLabels().length === 1, null, { timeout: 15000 });
    const [compressed, untouched] = await hook(page, 'objects');
    assert.match(compressed.dataUrl.slice(0, 30), /^data:image\/webp;base64,/);
    assert.ok(compressed.dataUrl.length < photo.length);
    assert.deepEqual(await page.evaluate(async (address) => {
      const image = new Image();
      image.src = address;
      await image.decode();
      return [image.naturalWidth, image.naturalHeight];
    }, compressed.dataUrl), [1920, 960]);
    assert.equal(untouched.dataUrl, gif, 'GIF pictures are skipped');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Compress pictures']);
    assert.equal(await page.locator('#toast').textContent(), '1 picture(s) compressed');
    // Where the web view writes PNG for a WebP request, the shorter PNG is kept and a longer one dropped.
    await page.evaluate(() => {
      const write = HTMLCanvasElement.prototype.toDataURL;
      HTMLCanvasElement.prototype.toDataURL = function () {
        return write.call(this, 'image/png');
      };
    });
    await hook(page, 'loadWorkbook', { sheets: [sheet] });
    await page.locator('#compressPicturesButton').click();
    await page.waitForFunction(() => window.__vemraFoliumSmoke.undoLabels().length === 1, null, { timeout: 15000 });
    const [asPng] = await hook(page, 'objects');
    assert.match(asPng.dataUrl.slice(0, 30), /^data:image\/png;base64,/);
    assert.ok(asPng.dataUrl.length < photo.length, 'the scaled-down PNG is the shorter one');
    await page.locator('#compressPicturesButton').click();
    await page.waitForFunction(() => document.getElementById('toast').textContent === 'No pictures were further compressed.');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Compress pictures']);
  });
});
