// Opening a cell's link in the user's default application through the host.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installHyperlinkOpen(app) {
    const state = app.state;

    const failed = () => app.showToast(app.t('hyperlinkOpenFailed', 'Could not open hyperlink.'), 'error');

    app.openCellHyperlink = function (cell) {
      if (!cell) return false;
      const record = state.workbook.getCell(state.workbook.activeSheet(), cell.row, cell.col);
      const address = record && typeof record.link === 'string' ? record.link.trim() : '';
      if (!app.validHyperlinkAddress(address)) return false;
      const host = app.host;
      if (!host || typeof host.openExternal !== 'function') {
        failed();
        return false;
      }
      Promise.resolve()
        .then(() => host.openExternal(address))
        .then((opened) => {
          if (opened !== true) failed();
        }, failed);
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
