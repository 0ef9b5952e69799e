'use strict';
// Floating objects on the sheet in a real browser: pressed, moved, resized and
// rotated with the pointer, grouped, arranged with charts in one stacking
// order, each change one undo step; snapshots of the selection, the gradient
// editor and the formatting controls.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, setZoom, hook, settle, drag } = require('./helpers/browser');

const editor = useEditorBrowser();

const shape = (id, col, zIndex, extra = {}) => ({ id, type: 'shape', shape: 'rectangle', text: id, anchor: { row: 2, col, offsetX: 0, offsetY: 0 }, width: 160, height: 90, zIndex, ...extra });

async function loadObjects(page, objects, charts = []) {
  await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects, charts }] });
  await settle(page);
}

const objectOf = async (page, id) => (await hook(page, 'objects')).find((entry) => entry.id === id);
const elementOf = async (page, id) => (await hook(page, 'objectElements')).find((entry) => entry.id === id);

async function centreOf(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function undo(page) {
  await page.keyboard.press('Control+z');
  await settle(page);
}

test('an inserted object is moved, resized and rotated by the pointer, one undo step each', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, []);
    const added = await hook(page, 'addObject', { type: 'shape', shape: 'rectangle', text: 'Box', width: 160, height: 90 });
    await settle(page);
    assert.match(added.id, /^object-/);
    assert.deepEqual([added.anchor.offsetX, added.anchor.offsetY, added.zIndex], [6, 6, 1]);
    assert.deepEqual(await hook(page, 'selectedObjects'), [added.id]);
    const selector = `.sheet-object[data-object-id="${added.id}"]`;
    assert.equal(await page.locator(`${selector} .vemra-graphics-handle`).count(), 9, 'eight resize handles and the rotation handle');

    // A press and release without moving records nothing.
    const centre = await centreOf(page, selector);
    await page.mouse.click(centre.x, centre.y);
    await settle(page);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object']);

    await drag(page, centre, { x: centre.x + 50, y: centre.y + 30 });
    let object = await objectOf(page, added.id);
    assert.deepEqual([object.anchor.offsetX, object.anchor.offsetY], [56, 36]);

    // Shift on a corner keeps the proportions; the larger scale wins.
    await drag(page, await centreOf(page, `${selector} [data-handle="se"]`), await centreOf(page, `${selector} [data-handle="se"]`).then((p) => ({ x: p.x + 80, y: p.y + 10 })), { shift: true });
    object = await objectOf(page, added.id);
    assert.deepEqual([Math.round(object.width), Math.round(object.height)], [240, 135]);

    // Rotating with Shift snaps to 15°: a quarter turn around the centre.
    const middle = await centreOf(page, selector);
    const knob = await centreOf(page, `${selector} [data-handle="rotate"]`);
    const radius = middle.y - knob.y;
    await drag(page, knob, { x: middle.x + radius, y: middle.y + 4 }, { shift: true });
    object = await objectOf(page, added.id);
    assert.equal(object.rotation, 90);
    const shown = await elementOf(page, added.id);
    assert.deepEqual([Math.round(shown.width), Math.round(shown.height)], [135, 240], 'the element is turned on screen');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object', 'Move object', 'Resize object', 'Rotate object']);

    await undo(page);
    assert.equal((await objectOf(page, added.id)).rotation, undefined);
    await undo(page);
    assert.deepEqual([(await objectOf(page, added.id)).width, (await objectOf(page, added.id)).height], [160, 90]);
    await undo(page);
    assert.equal((await objectOf(page, added.id)).anchor.offsetX, 6);
  });
});

