'use strict';
// A minimal desktop host object for page tests, until the page has its own:
// the members the settings and drop-down code use, over the stub host bridge.
// Runs inside the page, after the stub bridge is installed.
function installTestHostObject() {
  const bridge = window.hostBridge;
  window.vemraFolium = Object.freeze({
    platform: 'desktop',
    generalEdition: true,
    async suiteStorageGet(key) {
      if (key !== 'settings') return null;
      const stored = await bridge.invoke('preferences_read', {});
      return stored === null ? {} : stored;
    },
    async suiteStorageSet(key, settings) {
      if (key !== 'settings') return false;
      await bridge.invoke('preferences_write', { settings });
      return true;
    },
    suiteStorageDelete(key) {
      return this.suiteStorageSet(key, {});
    },
  });
}

module.exports = { installTestHostObject };
