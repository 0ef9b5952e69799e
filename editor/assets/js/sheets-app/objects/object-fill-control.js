// The Object tab's fill control: a colour fills the selected shapes and text
// frames solidly, the transparent choice removes their fill, and the picker's
// Gradient and Picture actions open the gradient panel or pick a picture.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const INPUT_ID = 'contextObjectFillColor';
  const FALLBACK = '#e7f4ee';
  const TRANSPARENT = 'transparent';
  const HEX = /^#[0-9a-f]{6}$/i;

  // What the control shows for an object: a gradient by its first colour, no fill as transparent.
  function shownFill(object) {
    if (!object) return FALLBACK;
    if (object.fillType === 'none' || object.fillColor === TRANSPARENT) return TRANSPARENT;
    const color = object.fillType === 'gradient' ? object.fillColor1 || object.fillColor : object.fillColor;
    return HEX.test(color || '') ? color.toLowerCase() : FALLBACK;
  }

  parts.push(function installObjectFillControl(app) {
    const input = () => app.document.getElementById(INPUT_ID);

    app.applySheetObjectFill = function (color) {
      const targets = app.selectedFilledObjects();
      if (targets.length === 0 || !app.ensureEditable('editObjects')) return false;
      if (targets.some((object) => object.locked === true)) {
        app.showToast(app.t('objectLocked'), 'error');
        return false;
      }
      const patch = color === TRANSPARENT ? { fillType: 'none', fillColor: TRANSPARENT } : { fillType: 'solid', fillColor: color };
      return app.applySheetObjectPatch(targets, patch, 'Object fill');
    };

    // The primary shape or text frame's fill; unavailable without one, disabled when it may not change.
    app.syncObjectFillControl = function () {
      const control = input();
      if (!control || control.hasAttribute('data-pending-feature')) return;
      const targets = app.selectedFilledObjects();
      const active = app.sheetObjectById(app.state.activeObjectId);
      const primary = app.hasOwnFill(active) ? active : targets[0];
      const group = control.closest('.ribbon-group');
      if (group) group.setAttribute('aria-disabled', String(targets.length === 0));
      control.disabled = targets.length === 0 || !app.canEditFloatingObjects() || app.selectedSheetObjects().some((object) => object.locked === true);
      // Also brings the proxy swatch's disabled state along.
      app.sheetColorPicker.setValue(control, shownFill(primary));
    };

    app.bindObjectFillControl = function () {
      const control = input();
      if (!control) return;
      app.wireControl(control, 'change', () => app.applySheetObjectFill(app.sheetColorPicker.value(control)));
      control.addEventListener('vemra:color-extra', (event) => {
        const kind = event.detail && event.detail.kind;
        if (kind === 'gradient') app.openObjectGradientPanel();
        else if (kind === 'picture') app.applySheetPictureFill();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
