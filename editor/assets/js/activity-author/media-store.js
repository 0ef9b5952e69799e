// Activity Author part: the media library's database, adding files to it, and
// moving media between the database and a portable definition's data
// addresses (export embeds them, import stores them).
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { mediaKind, normalizeAuthorDefinition } = parts.definition;
  const { newMediaId, decodeDataUrl, checkImportBounds } = parts.media;

  const DATABASE = 'vemra.tallomy.activity.author';
  const STORE = 'media';
  const BASE64_CHUNK = 0x8000;

  function request(operation) {
    return new Promise((resolve, reject) => {
      operation.onsuccess = () => resolve(operation.result);
      operation.onerror = () => reject(operation.error || new Error('IndexedDB'));
    });
  }

  // get/put/remove over one database opened on first use; every call rejects
  // when IndexedDB is missing or refuses.
  function createMediaStore(indexedDB) {
    let opening = null;
    function database() {
      if (!indexedDB) return Promise.reject(new Error('IndexedDB nije dostupan'));
      if (!opening) {
        const open = indexedDB.open(DATABASE, 1);
        open.onupgradeneeded = () => open.result.createObjectStore(STORE, { keyPath: 'id' });
        opening = request(open).catch((error) => {
          opening = null;
          throw error;
        });
      }
      return opening;
    }
    async function run(mode, act) {
      const db = await database();
      const transaction = db.transaction(STORE, mode);
      const result = await request(act(transaction.objectStore(STORE)));
      return result;
    }
    return Object.freeze({
      get: (id) => run('readonly', (store) => store.get(id)).then((record) => record || null),
      put: (record) => run('readwrite', (store) => store.put(record)),
      remove: (id) => run('readwrite', (store) => store.delete(id)),
    });
  }

  async function blobToDataUrl(blob, btoa) {
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let binary = '';
    for (let index = 0; index < bytes.length; index += BASE64_CHUNK) binary += String.fromCharCode(...bytes.subarray(index, index + BASE64_CHUNK));
    return `data:${blob.type || 'application/octet-stream'};base64,${btoa(binary)}`;
  }

  const PLAYABLE = new Set(['audio', 'video', 'image']);

  // deps: store, btoa, now, randomByte. Answers { config, added, skipped }.
  async function addFiles(config, files, deps) {
    const media = config.media.slice();
    const skipped = [];
    let added = 0;
    for (const file of files) {
      const kind = mediaKind(file.type, file.name);
      if (!PLAYABLE.has(kind)) {
        skipped.push(`Preskočena datoteka ${file.name}: podržani su audio, video i slike.`);
        continue;
      }
      const item = { id: newMediaId(file.name, new Set(media.map((entry) => entry.id)), deps.randomByte), name: file.name, mime: file.type || 'application/octet-stream', size: file.size, kind };
      try {
        await deps.store.put({ ...item, blob: file, updatedAt: new Date(deps.now()).toISOString() });
      } catch {
        item.dataUrl = await blobToDataUrl(file, deps.btoa);
      }
      media.push(item);
      added += 1;
    }
    return { config: { ...config, media }, added, skipped };
  }

  // Every item with its content as a data address; `missing` names the items
  // whose stored file is gone.
  async function portableConfig(config, deps) {
    const missing = [];
    const media = [];
    for (const item of config.media) {
      if (item.dataUrl) {
        media.push(item);
        continue;
      }
      const record = await deps.store.get(item.id).catch(() => null);
      if (record && record.blob) media.push({ ...item, dataUrl: await blobToDataUrl(record.blob, deps.btoa) });
      else {
        missing.push(item.name || item.id);
        media.push(item);
      }
    }
    return { config: { ...config, media }, missing };
  }

  // deps: store, atob, now, Blob. Checks the bounds, normalises, then stores
  // the embedded media; an item whose storing fails keeps its data address.
  async function importDefinition(raw, deps) {
    checkImportBounds(raw);
    const config = normalizeAuthorDefinition(raw);
    const media = [];
    for (const item of config.media) {
      const decoded = item.dataUrl ? decodeDataUrl(item.dataUrl, deps.atob) : null;
      if (!decoded) {
        media.push(item);
        continue;
      }
      const { dataUrl, ...rest } = item;
      const blob = new deps.Blob([decoded.bytes], { type: item.mime || decoded.mime });
      try {
        await deps.store.put({ ...rest, size: decoded.bytes.length, blob, updatedAt: new Date(deps.now()).toISOString() });
        media.push({ ...rest, size: decoded.bytes.length });
      } catch {
        media.push(item);
      }
    }
    return { ...config, media };
  }

  parts.mediaStore = Object.freeze({ createMediaStore, blobToDataUrl, addFiles, portableConfig, importDefinition, DATABASE, STORE });
})(typeof globalThis !== 'undefined' ? globalThis : this);
