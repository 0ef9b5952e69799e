'use strict';
// Shapes and text frames in a real browser: drawn by dragging from the Insert
// tab, a frame's text typed and formatted in place, stored markup shown
// without anything active; snapshots of every shape with fills and effects.
const test = require('node:test');
const assert = require('node:assert/strict');
const { useEditorBrowser, snapshot, setZoom, drag, hook, settle } = require('./helpers/browser');

const editor = useEditorBrowser();

async function loadObjects(page, objects) {
  await hook(page, 'loadWorkbook', { sheets: [{ id: 's1', name: 'Sheet1', objects }] });
  await settle(page);
}

async function gridPoint(page, x, y) {
  const box = await page.locator('#gridCanvas').boundingBox();
  return { x: box.x + x, y: box.y + y };
}

async function chooseShape(page, type) {
  await page.locator('.ribbon-tab[data-tab="insert"]').click();
  await page.locator('#insertShapeButton').click();
  await page.locator(`#shapeMenu [data-shape-type="${type}"]`).click();
}

test('a shape is drawn by dragging: a 3-pixel drag inserts nothing, Shift makes the star square, Escape cancels', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, []);
    await chooseShape(page, 'star');
    assert.equal(await page.locator('#gridShell').evaluate((shell) => shell.classList.contains('drawing-object')), true, 'the grid shows the crosshair');
    await drag(page, await gridPoint(page, 200, 120), await gridPoint(page, 203, 121));
    assert.deepEqual(await hook(page, 'objects'), []);

    await chooseShape(page, 'star');
    await page.keyboard.press('Escape');
    await drag(page, await gridPoint(page, 200, 120), await gridPoint(page, 300, 200));
    assert.deepEqual(await hook(page, 'objects'), [], 'Escape left draw mode');

    await chooseShape(page, 'star');
    await drag(page, await gridPoint(page, 200, 120), await gridPoint(page, 330, 180), { shift: true });
    const [star] = await hook(page, 'objects');
    assert.deepEqual([star.type, star.shape, Math.round(star.width), Math.round(star.height)], ['shape', 'star', 130, 130]);
    const shown = await page.locator(`.sheet-object[data-object-id="${star.id}"]`).boundingBox();
    const start = await gridPoint(page, 200, 120);
    assert.deepEqual([Math.round(shown.x), Math.round(shown.y)], [Math.round(start.x), Math.round(start.y)], 'anchored where the drag began');
    assert.equal(await page.locator(`.sheet-object[data-object-id="${star.id}"] polygon`).getAttribute('vector-effect'), 'non-scaling-stroke');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object']);
  });
});

test('a text frame is drawn, typed into, and a selected word made bold as one edit step', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, []);
    await page.locator('.ribbon-tab[data-tab="insert"]').click();
    await page.locator('#insertTextFrameButton').click();
    await drag(page, await gridPoint(page, 150, 100), await gridPoint(page, 400, 200));
    const [frame] = await hook(page, 'objects');
    assert.deepEqual([frame.type, frame.text], ['text', 'Text']);
    const selector = `.sheet-object[data-object-id="${frame.id}"]`;

    // Entering and leaving without typing records nothing.
    await page.locator(selector).dblclick();
    await page.keyboard.press('Escape');
    await settle(page);
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object']);

    await page.locator(selector).dblclick();
    await page.keyboard.press('Control+a');
    await page.keyboard.type('Hello world');
    await page.keyboard.press('Shift+Control+ArrowLeft');
    await page.locator('.ribbon-tab[data-tab="home"]').click();
    await page.locator('#boldButton').click();
    await settle(page);
    await page.locator(`${selector} [contenteditable="true"]`).focus();
    await page.keyboard.press('Escape');
    await settle(page);
    const [edited] = await hook(page, 'objects');
    assert.equal(edited.text, 'Hello world');
    assert.match(edited.html, /^Hello <span style="font-weight: 700;?">world<\/span>$/);
    assert.equal(edited.bold, undefined, 'the frame itself is not bold');
    assert.deepEqual(await hook(page, 'undoLabels'), ['Insert object', 'Edit text frame']);
    assert.equal(await page.locator(`${selector} .sheet-text-frame-text span`).evaluate((span) => getComputedStyle(span).fontWeight), '700');

    // Without an edit, Bold formats the whole frame as its own step.
    await hook(page, 'selectObjects', [frame.id], frame.id);
    await page.locator('.ribbon-tab[data-tab="home"]').click();
    await page.locator('#boldButton').click();
    await settle(page);
    assert.equal((await hook(page, 'objects'))[0].bold, true);
    assert.deepEqual((await hook(page, 'undoLabels')).slice(-1), ['Format text frame']);
  });
});

