'use strict';
// The editor page starting in a real browser under the program's policy.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { openEditor, waitForStartup, policyViolations, startPageServer, useEditorBrowser } = require('./helpers/browser');

const editor = useEditorBrowser();

async function withEditor(options, body) {
  const opened = await editor.open(options);
  try {
    await body(opened);
  } finally {
    await opened.context.close();
  }
}

const rowHeight = (page, selector) => page.evaluate((s) => document.querySelector(s).getBoundingClientRect().height, selector);

test('starts with one empty workbook, Home active and the grid focused, within the policy', async () => {
  await withEditor({}, async ({ page, pageErrors }) => {
    await waitForStartup(page);
    const state = await page.evaluate(() => ({
      sheets: window.__vemraFoliumSmoke.workbook().sheets.length,
      cells: window.__vemraFoliumSmoke.workbook().sheets[0].cells.length,
      activeTab: document.querySelector('.ribbon-tab.active').dataset.tab,
      activePanels: [...document.querySelectorAll('.ribbon-panel.active')].map((panel) => panel.dataset.panel),
      focused: document.activeElement && document.activeElement.id,
      theme: document.documentElement.dataset.theme,
    }));
    assert.deepEqual(state, { sheets: 1, cells: 0, activeTab: 'home', activePanels: ['home'], focused: 'gridCanvas', theme: 'light' });
    assert.deepEqual(await policyViolations(page), []);
    assert.deepEqual(pageErrors, []);
  });
});

test('the six rows keep their heights, and the stage takes what is left', async () => {
  await withEditor({}, async ({ page }) => {
    await waitForStartup(page);
    const heights = {
      tabs: await rowHeight(page, '.ribbon-tabs'),
      formulaRow: await page.evaluate(() => {
        const bar = document.getElementById('formulaBar').getBoundingClientRect();
        const stage = document.querySelector('.workbook-stage').getBoundingClientRect();
        return stage.top - bar.top;
      }),
      strip: await rowHeight(page, '.sheet-strip'),
      status: await rowHeight(page, '.statusbar'),
      ribbonRow: await page.evaluate(() => {
        const tabs = document.querySelector('.ribbon-tabs').getBoundingClientRect();
        return document.getElementById('formulaBar').getBoundingClientRect().top - tabs.bottom;
      }),
    };
    assert.deepEqual(heights, { tabs: 34, formulaRow: 36, strip: 32, status: 28, ribbonRow: 99 });
    const stage = await rowHeight(page, '.workbook-stage');
    assert.equal(stage, 900 - 34 - 99 - 36 - 32 - 28);
  });
});

test('interface scale magnifies the bars but not the grid', async () => {
  await withEditor({}, async ({ page }) => {
    await waitForStartup(page);
    const before = await page.evaluate(() => document.getElementById('gridShell').getBoundingClientRect().width);
    await page.evaluate(() => {
      document.documentElement.dataset.interfaceScale = '150';
      document.documentElement.style.setProperty('--vemra-interface-scale', '1.5');
    });
    assert.equal(await rowHeight(page, '.ribbon-tabs'), 51);
    const ribbonRow = await page.evaluate(() => {
      const tabs = document.querySelector('.ribbon-tabs').getBoundingClientRect();
      return document.getElementById('formulaBar').getBoundingClientRect().top - tabs.bottom;
    });
    assert.equal(ribbonRow, 148.5);
    const headerRow = await page.evaluate(() => document.getElementById('columnHeaderCanvas').getBoundingClientRect().height);
    assert.equal(headerRow, 24);
    assert.equal(await page.evaluate(() => document.getElementById('gridShell').getBoundingClientRect().width), before);
  });
});

