// The Arrange commands over the one stacking order of the active sheet's
// charts and objects: the active chart, else the selected objects, move.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LABELS = Object.freeze({ front: 'Bring to Front', forward: 'Bring Forward', backward: 'Send Backward', back: 'Send to Back' });

  parts.push(function installObjectStacking(app) {
    const state = app.state;
    const graphics = () => app.root.VemraGraphics;

    function arrangeSelection() {
      const g = graphics();
      const sheet = state.workbook.activeSheet();
      const chart = state.activeChartId && (sheet.charts || []).find((entry) => entry.id === state.activeChartId);
      if (chart) return { keys: new Set([g.layerKey('chart', chart.id)]), objects: [] };
      const objects = app.selectedSheetObjects();
      return { keys: new Set(objects.map((object) => g.layerKey('object', object.id))), objects };
    }

    // The layers in their new order, or null when the command changes nothing.
    function arranged(command) {
      const sheet = state.workbook.activeSheet();
      const selection = arrangeSelection();
      if (selection.keys.size === 0) return null;
      const layers = graphics().stackLayers(sheet.charts, sheet.objects);
      return { order: graphics().arrangeLayers(layers, selection.keys, command), selection };
    }

    app.sheetArrangeAvailable = function () {
      const result = {};
      for (const command of Object.keys(LABELS)) {
        const found = arranged(command);
        result[command] = Boolean(found && found.order);
      }
      return result;
    };

    app.arrangeSelectedSheetObjects = function (command) {
      if (!Object.prototype.hasOwnProperty.call(LABELS, command)) return false;
      const found = arranged(command);
      if (!found || !found.order) return false;
      if (found.selection.objects.some((object) => object.locked === true)) {
        app.showToast(app.t('objectLocked'), 'error');
        return false;
      }
      const ids = found.order.map((layer) => [layer.kind, layer.id]);
      return app.mutateSheetObjects(LABELS[command], () => {
        const sheet = state.workbook.activeSheet();
        const byKind = { chart: sheet.charts || [], object: sheet.objects || [] };
        ids.forEach(([kind, id], index) => {
          const record = byKind[kind].find((entry) => entry.id === id);
          if (record) record.zIndex = index + 1;
        });
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
