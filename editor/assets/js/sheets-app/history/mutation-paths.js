// The three ways an edit reaches the open workbook, each recording at most one
// undo step: an edit confined to a range, any edit of the workbook, and the
// column widths or row heights a resize has already applied.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // The sheet's AutoFilter with a range, or a table that shows its header and filter buttons.
  const hasFilterSource = (sheet) =>
    Boolean(sheet.autoFilter && sheet.autoFilter.range) ||
    (sheet.tables || []).some((table) => table && table.showFilter !== false && table.showHeader !== false);

  parts.push(function installMutationPaths(app) {
    const state = app.state;
    const model = app.engines.model;

    // `taken`: { sheet } for an edit of another sheet than the active one
    // (checked alone), and the range's snapshots `before` and `after` the
    // edit when the caller has taken them already (a long sort, in slices).
    app.mutateRange = function (label, range, edit, action = 'editCells', taken = {}) {
      const sheet = taken.sheet || state.workbook.activeSheet();
      if (!sheet || !app.sheetsEditable(taken.sheet ? [sheet] : app.selectedGroupSheets(), action)) return false;
      const area = model.normalizeRange(range);
      const before = taken.before || app.captureRange(sheet, area);
      const modifiedAt = state.workbook.modifiedAt;
      edit(sheet);
      const after = taken.after || app.captureRange(sheet, area);
      // Formulas whose text stayed where it was keep what the engine knows of their reads.
      state.calcEngine.invalidateRange(sheet, area, { formulaChanged: app.formulaTextChanged(before, sheet) });
      app.clearConditionalFormatCaches();
      app.refreshFilteredRows(sheet);
      if (!app.samePlain(before, after)) {
        app.pushHistory({ type: 'range', label, sheetId: sheet.id, before, after });
      } else {
        // Nothing changed: the document stays exactly as it was.
        state.workbook.modifiedAt = modifiedAt;
      }
      if (sheet === state.workbook.activeSheet() && hasFilterSource(sheet)) app.rebuildOffsets();
      app.scheduleRender();
      return true;
    };

    // Any other edit as one step; a throwing edit leaves the workbook as it was.
    // The document before and after is captured; its texts are written later.
    app.mutateWorkbook = function (label, edit) {
      const noted = app.noteViewBeforeWorkbookChange();
      const before = state.workbook.captureDocument();
      try {
        edit();
      } catch (error) {
        app.replaceWorkbookFromText(before.text());
        app.clearCalcCache();
        app.optional('renderSheetTabs');
        app.scheduleRender();
        throw error;
      }
      app.clearCalcCache();
      app.refreshFilteredRows(state.workbook.activeSheet());
      const after = state.workbook.captureDocument();
      app.rebuildOffsets();
      app.syncViewAfterWorkbookChange(noted);
      if (!after.sameText(before)) app.pushHistory(app.workbookStep(label, before, after));
      app.optional('renderSheetTabs');
      app.scheduleRender();
      return true;
    };

    // A size list as given (map or array by index); missing values read as the current size.
    function currentSize(sheet, kind, index) {
      const explicit = kind === 'col' ? sheet.colWidths : sheet.rowHeights;
      if (explicit.has(index)) return explicit.get(index);
      return kind === 'col' ? model.DEFAULT_COL_WIDTH : model.DEFAULT_ROW_HEIGHT;
    }

    function sizesFor(sheet, kind, indices, given) {
      const read = (index) => (given && typeof given.get === 'function' ? given.get(index) : given && given[index]);
      return indices.map((index) => {
        const value = read(index);
        return value !== undefined && value !== null ? Number(value) : currentSize(sheet, kind, index);
      });
    }

    // `label` replaces the step's usual label (the size prompt, AutoFit).
    app.mutateDimensions = function (kind, indices, before, after, label) {
      const sheet = state.workbook.activeSheet();
      if (!sheet) return false;
      const axis = kind === 'col' ? 'col' : 'row';
      const count = axis === 'col' ? app.COLUMN_COUNT : app.ROW_COUNT;
      const distinct = [...new Set((indices || []).filter((index) => Number.isInteger(index) && index >= 0 && index < count))];
      if (distinct.length === 0) return false;
      app.pushHistory({
        type: 'dimensions',
        label: label || (axis === 'col' ? 'Column widths' : 'Row heights'),
        sheetId: sheet.id,
        kind: axis,
        indices: distinct,
        before: sizesFor(sheet, axis, distinct, before),
        after: sizesFor(sheet, axis, distinct, after),
      });
      return true;
    };

    app.defineSmokeMembers({
      // Sets the width ("col") or height of the selected columns or rows as one step.
      setHeaderSize(kind, value) {
        const size = Number(value);
        if (!Number.isFinite(size) || size <= 0) return false;
        const axis = kind === 'col' ? 'col' : 'row';
        const area = model.normalizeRange(state.selection);
        const indices = [];
        for (let index = area[axis === 'col' ? 'minCol' : 'minRow']; index <= area[axis === 'col' ? 'maxCol' : 'maxRow']; index += 1) indices.push(index);
        const sheet = state.workbook.activeSheet();
        if (!app.ensureEditable(axis === 'col' ? 'formatColumns' : 'formatRows')) return false;
        const before = new Map(indices.map((index) => [index, currentSize(sheet, axis, index)]));
        for (const index of indices) state.workbook[axis === 'col' ? 'setColumnWidth' : 'setRowHeight'](sheet, index, size);
        app.rebuildOffsets();
        app.mutateDimensions(axis, indices, before, null);
        app.scheduleRender();
        return true;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
