// Commands on the selected floating objects: group, ungroup, duplicate, lock,
// rotate by a quarter turn and delete, each one step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DUPLICATE_SHIFT = 12;
  const QUARTER = 90;

  parts.push(function installObjectCommands(app) {
    const state = app.state;
    const graphics = () => app.root.VemraGraphics;
    const activeObjects = () => state.workbook.activeSheet().objects || [];

    function refuseLocked(objects) {
      if (!objects.some((object) => object.locked === true)) return false;
      app.showToast(app.t('objectLocked'), 'error');
      return true;
    }

    // A text frame being edited stops being edited before its record changes.
    const finishTextEditing = () => app.optional('finishSheetTextFrameEdit');

    app.groupSelectedSheetObjects = function () {
      const selected = app.selectedSheetObjects();
      const groupId = graphics().groupObjects(selected);
      if (!groupId || refuseLocked(selected)) return false;
      return app.applySheetObjectPatch(selected, { groupId }, 'Group Objects');
    };

    app.ungroupSelectedSheetObjects = function () {
      const selected = app.selectedSheetObjects();
      const members = graphics().ungroupObjects(activeObjects(), selected);
      if (members.length === 0 || refuseLocked(members)) return false;
      const done = app.applySheetObjectPatch(members, { groupId: null }, 'Ungroup Objects');
      if (done) app.selectObjects(members.map((object) => object.id), state.activeObjectId);
      return done;
    };

    app.duplicateSelectedSheetObjects = function () {
      const selected = app.selectedSheetObjects();
      if (selected.length === 0) return false;
      if (activeObjects().length + selected.length > app.SHEET_OBJECT_LIMIT) {
        app.showToast(app.t('objectLimitReached'), 'error');
        return false;
      }
      const copies = [];
      const done = app.mutateSheetObjects('Duplicate object', () => {
        const sheet = state.workbook.activeSheet();
        for (const object of selected) {
          const { id, groupId, ...fields } = JSON.parse(JSON.stringify(object));
          const anchor = { ...fields.anchor, offsetX: (Number(fields.anchor.offsetX) || 0) + DUPLICATE_SHIFT, offsetY: (Number(fields.anchor.offsetY) || 0) + DUPLICATE_SHIFT };
          copies.push(state.workbook.addObject(sheet, { ...fields, anchor, groupId: null, zIndex: app.nextSheetObjectZ() }));
        }
      });
      if (done) app.selectObjects(copies.filter(Boolean).map((copy) => copy.id));
      return done;
    };

    app.toggleSelectedSheetObjectLock = function () {
      const selected = app.selectedSheetObjects();
      if (selected.length === 0) return false;
      const locked = !selected.every((object) => object.locked === true);
      if (locked) finishTextEditing();
      return app.applySheetObjectPatch(selected, { locked }, 'Toggle object lock', { lockChange: true });
    };

    app.rotateSelectedSheetObjects = function (degrees) {
      const selected = app.selectedSheetObjects();
      if (selected.length === 0) return false;
      const turn = degrees < 0 ? -QUARTER : QUARTER;
      const label = turn < 0 ? 'Rotate left' : 'Rotate right';
      return app.applySheetObjectPatch(selected, (object) => ({ rotation: ((Number(object.rotation) || 0) + turn + 360) % 360 }), label);
    };

    // The whole selection when the object is selected, else that object alone.
    app.deleteObject = function (id) {
      const targets = state.selectedObjectIds.has(id) ? app.selectedSheetObjects() : [app.sheetObjectById(id)].filter(Boolean);
      if (targets.length === 0 || refuseLocked(targets)) return false;
      finishTextEditing();
      const ids = new Set(targets.map((object) => object.id));
      const done = app.mutateSheetObjects(targets.length > 1 ? 'Delete objects' : 'Delete object', () => {
        const sheet = state.workbook.activeSheet();
        for (const objectId of ids) state.workbook.removeObject(sheet, objectId);
      });
      if (done) app.selectObjects(app.selectedSheetObjects().filter((object) => !ids.has(object.id)).map((object) => object.id));
      return done;
    };

    app.deleteActiveObject = function () {
      const primary = state.activeObjectId && state.selectedObjectIds.has(state.activeObjectId) ? state.activeObjectId : [...state.selectedObjectIds][0];
      return primary ? app.deleteObject(primary) : false;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
