'use strict';
// Ink in a real browser: strokes drawn with the mouse on the Draw tab become
// pictures, the eraser removes one, undo brings it back; the tool returns to
// Select with Escape and when another tab opens; snapshots of ink.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, setZoom, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

async function loadSheets(page, sheets = [{ id: 's1', name: 'Sheet1' }]) {
  await hook(page, 'loadWorkbook', { sheets });
  await settle(page);
}

async function gridPoint(page, x, y) {
  const box = await page.locator('#gridCanvas').boundingBox();
  return { x: box.x + x, y: box.y + y };
}

async function chooseTool(page, tool) {
  await page.locator('.ribbon-tab[data-tab="draw"]').click();
  await page.locator(`[data-ink-tool="${tool}"]`).click();
}

// Presses at the first grid point, moves through the others, releases at the last.
async function stroke(page, points, { beforeRelease = async () => {} } = {}) {
  const [first, ...rest] = await Promise.all(points.map(([x, y]) => gridPoint(page, x, y)));
  await page.mouse.move(first.x, first.y);
  await page.mouse.down();
  for (const point of rest) await page.mouse.move(point.x, point.y, { steps: 4 });
  await beforeRelease();
  await page.mouse.up();
  await settle(page);
}

// The colour and alpha of the saved picture at a fraction of its size.
function pixelOf(page, dataUrl, fx, fy) {
  return page.evaluate(
    async ([url, x, y]) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return [...context.getImageData(Math.floor(x * canvas.width), Math.floor(y * canvas.height), 1, 1).data];
    },
    [dataUrl, fx, fy],
  );
}

const wave = [[120, 200], [170, 170], [220, 210], [270, 180], [320, 200]];
const sweep = [[140, 300], [260, 300], [380, 300]];

test('a pen and a highlighter stroke become pictures; the eraser removes one and undo restores it', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadSheets(page);
    await hook(page, 'navigateTo', 0, 0);
    await chooseTool(page, 'pen');
    assert.equal(await page.locator('[data-ink-tool="pen"]').getAttribute('aria-pressed'), 'true');
    assert.equal(await page.locator('[data-ink-tool][aria-pressed="true"]').count(), 1);
    await stroke(page, wave);

    await chooseTool(page, 'marker');
    await stroke(page, sweep, {
      beforeRelease: async () => {
        const drawing = await hook(page, 'inkStrokeInProgress');
        assert.deepEqual([drawing.tool, drawing.style.width, drawing.style.opacity, drawing.style.colour], ['marker', 8, 0.32, '#2563eb']);
        assert.equal(await page.locator('.ink-preview').count(), 1, 'the preview lies over the grid while drawing');
      },
    });
    assert.equal(await page.locator('.ink-preview').count(), 0);

    const [pen, marker] = await hook(page, 'objects');
    assert.deepEqual([pen.type, pen.name, pen.lockAspectRatio, pen.inkStroke.width], ['image', 'Pen', true, 2]);
    assert.deepEqual([marker.name, marker.inkStroke.width], ['Marker', 8]);
    assert.ok(pen.inkStroke.points.length >= wave.length, 'every mouse step adds a point');
    assert.ok(marker.zIndex > pen.zIndex, 'the newer stroke is in front');
    // Box of the pen stroke: the points' extent (120..320 × 170..210) padded by 3.
    assert.deepEqual([pen.width, pen.height], [206, 46]);
    const [fx, fy] = pen.inkStroke.points[0];
    const [r, g, b, a] = await pixelOf(page, pen.dataUrl, fx, fy);
    assert.deepEqual([r, g, b, a], [0x25, 0x63, 0xeb, 255], 'the pen paints opaque in the chosen colour');
    const markerPixel = await pixelOf(page, marker.dataUrl, ...marker.inkStroke.points[1]);
    assert.ok(Math.abs(markerPixel[3] - 0.32 * 255) <= 2, `the highlighter is 32 % opaque (alpha ${markerPixel[3]})`);
    assert.deepEqual((await hook(page, 'selection')).activeCell, { row: 0, col: 0 }, 'presses with a tool do not select cells');
    assert.deepEqual(await hook(page, 'selectedObjects'), []);

    await chooseTool(page, 'eraser');
    const onPen = await gridPoint(page, 170, 170);
    await page.mouse.click(onPen.x, onPen.y);
    await settle(page);
    assert.deepEqual((await hook(page, 'objects')).map((object) => object.id), [marker.id]);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Draw', 'Draw', 'Eraser']);
    const beside = await gridPoint(page, 600, 420);
    await page.mouse.click(beside.x, beside.y);
    assert.equal((await hook(page, 'objects')).length, 1, 'a press beside every stroke erases nothing');

    await page.keyboard.press('Control+z');
    await settle(page);
    assert.deepEqual((await hook(page, 'objects')).map((object) => object.id), [pen.id, marker.id]);
    assert.equal(await page.locator('#objectLayer .sheet-object img').count(), 2);
  });
});