test('stored frame markup shows its text and styles but nothing active or remote', async () => {
  await editor.withEditor({}, async ({ page }) => {
    const hostile =
      '<img src=x onerror="window.__hit=1">Safe <b onclick="window.__hit=2">bold</b><script>window.__hit=3</script>' +
      '<a href="javascript:window.__hit=4">link</a><span style="background:url(https://example.com/t.png);color:#c0392b">red</span>' +
      '<iframe src="https://example.com"></iframe><svg onload="window.__hit=5"></svg>';
    await loadObjects(page, [{ id: 'f', type: 'text', text: 'x', html: hostile, anchor: { row: 1, col: 1, offsetX: 0, offsetY: 0 }, width: 300, height: 80, zIndex: 1 }]);
    const content = page.locator('.sheet-object[data-object-id="f"] .sheet-text-frame-text');
    assert.equal(await content.textContent(), 'Safe boldlinkred');
    const found = await content.evaluate((element) => ({
      elements: [...element.querySelectorAll('*')].map((node) => node.tagName).sort(),
      attributes: [...element.querySelectorAll('*')].flatMap((node) => [...node.attributes].map((attribute) => attribute.name)),
      css: [...element.querySelectorAll('span')].map((span) => span.getAttribute('style')).join(' | '),
    }));
    assert.deepEqual(found.elements, ['SPAN', 'SPAN']);
    assert.deepEqual([...new Set(found.attributes)], ['style']);
    assert.doesNotMatch(found.css, /url|background/);
    assert.equal(await page.evaluate(() => window.__hit), undefined);
    const printed = await page.evaluate((html) => window.__vemraFoliumSmoke.textFrameSafeHtml(html), hostile);
    assert.equal(printed, 'Safe <span style="font-weight: 700">bold</span>link<span style="color: #c0392b">red</span>');
  });
});

test('text pasted or dropped into a frame being edited is stored as text and checked styles only', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, [{ id: 'f', type: 'text', text: 'Start', anchor: { row: 1, col: 1, offsetX: 0, offsetY: 0 }, width: 320, height: 120, zIndex: 1 }]);
    const selector = '.sheet-object[data-object-id="f"]';
    // A remote picture would be fetched once it is in the page (the policy refuses it and the test fails): pasted and dropped ones never get there.
    const remote = '<img src="https://example.com/t.png"><b>Bold</b> <span style="position:fixed;color:#c0392b">red</span><script>window.__hit=1</script>';
    const local = remote.replace(' src="https://example.com/t.png"', ' alt="logo"');
    const stored = async () => (await hook(page, 'objects'))[0].html;
    const cases = [
      // What the web view's own paste would put in: the editor's content is stored cleaned.
      ['put into the content', local, (markup) => document.execCommand('insertHTML', false, markup)],
      ['pasted', remote, (markup) => {
        const transfer = new DataTransfer();
        transfer.setData('text/html', markup);
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
      }],
      ['dropped', remote, (markup) => {
        const transfer = new DataTransfer();
        transfer.setData('text/html', markup);
        const box = document.activeElement.getBoundingClientRect();
        document.activeElement.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true, clientX: box.right - 4, clientY: box.top + 8 }));
      }],
    ];
    for (const [name, markup, put] of cases) {
      await page.locator(selector).dblclick();
      await page.evaluate(put, markup);
      await page.evaluate(() => document.activeElement.dispatchEvent(new InputEvent('input', { bubbles: true })));
      const html = await stored();
      assert.match(html, /<span style="font-weight: 700">Bold<\/span> <span style="color: #c0392b">red<\/span>/, name);
      assert.doesNotMatch(html, /img|logo|script|position|https/, name);
      await page.keyboard.press('Escape');
      await settle(page);
      assert.doesNotMatch(await page.locator(`${selector} .sheet-text-frame-text`).innerHTML(), /img|position/, name);
    }
    assert.equal(await page.evaluate(() => window.__hit), undefined);
  });
});

