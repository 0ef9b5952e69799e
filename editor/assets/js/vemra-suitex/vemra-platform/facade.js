// Platform core part: the page-wide facade that maps neutral operations
// (open, save, print, clipboard, storage) onto whatever host object is present.
(function (root) {
  'use strict';
  const parts = root.VemraPlatformParts || (root.VemraPlatformParts = {});
  const { normalizeConfig } = parts.fileTypes;

  // Host members tried after the installer's own mapping, in order.
  const FALLBACK_MEMBERS = Object.freeze({
    openFile: ['openProject', 'openWorkbook'],
    saveFile: ['saveProject', 'saveWorkbook', 'saveOfficeDocument'],
    saveFileAs: ['saveProjectAs'],
    pickMedia: ['openMedia', 'pickImage'],
    print: ['printDocument', 'printHtml'],
    exportFile: ['saveExportFile', 'exportPdf'],
  });

  const unsupported = () => ({ canceled: true, unsupported: true });

  function createFacade({ mode = 'desktop', api, config, web = null, map = {} } = {}) {
    const host = api && typeof api === 'object' ? api : {};
    const settings = normalizeConfig(config);

    function member(names) {
      for (const name of names) {
        if (name && typeof host[name] === 'function') return host[name].bind(host);
      }
      return null;
    }
    const operationMember = (operation) => member([map && map[operation], ...FALLBACK_MEMBERS[operation]]);
    function operation(name) {
      return async (...args) => {
        const call = operationMember(name);
        return call ? call(...args) : unsupported();
      };
    }
    // A member called by its own name, with the answer when the host lacks it.
    function own(name, absent) {
      return async (...args) => {
        const call = member([name]);
        return call ? call(...args) : absent;
      };
    }

    const clipboard = Object.freeze({
      readText: own('clipboardReadText', ''),
      writeText: own('clipboardWriteText', false),
      readHtml: async () => '',
      writeHtml: async () => false,
      async read() {
        const call = member(['clipboardReadOffice']);
        const answer = call ? await call() : null;
        return answer && typeof answer === 'object' ? answer : null;
      },
      write: own('clipboardWriteOffice', false),
    });

    const capabilities = Object.freeze({
      fileOpen: Boolean(operationMember('openFile')),
      fileSave: Boolean(operationMember('saveFile')),
      fileSaveAs: Boolean(operationMember('saveFileAs')),
      mediaPicker: Boolean(operationMember('pickMedia')),
      clipboardRead: Boolean(member(['clipboardReadText'])),
      clipboardWrite: Boolean(member(['clipboardWriteText'])),
      print: Boolean(operationMember('print')),
      export: Boolean(operationMember('exportFile')),
      externalOpen: Boolean(member(['openExternal'])),
      suiteStorage: Boolean(member(['suiteStorageGet']) && member(['suiteStorageSet'])),
      recovery: false,
      fonts: Boolean(member(['listSystemFonts'])),
      recentFiles: false,
      notifications: false,
      fileSystemAccess: Boolean(web && web.canFsAccess),
      suiteRecentFiles: false,
      suiteNotifications: false,
      suiteIntents: false,
    });

    const notShown = async () => ({ shown: false, unsupported: true });

    return Object.freeze({
      VERSION: parts.VERSION,
      mode,
      isWeb: mode === 'web',
      config: settings,
      formats: settings.supportedFormats,
      primaryFormat: settings.primaryFormat,
      canFsAccess: capabilities.fileSystemAccess,
      api: host,
      capabilities,
      web,
      storage: web && web.storage ? web.storage : null,
      openFile: operation('openFile'),
      saveFile: operation('saveFile'),
      saveFileAs: operation('saveFileAs'),
      pickMedia: operation('pickMedia'),
      print: operation('print'),
      exportFile: operation('exportFile'),
      openExternal: own('openExternal', false),
      clipboard,
      recovery: Object.freeze({
        save: async () => ({ ok: false, unsupported: true }),
        get: async () => null,
        clear: async () => false,
        prompt: async () => 'discard',
      }),
      fonts: Object.freeze({ listSystemFonts: own('listSystemFonts', []) }),
      recentFiles: Object.freeze({ list: async () => [] }),
      notifications: Object.freeze({ show: notShown }),
      suiteNotifications: Object.freeze({ show: notShown }),
      suiteStorage: Object.freeze({
        get: own('suiteStorageGet', null),
        set: own('suiteStorageSet', false),
        delete: own('suiteStorageDelete', false),
      }),
      suiteRecentFiles: Object.freeze({ list: async () => [] }),
      suiteIntents: Object.freeze({
        send: async () => ({ delivered: false, launched: false, unavailable: true }),
        on: () => () => {},
      }),
    });
  }

  function install(global, { mode, api, config, web, map, legacyGlobal, aliases } = {}) {
    const facade = createFacade({ mode, api, config, web, map });
    global.VemraPlatform = facade;
    for (const alias of Array.isArray(aliases) ? aliases : []) global[alias] = facade;
    if (legacyGlobal) global[legacyGlobal] = api;
    const page = global.document && global.document.documentElement;
    if (page) page.setAttribute('data-platform', facade.mode);
    return facade;
  }

  parts.facade = Object.freeze({ createFacade, install });
})(typeof globalThis !== 'undefined' ? globalThis : this);
