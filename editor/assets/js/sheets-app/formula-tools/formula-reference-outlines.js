// The outlines of the references of the formula being written, painted with
// the grid in each reference's colour, and the dashed range of a reference drag.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const HANDLE = 6;
  const DASH = [5, 3];

  parts.push(function installFormulaReferenceOutlines(app) {
    const state = app.state;

    // Each distinct reference of the field on this sheet once, with its range.
    app.formulaFieldReferences = function () {
      const field = app.formulaField();
      if (!field) return [];
      const seen = new Set();
      const found = [];
      for (const token of app.formulaTokens(field.value)) {
        if (seen.has(token.key)) continue;
        seen.add(token.key);
        const range = app.formulaTokenRange(token);
        if (range) found.push({ token, range });
      }
      return found;
    };

    function frame(ctx, rect) {
      ctx.strokeRect(Math.round(rect.x) + 0.5, Math.round(rect.y) + 0.5, Math.max(0, Math.round(rect.width) - 1), Math.max(0, Math.round(rect.height) - 1));
    }

    function paintReference(ctx, view, { token, range }) {
      ctx.strokeStyle = token.color;
      ctx.fillStyle = token.color;
      ctx.lineWidth = 1;
      app.forEachRangePane(ctx, view, range, (part, rect) => frame(ctx, rect));
      const rect = app.rangeRect(range);
      const corners = [
        [range.minRow, range.minCol, rect.x, rect.y],
        [range.minRow, range.maxCol, rect.x + rect.width, rect.y],
        [range.maxRow, range.minCol, rect.x, rect.y + rect.height],
        [range.maxRow, range.maxCol, rect.x + rect.width, rect.y + rect.height],
      ];
      for (const [row, col, x, y] of corners) {
        app.withPaneClip(ctx, view, row, col, () => ctx.fillRect(Math.round(x - HANDLE / 2), Math.round(y - HANDLE / 2), HANDLE, HANDLE));
      }
    }

    app.drawFormulaReferenceOverlay = function (ctx, view) {
      const references = app.formulaFieldReferences();
      const preview = state.formulaReferencePreview;
      if (!references.length && !preview) return;
      ctx.save();
      for (const reference of references) paintReference(ctx, view, reference);
      if (preview) {
        ctx.strokeStyle = app.canvasColors().selection;
        ctx.lineWidth = 1;
        ctx.setLineDash(DASH);
        app.forEachRangePane(ctx, view, preview, (part, rect) => frame(ctx, rect));
      }
      ctx.restore();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