test('Escape and leaving the Draw tab return to Select; choosing the pen keeps the typed cell', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadSheets(page);
    await hook(page, 'navigateTo', 2, 1);
    await page.keyboard.type('kept');
    await chooseTool(page, 'pen');
    assert.equal((await hook(page, 'cellObject', 2, 1)).v, 'kept');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'gridCanvas');
    assert.equal(await page.locator('#sheetContent.ink-mode').count(), 1);

    await page.keyboard.press('Escape');
    assert.equal(await hook(page, 'inkTool'), 'select');
    assert.equal(await page.locator('[data-ink-tool="select"]').getAttribute('aria-pressed'), 'true');
    assert.equal(await page.locator('#sheetContent.ink-mode').count(), 0);
    const cell = await gridPoint(page, 200, 100);
    await page.mouse.click(cell.x, cell.y);
    assert.deepEqual(await hook(page, 'objects'), [], 'with Select a press selects cells again');

    await chooseTool(page, 'eraser');
    await page.keyboard.press('Escape');
    assert.equal(await hook(page, 'inkTool'), 'select', 'Escape also while the Eraser button has the focus');
    await chooseTool(page, 'eraser');
    await page.locator('.ribbon-tab[data-tab="home"]').click();
    assert.equal(await hook(page, 'inkTool'), 'select');
  });
});

test('a pen click saves a 20 × 20 dot; nothing is saved on a protected sheet or after switching sheets mid-stroke', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadSheets(page, [
      { id: 's1', name: 'Sheet1' },
      { id: 's2', name: 'Locked', protected: true, protection: { allow: {}, passwordHash: '' } },
    ]);
    await chooseTool(page, 'pen');
    const dot = await gridPoint(page, 300, 150);
    await page.mouse.click(dot.x, dot.y);
    await settle(page);
    const [saved] = await hook(page, 'objects');
    assert.deepEqual([saved.width, saved.height, saved.inkStroke.points], [20, 20, [[0.15, 0.15]]]);

    await stroke(page, wave, {
      beforeRelease: () => page.evaluate(() => document.querySelector('#sheetTabs .sheet-tab[data-sheet-id="s2"]').click()),
    });
    assert.equal(await hook(page, 'activeSheetName'), 'Locked');
    assert.deepEqual(await hook(page, 'objects'), []);
    assert.equal(await page.locator('.ink-preview').count(), 0, 'the switch dropped the stroke');

    await chooseTool(page, 'pen');
    await stroke(page, wave);
    assert.deepEqual(await hook(page, 'objects'), [], 'the protected sheet takes no ink');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Draw']);
  });
});

for (const theme of ['light', 'dark']) {
  for (const zoom of [100, 200]) {
    for (const language of ['en', 'hr']) {
      test(`snapshot of ink on the Draw tab, ${theme}, ${zoom}%, ${language}`, async () => {
        await editor.withEditor({ colorScheme: theme }, async ({ page }) => {
          await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
          if (language !== 'en') await page.evaluate((code) => document.querySelector(`#languageMenu [data-language="${code}"]`).click(), language);
          await loadSheets(page);
          await hook(page, 'setRangeValues', [['Lab notes', ''], ['Reading', '42']], 1, 1);
          await setZoom(page, zoom);
          await settle(page);
          // The highlighter across the text of B2 and C2, wherever the zoom puts them.
          const label = await hook(page, 'cellRect', 1, 1);
          const middle = label.y + label.height / 2;
          await chooseTool(page, 'marker');
          await stroke(page, [[label.x + 2, middle], [label.x + label.width * 1.6, middle]]);
          await page.selectOption('#inkWidthSelect', '4');
          await chooseTool(page, 'pen');
          await stroke(page, [[130, 160], [170, 120], [230, 190], [290, 130], [350, 170], [420, 140]]);
          await stroke(page, [[500, 120], [560, 220]]);
          assert.equal(await page.locator('#objectLayer .sheet-object img').count(), 3);
          await snapshot(page, `ink-${theme}-${zoom}-${language}`);
        });
      });
    }
  }
}
