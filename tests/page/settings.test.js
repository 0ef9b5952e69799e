'use strict';
// Settings end to end in the page: start-up in the stored language, theme and
// zoom; the settings dialog storing, applying and refusing; the unsaved-changes question.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { waitForStartup, policyViolations, snapshot, useEditorBrowser } = require('./helpers/browser');

const editor = useEditorBrowser();

function openWithHost(options = {}) {
  return editor.open(options);
}

async function openSettings(page) {
  await page.evaluate(() => document.getElementById('settingsButton').click());
  await page.waitForSelector('#vemraSuitexSettingsDialog [role="dialog"]');
}

async function lastStored(page) {
  return page.evaluate(() => {
    const writes = window.__stubHost.calls().filter((call) => call.command === 'preferences_write');
    return writes.length ? writes[writes.length - 1].args.settings : null;
  });
}

const pageState = () => ({
  lang: document.documentElement.lang,
  theme: document.documentElement.dataset.theme,
  zoom: document.getElementById('zoomLabel').textContent.trim(),
  homeTab: document.querySelector('.ribbon-tab[data-tab="home"]').textContent.trim(),
});

test('the editor starts in the stored language, appearance and sheet zoom', async () => {
  const { context, page, pageErrors } = await openWithHost({ stub: { preferences: { ui: { language: 'hr', appearance: 'dark', defaultSheetZoom: 150 } } } });
  try {
    await waitForStartup(page);
    assert.deepEqual(await page.evaluate(pageState), { lang: 'hr', theme: 'dark', zoom: '150%', homeTab: 'Polazno' });
    assert.equal(await page.evaluate(() => window.VemraSettings === window.VemraSuitexSettings && window.VemraPlatform.mode), 'desktop');
    assert.deepEqual(await policyViolations(page), []);
    assert.deepEqual(pageErrors, []);
  } finally {
    await context.close();
  }
});

test('language and appearance chosen in the dialog apply at once and are there after a restart', async () => {
  const first = await openWithHost({ colorScheme: 'light' });
  let stored;
  try {
    await waitForStartup(first.page);
    await openSettings(first.page);
    await first.page.selectOption('#vemraSettingsLanguage', 'sl');
    await first.page.selectOption('#vemraSettingsAppearance', 'dark');
    await first.page.selectOption('#vemraSettingsScale', '150');
    await first.page.click('#vemraSuitexSettingsDialog [data-dialog-action="apply"]');
    await first.page.waitForSelector('#vemraSuitexSettingsDialog', { state: 'detached' });
    const state = await first.page.evaluate(pageState);
    assert.deepEqual([state.lang, state.theme], ['sl', 'dark']);
    assert.deepEqual(await first.page.evaluate(() => [document.documentElement.dataset.interfaceScale,
      document.documentElement.style.getPropertyValue('--vemra-interface-scale')]), ['150', '1.5']);
    stored = await lastStored(first.page);
    assert.deepEqual([stored.ui.language, stored.ui.appearance, stored.ui.scale, stored.recent.limit], ['sl', 'dark', 150, 30]);
    assert.deepEqual(first.pageErrors, []);
  } finally {
    await first.context.close();
  }
  const second = await openWithHost({ stub: { preferences: stored } });
  try {
    await waitForStartup(second.page);
    const state = await second.page.evaluate(pageState);
    assert.deepEqual([state.lang, state.theme], ['sl', 'dark']);
  } finally {
    await second.context.close();
  }
});

