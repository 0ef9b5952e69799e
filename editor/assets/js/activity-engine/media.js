// Activity runtime part: what a feedback item's `src` may become. Only the
// activity's own media ("media:" references, from the definition or the
// Author's database) and data: addresses of audio, video and image types.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const DATABASE = 'vemra.tallomy.activity.author';
  const STORE = 'media';
  const MEDIA_PREFIX = 'media:';
  const MEDIA_DATA = /^data:(?:audio|video|image)\/[a-z0-9.+-]+(?:;[^,]*)?,/i;
  const MEDIA_TYPE = /^(?:audio|video|image)\//i;

  const isMediaData = (text) => typeof text === 'string' && MEDIA_DATA.test(text);

  function readStoredBlob(indexedDB, id) {
    return new Promise((resolve) => {
      if (!indexedDB) return resolve(null);
      let request;
      try {
        request = indexedDB.open(DATABASE, 1);
      } catch {
        return resolve(null);
      }
      request.onupgradeneeded = () => request.result.createObjectStore(STORE, { keyPath: 'id' });
      request.onerror = () => resolve(null);
      request.onsuccess = () => {
        const database = request.result;
        try {
          const read = database.transaction(STORE, 'readonly').objectStore(STORE).get(id);
          read.onsuccess = () => {
            database.close();
            resolve(read.result && read.result.blob ? read.result.blob : null);
          };
          read.onerror = () => {
            database.close();
            resolve(null);
          };
        } catch {
          database.close();
          resolve(null);
        }
      };
    });
  }

  // resolve(src) answers a usable address or null; object addresses live
  // until release().
  function createMediaResolver({ config, indexedDB, URL }) {
    const addresses = new Map();

    async function fromDatabase(id) {
      if (addresses.has(id)) return addresses.get(id);
      const blob = await readStoredBlob(indexedDB, id);
      if (!blob || !MEDIA_TYPE.test(blob.type || '') || !URL) return null;
      const address = URL.createObjectURL(blob);
      addresses.set(id, address);
      return address;
    }

    async function resolve(src) {
      const text = String(src ?? '').trim();
      if (isMediaData(text)) return text;
      if (!text.startsWith(MEDIA_PREFIX)) return null;
      const id = text.slice(MEDIA_PREFIX.length);
      const item = config.media.find((entry) => String(entry.id) === id);
      if (item && isMediaData(item.dataUrl)) return item.dataUrl;
      return fromDatabase(id);
    }

    function release() {
      for (const address of addresses.values()) URL.revokeObjectURL(address);
      addresses.clear();
    }

    return Object.freeze({ resolve, release });
  }

  parts.media = Object.freeze({ createMediaResolver, isMediaData });
})(typeof globalThis !== 'undefined' ? globalThis : this);
