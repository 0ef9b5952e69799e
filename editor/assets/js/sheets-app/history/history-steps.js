// Applying an undo step in either direction, by the kind of step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installHistorySteps(app) {
    const state = app.state;
    const model = app.engines.model;

    // Every edit, undo step and recalculation of the editor passes here.
    let shownChanges = 0;

    app.clearConditionalFormatCaches = function () {
      shownChanges += 1;
      state.conditionalStatsCache.clear();
      state.conditionalCellEffectCache.clear();
    };

    // A text that changes whenever what a cell shows may have changed: an edit,
    // an undo step, a recalculation, another workbook, or a cell stored any
    // other way (the model's own changes, automation). What is drawn from cells
    // keeps its result while this stays the same.
    const objectNumbers = new WeakMap();
    let numbered = 0;
    const numberOf = (object) => {
      if (!objectNumbers.has(object)) objectNumbers.set(object, ++numbered);
      return objectNumbers.get(object);
    };
    app.shownCellsRevision = function () {
      const workbook = state.workbook;
      let text = `${shownChanges}|${numberOf(workbook)}`;
      for (const sheet of workbook.sheets) text += `|${numberOf(sheet.cells)}:${sheet.cells.stamp}`;
      return text;
    };

    // Drops every calculated value.
    app.clearCalcCache = function () {
      state.calcEngine.invalidateAll();
      app.clearConditionalFormatCaches();
    };

    // Whether applying the step rewrites so many cells (a range step's
    // snapshots, a workbook step's whole workbook) that it shows its sign first.
    app.isLongStep = function (command) {
      if (command.type === 'range') return app.isLongWork(command.before.cells.length + command.after.cells.length);
      return command.type === 'workbook' && app.isLongWork(app.workbookCellCount());
    };

    // A range step changes only what its range feeds; every other kind drops all values.
    app.clearCalcCacheAfterStep = function (command) {
      if (command.type !== 'range') app.clearCalcCache();
    };

    app.refreshFilteredRows = (sheet) => app.optional('refreshAutoFilter', sheet);

    // Makes a workbook document the open model, keeping history and view memories.
    app.replaceWorkbookFromText = function (text) {
      const workbook = new model.WorkbookModel(text);
      state.workbook = workbook;
      state.calcEngine.setWorkbook(workbook);
      state.activeChartId = null;
      for (const sheet of workbook.sheets) app.refreshFilteredRows(sheet);
      app.rebuildOffsets();
    };

    // `shown`: the snapshot of what the range holds now (the step's other side).
    function applyRange(command, snapshot, shown) {
      const sheet = state.workbook.sheetById(command.sheetId);
      if (!sheet) return;
      app.restoreRange(sheet, snapshot);
      state.workbook.touch();
      state.calcEngine.invalidateRange(sheet, snapshot.range, { formulaChanged: app.formulaTextChanged(shown, sheet) });
      app.clearConditionalFormatCaches();
      app.refreshFilteredRows(sheet);
      if (sheet === state.workbook.activeSheet()) app.rebuildOffsets();
    }

    function applyWorkbook(text) {
      const noted = app.noteViewBeforeWorkbookChange();
      for (const name of ['closeCommentEditor', 'closeCommentsPanel', 'hideCommentHover', 'closeProtectionDialog']) app.optional(name);
      app.replaceWorkbookFromText(text);
      app.syncViewAfterWorkbookChange(noted);
      app.optional('renderSheetTabs');
    }

    function applyDimensions(command, sizes) {
      const sheet = state.workbook.sheetById(command.sheetId);
      if (!sheet) return;
      const set = command.kind === 'col' ? 'setColumnWidth' : 'setRowHeight';
      command.indices.forEach((index, position) => {
        const size = sizes[position];
        if (Number.isFinite(size)) state.workbook[set](sheet, index, size);
      });
      if (sheet === state.workbook.activeSheet()) app.rebuildOffsets();
    }

    // direction: "undo" restores `before`, "redo" restores `after`.
    app.applyHistoryCommand = function (command, direction) {
      const side = direction === 'undo' ? command.before : command.after;
      if (command.type === 'range') applyRange(command, side, direction === 'undo' ? command.after : command.before);
      else if (command.type === 'workbook') applyWorkbook(side);
      else if (command.type === 'dimensions') applyDimensions(command, side);
      else if (command.type === 'pivot-refresh') app.optional('applyPivotRefreshStep', command, direction);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
