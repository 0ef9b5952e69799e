// Suite services part: the settings store over the platform's suite storage.
// Every write goes through one queue and every read waits for it; a write
// first reads the stored document, so a file that cannot be read is never
// replaced by defaults.
(function (root) {
  'use strict';
  const parts = root.VemraSuiteServicesParts || (root.VemraSuiteServicesParts = {});
  const { isPlainObject, copyValue, normalizeKey, mergeDefaults, readPath, writePath, deletePath } = parts.settingsKeys;

  const STORAGE_KEY = 'settings';
  const CHANGED_EVENT = 'vemra:suite-settings-changed';
  const SAVE_REFUSED = 'Settings could not be saved.';

  function reasonOf(error) {
    if (typeof error === 'string') return error.trim();
    if (error && typeof error.message === 'string') return error.message.trim();
    return String(error);
  }

  function createSettingsStore({ storage, defaults, global }) {
    let queue = Promise.resolve();

    function enqueue(task) {
      const run = queue.then(task);
      queue = run.catch(() => {});
      return run;
    }

    async function readMerged() {
      return mergeDefaults(defaults, await storage.get(STORAGE_KEY));
    }

    // Writing the whole merged document needs the stored one: without it the
    // user's file stays as it is.
    async function readForWrite() {
      try {
        return await readMerged();
      } catch (error) {
        const reason = reasonOf(error);
        const refusal = new Error(reason ? SAVE_REFUSED + ' ' + reason : SAVE_REFUSED);
        refusal.reason = reason;
        throw refusal;
      }
    }

    function announce(key, value) {
      if (!global || typeof global.dispatchEvent !== 'function' || typeof global.CustomEvent !== 'function') return;
      global.dispatchEvent(new global.CustomEvent(CHANGED_EVENT, { detail: { key, value: copyValue(value) } }));
    }

    function writePairs(pairs) {
      return enqueue(async () => {
        const document = await readForWrite();
        for (const [key, value] of pairs) writePath(document, key, value);
        if ((await storage.set(STORAGE_KEY, document)) === false) return false;
        for (const [key, value] of pairs) announce(key, value);
        return true;
      });
    }

    function all() {
      return queue.then(() => readMerged()).catch((error) => {
        console.warn('[Vemra suite] settings could not be read', error);
        return copyValue(defaults);
      });
    }

    async function get(key, fallback) {
      const name = normalizeKey(key);
      const value = readPath(await all(), name);
      return value === undefined ? fallback : copyValue(value);
    }

    function set(key, value) {
      return writePairs([[normalizeKey(key), copyValue(value)]]);
    }

    function update(groups) {
      const pairs = [];
      for (const [group, values] of Object.entries(isPlainObject(groups) ? groups : {})) {
        if (isPlainObject(values)) {
          for (const [key, value] of Object.entries(values)) pairs.push([normalizeKey(group + '.' + key), copyValue(value)]);
        } else {
          pairs.push([normalizeKey(group), copyValue(values)]);
        }
      }
      return writePairs(pairs);
    }

    function remove(key) {
      const name = normalizeKey(key);
      return enqueue(async () => {
        const document = await readForWrite();
        deletePath(document, name);
        if ((await storage.set(STORAGE_KEY, document)) === false) return false;
        announce(name, undefined);
        return true;
      });
    }

    function reset() {
      return enqueue(() => storage.delete(STORAGE_KEY)).then(() => all());
    }

    return Object.freeze({ defaults, all, get, set, update, delete: remove, reset });
  }

  parts.settingsStore = Object.freeze({ SAVE_REFUSED, createSettingsStore });
})(typeof globalThis !== 'undefined' ? globalThis : this);