test('the recent limit is clamped, never refused; Cancel stores nothing', async () => {
  const { context, page } = await openWithHost();
  try {
    await waitForStartup(page);
    for (const [typed, kept] of [['0', 30], ['500', 100], ['-3', 1], ['', 30], ['42', 42]]) {
      await openSettings(page);
      await page.click('#vemraSettingsTab-files');
      await page.fill('#vemraSettingsRecentLimit', typed);
      await page.click('#vemraSuitexSettingsDialog [data-dialog-action="apply"]');
      await page.waitForSelector('#vemraSuitexSettingsDialog', { state: 'detached' });
      assert.equal((await lastStored(page)).recent.limit, kept, `typed ${JSON.stringify(typed)}`);
    }
    const writes = await page.evaluate(() => window.__stubHost.calls().filter((call) => call.command === 'preferences_write').length);
    await openSettings(page);
    await page.click('#vemraSettingsTab-user');
    await page.fill('#vemraSettingsUserName', 'Not Saved');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#vemraSuitexSettingsDialog', { state: 'detached' });
    assert.equal(await page.evaluate(() => window.__stubHost.calls().filter((call) => call.command === 'preferences_write').length), writes);
    await openSettings(page);
    await page.click('#vemraSettingsTab-user');
    assert.equal(await page.inputValue('#vemraSettingsUserName'), '', 'a cancelled edit does not come back');
  } finally {
    await context.close();
  }
});

test('a failing store keeps the dialog open with the message; an unreadable file is never written', async () => {
  const cases = [
    [{ preferences_write: 'No space left on device (os error 28)' }, 'Settings could not be saved.', 1],
    [{ preferences_read: 'The settings file is too large.' }, 'Settings could not be saved. The settings file is too large.', 0],
  ];
  for (const [failures, message, writes] of cases) {
    const { context, page, pageErrors } = await openWithHost({ stub: { failures } });
    try {
      await waitForStartup(page);
      await openSettings(page);
      await page.selectOption('#vemraSettingsLanguage', 'hr');
      await page.click('#vemraSuitexSettingsDialog [data-dialog-action="apply"]');
      await page.waitForSelector('#vemraSuitexSettingsDialog .vemra-settings-error:not([hidden])');
      assert.equal(await page.textContent('#vemraSuitexSettingsDialog [role="alert"]'), message);
      assert.equal(await page.inputValue('#vemraSettingsLanguage'), 'hr', 'the dialog keeps its values');
      assert.equal(await page.isEnabled('#vemraSuitexSettingsDialog [data-dialog-action="apply"]'), true);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
      assert.equal(await page.evaluate(() => window.__stubHost.calls().filter((call) => call.command === 'preferences_write').length), writes);
      assert.ok(pageErrors.length > 0 && pageErrors.every((text) => text.startsWith('[Vemra settings]')), pageErrors.join('\n'));
    } finally {
      await context.close();
    }
  }
});

test('System appearance follows the desktop colour scheme while the page runs', async () => {
  const { context, page } = await openWithHost({ colorScheme: 'light', stub: { preferences: { ui: { appearance: 'system' } } } });
  try {
    await waitForStartup(page);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'light');
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'dark');
    await page.evaluate(() => window.VemraSuite.settings.set('ui.appearance', 'light'));
    await page.emulateMedia({ colorScheme: 'light' });
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'dark', 'a stored choice is not overridden by the desktop');
  } finally {
    await context.close();
  }
});

test('the unsaved-changes question: Escape cancels, Enter saves, buttons answer, Croatian page texts', async () => {
  const { context, page } = await openWithHost();
  try {
    await waitForStartup(page);
    const ask = (options) => page.evaluate((given) => {
      window.__answer = window.VemraSettings.confirmUnsavedChanges(given);
    }, options);
    const answer = () => page.evaluate(() => window.__answer);
    await ask();
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('.vemra-confirm-dialog button')].map((b) => [b.textContent, b.dataset.confirm])),
      [['Don\u2019t Save', 'discard'], ['Cancel', 'cancel'], ['Save', 'save']]);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.confirm), 'save');
    await page.keyboard.press('Escape');
    assert.equal(await answer(), 'cancel');
    assert.equal(await page.locator('.vemra-confirm-backdrop').count(), 0);
    await ask();
    await page.keyboard.press('Enter');
    assert.equal(await answer(), 'save');
    await ask({ title: '  ', detail: 'Close Marks.vtaly?' });
    assert.equal(await page.textContent('#vemraConfirmTitle'), 'Unsaved changes');
    assert.equal(await page.textContent('.vemra-confirm-detail'), 'Close Marks.vtaly?');
    await page.click('[data-confirm="discard"]');
    assert.equal(await answer(), 'discard');
    await page.evaluate(() => { document.documentElement.lang = 'hr-HR'; });
    await ask();
    assert.equal(await page.textContent('#vemraConfirmTitle'), 'Nespremljene promjene');
    await page.mouse.click(5, 5);
    assert.equal(await answer(), 'cancel', 'a press outside the card cancels');
  } finally {
    await context.close();
  }
});

