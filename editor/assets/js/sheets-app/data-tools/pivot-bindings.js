// The Pivot Table commands on the ribbon, the pane and control dialog bindings,
// and the pivot chart: the chart dialog on a pivot table's output, linked to it.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installPivotBindings(app) {
    const byId = (id) => app.document.getElementById(id);

    app.showPivotChart = function () {
      const pivot = app.activePivot();
      if (!pivot || !pivot.outputRange) {
        app.showToast(app.t('pivotChartNeedsOutput'), 'error');
        return false;
      }
      return app.showChartDialog(null, pivot.outputRange, pivot.id);
    };

    // The Pivot Tools menu closes before its command runs.
    function menuCommand(command) {
      return () => {
        app.hideMenus();
        const button = byId('analysisMenuButton');
        if (button) button.setAttribute('aria-expanded', 'false');
        command();
      };
    }

    app.bindPivotTools = function () {
      app.bindPivotDialog();
      app.bindPivotControlDialog();
      app.bindPivotControlLayer();
      app.wireControl('pivotTableButton', 'click', () => app.showPivotDialog());
      app.wireControl('pivotChartButton', 'click', () => app.showPivotChart());
      const menu = byId('analysisMenu');
      app.wireControl('analysisMenuButton', 'click', (event, button) => app.toggleRibbonPopup(menu, button));
      app.wireControl('pivotFieldsButton', 'click', menuCommand(() => app.showPivotFields()));
      app.wireControl('refreshPivotButton', 'click', menuCommand(() => app.refreshPivotTables()));
      app.wireControl('pivotSlicerButton', 'click', menuCommand(() => app.showPivotControlDialog('slicer')));
      app.wireControl('pivotTimelineButton', 'click', menuCommand(() => app.showPivotControlDialog('timeline')));
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
