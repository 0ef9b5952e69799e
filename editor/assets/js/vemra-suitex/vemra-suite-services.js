// The suite services: the settings store by dotted keys over the platform
// facade, and the suite's application record. Composes the part files under
// vemra-suite-services/ (loaded before this file by the page, required here in Node).
(function (root, factory) {
  'use strict';
  const PARTS = ['settings-keys', 'settings-store'];
  if (typeof module === 'object' && module.exports && !(root.VemraSuiteServicesParts && root.VemraSuiteServicesParts.settingsStore)) {
    for (const part of PARTS) require(`./vemra-suite-services/${part}.js`);
  }
  const api = factory(root);
  root.VemraSuitexSuiteServices = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraSuiteServicesParts;
  const { normalizeKey, mergeDefaults } = parts.settingsKeys;
  const { createSettingsStore } = parts.settingsStore;

  const VERSION = '0.74.0';
  const SUITE_ID = 'vemra-kovena';
  const STATE_VERSION = 1;

  const DEFAULTS = Object.freeze({
    ui: Object.freeze({ language: 'system', appearance: 'system', scale: 100, defaultSheetZoom: 100, measurementUnit: 'in' }),
    user: Object.freeze({ name: '', initials: '', organization: '', email: '' }),
    fonts: Object.freeze({ disabled: Object.freeze([]) }),
    files: Object.freeze({ autosaveRecovery: true, autosaveIntervalSeconds: 30, defaultWorkbookFormat: 'vtaly' }),
    updates: Object.freeze({ channel: 'stable', autoCheck: true }),
    recent: Object.freeze({ limit: 30 }),
  });

  // This host runs no other application and keeps its recent list natively,
  // so intents, the suite recent list and notifications never act.
  function createInertServices() {
    return {
      recent: Object.freeze({ list: async () => [] }),
      intents: Object.freeze({ on: () => () => {}, consumePending: async () => [] }),
      notifications: Object.freeze({ show: async () => ({ shown: false, unsupported: true }) }),
    };
  }

  function create({ platform, appId, appName, version, global = root } = {}) {
    const storage = platform && platform.suiteStorage;
    if (!storage || ['get', 'set', 'delete'].some((name) => typeof storage[name] !== 'function')) {
      throw new Error('Vemra suite services need the platform facade.');
    }
    const settings = createSettingsStore({ storage, defaults: DEFAULTS, global });
    return Object.freeze({
      VERSION,
      suiteId: SUITE_ID,
      stateVersion: STATE_VERSION,
      app: Object.freeze({ id: String(appId || ''), name: String(appName || ''), version: String(version || 'unknown') }),
      settings,
      ...createInertServices(),
      dispose() {},
    });
  }

  function install(global, options = {}) {
    const services = create({ ...options, global });
    global.VemraSuite = services;
    const page = global.document && global.document.documentElement;
    if (page) page.setAttribute('data-suite', SUITE_ID);
    return services;
  }

  return Object.freeze({ VERSION, SUITE_ID, STATE_VERSION, DEFAULTS, normalizeKey, mergeDefaults, create, install });
});