// Another program's HTML with a picture inline in its markup (about 300 KB
// of address): the picture goes as a whole, the text after it stays.
test('markup with a large inline picture pasted into a frame keeps its text and shows no markup', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, [{ id: 'f', type: 'text', text: '', anchor: { row: 1, col: 1, offsetX: 0, offsetY: 0 }, width: 320, height: 120, zIndex: 1 }]);
    const selector = '.sheet-object[data-object-id="f"]';
    await page.locator(selector).dblclick();
    await page.evaluate(() => {
      const markup = `<p>Before</p><img src="data:image/png;base64,${'iVBO'.repeat(75000)}"><p>After the <b>picture</b></p>`;
      const transfer = new DataTransfer();
      transfer.setData('text/html', markup);
      transfer.setData('text/plain', 'Before After the picture');
      document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
      document.activeElement.dispatchEvent(new InputEvent('input', { bubbles: true }));
    });
    const [frame] = await hook(page, 'objects');
    assert.equal(frame.text, 'Before\nAfter the picture');
    assert.doesNotMatch(frame.html, /img|data:|iVBO/);
    await page.keyboard.press('Escape');
    await settle(page);
    assert.equal(await page.locator(`${selector} .sheet-text-frame-text`).innerText(), 'Before\nAfter the picture');
  });
});

const ALL_SHAPES = ['rectangle', 'oval', 'triangle', 'diamond', 'pentagon', 'hexagon', 'octagon', 'parallelogram', 'trapezoid', 'star', 'arrow-right', 'arrow-left', 'arrow-up', 'arrow-down', 'chevron', 'cross', 'heart'];
const LOOKS = [
  { fillColor: '#e7f4ee' },
  { fillType: 'gradient', fillColor1: '#2f80ed', fillColor2: '#f2c94c', gradientAngle: 45 },
  { fillType: 'gradient', gradientType: 'radial', gradientStops: [{ color: '#ffffff', offset: 0 }, { color: '#9b51e0', offset: 100 }] },
  { fillType: 'none', lineStyle: 'dash', lineColor: '#c0392b', lineWidth: 3 },
  { fillColor: '#fde7c8', effectShadow: 'medium', shadowDistance: 7, shadowBlur: 12, shadowOpacity: 24 },
  { fillColor: '#d6e4ff', effectGlow: 'strong', glowRadius: 14, glowOpacity: 52 },
];

const gallery = () => [
  ...ALL_SHAPES.map((type, index) => ({
    id: `s${index}`,
    type: 'shape',
    shape: index === 1 ? 'Ellipse' : type,
    text: index % 4 === 0 ? type : '',
    radius: type === 'rectangle' ? 12 : undefined,
    anchor: { row: 1 + Math.floor(index / 6) * 5, col: 1 + (index % 6) * 2, offsetX: 4, offsetY: 4 },
    width: 110,
    height: 80,
    zIndex: index + 1,
    ...LOOKS[index % LOOKS.length],
  })),
  {
    id: 'frame',
    type: 'text',
    text: 'Notes',
    html: 'Quarterly <span style="font-weight: 700">notes</span><br><span style="color: #c0392b; font-style: italic">check totals</span>',
    fillType: 'gradient',
    fillColor1: '#fff8e1',
    fillColor2: '#ffffff',
    lineColor: '#c9a227',
    lineWidth: 2,
    verticalAlign: 'middle',
    textAlign: 'center',
    fontSize: 14,
    anchor: { row: 11, col: 10, offsetX: 4, offsetY: 4 },
    width: 230,
    height: 80,
    zIndex: 30,
  },
];

