// The Activity Author's preview reloads the page: before it, unsaved changes
// are asked about; after the return, the workbook that was open comes back
// (from its file, or from a copy kept for the tab when it had none).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const RETURN_KEY = 'vemra.activity.author.return.v1';

  parts.push(function installActivityPreviewReturnPart(app) {
    const state = app.state;

    function sessionStore() {
      try {
        return app.root.sessionStorage || null;
      } catch {
        return null;
      }
    }

    // False when the user cancels or the workbook cannot be kept. A workbook
    // with a file comes back from that file, so the question says that what is
    // not saved is lost; one without a file comes back whole, still unsaved.
    app.prepareActivityPreview = async function () {
      const path = state.filePath && typeof app.host.openWorkbookPath === 'function' ? state.filePath : '';
      const question = path ? { detail: app.t('activityPreviewReopens').replace('{file}', () => app.documentTitle()) } : {};
      if (!(await app.confirmReplaceCurrent(question))) return false;
      const store = sessionStore();
      if (!store) return false;
      const kept = path ? { path } : { workbook: state.workbook.toJSON(), unsaved: app.workbookIsDirty() };
      try {
        store.setItem(RETURN_KEY, JSON.stringify(kept));
        return true;
      } catch {
        app.showToast(app.t('activityPreviewNotKept'), 'error');
        return false;
      }
    };

    app.restoreActivityWorkbook = async function () {
      const store = sessionStore();
      const text = store ? store.getItem(RETURN_KEY) : null;
      if (!text) return false;
      store.removeItem(RETURN_KEY);
      let kept;
      try {
        kept = JSON.parse(text);
      } catch {
        return false;
      }
      if (kept && typeof kept.path === 'string' && kept.path) return app.openWorkbook(() => app.host.openWorkbookPath(kept.path), kept.path);
      if (!kept || !kept.workbook) return false;
      const loaded = app.loadWorkbookData(kept.workbook, '', null, null);
      if (loaded && kept.unsaved === true) app.resetHistory(false);
      return loaded;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
