// Turning the AutoFilter on, setting and clearing a column's criterion,
// clearing every filter of the sheet and removing the filters.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const FILTER_CELL_LIMIT = 200000;
  const NEEDS_DATA_ROW = Object.freeze({
    en: 'Filter requires a header and at least one data row.',
    hr: 'Filtar zahtijeva zaglavlje i barem jedan redak podataka.',
    sl: 'Filter potrebuje glavo in vsaj eno vrstico podatkov.',
  });

  const hasKeys = (object) => Boolean(object) && typeof object === 'object' && Object.keys(object).length > 0;

  parts.push(function installFilterCommands(app) {
    const state = app.state;
    const model = app.engines.model;
    const sheetNow = () => state.workbook.activeSheet();
    const AUTO_FILTER = Object.freeze({ kind: 'sheet', id: 'sheet' });

    // Sets (or with null removes) one column's criterion of a filter as one step.
    app.setFilterCriterion = function (reference, col, criterion, label) {
      if (!app.ensureEditable('filter')) return false;
      const source = app.resolveFilterSource(reference);
      if (!source) return false;
      return app.mutateWorkbook(label, () => {
        const criteria = { ...(source.owner.criteria || {}) };
        if (criterion) criteria[col] = criterion;
        else delete criteria[col];
        source.owner.criteria = criteria;
        state.workbook.touch();
      });
    };

    function filterRangeToEnable(sheet) {
      const selection = app.normalizeSelection();
      const single = selection.minRow === selection.maxRow && selection.minCol === selection.maxCol;
      return single ? state.workbook.usedRange(sheet) : selection;
    }

    // The range a new AutoFilter of the active sheet takes, or null after the
    // toast that refuses it.
    function rangeToEnable(sheet) {
      const range = model.normalizeRange(filterRangeToEnable(sheet));
      if (range.maxRow - range.minRow < 1) {
        app.showToast(NEEDS_DATA_ROW[state.language] || NEEDS_DATA_ROW.en, 'error');
        return null;
      }
      if ((range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1) > FILTER_CELL_LIMIT) {
        app.showToast(app.t('filterLimitMessage'), 'error');
        return null;
      }
      return range;
    }

    function enableFilter(sheet, range) {
      app.mutateWorkbook('Enable filter', () => {
        sheet.autoFilter = { range, criteria: {} };
        sheet.filteredRows = new Set();
        state.workbook.touch();
      });
    }

    // On a large workbook the step runs behind its sign: it drops every
    // calculated value, and the panel then lists the active column's values,
    // computed in slices first. The sheet and range are those of the command,
    // whatever was clicked before the step starts; the panel opens only while
    // that sheet is still shown.
    function* enableInSteps(sheet, range, col) {
      if (state.workbook.sheetById(sheet.id) !== sheet || app.resolveFilterSource(AUTO_FILTER, sheet) || !app.sheetsEditable([sheet], 'filter')) return false;
      enableFilter(sheet, range);
      const column = Math.max(range.minCol, Math.min(range.maxCol, col));
      yield* app.formulaSteps({ sheet, ranges: [{ minRow: range.minRow + 1, maxRow: range.maxRow, minCol: column, maxCol: column }] });
      return state.workbook.activeSheet() === sheet && app.openFilterPanel(col, null, app.resolveFilterSource(AUTO_FILTER));
    }

    app.enableOrOpenFilter = function () {
      if (!app.ensureEditable('filter')) return false;
      const sheet = sheetNow();
      const active = state.activeCell;
      const atCell = app.filterSourceAtCell(sheet, active.row, active.col);
      if (atCell && atCell.kind === 'table') return app.openFilterPanel(active.col, null, atCell);
      const existing = app.resolveFilterSource(AUTO_FILTER, sheet);
      if (existing) return app.openFilterPanel(active.col, null, existing);
      const range = rangeToEnable(sheet);
      if (!range) return false;
      if (app.isLongWork(app.workbookCellCount()) || app.signedWorkWaiting()) {
        app.runWithSign('calculatingStatus', () => enableInSteps(sheet, range, active.col), 'filterFailed');
        return true;
      }
      enableFilter(sheet, range);
      return app.openFilterPanel(active.col, null, app.resolveFilterSource(AUTO_FILTER));
    };

    app.clearCurrentColumnFilter = function () {
      const panel = state.filterPanelSource;
      const col = state.filterPanelColumn;
      if (!panel || !Number.isInteger(col)) return false;
      const changed = app.setFilterCriterion(panel, col, null, 'Clear column filter');
      app.optional('closeFilterPanel');
      return changed;
    };

    app.clearFilter = function () {
      if (!app.ensureEditable('filter')) return false;
      const sources = app.filterSources().filter((source) => hasKeys(source.owner.criteria));
      app.optional('closeFilterPanel');
      if (!sources.length) return false;
      return app.mutateWorkbook('Clear filter', () => {
        for (const source of sources) source.owner.criteria = {};
        state.workbook.touch();
      });
    };

    app.removeFilter = function () {
      if (!app.ensureEditable('filter')) return false;
      const sheet = sheetNow();
      const sources = app.filterSources(sheet);
      app.optional('closeFilterPanel');
      if (!sources.length) return false;
      return app.mutateWorkbook('Remove filter', () => {
        sheet.autoFilter = null;
        for (const source of sources) {
          if (source.kind !== 'table') continue;
          source.table.criteria = {};
          source.table.showFilter = false;
        }
        sheet.filteredRows = new Set();
        state.workbook.touch();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
