// The settings module: the page's cached settings document, what its values
// resolve to, applying language, appearance and scale to the page, the
// settings and unsaved-changes dialogs and the document state. Composes the
// part files under vemra-settings/ (loaded before this file by the page,
// required here in Node).
(function (root, factory) {
  'use strict';
  const PARTS = ['strings', 'resolve', 'document-state', 'font-list', 'settings-dialog', 'confirm-dialog', 'unreadable-notice'];
  if (typeof module === 'object' && module.exports && !(root.VemraSettingsParts && root.VemraSettingsParts.unreadableNotice)) {
    for (const part of PARTS) require(`./vemra-settings/${part}.js`);
  }
  const api = factory(root);
  root.VemraSuitexSettings = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  const parts = root.VemraSettingsParts;
  const resolve = parts.resolve;

  const VERSION = '1.2.0';
  const LOADED_EVENT = 'vemra:suitex-settings-loaded';
  const APPLIED_EVENT = 'vemra:suitex-settings-applied';
  const OPEN_SELECTOR = '[data-vemra-suitex-settings-open]';
  const DARK_QUERY = '(prefers-color-scheme: dark)';

  const copy = (value) => JSON.parse(JSON.stringify(value));
  let global = root;
  let suite = null;
  let cache = copy(resolve.DEFAULTS);
  const boundDocuments = new WeakSet();

  const usableSuite = (services) => Boolean(services && services.settings && typeof services.settings.all === 'function');
  const uiOf = (settings) => (settings && settings.ui && typeof settings.ui === 'object' ? settings.ui : {});

  async function load() {
    if (!suite) return copy(cache);
    const settings = await suite.settings.all();
    settings.user = resolve.normalizeProfile(settings.user);
    settings.fonts = resolve.normalizeFontPrefs(settings.fonts);
    cache = settings;
    return copy(cache);
  }

  const current = () => copy(cache);
  const profile = () => resolve.normalizeProfile(cache.user);
  const fontPrefs = () => resolve.normalizeFontPrefs(cache.fonts);
  const measurementUnit = () => (uiOf(cache).measurementUnit === 'cm' ? 'cm' : 'in');
  const resolveLanguage = (raw) => resolve.resolveLanguage(raw, global);
  const resolveAppearance = (raw) => resolve.resolveAppearance(raw, global);

  function applyRuntime() {
    const ui = uiOf(cache);
    const values = {
      language: resolveLanguage(ui.language),
      appearance: resolveAppearance(ui.appearance),
      scale: resolve.resolveInterfaceScale(ui.scale),
    };
    const page = global.document && global.document.documentElement;
    if (page) {
      page.lang = values.language;
      page.setAttribute('data-theme', values.appearance);
      page.setAttribute('data-interface-scale', String(values.scale));
      page.style.setProperty('--vemra-interface-scale', String(values.scale / 100));
    }
    return values;
  }

  function announce(name, settings) {
    if (typeof global.dispatchEvent !== 'function' || typeof global.CustomEvent !== 'function') return;
    global.dispatchEvent(new global.CustomEvent(name, { detail: copy(settings) }));
  }

  const context = {
    get global() { return global; },
    load,
    store: () => (suite ? suite.settings : null),
    applyRuntime,
    announceApplied: (settings) => announce(APPLIED_EVENT, settings),
    storedLanguage: () => resolveLanguage(uiOf(cache).language),
    systemFonts: async () => {
      const fonts = global.VemraFonts;
      return fonts && typeof fonts.enumerateSystemFonts === 'function' ? fonts.enumerateSystemFonts(global.VemraPlatform) : [];
    },
  };
  const settingsDialog = parts.settingsDialog.createSettingsDialog(context);
  const confirmDialog = parts.confirmDialog.createConfirmDialog(context);
  const unreadableNotice = parts.unreadableNotice.createUnreadableNotice(confirmDialog);

  function open() {
    return settingsDialog.open();
  }

  // With "System" appearance the page follows the desktop's colour scheme while it runs.
  async function followSystemScheme() {
    const settings = await load();
    if (['light', 'dark'].includes(uiOf(settings).appearance)) return;
    applyRuntime();
    announce(APPLIED_EVENT, settings);
  }

  function bindDocument(doc) {
    if (!doc || boundDocuments.has(doc)) return;
    boundDocuments.add(doc);
    // The page never zooms itself; Ctrl+wheel belongs to the sheet.
    global.addEventListener('wheel', (event) => {
      if (event.ctrlKey || event.metaKey) event.preventDefault();
    }, { capture: true, passive: false });
    doc.addEventListener('click', (event) => {
      const target = event.target && typeof event.target.closest === 'function' ? event.target.closest(OPEN_SELECTOR) : null;
      if (!target) return;
      open().catch((error) => console.error('[Vemra settings] the settings dialog could not open', error));
    });
    if (typeof global.matchMedia === 'function') {
      const query = global.matchMedia(DARK_QUERY);
      if (query && typeof query.addEventListener === 'function') {
        query.addEventListener('change', () => {
          followSystemScheme().catch((error) => console.error('[Vemra settings] following the colour scheme failed', error));
        });
      }
    }
  }

  async function install(target, services) {
    const candidate = services || (target && target.VemraSuite);
    if (!usableSuite(candidate)) return null;
    global = target;
    suite = candidate;
    const settings = await load();
    applyRuntime();
    global.VemraSettings = api;
    announce(LOADED_EVENT, settings);
    bindDocument(global.document);
    return settings;
  }

  const api = Object.freeze({
    VERSION,
    DEFAULTS: resolve.DEFAULTS,
    install,
    load,
    current,
    measurementUnit,
    profile,
    fontPrefs,
    metadataFromProfile: resolve.metadataFromProfile,
    normalizeProfile: resolve.normalizeProfile,
    normalizeFontPrefs: resolve.normalizeFontPrefs,
    fontIsActive: resolve.fontIsActive,
    filterFontCatalog: resolve.filterFontCatalog,
    resolveLanguage,
    resolveAppearance,
    resolveInterfaceScale: resolve.resolveInterfaceScale,
    resolveSheetZoom: resolve.resolveSheetZoom,
    applyRuntime,
    open,
    confirmUnsavedChanges: confirmDialog.confirmUnsavedChanges,
    showUnreadableSettings: unreadableNotice.showUnreadableSettings,
    createDocumentState: parts.documentState.createDocumentState,
  });
  return api;
});