test('a group is selected and moved as one; Shift-click takes one member out', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, [shape('a', 1, 1), shape('b', 4, 2), shape('c', 7, 3)]);
    await hook(page, 'selectObjects', ['a', 'b']);
    await page.locator('[data-panel="object"] [data-context-object-action="group"]').click();
    await settle(page);
    const grouped = await hook(page, 'objects');
    assert.ok(grouped[0].groupId && grouped[0].groupId === grouped[1].groupId, 'one group id');
    assert.equal(grouped[2].groupId, undefined);
    await hook(page, 'selectObjects', []);

    const a = await centreOf(page, '.sheet-object[data-object-id="a"]');
    await drag(page, a, { x: a.x + 20, y: a.y + 40 });
    assert.deepEqual((await hook(page, 'selectedObjects')).sort(), ['a', 'b'], 'pressing one member selects its group');
    const moved = await hook(page, 'objects');
    assert.deepEqual(moved.map((entry) => [entry.anchor.offsetX, entry.anchor.offsetY]), [[20, 40], [20, 40], [0, 0]]);

    const b = await centreOf(page, '.sheet-object[data-object-id="b"]');
    await page.keyboard.down('Shift');
    await page.mouse.click(b.x, b.y);
    await page.keyboard.up('Shift');
    await settle(page);
    assert.deepEqual(await hook(page, 'selectedObjects'), ['a']);

    assert.deepEqual(await hook(page, 'undoLabels'), ['Group Objects', 'Move object']);
    await undo(page);
    await undo(page);
    assert.ok((await hook(page, 'objects')).every((entry) => !entry.groupId && entry.anchor.offsetX === 0));
  });
});

test('charts and objects share one stacking order, arranged from the Object tab', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const chart = { id: 'chart-1', type: 'column', sourceSheetId: 's1', sourceRange: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 1 }, anchor: { row: 2, col: 1, offsetX: 40, offsetY: 20 }, width: 300, height: 200, zIndex: 2 };
    await loadObjects(page, [shape('low', 1, 1), shape('high', 1, 3, { anchor: { row: 2, col: 1, offsetX: 120, offsetY: 60 } })], [chart]);
    // What the pointer meets where all three overlap tells the real stacking.
    const topAt = () => page.evaluate(() => {
      const chartBox = document.querySelector('.sheet-chart').getBoundingClientRect();
      const hit = document.elementFromPoint(chartBox.left + 100, chartBox.top + 55);
      const owner = hit.closest('[data-object-id], [data-chart-id]');
      return owner ? owner.dataset.objectId || owner.dataset.chartId : '';
    });
    assert.equal(await topAt(), 'high');
    const emptyGrid = await page.evaluate(() => {
      const grid = document.getElementById('gridCanvas').getBoundingClientRect();
      return document.elementFromPoint(grid.right - 30, grid.bottom - 30).id;
    });
    assert.equal(emptyGrid, 'gridCanvas', 'the layers let the pointer reach the grid where nothing floats');
    assert.deepEqual((await hook(page, 'floatingOrder')).map((layer) => layer.id), ['low', 'chart-1', 'high']);

    await hook(page, 'selectObjects', ['low']);
    await settle(page);
    const button = (action) => page.locator(`[data-panel="object"] [data-context-object-action="${action}"]`);
    assert.equal(await button('back').isDisabled(), true, 'the bottom layer cannot go further back');
    await button('forward').click();
    await settle(page);
    assert.deepEqual((await hook(page, 'floatingOrder')).map((layer) => [layer.id, layer.zIndex]), [['chart-1', 1], ['low', 2], ['high', 3]]);
    await button('front').click();
    await settle(page);
    assert.equal(await topAt(), 'low');
    assert.equal(await button('front').isDisabled(), true);
    assert.equal(await button('forward').isDisabled(), true);

    await hook(page, 'selectFloating', { chartId: 'chart-1' });
    await hook(page, 'arrangeObjects', 'front');
    await settle(page);
    assert.equal(await topAt(), 'chart-1', 'a chart comes in front of the objects');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Bring Forward', 'Bring to Front', 'Bring to Front']);
    await undo(page);
    await undo(page);
    assert.deepEqual((await hook(page, 'floatingOrder')).map((layer) => layer.id), ['chart-1', 'low', 'high']);
  });
});

async function chooseLanguage(page, language) {
  await page.evaluate((choice) => document.querySelector(`#languageMenu [data-language="${choice}"]`).click(), language);
  await settle(page);
}

const snapshotObjects = () => [
  shape('one', 1, 1, { text: 'Selected shape', rotation: 12 }),
  shape('two', 4, 2, { text: 'Grouped A', groupId: 'group-x' }),
  shape('three', 4, 3, { text: 'Grouped B', groupId: 'group-x', anchor: { row: 7, col: 4, offsetX: 30, offsetY: 0 } }),
  shape('four', 8, 4, { text: 'Locked', locked: true }),
];

