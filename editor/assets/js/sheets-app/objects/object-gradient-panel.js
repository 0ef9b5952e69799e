// The gradient fill of the selected shapes and text frames, edited in the side
// panel: changes preview on the objects at once, Apply records one step and
// Cancel or Escape puts the objects back as they were.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TYPES = Object.freeze(['linear', 'radial', 'diamond']);
  const FALLBACK = '#e7f4ee';
  const GRADIENT_KEYS = Object.freeze(['fillType', 'gradientType', 'gradientShape', 'gradientAngle', 'gradientCenterX', 'gradientCenterY', 'gradientRadiusX', 'gradientRadiusY', 'gradientStops', 'gradientColor1', 'gradientColor2', 'fillColor1', 'fillColor2']);
  const LABEL_KEYS = Object.freeze({
    type: 'type', linear: 'linear', radial: 'radial', diamond: 'diamond', position: 'gradientPosition', delete: 'delete', reverse: 'reverse',
    saveGradient: 'saveGradient', savedGradients: 'savedGradients', deleteSavedGradient: 'deleteSavedGradient', rotateHint: 'gradientRotateHint',
    stopsHint: 'gradientStopsHint', angle: 'angle', radialShape: 'radialShape', circle: 'circle', ellipse: 'ellipse',
    centerX: 'gradientCenterX', centerY: 'gradientCenterY', radius: 'gradientRadius', radiusX: 'gradientRadiusX', radiusY: 'gradientRadiusY',
  });

  const pick = (object) => Object.fromEntries(GRADIENT_KEYS.map((key) => [key, object[key]]));

  parts.push(function installObjectGradientPanel(app) {
    const ui = () => app.root.VemraUI;
    let openPanel = null;

    // Cancels an open panel: its objects take their fills back.
    app.closeGradientPanel = function () {
      if (openPanel) openPanel.close('cancel');
    };

    app.openObjectGradientPanel = function () {
      const targets = app.selectedFilledObjects();
      if (targets.length === 0 || !app.ensureEditable('editObjects')) return null;
      if (targets.some((object) => object.locked === true)) {
        app.showToast(app.t('objectLocked'), 'error');
        return null;
      }
      const originals = targets.map((object) => ({ object, values: pick(object) }));
      const fallback = ui().gradient.normalizeHex(targets[0].fillColor) || FALLBACK;
      let current = ui().gradient.ensureStyle(targets[0], fallback, { types: TYPES });
      const restore = () => {
        for (const { object, values } of originals) Object.assign(object, values);
        app.scheduleRender();
      };
      let editor = null;
      const panel = ui().createSidePanel({
        title: app.t('gradient'),
        cancelLabel: app.t('cancel'),
        applyLabel: app.t('apply'),
        panelClass: 'sheet-gradient-panel',
        onCancel: () => {
          restore();
          if (editor) editor.destroy();
        },
        onApply: () => {
          restore();
          if (editor) editor.destroy();
          app.applySheetObjectPatch(targets, pick(current), 'Gradient fill');
        },
        onClose: () => {
          if (openPanel === panel) openPanel = null;
        },
      });
      openPanel = panel;
      editor = ui().createGradientEditor({
        host: panel.body,
        getStyle: () => current,
        applyStyle: (style) => {
          current = style;
          // The preview changes the records without a step; Apply or Cancel settles them.
          for (const object of targets) Object.assign(object, pick(style));
          app.scheduleRender();
        },
        fallback,
        types: TYPES,
        labels: Object.fromEntries(Object.entries(LABEL_KEYS).map(([name, key]) => [name, app.t(key)])),
        colorPickerSetup: () => app.optional('wrapColorInputs'),
      });
      return panel;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
