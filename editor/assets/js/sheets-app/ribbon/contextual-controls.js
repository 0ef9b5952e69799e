// The contextual tabs' own commands follow what the selection allows, once the
// tabs themselves follow it: Replace Picture and Crop need one editable,
// unlocked picture; the chart's Delete an editable, unlocked active chart, and
// its style tiles an editable sheet; the table's Edit and Convert every
// grouped sheet allowing cell edits.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const PENDING = 'data-pending-feature';

  parts.push(function installContextualControls(app) {
    const byId = (id) => app.document.getElementById(id);

    function setEnabled(id, enabled) {
      const control = byId(id);
      if (control && !control.hasAttribute(PENDING) && control.disabled === enabled) control.disabled = !enabled;
    }

    const allowsCellEdits = (sheet) => !sheet.protected || Boolean(sheet.protection && sheet.protection.allow && sheet.protection.allow.editCells === true);

    app.syncContextualControls = function () {
      const objectsEditable = app.canEditFloatingObjects();
      // Crop's rule (one editable, unlocked picture) is Replace Picture's too.
      const picture = app.root.VemraGraphics.objectCommandState(app.selectedSheetObjects(), { canEdit: objectsEditable }).crop.enabled;
      setEnabled('contextPictureReplaceButton', picture);
      setEnabled('contextPictureCropButton', picture);
      const chart = app.activeChart();
      setEnabled('contextChartDeleteButton', objectsEditable && Boolean(chart) && chart.locked !== true);
      const cellsEditable = app.selectedGroupSheets().every(allowsCellEdits);
      setEnabled('contextTableEditButton', cellsEditable);
      setEnabled('contextTableRangeButton', cellsEditable);
      // Protection may change while the chart stays active.
      app.optional('syncChartStyleGallery');
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