for (const theme of ['light', 'dark']) {
  for (const zoom of [100, 200]) {
    test(`snapshots of selected objects, ${theme}, ${zoom}%`, async () => {
      await editor.withEditor({ colorScheme: theme }, async ({ page }) => {
        await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
        await loadObjects(page, snapshotObjects());
        await setZoom(page, zoom);
        await hook(page, 'selectObjects', ['one'], 'one');
        await settle(page);
        const one = await elementOf(page, 'one');
        assert.ok(one.selected);
        const toolbar = await page.locator('.sheet-object-toolbar').boundingBox();
        assert.ok(toolbar.y > one.y + one.height - 1, 'the quick toolbar lies under the object');
        await snapshot(page, `objects-single-${theme}-${zoom}`);
        await hook(page, 'selectObjects', ['two', 'three']);
        await settle(page);
        assert.equal(await page.locator('.sheet-object-selection-box .vemra-graphics-handle').count(), 9);
        await snapshot(page, `objects-group-${theme}-${zoom}`);
      });
    });
  }

  test(`snapshots of the gradient editor and the formatting controls, ${theme}`, async () => {
    await editor.withEditor({ colorScheme: theme }, async ({ page }) => {
      await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
      await loadObjects(page, [shape('one', 1, 1, { fillColor: '#2f80ed', fillColor1: '#2f80ed', fillColor2: '#f2c94c' })]);
      await hook(page, 'selectObjects', ['one'], 'one', true);
      await settle(page);
      await page.locator('[data-vemra-object-popup-toggle="shadow:object"]').click();
      await settle(page);
      assert.equal(await page.locator('[data-vemra-object-popup="shadow:object"]').isVisible(), true);
      await snapshot(page, `objects-shadow-menu-${theme}`);
      await page.locator('[data-vemra-object-format-preset="strong"]').click();
      await settle(page);
      const shadowed = await objectOf(page, 'one');
      assert.deepEqual([shadowed.effectShadow, shadowed.shadowDistance, shadowed.shadowBlur], ['strong', 12, 20]);
      await page.locator('[data-vemra-object-popup-toggle="shadow:object"]').click();

      // The gradient editor opens from the fill colour picker's Gradient action.
      await page.locator('.ribbon-tab[data-tab="object"]').click();
      await page.locator('label:has(#contextObjectFillColor) .color-picker-proxy-button').click();
      await page.locator('[data-color-action="extra"][data-kind="gradient"]').click();
      await settle(page);
      // A click on the ramp adds a stop there; Apply records one step.
      const ramp = await page.locator('.vemra-ui-gradient-ramp').boundingBox();
      await page.mouse.click(ramp.x + ramp.width * 0.5, ramp.y + ramp.height / 2);
      await settle(page);
      assert.equal(await page.locator('.vemra-ui-gradient-handle').count(), 3);
      await page.locator('.vemra-ui-gradient-editor select').first().selectOption('radial');
      await settle(page);
      await snapshot(page, `objects-gradient-editor-${theme}`);
      await page.locator('.vemra-ui-side-panel [data-panel-action="apply"]').click();
      await settle(page);
      const filled = await objectOf(page, 'one');
      assert.equal(filled.fillType, 'gradient');
      assert.equal(filled.gradientType, 'radial');
      assert.equal(filled.gradientStops.length, 3);
      assert.deepEqual((await hook(page, 'undoLabels')).slice(-1), ['Gradient fill']);
    });
  });
}

test('the Object tab fill: a colour fills solidly, Transparent removes the fill, each one step; a locked shape disables it', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, [shape('one', 1, 1, { fillType: 'gradient', fillColor1: '#2f80ed', fillColor2: '#f2c94c' }), shape('two', 4, 2, { locked: true })]);
    await hook(page, 'selectObjects', ['one'], 'one', true);
    await settle(page);
    await page.locator('.ribbon-tab[data-tab="object"]').click();
    const fill = page.locator('#contextObjectFillColor');
    assert.equal(await fill.inputValue(), '#2f80ed', 'a gradient shows its first colour');
    const proxy = page.locator('label:has(#contextObjectFillColor) .color-picker-proxy-button');
    await proxy.click();
    const swatch = page.locator('[data-color]:visible').nth(3);
    const chosen = (await swatch.getAttribute('data-color')).toLowerCase();
    await swatch.click();
    await settle(page);
    const solid = await objectOf(page, 'one');
    assert.deepEqual([solid.fillType, solid.fillColor.toLowerCase()], ['solid', chosen]);
    await proxy.click();
    await page.locator('[data-color-action="transparent"]').click();
    await settle(page);
    const none = await objectOf(page, 'one');
    assert.deepEqual([none.fillType, none.fillColor], ['none', 'transparent']);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Object fill', 'Object fill']);
    await hook(page, 'selectObjects', ['two'], 'two', true);
    await settle(page);
    assert.equal(await fill.isDisabled(), true);
    assert.equal(await proxy.isDisabled(), true);
  });
});