test('snapshots of the settings dialog: light and dark, English and Croatian', async () => {
  for (const [language, appearance] of [['en', 'light'], ['hr', 'dark']]) {
    const { context, page, pageErrors } = await openWithHost({ stub: { preferences: { ui: { language, appearance }, fonts: { disabled: ['Lora'] } } } });
    try {
      await waitForStartup(page);
      await openSettings(page);
      await snapshot(page, `settings-general-${language}-${appearance}`);
      await page.click('#vemraSettingsTab-fonts');
      await page.fill('#vemraSettingsFontSearch', 'lo');
      assert.equal(await page.isChecked('input[data-font-family="Lora"]'), false);
      await snapshot(page, `settings-fonts-${language}-${appearance}`);
      assert.deepEqual(pageErrors, []);
      assert.deepEqual(await policyViolations(page), []);
    } finally {
      await context.close();
    }
  }
});

test('Files: recovery is shown unavailable and unticked with the reason, and saving keeps its stored keys as they were', async () => {
  // Stored on or off, the box is unticked: no recovery information is kept either way.
  const looks = [['en', 'light', 100, true], ['en', 'dark', 200, false], ['hr', 'light', 200, true], ['hr', 'dark', 100, false]];
  for (const [language, appearance, scale, autosaveRecovery] of looks) {
    const files = { autosaveRecovery, autosaveIntervalSeconds: 7, defaultWorkbookFormat: 'ods' };
    const { context, page, pageErrors } = await openWithHost({ stub: { preferences: { ui: { language, appearance, scale }, files } } });
    try {
      await waitForStartup(page);
      await openSettings(page);
      await page.click('#vemraSettingsTab-files');
      const shown = await page.evaluate(() => ({
        checkbox: [document.getElementById('vemraSettingsAutosave').disabled, document.getElementById('vemraSettingsAutosave').checked],
        interval: [document.getElementById('vemraSettingsAutosaveInterval').disabled, document.getElementById('vemraSettingsAutosaveInterval').value],
        note: document.getElementById('vemraSettingsRecoveryNote').textContent,
        described: document.getElementById('vemraSettingsAutosave').getAttribute('aria-describedby'),
      }));
      const note = {
        en: 'This program keeps no recovery information: only what you save is kept.',
        hr: 'Ovaj program ne čuva podatke za oporavak: zadržava se samo ono što spremite.',
      }[language];
      assert.deepEqual(shown, { checkbox: [true, false], interval: [true, '7'], note, described: 'vemraSettingsRecoveryNote' }, `${language}, stored ${autosaveRecovery}`);
      await snapshot(page, `settings-files-${language}-${appearance}-${scale}`);
      await page.fill('#vemraSettingsRecentLimit', '12');
      await page.click('#vemraSuitexSettingsDialog [data-dialog-action="apply"]');
      await page.waitForSelector('#vemraSuitexSettingsDialog', { state: 'detached' });
      const stored = await lastStored(page);
      assert.equal(stored.recent.limit, 12);
      assert.deepEqual(stored.files, files, 'the recovery keys stay as stored');
      assert.deepEqual(pageErrors, []);
      assert.deepEqual(await policyViolations(page), []);
    } finally {
      await context.close();
    }
  }
});

