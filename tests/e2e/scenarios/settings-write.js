// The settings dialog in the real window stores the language and appearance
// through the host's preferences (the page's host object is not built yet, so
// the store runs over the bridge directly).
__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  const host = {
    platform: 'desktop',
    generalEdition: true,
    suiteStorageGet: async (key) => (key === 'settings' ? (await bridge.invoke('preferences_read', {})) || {} : null),
    suiteStorageSet: async (key, settings) => key === 'settings' && (await bridge.invoke('preferences_write', { settings }), true),
  };
  const facade = VemraSuitexPlatform.createFacade({ mode: 'desktop', api: host, config: {} });
  VemraSuitexSuiteServices.install(window, { platform: facade, appId: 'vemra-tallomy', appName: 'Vemra Tallomy' });
  await VemraSuitexSettings.install(window);

  document.getElementById('settingsButton').click();
  for (let i = 0; i < 50 && !document.getElementById('vemraSettingsLanguage'); i++) await t.wait(50);
  const language = document.getElementById('vemraSettingsLanguage');
  const appearance = document.getElementById('vemraSettingsAppearance');
  t.check('the settings dialog opens from the File tab', Boolean(language && appearance));
  language.value = 'hr';
  appearance.value = 'dark';
  const applied = new Promise((resolve) => window.addEventListener('vemra:suitex-settings-applied', (event) => resolve(event.detail), { once: true }));
  document.querySelector('#vemraSuitexSettingsDialog [data-dialog-action="apply"]').click();
  const detail = await applied;
  t.check('saving announces the new settings', detail.ui.language === 'hr' && detail.ui.appearance === 'dark', JSON.stringify(detail.ui));
  t.check('the page switches at once', document.documentElement.lang === 'hr' && document.documentElement.dataset.theme === 'dark');
  const stored = await bridge.invoke('preferences_read', {});
  t.check('the host keeps the whole document', stored.ui.language === 'hr' && stored.ui.appearance === 'dark' && stored.recent.limit === 30,
    JSON.stringify(stored));
});