test('a reflection number edited in the Effects menu draws a custom reflection that keeps following edits and a reopened file', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, [shape('one', 1, 1)]);
    await hook(page, 'selectObjects', ['one'], 'one', true);
    await settle(page);
    await page.locator('.ribbon-tab[data-tab="object"]').click();
    const reflectionOf = () => page.locator('.sheet-object[data-object-id="one"] .sheet-object-content').evaluate((node) => node.style.getPropertyValue('-webkit-box-reflect'));
    const edit = async (kind, value) => {
      if (await page.locator('[data-vemra-object-popup="effects:object"]').isHidden()) await page.click('[data-vemra-object-popup-toggle="effects:object"]');
      await page.fill(`[data-vemra-object-popup="effects:object"] [data-vemra-object-format="${kind}"]`, value);
      await page.press(`[data-vemra-object-popup="effects:object"] [data-vemra-object-format="${kind}"]`, 'Tab');
      await settle(page);
    };
    await edit('reflection-distance', '10');
    const stored = await objectOf(page, 'one');
    assert.deepEqual([stored.effectReflection, stored.reflectionDistance], ['custom', 10]);
    assert.match(await reflectionOf(), /below 10px/);
    await edit('reflection-opacity', '50');
    assert.match(await reflectionOf(), /below 10px .*0\.5\)/, 'a later edit is drawn too');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Object effects', 'Object effects']);
    await hook(page, 'loadWorkbook', await hook(page, 'workbook'));
    await settle(page);
    assert.match(await reflectionOf(), /below 10px .*0\.5\)/, 'the reopened workbook draws the reflection');
  });
});

test('snapshots in Croatian: the quick toolbar and the object menu', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await chooseLanguage(page, 'hr');
    assert.equal((await page.locator('[data-vemra-object-popup-toggle="shadow:object"]').textContent()).trim(), 'Sjena', 'the formatting captions follow the language');
    await loadObjects(page, snapshotObjects());
    await hook(page, 'selectObjects', ['four'], 'four');
    await settle(page);
    const titles = await page.locator('.sheet-object-toolbar button').evaluateAll((buttons) => buttons.map((button) => [button.title, button.disabled]));
    assert.ok(titles.some(([title, disabled]) => title === 'Otključaj' && !disabled), JSON.stringify(titles));
    assert.ok(titles.some(([title, disabled]) => title === 'Izbriši' && disabled), 'a locked object cannot be deleted');
    const box = await page.locator('.sheet-object[data-object-id="four"]').boundingBox();
    await page.mouse.click(box.x + 20, box.y + 20, { button: 'right' });
    await settle(page);
    assert.equal(await page.locator('#objectContextMenu').isVisible(), true);
    await snapshot(page, 'objects-menu-hr');
    await page.keyboard.press('Escape');
    await chooseLanguage(page, 'en');
  });
});

