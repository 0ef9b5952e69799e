// Opening, applying, deleting from and closing the Pivot Table field pane,
// which docks beside the grid while open.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const PANE = 'pivotModal';
  const NUMERIC_SAMPLE_ROWS = 50;
  const WRITE_FAILED = 'pivotWriteFailed';
  const GONE = 'pivotGone';

  const copy = (value) => JSON.parse(JSON.stringify(value));

  parts.push(function installPivotDialog(app) {
    const state = app.state;
    const model = app.engines.model;
    const byId = (id) => app.document.getElementById(id);

    function setDocked(open) {
      const dock = byId(PANE);
      if (dock) dock.classList.toggle('hidden', !open);
      const stage = dock && dock.closest('.workbook-stage');
      if (stage) stage.classList.toggle('pivot-dock-open', open);
      app.scheduleRender();
    }

    // source: the source sheet; existing: a pivot table of destinationSheet, or null.
    app.openPivotDialog = function (source, range, existing, destinationSheet) {
      const area = model.normalizeRange(range);
      const captions = app.pivotFieldCaptions(source, area);
      const sample = app.pivotSourceRows(source, area, NUMERIC_SAMPLE_ROWS);
      state.pivotDialogSource = { sheetId: source.id, range: area };
      state.pivotDialogEditing = existing ? { pivotId: existing.id, sheetId: destinationSheet.id } : null;
      state.pivotBuilderState = existing
        ? copy({ rows: existing.rows, columns: existing.columns, values: existing.values, filters: existing.filters })
        : app.defaultPivotFields(sample, captions.length);
      state.pivotPane = { sheet: source, area, captions, sample, distinct: new Map(), destination: 'new', grandTotals: existing ? existing.showGrandTotals !== false : true };
      const remove = byId('pivotDelete');
      if (remove) remove.classList.toggle('hidden', !existing);
      app.renderPivotPane();
      setDocked(true);
      return true;
    };

    app.showPivotDialog = function () {
      const area = app.normalizeSelection();
      if (area.maxRow <= area.minRow) {
        app.showToast(app.t('pivotNeedsRange'), 'error');
        return false;
      }
      return app.openPivotDialog(state.workbook.activeSheet(), area, null, null);
    };

    app.showPivotFields = function () {
      const pivot = app.activePivot();
      const source = pivot && app.pivotSourceOf(pivot);
      if (!source) {
        app.showToast(app.t('noPivotOnSheet'), 'error');
        return false;
      }
      return app.openPivotDialog(source.sheet, source.area, pivot, state.workbook.activeSheet());
    };

    app.closePivotDialog = function () {
      if (!state.pivotPane) return;
      state.pivotPane = null;
      state.pivotDialogSource = null;
      state.pivotDialogEditing = null;
      const body = byId('pivotBuilder');
      if (body) body.replaceChildren();
      setDocked(false);
    };

    function editedPivot(editing) {
      const sheet = state.workbook.sheetById(editing.sheetId);
      const pivot = sheet && (sheet.pivots || []).find((entry) => entry.id === editing.pivotId);
      if (!pivot) throw new Error(app.t(GONE));
      return { sheet, pivot };
    }

    function newPivot(fields, grandTotals) {
      const source = state.workbook.sheetById(state.pivotDialogSource.sheetId);
      if (!source) throw new Error(app.t(WRITE_FAILED));
      const onNewSheet = state.pivotPane.destination === 'new';
      const sheet = onNewSheet ? state.workbook.addSheet(`${source.name} Pivot`) : source;
      const options = { ...fields, sourceSheetId: source.id, showGrandTotals: grandTotals };
      if (onNewSheet) options.destination = { row: 0, col: 0 };
      const pivot = state.workbook.addPivot(sheet, state.pivotDialogSource.range, options);
      if (!pivot) throw new Error(app.t(WRITE_FAILED));
      return { sheet, pivot };
    }

    app.applyPivotDialog = function () {
      if (!state.pivotPane) return false;
      const fields = copy(state.pivotBuilderState);
      if (!fields.values.length) {
        app.showToast(app.t('pivotNeedsValue'), 'error');
        return false;
      }
      if (!app.ensureEditable('editCells')) return false;
      const editing = state.pivotDialogEditing;
      // A new worksheet is a change of the workbook's structure.
      if (!editing && state.pivotPane.destination === 'new' && (app.workbookStructureLocked() || !app.roomForSheets())) return false;
      const grandTotals = state.pivotPane.grandTotals;
      const activeBefore = state.workbook.activeSheetId;
      const done = app.runPivotStep(editing ? 'Edit Pivot Table' : 'Create Pivot Table', app.t(WRITE_FAILED), () => {
        let target;
        if (editing) {
          target = editedPivot(editing);
          Object.assign(target.pivot, fields, { showGrandTotals: grandTotals });
        } else {
          target = newPivot(fields, grandTotals);
        }
        if (!app.materializePivot(target.sheet, target.pivot)) throw new Error(app.pivotWriteRefusal(app.t(WRITE_FAILED)));
      });
      if (!done) return false;
      // A new worksheet becomes the only selected sheet, not a group with the source.
      app.groupFollowsActiveSheet(activeBefore);
      app.closePivotDialog();
      return true;
    };

    app.deletePivotFromDialog = function () {
      const editing = state.pivotDialogEditing;
      if (!editing || !app.ensureEditable('editCells')) return false;
      const done = app.runPivotStep('Delete Pivot Table', app.t(GONE), () => {
        const { sheet, pivot } = editedPivot(editing);
        if (pivot.outputRange) app.removePivotOutputCells(sheet, pivot.outputRange);
        state.workbook.removePivot(sheet, pivot.id);
      });
      if (!done) return false;
      app.closePivotDialog();
      return true;
    };

    app.bindPivotDialog = function () {
      for (const id of ['pivotClose', 'pivotCancel']) app.wireControl(id, 'click', () => app.closePivotDialog());
      app.wireControl('pivotApply', 'click', () => app.applyPivotDialog());
      app.wireControl('pivotDelete', 'click', () => app.deletePivotFromDialog());
      const dock = byId(PANE);
      if (dock) {
        dock.addEventListener('keydown', (event) => {
          if (event.key === 'Escape') app.closePivotDialog();
        });
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