test('a language chosen from the File tab while the settings file does not read: switched, not stored, told why', async () => {
  const reason = 'The settings file is not a regular file.';
  const { context, page } = await openWithHost({ stub: { failures: { preferences_read: reason } } });
  try {
    await waitForStartup(page);
    await page.evaluate(() => {
      for (const panel of document.querySelectorAll('.ribbon-panel.active')) panel.classList.remove('active');
      document.querySelector('.ribbon-panel[data-panel="file"]').classList.add('active');
    });
    await page.click('#languageButton');
    await page.click('#languageMenu [data-language="sl"]');
    await page.waitForFunction(() => document.getElementById('toast').textContent.startsWith('Settings could not be saved.'));
    assert.equal(await page.textContent('#toast'), 'Settings could not be saved. ' + reason);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'sl');
    assert.equal(await page.evaluate(() => window.__stubHost.calls().some((call) => call.command === 'preferences_write')), false);
  } finally {
    await context.close();
  }
});

test('a settings file the host could not read is told once at start, in the interface language, and OK closes the notice', async () => {
  const config = '/home/ana/.config/eu.vemra.tallomy';
  const unreadableSettings = {
    cause: 'not-utf8', detail: 'The settings file is not UTF-8 text.', line: 0, column: 0,
    file: config + '/settings.json', folder: config, keptAs: config + '/settings.unreadable.json',
  };
  const looks = [['en', 'light', 1], ['hr', 'light', 2], ['en', 'dark', 2], ['hr', 'dark', 1]];
  for (const [language, appearance, deviceScaleFactor] of looks) {
    // The file did not read, so the page starts from the system's language; a
    // dark look comes from a stub that also stores settings, for the card's colours.
    const preferences = appearance === 'dark' ? { ui: { appearance } } : null;
    const { context, page, pageErrors } = await openWithHost({
      locale: language === 'hr' ? 'hr-HR' : 'en-GB', deviceScaleFactor, stub: { unreadableSettings, preferences },
    });
    try {
      await page.waitForSelector('.vemra-confirm-dialog[role="alertdialog"]');
      const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        title: document.querySelector('.vemra-confirm-dialog .dialog-title').textContent,
        detail: document.querySelector('.vemra-confirm-dialog .vemra-confirm-detail').textContent,
        buttons: [...document.querySelectorAll('.vemra-confirm-dialog button')].map((button) => button.textContent),
        focused: document.activeElement && document.activeElement.textContent,
      }));
      assert.equal(shown.lang, language);
      assert.deepEqual([shown.title, shown.buttons, shown.focused], language === 'hr'
        ? ['Postavke nisu učitane', ['U redu'], 'U redu'] : ['Settings not read', ['OK'], 'OK']);
      assert.ok(shown.detail.includes('settings.unreadable.json') && shown.detail.includes(config), shown.detail);
      await snapshot(page, `settings-unreadable-notice-${language}-${appearance}-${deviceScaleFactor * 100}`);
      await page.keyboard.press('Enter');
      await page.waitForSelector('.vemra-confirm-dialog', { state: 'detached' });
      assert.equal(await page.evaluate(() => document.activeElement.id), 'gridCanvas', 'the grid has the focus again');
      const asked = await page.evaluate(() => window.__stubHost.calls().filter((call) => call.command === 'unreadable_settings').length);
      assert.equal(asked, 1);
      assert.deepEqual(pageErrors, []);
      assert.deepEqual(await policyViolations(page), []);
    } finally {
      await context.close();
    }
  }
});

test('a change the host refuses as too large says how to make room', async () => {
  for (const [language, expected] of [['en', 'Shorten long entries'], ['hr', 'Skratite duge unose']]) {
    const { context, page } = await openWithHost({ stub: { preferences: { ui: { language } }, failures: { preferences_write: 'The settings are too large.' } } });
    try {
      await waitForStartup(page);
      await openSettings(page);
      await page.click('#vemraSuitexSettingsDialog [data-dialog-action="apply"]');
      const error = page.locator('#vemraSuitexSettingsDialog [role="alert"]');
      await error.waitFor({ state: 'visible' });
      const said = await error.textContent();
      assert.ok(said.includes(expected) && said.includes('256 KB'), said);
    } finally {
      await context.close();
    }
  }
});
