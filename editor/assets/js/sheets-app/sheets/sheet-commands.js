// The sheet operations of the tab menu, the strip and the ribbon, each one
// undo step and each refused first while the workbook structure is locked.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_TAB_COLOR = '#13875a';
  const HEX_COLOR = /^#[0-9a-f]{6}$/i;

  // Why a name cannot be given to a sheet: "invalid", "duplicate" or "" when it can.
  function sheetNameProblem(name, sheets, ownId) {
    const text = String(name === undefined || name === null ? '' : name).trim();
    if (!text || root.VemraWorkbookModel.sheetNameHasForbiddenText(text)) return 'invalid';
    const lower = text.toLowerCase();
    if (sheets.some((sheet) => sheet.id !== ownId && sheet.name.toLowerCase() === lower)) return 'duplicate';
    return '';
  }

  parts.push(function installSheetCommands(app) {
    const state = app.state;
    const text = (key, fallback) => app.t(key, fallback);
    const workbook = () => state.workbook;
    const visibleCount = () => workbook().sheets.filter((sheet) => !sheet.hidden).length;

    app.sheetNameProblem = sheetNameProblem;

    app.workbookStructureLocked = function () {
      if (!workbook().properties || workbook().properties.protectStructure !== true) return false;
      app.showToast(text('workbookStructureProtected', 'Workbook structure is protected.'), 'error');
      return true;
    };

    // After a step that may have made another sheet active: the group follows it.
    app.groupFollowsActiveSheet = function (activeBefore) {
      const active = workbook().activeSheet().id;
      if (active !== activeBefore) app.resetSheetGroup(active);
      app.renderSheetTabs();
    };

    // A step the model refuses (a formula or the workbook grown past what a
    // saved file holds) changes nothing and says why; it gives false.
    function structureStep(label, edit) {
      const activeBefore = workbook().activeSheet().id;
      let result;
      try {
        app.mutateWorkbook(label, () => {
          result = edit(workbook());
        });
      } catch (error) {
        app.showToast(app.failureText(error, label), 'error');
        return false;
      }
      app.groupFollowsActiveSheet(activeBefore);
      return result;
    }

    // Whether the workbook has room for `count` more sheets: a workbook of
    // more than 128 would no longer open once saved.
    app.roomForSheets = function (count = 1) {
      if (workbook().sheets.length + count <= app.engines.model.MAX_SHEETS) return true;
      app.showToast(text('worksheetLimitMessage'), 'error');
      return false;
    };

    app.addSheet = function () {
      if (app.workbookStructureLocked() || !app.roomForSheets()) return false;
      structureStep('Add sheet', (model) => model.addSheet());
      return true;
    };

    app.duplicateSheet = function (id) {
      if (app.workbookStructureLocked() || !workbook().sheetById(id) || !app.roomForSheets()) return false;
      return Boolean(structureStep('Duplicate sheet', (model) => model.duplicateSheet(id)));
    };

    app.sheetCopyToEnd = function (id) {
      if (app.workbookStructureLocked() || !workbook().sheetById(id) || !app.roomForSheets()) return false;
      return Boolean(structureStep('Copy sheet', (model) => {
        const copy = model.duplicateSheet(id);
        model.moveSheet(copy.id, model.sheets.length - 1);
        return copy;
      }));
    };

    const indexOf = (id) => workbook().sheets.findIndex((sheet) => sheet.id === id);

    // `index` is the sheet's place once it has left its old one.
    function moveTo(id, index, label = 'Move sheet') {
      if (app.workbookStructureLocked()) return false;
      const from = indexOf(id);
      if (from < 0 || index === from || index < 0 || index >= workbook().sheets.length) return false;
      structureStep(label, (model) => model.moveSheet(id, index));
      return true;
    }

    app.sheetMoveStep = (id, direction) => moveTo(id, indexOf(id) + (direction < 0 ? -1 : 1));

    app.defineSmokeMembers({
      // Moves a sheet to a place in workbook order as one step; whether it moved.
      moveSheet: (id, index) => moveTo(String(id), app.smokeIndex(index)),
    });

    // `insertion` counts every sheet, hidden ones included, before the source leaves its place.
    app.moveSheetTab = function (id, insertion) {
      const from = indexOf(id);
      if (from < 0) return false;
      return moveTo(id, insertion > from ? insertion - 1 : insertion);
    };

    // The sheet (or its new copy) placed directly before the target sheet, or last without one.
    app.placeSheetBefore = function (id, targetId, copy = false) {
      if (app.workbookStructureLocked() || !workbook().sheetById(id)) return false;
      const placeIndex = (model, movingId) => {
        const others = model.sheets.filter((sheet) => sheet.id !== movingId);
        const target = others.findIndex((sheet) => sheet.id === targetId);
        return target < 0 ? others.length : target;
      };
      if (!copy) {
        if (targetId === id) return false;
        return moveTo(id, placeIndex(workbook(), id));
      }
      if (!app.roomForSheets()) return false;
      return Boolean(structureStep('Copy sheet', (model) => {
        const made = model.duplicateSheet(id);
        model.moveSheet(made.id, placeIndex(model, made.id));
        return made;
      }));
    };

    app.sheetSetHidden = function (id, hidden) {
      const sheet = workbook().sheetById(id);
      if (app.workbookStructureLocked() || !sheet || Boolean(sheet.hidden) === Boolean(hidden)) return false;
      if (hidden && visibleCount() <= 1) {
        app.showToast(text('keepVisibleSheetMessage', 'At least one sheet must remain visible.'), 'error');
        return false;
      }
      structureStep(hidden ? 'Hide sheet' : 'Unhide sheet', (model) => model.setSheetHidden(id, hidden));
      return true;
    };

    app.deleteSheet = function (id) {
      const sheet = workbook().sheetById(id);
      if (app.workbookStructureLocked() || !sheet) return false;
      if (workbook().sheets.length <= 1 || (!sheet.hidden && visibleCount() <= 1)) {
        app.showToast(text('visibleSheetRequiredMessage', 'A workbook must contain at least one visible sheet.'), 'error');
        return false;
      }
      const question = `${text('deleteSheet', 'Delete Sheet')}: ${sheet.name}?`;
      if (typeof app.root.confirm === 'function' && !app.root.confirm(question)) return false;
      structureStep('Delete sheet', (model) => model.deleteSheet(id));
      return true;
    };

    app.setSheetTabColor = function (id, color) {
      const sheet = workbook().sheetById(id);
      const wanted = color ? String(color).toLowerCase() : '';
      if (app.workbookStructureLocked() || !sheet || (wanted && !HEX_COLOR.test(wanted)) || sheet.tabColor === wanted) return false;
      structureStep(wanted ? 'Sheet tab color' : 'Remove sheet tab color', (model) => model.setSheetTabColor(model.sheetById(id), wanted));
      return true;
    };

    // Opens the colour picker at the tab; its `change` applies the colour.
    app.showSheetTabColorPicker = function (id) {
      const sheet = workbook().sheetById(id);
      const input = app.document.getElementById('sheetTabColorInput');
      if (app.workbookStructureLocked() || !sheet || !input || !app.sheetColorPicker) return false;
      state.sheetColorTargetId = id;
      input.value = HEX_COLOR.test(sheet.tabColor || '') ? sheet.tabColor : DEFAULT_TAB_COLOR;
      app.sheetColorPicker.sync(input);
      app.sheetColorPicker.open(input, app.sheetTabElement(id) || input);
      return true;
    };

    // Sets a new name as one step; the model rewrites every reference to the sheet.
    app.commitSheetName = function (id, name) {
      const sheet = workbook().sheetById(id);
      const wanted = String(name).trim();
      if (!sheet || wanted === sheet.name) return false;
      return structureStep('Rename sheet', (model) => model.renameSheet(id, wanted));
    };

    // The ribbon's Rename Sheet: a prompt holding the current name.
    app.renameSheet = async function (id = workbook().activeSheet().id) {
      const sheet = workbook().sheetById(id);
      if (app.workbookStructureLocked() || !sheet) return false;
      const answer = await app.showPrompt(text('renameSheet', 'Rename Sheet'), text('sheetNameLabel', 'Sheet name'), sheet.name);
      if (answer === null || workbook().sheetById(id) !== sheet || answer === sheet.name) return false;
      const problem = sheetNameProblem(answer, workbook().sheets, id);
      if (problem) {
        const key = problem === 'duplicate' ? 'duplicateSheetNameMessage' : 'invalidSheetNameMessage';
        app.showToast(text(key), 'error');
        return false;
      }
      return app.commitSheetName(id, answer);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
