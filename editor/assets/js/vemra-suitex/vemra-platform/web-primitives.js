// Platform core part: the page-side file choosers and the file reader.
(function (root) {
  'use strict';
  const parts = root.VemraPlatformParts || (root.VemraPlatformParts = {});
  const { normalizeConfig, filterTypes, inputAccept } = parts.fileTypes;

  // After the window regains focus, a chooser closed without a choice has had this long to report one.
  const FOCUS_SETTLE_MS = 300;

  function createWebPrimitives(global, config) {
    const settings = normalizeConfig(config);
    const doc = global && global.document;

    function fileInput(filters, fallback) {
      if (!doc || typeof doc.createElement !== 'function' || !doc.body) return Promise.resolve(null);
      return new Promise((resolve) => {
        const input = doc.createElement('input');
        input.type = 'file';
        input.accept = inputAccept(filters, fallback || settings.extension, settings.appName);
        Object.assign(input.style, { position: 'fixed', left: '-9999px', top: '0', opacity: '0' });
        let settled = false;
        let focusTimer = null;
        function finish(file) {
          if (settled) return;
          settled = true;
          global.removeEventListener('focus', onFocus);
          if (focusTimer !== null) global.clearTimeout(focusTimer);
          input.remove();
          resolve(file || null);
        }
        function onFocus() {
          if (focusTimer !== null) global.clearTimeout(focusTimer);
          focusTimer = global.setTimeout(() => {
            if (!input.files || input.files.length === 0) finish(null);
          }, FOCUS_SETTLE_MS);
        }
        input.addEventListener('change', () => finish(input.files && input.files[0]));
        input.addEventListener('cancel', () => finish(null));
        global.addEventListener('focus', onFocus);
        doc.body.appendChild(input);
        input.click();
      });
    }

    async function pickFile(filters, fallback) {
      if (typeof global.showOpenFilePicker === 'function') {
        let handles;
        try {
          handles = await global.showOpenFilePicker({ multiple: false, types: filterTypes(filters, fallback || settings.extension, settings.appName) });
        } catch (error) {
          if (error && error.name === 'AbortError') return null;
          throw error;
        }
        const handle = handles && handles[0];
        return handle ? { handle, file: await handle.getFile() } : null;
      }
      const file = await fileInput(filters, fallback);
      return file ? { handle: null, file } : null;
    }

    function readDataUrl(file) {
      return new Promise((resolve, reject) => {
        if (typeof global.FileReader !== 'function') {
          reject(new Error('FileReader is unavailable.'));
          return;
        }
        const reader = new global.FileReader();
        reader.onload = () => resolve(reader.result);
        reader.onerror = () => reject(reader.error || new Error('File could not be read.'));
        reader.readAsDataURL(file);
      });
    }

    return Object.freeze({ canFsAccess: typeof global.showOpenFilePicker === 'function', fileInput, pickFile, readDataUrl });
  }

  parts.webPrimitives = Object.freeze({ createWebPrimitives });
})(typeof globalThis !== 'undefined' ? globalThis : this);
