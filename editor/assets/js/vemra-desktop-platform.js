// The desktop host object `vemraFolium`: the editor's one way to the host.
// Composes the part files under vemra-desktop-platform/ (loaded before it by
// the page) and installs nothing when the shell's bridge is absent.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  if (!api) return;
  root.vemraFolium = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const bridge = root.hostBridge;
  if (!bridge || typeof bridge.invoke !== 'function') return null;
  root.VemraFoliumBrowserVersion = '0.9.1';

  const parts = root.VemraDesktopPlatformParts;
  const { noticesFor, lossQuestion } = parts.notices;
  const { CANCELED, createOpenFlow } = parts.openFlow;
  const platform = root.VemraSuitexPlatform;
  const layer = root.VemraKovenaPackageBrowser;
  const schema = root.VemraKovenaSchema;

  const PRODUCT = 'Vemra Tallomy';
  const UNTITLED = 'Book1';
  const DIRTY_CLOSE_EVENT = 'vemra-dirty-close';
  const IMAGE_EXTENSIONS = ['png', 'jpg', 'jpeg', 'webp', 'gif', 'bmp', 'svg'];

  const invoke = (command, args) => Promise.resolve(bridge.invoke(command, args));
  const texts = () => noticesFor(root.document);

  // DesktopHostState.
  const state = { file: null, dirty: false, windowTitle: null, saveBeforeClose: null, asking: false };

  const opening = createOpenFlow({ state, layer, schema, texts });
  const saving = parts.saveFlow.createSaveFlow({ global: root, invoke, state, layer, schema, texts });

  // The host's clipboard reading as the facade's rich read: the text, or only
  // without any text the HTML; or what limit the clipboard was past.
  async function clipboardReadOffice() {
    const answer = await invoke('clipboard_read', {});
    const content = answer && answer.content instanceof Uint8Array ? new root.TextDecoder('utf-8').decode(answer.content) : '';
    const flavour = answer && answer.flavour;
    if (answer && answer.refused) return { text: '', flavour, refused: String(answer.refused), limit: Number(answer.limit) };
    return flavour === 'html' ? { text: '', html: content } : { text: flavour === 'text' ? content : '' };
  }

  const listIn = (file, key) => (file && Array.isArray(file[key]) ? file[key] : []);

  // After a save that left part of the workbook out, or that this editor
  // reopens without some of it, the question says what and offers a package.
  function confirmReplace(question) {
    const lost = listIn(state.file, 'lost');
    const notReopened = listIn(state.file, 'notReopened');
    if ((!lost.length && !notReopened.length) || (question && question.detail)) return root.VemraSettings.confirmUnsavedChanges(question);
    const notices = texts();
    return root.VemraSettings.confirmUnsavedChanges({
      ...(question || {}),
      detail: lossQuestion(notices, 'close', state.file.format, lost, notReopened),
      saveLabel: notices.saveVtaly,
    });
  }

  async function suiteStorageGet(key) {
    if (key !== 'settings') return null;
    let stored;
    try {
      stored = await invoke('preferences_read', {});
    } catch (error) {
      // Refused, not defaulted: settings written over unread ones would replace the user's file.
      console.warn('[Vemra Tallomy] Could not read preferences', error);
      throw error;
    }
    const settings = stored === null || typeof stored !== 'object' ? {} : stored;
    const ui = settings.ui && typeof settings.ui === 'object' ? settings.ui : null;
    if (!ui || !ui.appearance) settings.ui = { ...(ui || {}), appearance: 'light' };
    return settings;
  }

  async function suiteStorageSet(key, settings) {
    if (key !== 'settings') return false;
    await invoke('preferences_write', { settings });
    return true;
  }

  function setDirty(dirty, title) {
    const flag = dirty === true;
    const windowTitle = (title ? String(title) : UNTITLED) + (flag ? ' *' : '') + ' — ' + PRODUCT;
    if (root.document) root.document.title = windowTitle;
    if (state.windowTitle === windowTitle && state.dirty === flag) return;
    state.windowTitle = windowTitle;
    state.dirty = flag;
    invoke('set_workbook_dirty', { dirty: flag, title: windowTitle }).catch((error) => {
      if (state.windowTitle === windowTitle) state.windowTitle = null;
      console.warn('[Vemra Tallomy] Could not report the window title', error);
    });
  }

  function getCurrentEvidence() {
    const file = state.file;
    if (!file || !file.authorship) return { available: false, reason: 'unsaved' };
    const { bytes, ...record } = file;
    return { ...record, available: true, dirty: state.dirty };
  }

  async function pickPageFile(filterName, extensions) {
    const chooser = platform.createWebPrimitives(root, { appName: PRODUCT });
    return chooser.pickFile([{ name: filterName, extensions }], extensions[0]);
  }

  async function importCsv() {
    const picked = await pickPageFile('CSV', ['csv']);
    if (!picked) return CANCELED;
    const text = new root.TextDecoder('utf-8').decode(await picked.file.arrayBuffer());
    return { name: picked.file.name, path: picked.file.name, text };
  }

  async function pickImage() {
    const picked = await pickPageFile('Images', IMAGE_EXTENSIONS);
    if (!picked) return CANCELED;
    const chooser = platform.createWebPrimitives(root, { appName: PRODUCT });
    const { file } = picked;
    return { name: file.name, dataUrl: await chooser.readDataUrl(file), mime: file.type, size: file.size };
  }

  // The host refused a close because of unsaved changes: ask once, whatever the number of requests.
  async function onDirtyClose() {
    if (state.asking) return;
    state.asking = true;
    try {
      const answer = await confirmReplace();
      if (answer === 'discard') await invoke('finish_close', {});
      else if (answer === 'save' && typeof state.saveBeforeClose === 'function') await state.saveBeforeClose();
    } catch (error) {
      console.error('[Vemra Tallomy] closing failed', error);
    } finally {
      state.asking = false;
    }
  }

  const printHtml = (payload) => parts.printFrame.printHtml(root, invoke, payload, false);
  const exportPdf = (payload) => parts.printFrame.printHtml(root, invoke, payload, true);

  const codes = () => root.VemraCodeGenerator;

  const api = Object.freeze({
    platform: 'desktop',
    generalEdition: true,
    confirmReplace,
    saveWorkbook: saving.saveWorkbook,
    suiteStorageGet,
    suiteStorageSet,
    suiteStorageDelete: (key) => suiteStorageSet(key, {}),
    getLaunchProject: async () => opening.finish(await invoke('launch_workbook', {}), true),
    openWorkbook: async (options) =>
      opening.finish(await invoke('pick_workbook', {}), Boolean(options && options.deferAdoption)),
    openWorkbookPath: async (path) => opening.finish(await invoke('open_recent_workbook', { path: String(path) }), true),
    listRecentWorkbooks: () => invoke('list_recent_workbooks', {}),
    recordRecentWorkbook: (file) => invoke('record_recent_workbook', { token: file && file.token }),
    onRequestSaveBeforeClose(handler) {
      state.saveBeforeClose = typeof handler === 'function' ? handler : null;
    },
    completeCloseSave(success) {
      if (success !== true) return;
      invoke('finish_close', {}).catch((error) => console.error('[Vemra Tallomy] closing failed', error));
    },
    setDirty,
    newIdentity() {
      state.file = null;
    },
    getCurrentEvidence,
    unreadableSettings: () => invoke('unreadable_settings', {}),
    clipboardReadText: () => invoke('clipboard_read_text', {}),
    clipboardWriteText: (text) => invoke('clipboard_write_text', { text: String(text) }),
    clipboardReadOffice,
    clipboardWriteOffice(payload) {
      const text = typeof payload === 'string' ? payload : payload && typeof payload.text === 'string' ? payload.text : '';
      return invoke('clipboard_write_text', { text });
    },
    printHtml,
    exportPdf,
    printPixelsPerInch: parts.printFrame.PRINT_PIXELS_PER_INCH,
    exportOds: saving.exportOds,
    exportCsv: saving.exportCsv,
    exportText: saving.exportText,
    importCsv,
    pickImage,
    async openExternal(url) {
      await invoke('open_external_url', { url: String(url) });
      return true;
    },
    generateQrCode: (text) => codes().generateQrCode(text),
    generateBarcode: (text, format) => codes().generateBarcode(text, format),
  });

  if (typeof bridge.listen === 'function') bridge.listen(DIRTY_CLOSE_EVENT, onDirtyClose);
  return api;
});
