// After a restart the settings chosen in the previous run are read back and applied.
__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  const host = {
    platform: 'desktop',
    suiteStorageGet: async (key) => (key === 'settings' ? (await bridge.invoke('preferences_read', {})) || {} : null),
    suiteStorageSet: async () => false,
  };
  const facade = VemraSuitexPlatform.createFacade({ mode: 'desktop', api: host, config: {} });
  VemraSuitexSuiteServices.install(window, { platform: facade, appId: 'vemra-tallomy', appName: 'Vemra Tallomy' });
  const settings = await VemraSuitexSettings.install(window);
  t.check('language and appearance are kept across a restart',
    settings.ui.language === 'hr' && settings.ui.appearance === 'dark', JSON.stringify(settings.ui));
  t.check('and applied to the page', document.documentElement.lang === 'hr' && document.documentElement.dataset.theme === 'dark');
});