test('view flags from local storage: only "false" hides, only "true" keeps the sheet light', async () => {
  const cases = [
    { stored: {}, expect: { formulaBar: true, headings: true, lightSheet: false, formulaH: '32px' } },
    { stored: { 'vemraFolium.formulaBar': 'false' }, expect: { formulaBar: false, headings: true, lightSheet: false, formulaH: '0px' } },
    { stored: { 'vemraFolium.formulaBar': 'no', 'vemraFolium.headings': 'false' }, expect: { formulaBar: true, headings: false, lightSheet: false, formulaH: '32px' } },
    { stored: { 'vemraFolium.lightSheetInDarkMode': 'yes' }, expect: { formulaBar: true, headings: true, lightSheet: false, formulaH: '32px' } },
    { stored: { 'vemraFolium.lightSheetInDarkMode': 'true' }, expect: { formulaBar: true, headings: true, lightSheet: true, formulaH: '32px' } },
  ];
  for (const { stored, expect } of cases) {
    await withEditor({ localStorage: stored }, async ({ page }) => {
      await waitForStartup(page);
      const seen = await page.evaluate(() => ({
        formulaBar: document.getElementById('formulaBarToggle').checked,
        headings: document.getElementById('headingsToggle').checked,
        lightSheet: document.getElementById('lightSheetToggle').checked,
        formulaH: document.documentElement.style.getPropertyValue('--formula-h'),
        barHidden: document.getElementById('formulaBar').classList.contains('is-hidden'),
        headingsHidden: document.getElementById('gridShell').classList.contains('headings-hidden'),
      }));
      assert.deepEqual(
        { formulaBar: seen.formulaBar, headings: seen.headings, lightSheet: seen.lightSheet, formulaH: seen.formulaH },
        expect,
        JSON.stringify(stored)
      );
      assert.equal(seen.barHidden, !expect.formulaBar);
      assert.equal(seen.headingsHidden, !expect.headings);
    });
  }
});

test('a hidden formula bar gives its 36 px to the stage', async () => {
  const stageHeight = async (stored) => {
    let height = 0;
    await withEditor({ localStorage: stored }, async ({ page }) => {
      await waitForStartup(page);
      height = await rowHeight(page, '.workbook-stage');
    });
    return height;
  };
  assert.equal((await stageHeight({ 'vemraFolium.formulaBar': 'false' })) - (await stageHeight({})), 36);
});

test('the automation hook exists only under one of its switches', async () => {
  const cases = [
    { query: '', hook: false },
    { query: '?smoke', hook: true },
    { query: '?other=1#view&smoke=1', hook: true },
    { query: '?smokey=1', hook: false },
  ];
  for (const { query, hook } of cases) {
    await withEditor({ query }, async ({ page }) => {
      await page.waitForFunction(() => document.activeElement === document.getElementById('gridCanvas'));
      assert.equal(await page.evaluate(() => typeof window.__vemraFoliumSmoke === 'object'), hook, query);
    });
  }
  const flagged = await editor.open({ query: '', initScripts: [[() => { window.__VEMRA_SMOKE__ = true; }]] });
  try {
    await waitForStartup(flagged.page);
    const frozen = await flagged.page.evaluate(() => Object.isFrozen(window.__vemraFoliumSmoke));
    assert.equal(frozen, true);
  } finally {
    await flagged.context.close();
  }
});

test('the hook hands out copies and its writers change the model directly', async () => {
  await withEditor({}, async ({ page }) => {
    await waitForStartup(page);
    const result = await page.evaluate(() => {
      const hook = window.__vemraFoliumSmoke;
      hook.setRangeValues([['2', '3'], ['=A1*B1', 'text']], 0, 0);
      const copy = hook.cellObject(1, 0);
      copy.f = '=1';
      hook.setCellStyle(0, 0, { bold: true });
      return {
        product: hook.evaluateCell('SHEET1', 1, 0),
        formula: hook.cellObject(1, 0).f,
        style: hook.cellObject(0, 0).s,
        unknownSheet: hook.evaluateCell('No such sheet', '0', null),
        name: hook.activeSheetName(),
      };
    });
    assert.deepEqual(result, { product: 6, formula: '=A1*B1', style: { bold: true }, unknownSheet: 2, name: 'Sheet1' });
  });
});

