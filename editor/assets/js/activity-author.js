// The Activity Author: the instructor's inspector for writing activity
// definitions. `VemraTallomyActivityAuthorController` exists from page load;
// the first opening starts the Author and installs `VemraTallomyActivityAuthor`.
// Composes the part files under activity-author/ (loaded before it).
(function (root, factory) {
  'use strict';
  const api = factory(root);
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const parts = root.VemraActivityAuthorParts;
  const VERSION = '0.11.0-WIP';
  const BRIDGE_WAIT_MS = 3500;
  const VISIBILITY = 'vemra:activity-author-visibility';
  const READY_TEXT = 'Activity Author je spreman. Odaberite ćeliju ili raspon u Tallomyju i definirajte prvi korak.';

  let starting = null;
  let author = null;
  let open = false;

  function installApi(session, panel) {
    const copy = (value) => JSON.parse(JSON.stringify(value));
    const editor = panel.editor;
    const api = Object.freeze({
      version: VERSION,
      config: () => copy(session.config),
      setConfig(definition) {
        session.selected = -1;
        session.update(definition);
        session.stepLoaded(null);
        return copy(session.config);
      },
      capture(type) {
        if (!editor.capture(type)) return null;
        return copy(editor.criterion());
      },
      test: () => editor.test(),
      addStep: () => editor.save(false),
      save: () => session.saveDraftNow(),
      validate: () => session.validate(),
      previewKey: parts.session.PREVIEW_KEY,
      addMediaFiles: (files) => panel.addMediaFiles(Array.from(files || [])),
      conditionParts: () => copy({ types: parts.conditions.TYPES, logic: parts.conditions.LOGIC, styleKeys: parts.conditions.STYLE_KEYS }),
      portableConfig: () => session.portableConfig().then(copy),
    });
    Object.defineProperty(root, 'VemraTallomyActivityAuthor', { value: api, configurable: false, enumerable: false, writable: false });
  }

  async function startAuthor() {
    const doc = root.document;
    if (!root.VemraActivityValidation) throw new Error('Activity validator nije učitan.');
    const bridge = await root.VemraActivityEngineStart.waitForBridge(BRIDGE_WAIT_MS);
    if (!bridge) throw new Error('Tallomy Activity bridge nije dostupan.');
    const engineParts = root.VemraActivityEngineParts;
    const timers = { setTimeout: root.setTimeout.bind(root) };
    const session = parts.session.createSession({
      win: root,
      doc,
      bridge,
      validation: root.VemraActivityValidation,
      store: parts.mediaStore.createMediaStore(root.indexedDB),
      saveFile: engineParts.downloads.createSaveFile({ doc, URL: root.URL, Blob: root.Blob, timers, host: root.vemraFolium || null }),
      controls: parts.formControls.createControls(doc),
      checkWorkbook: (document) => root.VemraKovenaPackageBrowser.checkOpenable(document),
    });
    const panel = parts.panel.createPanel(session, VERSION);
    const designer = parts.flowDesigner.createFlowDesigner(session);
    session.openFlowDesigner = designer.open;
    session.close = close;
    installApi(session, panel);
    session.status(READY_TEXT);
    if (typeof bridge.restoreKeptWorkbook === 'function') await bridge.restoreKeptWorkbook();
    return { session, panel, designer };
  }

  function announce() {
    root.dispatchEvent(new root.CustomEvent(VISIBILITY, { detail: { open } }));
  }

  function dropAddressParameter() {
    try {
      const address = new URL(root.location.href);
      if (!address.searchParams.has('activityAuthor')) return;
      address.searchParams.delete('activityAuthor');
      root.history.replaceState(root.history.state, '', address.pathname + address.search + address.hash);
    } catch {
      // The address keeps the parameter.
    }
  }

  const inPreview = () => new URLSearchParams(root.location.search).get('activityDraft') === '1';

  // Inside a running preview the Author is not opened over it: the preview
  // returns to the Author, which brings back the workbook kept for the return.
  async function openAuthor() {
    if (inPreview()) {
      root.VemraActivityEngineStart.backToAuthor();
      return true;
    }
    if (!starting) {
      starting = startAuthor().then((started) => {
        author = started;
        return started;
      });
    }
    try {
      const started = await starting;
      if (!open) {
        open = true;
        started.panel.show();
        announce();
      }
      return true;
    } catch (error) {
      starting = null;
      parts.panel.showFailure(root.document, error && error.message ? error.message : String(error));
      return false;
    }
  }

  function close() {
    if (!author || !open) return false;
    open = false;
    author.designer.close();
    author.session.saveDraftNow();
    author.panel.hide();
    dropAddressParameter();
    announce();
    return true;
  }

  const toggle = () => (open ? Promise.resolve(close()) : openAuthor());

  const controller = Object.freeze({
    version: VERSION,
    open: openAuthor,
    close,
    toggle,
    get isOpen() {
      return open;
    },
    get started() {
      return author !== null;
    },
  });

  if (root.document && root.location) {
    Object.defineProperty(root, 'VemraTallomyActivityAuthorController', { value: controller, configurable: false, enumerable: false, writable: false });
    root.addEventListener('vemra:activity-author-open', () => openAuthor());
    root.addEventListener('vemra:activity-author-close', () => close());
    root.addEventListener('vemra:activity-author-toggle', () => toggle());
    const params = new URLSearchParams(root.location.search);
    if (params.get('activityAuthor') === '1' && params.get('activityDraft') !== '1') {
      const start = () => openAuthor();
      if (root.document.readyState === 'loading') root.document.addEventListener('DOMContentLoaded', start, { once: true });
      else start();
    }
  }

  return controller;
});
