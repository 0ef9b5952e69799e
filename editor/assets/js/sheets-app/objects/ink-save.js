// A finished ink stroke becomes a picture object in one step, and the eraser
// removes the front-most stroke under the pointer in one step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const CAPTIONS = Object.freeze({ pen: 'inkPen', marker: 'inkMarker' });

  parts.push(function installInkSave(app) {
    const state = app.state;
    const doc = app.document;

    function strokePicture(layout, style, zoom) {
      const canvas = doc.createElement('canvas');
      canvas.width = layout.canvas.width;
      canvas.height = layout.canvas.height;
      app.paintInk(canvas, layout.unzoomedPoints, { ...style, width: style.width / zoom }, layout.scale);
      return canvas.toDataURL('image/png');
    }

    // `stroke`: {tool, style {colour, width (screen pixels), opacity}, points
    // [{x, y}] in grid pixels}. Returns the new picture object or null.
    app.saveInkStroke = function (stroke) {
      if (!stroke || !Array.isArray(stroke.points) || stroke.points.length === 0) return null;
      const zoom = state.zoom;
      const layout = app.inkStrokeLayout(stroke.points, stroke.style.width, zoom);
      return app.addSheetObject(
        {
          type: 'image',
          name: app.t(CAPTIONS[stroke.tool] || CAPTIONS.pen),
          dataUrl: strokePicture(layout, stroke.style, zoom),
          width: layout.size.width,
          height: layout.size.height,
          lockAspectRatio: true,
          inkStroke: layout.stroke,
          anchor: app.sheetAnchorAt({ x: layout.left, y: layout.top }),
        },
        { label: 'Draw', select: false },
      );
    };

    // Removes the front-most unlocked stroke under `point` (grid pixels).
    app.eraseInkAt = function (point) {
      if (!app.canEditFloatingObjects()) return false;
      const target = app.inkObjectAt(point);
      if (!target) return false;
      const done = app.mutateSheetObjects('Eraser', () => state.workbook.removeObject(state.workbook.activeSheet(), target.id));
      if (done && state.selectedObjectIds.has(target.id)) app.selectObjects([...state.selectedObjectIds].filter((id) => id !== target.id));
      return done;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