test('a missing engine stops the editor with its message and wires nothing', async () => {
  const blocked = await startPageServer({ blockedPaths: ['editor/assets/js/bundles/engines.js'] });
  try {
    const opened = await openEditor(editor.browser, blocked, {});
    try {
      await opened.page.waitForLoadState('load');
      await opened.page.waitForTimeout(300);
      assert.ok(opened.pageErrors.some((text) => text.includes('Vemra Tallomy engine/shared charts failed to load.')), opened.pageErrors.join('\n'));
      assert.equal(await opened.page.evaluate(() => typeof window.__vemraFoliumSmoke), 'undefined');
      assert.equal(await opened.page.evaluate(() => document.getElementById('gridCanvas').width), 300);
    } finally {
      await opened.context.close();
    }
  } finally {
    await blocked.close();
  }
});

// At the grid's first focus, inside the first paint: opens the Insert tab and its
// Shape menu by clicks, as a user who clicks at once, and notes what they show.
function useControlsAtFirstPaint() {
  document.addEventListener('focusin', function atFirstPaint(event) {
    if (event.target.id !== 'gridCanvas') return;
    document.removeEventListener('focusin', atFirstPaint, true);
    const undrawn = (scope) => [...scope.querySelectorAll('[data-lucide]')].filter((host) => !host.querySelector('svg')).map((host) => host.dataset.lucide);
    document.querySelector('.ribbon-tab[data-tab="insert"]').click();
    document.getElementById('insertShapeButton').click();
    const panel = document.querySelector('.ribbon-panel[data-panel="insert"]');
    const menu = document.getElementById('shapeMenu');
    window.__atFirstPaint = {
      panelShown: panel.classList.contains('active'),
      panelUndrawn: undrawn(panel),
      menuShown: !menu.classList.contains('hidden'),
      menuUndrawn: undrawn(menu),
      shapeLabel: document.querySelector('#insertShapeButton .ribbon-label').textContent,
    };
  }, true);
}

test('a tab and a menu used in the first paint show every icon and their language', async () => {
  for (const [language, shapeLabel] of [['en', 'Shape'], ['hr', 'Oblik']]) {
    await withEditor({ initScripts: [[useControlsAtFirstPaint]], stub: { preferences: { ui: { language } } } }, async ({ page, pageErrors }) => {
      await waitForStartup(page);
      const seen = await page.evaluate(() => window.__atFirstPaint);
      assert.deepEqual(seen, { panelShown: true, panelUndrawn: [], menuShown: true, menuUndrawn: [], shapeLabel }, language);
      assert.deepEqual(pageErrors, []);
    });
  }
});

// At the grid's first focus, inside the first paint: a key press, as a user who
// starts at once, then what the Object tab's line controls show (no object is selected).
function readObjectControlsAtFirstPaint() {
  document.addEventListener('focusin', function atFirstPaint(event) {
    if (event.target.id !== 'gridCanvas') return;
    document.removeEventListener('focusin', atFirstPaint, true);
    event.target.dispatchEvent(new KeyboardEvent('keydown', { key: 'Shift', bubbles: true }));
    const group = document.getElementById('sheetsObjectLineGroup');
    const line = [...group.querySelectorAll('[data-vemra-object-format-section="line"] :is(button, input, select)')];
    const colorButton = group.querySelector('[data-vemra-object-color-button]');
    window.__objectControlsAtFirstPaint = {
      lineControls: line.length > 3,
      lineDisabled: line.filter((control) => !control.disabled).map((control) => control.outerHTML.slice(0, 80)),
      colorLabel: colorButton && colorButton.getAttribute('aria-label'),
    };
  }, true);
}