test('formatting controls: scoped pop-ups, escaped captions, presets reported, sync disabling whole sections', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const result = await page.evaluate(() => {
      const ui = window.VemraUI;
      const host = document.createElement('div');
      document.body.appendChild(host);
      const heard = [];
      const sets = ['first', 'second'].map((scope) => {
        const holder = document.createElement('div');
        holder.innerHTML = ui.objectFormattingMarkup({ scope, labels: { objectShadow: '<b>"Shadow"</b>' }, ids: { 'line-width': `${scope}-width` } }).all;
        host.appendChild(holder);
        const binding = ui.bindObjectFormattingMenu(holder, {
          onChange: (kind, value, control, event) => heard.push(['change', scope, kind, value, event.type]),
          onPreset: (value) => heard.push(['preset', scope, value]),
          onEffectPreset: (family, value) => heard.push(['effect', scope, family, value]),
        });
        return { holder, binding };
      });
      const [first, second] = sets;
      first.holder.querySelector('[data-vemra-object-popup-toggle="shadow:first"]').click();
      const firstOpen = !document.querySelector('[data-vemra-object-popup="shadow:first"]').classList.contains('hidden');
      const secondOpen = !document.querySelector('[data-vemra-object-popup="shadow:second"]').classList.contains('hidden');
      document.querySelector('[data-vemra-object-popup="effects:first"] [data-vemra-effect-preset="reflection:half"]').click();
      document.querySelector('[data-vemra-object-popup="shadow:first"] [data-vemra-object-format-preset="soft"]').click();
      const width = document.getElementById('second-width');
      width.value = '3.5';
      width.dispatchEvent(new Event('change', { bubbles: true }));
      second.binding.sync({ canShadow: false, lineWidth: 7, borderColor: '#123456', radius: 4 });
      const shadowControls = [
        ...second.holder.querySelectorAll('[data-vemra-object-format-section="shadow"] :is(input, button, select)'),
        ...document.querySelectorAll('[data-vemra-object-popup="shadow:second"] :is(input, button, select)'),
      ];
      const effectControls = [...document.querySelectorAll('[data-vemra-object-popup="effects:second"] :is(input, button)')];
      return {
        firstOpen,
        secondOpen,
        heard,
        caption: second.holder.querySelector('[data-vemra-object-popup-toggle="shadow:second"]').textContent,
        boldInjected: Boolean(host.querySelector('b')),
        shadowDisabled: shadowControls.length > 5 && shadowControls.every((control) => control.disabled),
        effectsEnabled: effectControls.every((control) => !control.disabled),
        synced: [width.value, second.holder.querySelector('[data-vemra-object-format="line-color"]').value, second.holder.querySelector('[data-vemra-object-format="corner-radius"]').value],
      };
    });
    assert.equal(result.firstOpen, true);
    assert.equal(result.secondOpen, false, 'another scope keeps its pop-up closed');
    assert.deepEqual(result.heard, [['effect', 'first', 'reflection', 'half'], ['preset', 'first', 'soft'], ['change', 'second', 'line-width', '3.5', 'change']]);
    assert.equal(result.caption, '<b>"Shadow"</b>');
    assert.equal(result.boldInjected, false, 'captions are text, never markup');
    assert.equal(result.shadowDisabled, true, 'the Shadow button, its presets and fields');
    assert.equal(result.effectsEnabled, true);
    assert.deepEqual(result.synced, ['7', '#123456', '4']);
  });
});

test('duplicate, rotate, lock and delete from the ribbon and the keyboard', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, [shape('a', 1, 1, { groupId: 'g', locked: true }), shape('b', 4, 2, { groupId: 'g' })]);
    const button = (action) => page.locator(`[data-panel="object"] [data-context-object-action="${action}"]`);
    await hook(page, 'selectObjects', ['a'], 'a');
    await settle(page);
    assert.equal(await button('delete').isDisabled(), true, 'a locked object cannot be deleted');
    await page.keyboard.press('Delete');
    await settle(page);
    assert.equal((await hook(page, 'objects')).length, 2, 'Delete refuses a locked selection');

    await button('duplicate').click();
    await settle(page);
    const objects = await hook(page, 'objects');
    const copy = objects[2];
    assert.notEqual(copy.id, 'a');
    assert.deepEqual([copy.anchor.offsetX, copy.anchor.offsetY, copy.groupId, copy.locked, copy.zIndex], [12, 12, null, true, 3]);
    assert.deepEqual(await hook(page, 'selectedObjects'), [copy.id], 'the copy becomes the selection');

    await hook(page, 'selectObjects', ['b'], 'b');
    await button('rotate-left').click();
    await settle(page);
    assert.equal((await objectOf(page, 'b')).rotation, 270);
    // The lock toggle is offered for every type, so a locked shape can be unlocked.
    await page.locator('.sheet-object-toolbar [data-action="lock"]').click();
    await settle(page);
    assert.equal((await objectOf(page, 'b')).locked, true);
    await page.locator('.sheet-object-toolbar [data-action="lock"]').click();
    await settle(page);
    assert.equal((await objectOf(page, 'b')).locked, false);

    await page.keyboard.press('Delete');
    await settle(page);
    assert.equal(await objectOf(page, 'b'), undefined);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Duplicate object', 'Rotate left', 'Toggle object lock', 'Toggle object lock', 'Delete object']);
    await hook(page, 'selectObjects', ['a']);
    await page.keyboard.press('Escape');
    await settle(page);
    assert.deepEqual(await hook(page, 'selectedObjects'), []);
    await undo(page);
    assert.equal((await objectOf(page, 'b')).rotation, 270, 'undo brings the deleted object back');
  });
});
