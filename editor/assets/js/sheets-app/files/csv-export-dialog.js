// File > Export > CSV: the dialog that chooses the field separator and the
// byte-order mark, and writes the active sheet's values through the host.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_SHEET_TITLE = 'Sheet1';
  const CSV_UNAVAILABLE = 'CSV export is unavailable.';
  const CSV_EXPORTED = Object.freeze({ en: 'CSV exported.', hr: 'CSV je izvezen.', sl: 'CSV je izvožen.' });

  parts.push(function installCsvExportDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const writer = () => app.root.VemraCsvExport;
    let exporting = false;

    function storage() {
      try {
        return app.root.localStorage;
      } catch {
        return null;
      }
    }

    function remembered() {
      const keys = writer().STORAGE_KEYS;
      const store = storage();
      const read = (key) => (store ? store.getItem(key) : null);
      return writer().storedOptions(read(keys.delimiter), read(keys.bom));
    }

    function remember(options) {
      const store = storage();
      if (!store) return;
      try {
        for (const [key, value] of Object.entries(writer().optionsToStore(options))) store.setItem(key, value);
      } catch {
        // Refused storage keeps the choice for this export only.
      }
    }

    app.openCsvExportDialog = function () {
      const modal = byId('csvExportModal');
      if (!modal || !writer()) return false;
      const options = remembered();
      byId('csvDelimiterSelect').value = options.delimiter;
      byId('csvBomCheckbox').checked = options.bom;
      modal.classList.remove('hidden');
      byId('csvDelimiterSelect').focus();
      return true;
    };

    app.closeCsvExportDialog = function () {
      const modal = byId('csvExportModal');
      if (modal) modal.classList.add('hidden');
    };

    async function exportActiveSheet() {
      if (typeof app.host.exportCsv !== 'function') throw new Error(CSV_UNAVAILABLE);
      const options = { delimiter: byId('csvDelimiterSelect').value, bom: byId('csvBomCheckbox').checked };
      const sheet = state.workbook.activeSheet();
      const text = writer().build(writer().sheetRows(state.workbook, state.calcEngine, sheet), options);
      const title = String(sheet.name || '').trim() || DEFAULT_SHEET_TITLE;
      const result = await app.host.exportCsv({ title, text, encoding: 'utf-8', delimiter: options.delimiter, bom: options.bom });
      if (!result || result.canceled) return;
      remember(options);
      app.closeCsvExportDialog();
      app.showToast(CSV_EXPORTED[state.language] || CSV_EXPORTED.en);
    }

    // One export at a time: a second Export while the destination dialog is open does nothing.
    app.exportCsv = async function () {
      if (exporting) return;
      exporting = true;
      try {
        await exportActiveSheet();
      } catch (error) {
        app.showToast(app.failureText(error, CSV_UNAVAILABLE), 'error');
      } finally {
        exporting = false;
      }
    };

    app.bindCsvExportDialog = function () {
      const modal = byId('csvExportModal');
      if (!modal) return;
      app.wireControl('csvExportApply', 'click', () => app.exportCsv());
      for (const id of ['csvExportCancel', 'csvExportClose']) app.wireControl(id, 'click', () => app.closeCsvExportDialog());
      modal.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          app.closeCsvExportDialog();
        } else if (event.key === 'Enter' && event.target.id === 'csvDelimiterSelect') {
          event.preventDefault();
          app.exportCsv();
        }
        event.stopPropagation();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