test('the Object tab\'s controls are built, bound and in the language at the first input', async () => {
  for (const [language, colorLabel] of [['en', 'Line color'], ['hr', 'Boja crte']]) {
    await withEditor({ initScripts: [[readObjectControlsAtFirstPaint]], stub: { preferences: { ui: { language } } } }, async ({ page, pageErrors }) => {
      await waitForStartup(page);
      assert.deepEqual(await page.evaluate(() => window.__objectControlsAtFirstPaint), { lineControls: true, lineDisabled: [], colorLabel }, language);
      assert.deepEqual(pageErrors, []);
    });
  }
});

// Counts the animation-frame callbacks that draw on the grid canvas until its first focus.
function countGridPaintsToFirstFocus() {
  const drawing = new Set();
  let current = 0;
  let next = 0;
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => requestFrame((time) => {
    current = ++next;
    try {
      callback(time);
    } finally {
      current = 0;
    }
  });
  const context = CanvasRenderingContext2D.prototype;
  for (const name of ['clearRect', 'fillRect', 'stroke', 'fillText', 'drawImage']) {
    const draw = context[name];
    context[name] = function (...args) {
      if (current && this.canvas.id === 'gridCanvas') drawing.add(current);
      return draw.apply(this, args);
    };
  }
  document.addEventListener('focusin', function atFirstFocus(event) {
    if (event.target.id !== 'gridCanvas') return;
    document.removeEventListener('focusin', atFirstFocus, true);
    window.__gridPaintsToFirstFocus = drawing.size;
  }, true);
}

test('start-up draws the grid once, in the frame that focuses it', async () => {
  await withEditor({ initScripts: [[countGridPaintsToFirstFocus]] }, async ({ page }) => {
    await waitForStartup(page);
    assert.equal(await page.evaluate(() => window.__gridPaintsToFirstFocus), 1);
  });
});

// Every text the status field held from the first parsed HTML on, while the
// host holds the command line's workbook back until the test lets it go.
function watchStatusWhileLaunching() {
  Object.defineProperty(window, 'vemraLaunchWorkbookPending', { value: true });
  window.__statusTexts = [];
  let release;
  const answered = new Promise((resolve) => { release = resolve; });
  window.__releaseLaunch = () => release(null);
  window.__stubHostAnswers = { launch_workbook: () => answered };
  // Each text put in, even one replaced again within the same task.
  const note = (records) => {
    for (const record of records) {
      const field = record.target.nodeType === Node.ELEMENT_NODE ? record.target.closest('#readyStatus') : null;
      if (!field) continue;
      const text = [...record.addedNodes].map((node) => node.textContent).join('');
      if (window.__statusTexts[window.__statusTexts.length - 1] !== text) window.__statusTexts.push(text);
    }
  };
  new MutationObserver(note).observe(document, { childList: true, subtree: true });
}

test('started with a workbook to open, the status never says ready and no empty workbook\'s tab shows before it came, in the interface language', async () => {
  for (const [language, opening, ready] of [['en', 'Opening…', 'Ready'], ['hr', 'Otvaranje…', 'Spremno']]) {
    await withEditor({ initScripts: [[watchStatusWhileLaunching]], stub: { preferences: { ui: { language } } } }, async ({ page }) => {
      await waitForStartup(page);
      const whileOpening = await page.evaluate(() => window.__statusTexts.slice());
      assert.deepEqual(whileOpening.filter((text) => text !== ''), [opening], `${language}: ${JSON.stringify(whileOpening)}`);
      const tabsShown = () => page.evaluate(() => getComputedStyle(document.getElementById('sheetTabs')).visibility === 'visible');
      assert.equal(await tabsShown(), false, `${language}: the empty workbook's tabs are hidden while opening`);
      await page.evaluate(() => window.__releaseLaunch());
      await page.waitForFunction((text) => document.getElementById('readyStatus').textContent === text, ready);
      assert.equal(await tabsShown(), true, `${language}: the tabs are back once opened`);
    });
  }
});
