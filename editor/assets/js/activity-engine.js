// The participant runtime of activities: when the page's address asks for an
// activity, loads its definition, waits for the editor's activity bridge and
// runs it with its panel, then installs `VemraTallomyActivityEngine`.
// Composes the part files under activity-engine/ (loaded before it).
(function (root, factory) {
  'use strict';
  const api = factory(root);
  root.VemraActivityEngineStart = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const parts = root.VemraActivityEngineParts;
  const PREVIEW_KEY = 'vemra.activity.author.preview.v1';
  // The example activity the program ships, next to the page.
  const DEFAULT_ADDRESS = 'assets/activities/example-activity.json';
  const BRIDGE_WAIT_MS = 3000;
  const BRIDGE_READY = 'vemra:activity-bridge-ready';
  const MUTATION = 'vemra:activity-mutation';
  const ACTIVITY_PARAMETERS = ['activity', 'activityConfig', 'activityDraft', 'resetActivity', 'activityAdmin', 'participant', 'session'];

  function wanted(params) {
    return params.get('activity') === '1' || params.get('activityDraft') === '1' || params.has('activityConfig');
  }

  function storageOf(name) {
    try {
      const storage = root[name];
      return storage && typeof storage.getItem === 'function' ? storage : null;
    } catch {
      return null;
    }
  }

  function loadFailure(cause) {
    return new Error(`Ne mogu učitati activity konfiguraciju (${cause}).`);
  }

  // Only the program's own resources: the policy forbids other origins anyway.
  function ownAddress(text) {
    const address = new URL(text, root.location.href);
    if (address.origin !== root.location.origin) throw loadFailure('adresa nije dio programa');
    return address.href;
  }

  async function fetchDefinition(text) {
    let response;
    try {
      response = await root.fetch(ownAddress(text), { cache: 'no-store' });
    } catch (error) {
      if (error && /^Ne mogu/.test(error.message)) throw error;
      throw loadFailure(error && error.message ? error.message : String(error));
    }
    if (!response.ok) throw loadFailure(response.status);
    try {
      return await response.json();
    } catch {
      throw new Error('Neispravna activity konfiguracija.');
    }
  }

  async function loadDefinition(params) {
    if (params.get('activityDraft') === '1') {
      const storage = storageOf('sessionStorage');
      const draft = storage ? storage.getItem(PREVIEW_KEY) : null;
      if (draft) {
        try {
          return JSON.parse(draft);
        } catch {
          throw new Error('Neispravna activity konfiguracija.');
        }
      }
    }
    return fetchDefinition(params.get('activityConfig') || DEFAULT_ADDRESS);
  }

  function waitForBridge(timeoutMs = BRIDGE_WAIT_MS) {
    if (root.VemraTallomyActivityBridge) return Promise.resolve(root.VemraTallomyActivityBridge);
    return new Promise((resolve) => {
      const done = () => {
        root.clearTimeout(timer);
        root.removeEventListener(BRIDGE_READY, done);
        resolve(root.VemraTallomyActivityBridge || null);
      };
      const timer = root.setTimeout(done, timeoutMs);
      root.addEventListener(BRIDGE_READY, done);
    });
  }

  function backToAuthor() {
    const address = new URL(root.location.href);
    for (const name of ACTIVITY_PARAMETERS) address.searchParams.delete(name);
    address.searchParams.set('activityAuthor', '1');
    root.location.assign(address.href);
  }

  function installEngine(runtime) {
    const messages = runtime.messages;
    const engine = Object.freeze({
      version: parts.progress.ENGINE_VERSION,
      config: () => JSON.parse(JSON.stringify(runtime.config)),
      state: () => JSON.parse(JSON.stringify(runtime.state())),
      evaluate: () => runtime.evaluate(),
      exportPayload: () => runtime.exportPayload(),
      reset: () => runtime.reset(),
      logEvent: (type, data) => runtime.logEvent(type, data),
      participantId: () => runtime.state().participantId,
      sessionId: () => runtime.state().sessionId,
      deliverInstructorMessage: (spec, meta) => messages.deliver(spec, meta),
      instructorMessageByDeliveryKey: (key) => messages.messageByDeliveryKey(key),
      closeInstructorMessageByDeliveryKey: (key) => messages.closeByDeliveryKey(key),
    });
    Object.defineProperty(root, 'VemraTallomyActivityEngine', { value: engine, configurable: false, enumerable: false, writable: false });
    return engine;
  }

  async function start() {
    const params = new URLSearchParams(root.location.search);
    if (!wanted(params)) return null;
    const doc = root.document;
    const preview = params.get('activityDraft') === '1';
    try {
      if (!root.VemraActivityValidation) throw new Error('Activity validator nije učitan.');
      const config = parts.definition.normalizeDefinition(await loadDefinition(params));
      const bridge = await waitForBridge();
      if (!bridge) throw new Error('Tallomy Activity bridge nije dostupan.');
      const storage = storageOf('localStorage');
      const now = () => Date.now();
      const randomUUID = () => root.crypto.randomUUID();
      const ids = {
        participantId: parts.ids.participantId(params, storage, randomUUID),
        sessionId: parts.ids.sessionId(params, now()),
      };
      const timers = { setTimeout: root.setTimeout.bind(root), clearTimeout: root.clearTimeout.bind(root), setInterval: root.setInterval.bind(root), clearInterval: root.clearInterval.bind(root) };
      const runtime = parts.runtime.createActivityRuntime({
        config,
        bridge,
        validation: root.VemraActivityValidation,
        storage,
        timers,
        now,
        randomUUID,
        ids,
        reset: preview || params.get('resetActivity') === '1',
        saveFile: parts.downloads.createSaveFile({ doc, URL: root.URL, Blob: root.Blob, timers, host: root.vemraFolium || null }),
        loadWorkbook: (document) => bridge.loadWorkbook(document),
      });
      const resolver = parts.media.createMediaResolver({ config, indexedDB: root.indexedDB, URL: root.URL });
      const viewOptions = { doc, resolver, preview, admin: params.get('activityAdmin') === '1', backToAuthor };
      const view = runtime.instructorMode ? parts.bubble.createBubble(runtime, viewOptions) : parts.panel.createPanel(runtime, viewOptions);
      runtime.setView(view);
      runtime.start();
      const engine = installEngine(runtime);
      root.addEventListener(MUTATION, (event) => runtime.handleMutation(event.detail));
      root.addEventListener('pagehide', () => {
        runtime.close();
        resolver.release();
      });
      return engine;
    } catch (error) {
      parts.panel.showErrorPanel(doc, error && error.message ? error.message : String(error), { preview, backToAuthor });
      return null;
    }
  }

  if (root.document && root.location) {
    if (root.document.readyState === 'loading') root.document.addEventListener('DOMContentLoaded', () => start(), { once: true });
    else start();
  }

  return Object.freeze({ start, waitForBridge, backToAuthor, DEFAULT_ADDRESS });
});
