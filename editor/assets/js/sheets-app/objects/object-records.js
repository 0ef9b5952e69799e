// Floating objects of the active sheet: where they lie, which are selected,
// the permission to edit them, inserting one, and formatting changes as steps.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_OBJECTS = 500;
  const INSERT_OFFSET = 6;
  const EDIT_ACTION = 'editObjects';
  // The objects that carry a fill of their own (colour, gradient or picture).
  const FILLED_TYPES = new Set(['shape', 'text']);

  parts.push(function installObjectRecords(app) {
    const state = app.state;
    const graphics = () => app.root.VemraGraphics;
    const sheet = () => state.workbook.activeSheet();

    app.SHEET_OBJECT_LIMIT = MAX_OBJECTS;

    app.canEditFloatingObjects = function () {
      return app.selectedGroupSheets().every((entry) => !entry.protected || (entry.protection && entry.protection.allow && entry.protection.allow[EDIT_ACTION] === true));
    };

    // The anchor cell's top-left corner in unzoomed sheet pixels.
    app.sheetObjectOrigin = (anchor) => ({ x: app.axisTable('col').offsets[anchor.col] || 0, y: app.axisTable('row').offsets[anchor.row] || 0 });
    app.sheetObjectBox = (object) => graphics().objectBounds(object, app.sheetObjectOrigin);

    // The object's box on the grid in view pixels (before its rotation).
    app.sheetObjectScreenBox = function (object) {
      const anchor = object.anchor || { row: 0, col: 0 };
      const zoom = state.zoom;
      const left = app.displayXForCol(anchor.col) + (Number(anchor.offsetX) || 0) * zoom;
      const top = app.displayYForRow(anchor.row) + (Number(anchor.offsetY) || 0) * zoom;
      return { left, top, width: object.width * zoom, height: object.height * zoom };
    };

    // The cell under a grid point (view pixels; negative counts as 0), with the
    // rest as offsets in unzoomed pixels.
    app.sheetAnchorAt = function (point) {
      const row = app.rowAtViewportY(Math.max(0, point.y));
      const col = app.colAtViewportX(Math.max(0, point.x));
      return { row, col, offsetX: (point.x - app.displayXForCol(col)) / state.zoom, offsetY: (point.y - app.displayYForRow(row)) / state.zoom };
    };

    app.sheetObjectById = (id) => (sheet().objects || []).find((object) => object.id === id) || null;

    // Selected objects of the active sheet, in the order they were selected.
    app.selectedSheetObjects = function () {
      return [...state.selectedObjectIds].map(app.sheetObjectById).filter(Boolean);
    };

    app.hasOwnFill = (object) => Boolean(object) && FILLED_TYPES.has(object.type);
    app.selectedFilledObjects = () => app.selectedSheetObjects().filter(app.hasOwnFill);

    app.selectObjects = function (ids, primaryId = null) {
      const list = [...new Set((ids || []).map(String))].filter((id) => app.sheetObjectById(id));
      if (state.pictureCropEditId && !(list.length === 1 && list[0] === state.pictureCropEditId)) app.optional('endPictureCrop');
      state.selectedObjectIds = new Set(list);
      state.activeObjectId = list.includes(primaryId) ? primaryId : list[list.length - 1] || null;
      if (list.length > 0) state.activeChartId = null;
      app.scheduleRender();
      app.optional('syncSheetsContextualTabs', { activate: list.length > 0 });
      return list;
    };

    app.clearObjectSelection = function () {
      if (state.pictureCropEditId) app.optional('endPictureCrop');
      if (state.selectedObjectIds.size === 0 && !state.activeObjectId) return false;
      state.selectedObjectIds = new Set();
      state.activeObjectId = null;
      app.scheduleRender();
      return true;
    };

    app.nextSheetObjectZ = () => graphics().nextZ(sheet().charts, sheet().objects);

    // Object edits as one step; refused without the permission to edit objects.
    app.mutateSheetObjects = function (label, edit) {
      if (!app.ensureEditable(EDIT_ACTION)) return false;
      // Connectors glued to the changed objects follow them in the same step.
      return app.mutateWorkbook(label, () => {
        edit();
        app.optional('syncSheetConnectors');
      });
    };

    app.addSheetObject = function (options = {}, { label = 'Insert object', select = true } = {}) {
      const target = sheet();
      if (!app.ensureEditable(EDIT_ACTION)) return null;
      if ((target.objects || []).length >= MAX_OBJECTS) {
        app.showToast(app.t('objectLimitReached'), 'error');
        return null;
      }
      const { id, anchor, ...fields } = options;
      // A caller that inserts later (a dialog, a drawn shape) names its cell and
      // may place the object inside it; otherwise the active cell, inset a little.
      const given = anchor && Number.isInteger(anchor.row) && Number.isInteger(anchor.col) ? anchor : null;
      const cell = given || state.activeCell;
      const offset = (value) => (given && Number.isFinite(value) ? value : INSERT_OFFSET);
      let added = null;
      app.mutateWorkbook(label, () => {
        added = state.workbook.addObject(target, {
          ...fields,
          anchor: { row: cell.row, col: cell.col, offsetX: offset(given && given.offsetX), offsetY: offset(given && given.offsetY) },
          zIndex: app.nextSheetObjectZ(),
        });
      });
      if (added && select) app.selectObjects([added.id], added.id);
      return added;
    };

    // A formatting change of `objects`: `patch` is fixed values or a function of
    // the object; unchanged objects are left out, and a locked one refuses all.
    app.applySheetObjectPatch = function (objects, patch, label, { lockChange = false } = {}) {
      const current = (objects || []).map((object) => app.sheetObjectById(object.id));
      if (current.length === 0 || current.some((object) => !object)) return false;
      if (!lockChange && current.some((object) => object.locked === true)) {
        app.showToast(app.t('objectLocked'), 'error');
        return false;
      }
      const changes = current
        .map((object) => ({ object, values: typeof patch === 'function' ? patch(object) : patch }))
        .filter(({ object, values }) => Object.entries(values || {}).some(([key, value]) => JSON.stringify(object[key]) !== JSON.stringify(value)));
      if (changes.length === 0) return false;
      return app.mutateSheetObjects(label, () => {
        for (const { object, values } of changes) Object.assign(object, values);
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
