// Style changes over the selection as one undo step: the limit is checked
// before anything changes, currency formats take the user's currency, and a
// selected text frame takes the patch instead when it is the target.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const FORMAT_CELL_LIMIT = 100000;
  const GROUPED_SUFFIX = ' (grouped sheets)';
  const CURRENCY_FORMATS = new Set(['currency', 'accounting']);
  const FALLBACK_CURRENCY = Object.freeze({ currencySymbol: '€', currencyPosition: 'after' });

  const areaOf = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);

  // Cells a change over these ranges touches on this many sheets.
  const formatCellCount = (ranges, sheetCount) => ranges.reduce((sum, range) => sum + areaOf(range), 0) * sheetCount;

  parts.push(function installCellFormatting(app) {
    const state = app.state;

    app.formatCellCount = formatCellCount;

    function currencyFields() {
      const currency = app.root.VemraCurrency;
      const settings = app.settingsModule();
      const current = settings && typeof settings.current === 'function' ? settings.current() : null;
      return currency && typeof currency.style === 'function' ? currency.style(current) : FALLBACK_CURRENCY;
    }

    // True when the selection, counted over the grouped sheets, is within the formatting limit; else a toast.
    app.withinFormatLimit = function (ranges, sheetCount) {
      if (formatCellCount(ranges, sheetCount) <= FORMAT_CELL_LIMIT) return true;
      app.showToast(app.t('formatLimitMessage', 'Formatting is limited to 100,000 cells per operation.'), 'error');
      return false;
    };

    // Runs one formatting step over the selection: `edit(sheet, range)` per range and sheet.
    app.formatSelection = function (label, edit, { wraps = false } = {}) {
      if (!app.ensureEditable('formatCells')) return false;
      const ranges = app.selectedRanges();
      const sheets = app.selectedGroupSheets();
      if (!app.withinFormatLimit(ranges, sheets.length)) return false;
      const each = () => {
        for (const sheet of sheets) {
          for (const range of ranges) {
            edit(sheet, range);
            if (wraps) app.optional('autoGrowWrappedSelection', sheet, [range]);
          }
        }
      };
      try {
        if (sheets.length > 1) return app.mutateWorkbook(label + GROUPED_SUFFIX, each);
        if (wraps || ranges.length > 1) return app.mutateWorkbook(label, each);
        return app.mutateRange(label, ranges[0], (sheet) => edit(sheet, ranges[0]), 'formatCells');
      } catch (error) {
        app.showToast(error && error.message ? error.message : String(error), 'error');
        return false;
      }
    };

    app.applyStyle = function (patch, label = 'Format cells') {
      const change = Object.assign({}, patch);
      if (CURRENCY_FORMATS.has(change.numFormat)) Object.assign(change, currencyFields());
      if (app.optional('textFrameIsFormatTarget') === true) return app.optional('applyTextFrameStyle', change, label === 'Format cells' ? 'Format text frame' : label);
      const done = app.formatSelection(label, (sheet, range) => state.workbook.applyStyle(sheet, range, change), { wraps: change.wrap === true });
      if (done && Object.prototype.hasOwnProperty.call(change, 'fontSize')) app.updateToolbarFromCell();
      return done;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
