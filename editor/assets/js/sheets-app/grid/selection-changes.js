// Changing the selection of the active sheet: one cell (whole merges), a
// rectangle, an added range, whole columns and rows, and the whole sheet.
// Features change the selection only through these.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;

  const clamp = (value, high) => Math.min(high, Math.max(0, Math.trunc(Number(value)) || 0));
  const point = (row, col) => ({ row: clamp(row, LAST_ROW), col: clamp(col, LAST_COL) });
  const contains = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;
  const sameBounds = (a, b) => a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;

  // The selection that pressing or moving to a cell gives, from plain values:
  // {selection, activeCell, extraSelections}. `merges` are normalised ranges.
  function selectionAt(current, row, col, { extend = false, preserveMulti = false } = {}, merges = []) {
    const target = point(row, col);
    const extraSelections = preserveMulti || extend ? current.extraSelections : [];
    if (extend) {
      const anchor = current.selection.anchor || current.activeCell;
      return { selection: { start: { ...anchor }, end: target, anchor: { ...anchor } }, activeCell: target, extraSelections };
    }
    const merge = merges.find((range) => contains(range, target.row, target.col));
    if (merge) {
      const start = { row: merge.minRow, col: merge.minCol };
      return { selection: { start, end: { row: merge.maxRow, col: merge.maxCol }, anchor: { ...start } }, activeCell: { ...start }, extraSelections };
    }
    return { selection: { start: target, end: { ...target }, anchor: { ...target } }, activeCell: { ...target }, extraSelections };
  }

  parts.push(function installSelectionChanges(app) {
    const state = app.state;
    const model = app.engines.model;

    app.selectionAt = selectionAt;
    app.LAST_ROW = LAST_ROW;
    app.LAST_COL = LAST_COL;

    const merges = () => state.workbook.activeSheet().merges.map(model.normalizeRange);

    function afterChange(scroll) {
      if (scroll !== false) app.scrollCellIntoView(state.activeCell.row, state.activeCell.col);
      app.optional('showValidationInputMessage', state.activeCell.row, state.activeCell.col);
      app.scheduleRender();
    }

    app.setSelection = function (row, col, options = {}) {
      const next = selectionAt(state, row, col, options, options.extend ? [] : merges());
      Object.assign(state, next);
      afterChange(options.scroll);
    };

    app.setRange = function (start, end, active = start, scroll = true, { preserveMulti = false } = {}) {
      const first = point(start.row, start.col);
      state.selection = { start: first, end: point(end.row, end.col), anchor: { ...first } };
      state.activeCell = point(active.row, active.col);
      if (!preserveMulti) state.extraSelections = [];
      afterChange(scroll);
    };

    // A range with its top-left cell active, scrolled into view.
    app.selectRange = function (range) {
      const area = model.normalizeRange(range);
      const first = { row: area.minRow, col: area.minCol };
      app.setRange(first, { row: area.maxRow, col: area.maxCol }, first);
    };

    app.addSelectionRange = function (start, end, active = start, scroll = false) {
      const kept = app.normalizeSelection();
      const extras = (state.extraSelections || []).slice();
      if (!extras.some((range) => sameBounds(model.normalizeRange(range), kept))) extras.push(JSON.parse(JSON.stringify(state.selection)));
      app.setRange(start, end, active, scroll, { preserveMulti: true });
      state.extraSelections = extras;
    };

    // The whole sheet, keeping the active cell, without scrolling.
    app.selectAllCells = function () {
      const active = { ...state.activeCell };
      app.setRange({ row: 0, col: 0 }, { row: LAST_ROW, col: LAST_COL }, active, false);
    };

    // Whole columns (kind "col") or rows from a header press; the active cell keeps its other index.
    app.selectHeaderRange = function (kind, index, { extend = false, additive = false } = {}) {
      app.optional('clearObjectSelection');
      const isCol = kind === 'col';
      const at = isCol ? clamp(index, LAST_COL) : clamp(index, LAST_ROW);
      const from = extend ? (isCol ? (state.selection.anchor || state.activeCell).col : (state.selection.anchor || state.activeCell).row) : at;
      const corner = (value, far) => (isCol ? { row: far ? LAST_ROW : 0, col: value } : { row: value, col: far ? LAST_COL : 0 });
      const active = isCol ? { row: state.activeCell.row, col: at } : { row: at, col: state.activeCell.col };
      if (additive) app.addSelectionRange(corner(at, false), corner(at, true), active, false);
      else app.setRange(corner(from, false), corner(at, true), active, false, { preserveMulti: extend });
      if (extend) state.selection.anchor = corner(from, false);
    };
    app.selectColumn = (col, options) => app.selectHeaderRange('col', col, options);
    app.selectRow = (row, options) => app.selectHeaderRange('row', row, options);

    app.defineSmokeMembers({
      selection() {
        return app.smokeCopy({ range: app.normalizeSelection(), ranges: app.selectedRanges(), activeCell: state.activeCell });
      },
      selectRange(start, end) {
        app.setRange(start || {}, end || start || {});
        return true;
      },
      addSelectionRange(start, end) {
        app.addSelectionRange(start || {}, end || start || {});
        return true;
      },
      navigateTo(row, col) {
        app.setSelection(app.smokeIndex(row), app.smokeIndex(col));
        return true;
      },
      selectHeader(kind, index, options) {
        const flags = options || {};
        app.selectHeaderRange(kind === 'col' ? 'col' : 'row', app.smokeIndex(index), { additive: Boolean(flags.additive), extend: Boolean(flags.extend) });
        return app.smokeCopy(app.selectedRanges());
      },
      selectionRect() {
        return app.smokeCopy(app.rangeRect(app.normalizeSelection()));
      },
    });
  });

})(typeof globalThis !== 'undefined' ? globalThis : this);