for (const theme of ['light', 'dark']) {
  for (const zoom of [100, 200]) {
    test(`snapshot of the 17 shapes and a text frame, ${theme}, ${zoom}%`, async () => {
      await editor.withEditor({ colorScheme: theme }, async ({ page }) => {
        await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
        await loadObjects(page, gallery());
        await setZoom(page, zoom);
        await settle(page);
        if (zoom === 100) assert.equal(await page.locator('#objectLayer .sheet-shape-svg').count(), 17);
        assert.equal(await page.locator('.sheet-object[data-object-id="s1"] ellipse').count(), 1, 'Ellipse draws as an oval');
        await snapshot(page, `shapes-gallery-${theme}-${zoom}`);
      });
    });
  }
  test(`snapshot of the Shape menu, ${theme}`, async () => {
    await editor.withEditor({ colorScheme: theme }, async ({ page }) => {
      await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
      await page.locator('.ribbon-tab[data-tab="insert"]').click();
      await page.locator('#insertShapeButton').click();
      await settle(page);
      assert.equal(await page.locator('#shapeMenu .sheet-shape-svg').count(), 17);
      await snapshot(page, `shapes-menu-${theme}`);
    });
  });
}

test('a new text frame reads "Tekst" in Croatian, and its edit is shown in place', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await page.evaluate(() => document.querySelector('#languageMenu [data-language="hr"]').click());
    await loadObjects(page, []);
    await page.locator('.ribbon-tab[data-tab="insert"]').click();
    await page.locator('#insertTextFrameButton').click();
    await drag(page, await gridPoint(page, 150, 100), await gridPoint(page, 380, 190));
    const [frame] = await hook(page, 'objects');
    assert.equal(frame.text, 'Tekst');
    await page.locator(`.sheet-object[data-object-id="${frame.id}"]`).dblclick();
    await page.keyboard.type(' za provjeru');
    await page.keyboard.press('Shift+Control+ArrowLeft');
    await settle(page);
    await snapshot(page, 'text-frame-editing-hr');
    await page.keyboard.press('Escape');
    await page.evaluate(() => document.querySelector('#languageMenu [data-language="en"]').click());
  });
});

test('lines and arrows are drawn from the Lines menu: a horizontal drag with Shift stays level; snapshot', async () => {
  for (const theme of ['light', 'dark']) {
    await editor.withEditor({ colorScheme: theme }, async ({ page }) => {
      await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
      await loadObjects(page, []);
      const draw = async (kind, from, to, shift) => {
        await page.locator('.ribbon-tab[data-tab="insert"]').click();
        await page.locator('#insertLineButton').click();
        await page.locator(`#lineMenu [data-line-type="${kind}"]`).click();
        await drag(page, await gridPoint(page, from.x, from.y), await gridPoint(page, to.x, to.y), { shift });
      };
      await draw('line', { x: 100, y: 200 }, { x: 300, y: 206 }, true);
      await draw('arrow', { x: 400, y: 120 }, { x: 600, y: 320 }, false);
      const [line, arrow] = await hook(page, 'objects');
      assert.deepEqual([line.lineKind, Math.round(line.width), line.height, line.rotation, line.lineWidth], ['line', 200, 20, 0, 3]);
      const box = await page.locator(`.sheet-object[data-object-id="${line.id}"]`).boundingBox();
      const grid = await page.locator('#gridCanvas').boundingBox();
      assert.equal(Math.round(box.y + box.height / 2 - grid.y), 200, 'centred on the drag');
      assert.deepEqual([arrow.lineKind, arrow.rotation], ['arrow', 45]);
      assert.equal(await page.locator(`.sheet-object[data-object-id="${arrow.id}"] marker path`).count(), 1);
      await hook(page, 'selectObjects', [], null);
      await settle(page);
      await snapshot(page, `lines-${theme}`);
    });
  }
});

test('a text frame without colours of its own follows the theme there and back', async () => {
  await editor.withEditor({}, async ({ page }) => {
    await loadObjects(page, [{ id: 'note', type: 'textFrame', text: 'Note', anchor: { row: 1, col: 1, offsetX: 0, offsetY: 0 }, width: 160, height: 60 }]);
    const look = () => page.$eval('[data-object-id="note"] .sheet-text-frame', (frame) => {
      const style = getComputedStyle(frame);
      return { background: style.backgroundColor, text: style.color };
    });
    const light = await look();
    const seen = [];
    for (const theme of ['dark', 'light']) {
      await page.evaluate(() => document.getElementById('themeToggleButton').click());
      await settle(page);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), theme);
      seen.push(await look());
    }
    assert.notDeepEqual(seen[0], light, 'the dark theme gives the frame its dark panel');
    assert.deepEqual(seen[1], light, 'back in the light theme the frame is light again');
  });
});
