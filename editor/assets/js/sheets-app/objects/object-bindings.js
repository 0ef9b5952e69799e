// Binds the floating objects' commands and pointer at start-up, and the
// automation hook's view of the objects.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindObjectCommands', 'bindObjectPointer', 'bindShapeDraw', 'bindTextFrameEditing', 'bindPictureInsert', 'bindConnectorGlue', 'bindPictureCrop', 'bindPictureCommands', 'bindObjectFillControl', 'bindInk'];

  parts.push(function installObjectBindings(app) {
    const state = app.state;
    const graphics = () => app.root.VemraGraphics;

    app.bindFloatingObjects = function () {
      for (const name of BINDERS) app[name]();
    };

    const objectList = () => state.workbook.activeSheet().objects || [];

    app.defineSmokeMembers({
      addObject: (options) => app.smokeCopy(app.addSheetObject(options)),
      objects: () => app.smokeCopy(objectList()),
      objectElements: () =>
        [...app.document.querySelectorAll('#objectLayer .sheet-object')].map((element) => {
          const box = element.getBoundingClientRect();
          return { id: element.dataset.objectId, x: box.x, y: box.y, width: box.width, height: box.height, zIndex: Number(element.style.zIndex), selected: element.classList.contains('selected') };
        }),
      selectObjects: (ids, primaryId) => app.selectObjects(ids, primaryId),
      selectedObjects: () => [...state.selectedObjectIds],
      setObjectGroup(ids, groupId) {
        const wanted = new Set(ids);
        return app.applySheetObjectPatch(objectList().filter((object) => wanted.has(object.id)), { groupId }, 'Group Objects');
      },
      groupObjects: () => app.groupSelectedSheetObjects(),
      ungroupObjects: () => app.ungroupSelectedSheetObjects(),
      arrangeObjects: (command) => app.arrangeSelectedSheetObjects(command),
      arrangeFloating: () => app.smokeCopy(app.sheetArrangeAvailable()),
      floatingOrder: () => graphics().stackLayers(state.workbook.activeSheet().charts, objectList()).map((layer) => ({ kind: layer.kind, id: layer.id, zIndex: graphics().zValue(layer.record) })),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
