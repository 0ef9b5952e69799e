// A settings file that cannot be read is left as it is when a setting changes.
__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  const failure = (promise) => promise.then(() => null, (error) => error);
  const before = await failure(bridge.invoke('preferences_read', {}));
  t.check('the damaged settings file does not read', typeof before === 'string' && before.length > 0, String(before));
  const host = {
    platform: 'desktop',
    suiteStorageGet: async (key) => (key === 'settings' ? (await bridge.invoke('preferences_read', {})) || {} : null),
    suiteStorageSet: async (key, settings) => key === 'settings' && (await bridge.invoke('preferences_write', { settings }), true),
  };
  const facade = VemraSuitexPlatform.createFacade({ mode: 'desktop', api: host, config: {} });
  const suite = VemraSuitexSuiteServices.create({ platform: facade, appId: 'vemra-tallomy', appName: 'Vemra Tallomy' });
  const refused = await failure(suite.settings.set('ui.language', 'hr'));
  t.check('the change is refused with the reason', refused && refused.message === 'Settings could not be saved. ' + before, String(refused && refused.message));
  const defaults = await suite.settings.all();
  t.check('reads still answer usable settings', defaults.ui.scale === 100);
  t.check('the file still holds what it held', await failure(bridge.invoke('preferences_read', {})) === before);
});
