// The Format Painter: the active cell's style is picked up, and the next
// release of the pointer on the grid gives exactly that style to every cell of
// the selection, once.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LABEL = 'Format Painter';

  parts.push(function installFormatPainter(app) {
    const state = app.state;
    const button = () => app.document.getElementById('formatPainterButton');

    app.captureFormatPainter = function () {
      const cell = state.workbook.getCell(state.workbook.activeSheet(), state.activeCell.row, state.activeCell.col);
      state.formatPainterStyle = JSON.parse(JSON.stringify((cell && cell.s) || {}));
      app.setRibbonPressedState(button(), true);
      app.showToast(app.t('formatPainter', LABEL));
      return true;
    };

    // Gives one cell the picked style (none when it is empty), only where it differs.
    function paintCell(sheet, row, col, style, styleText) {
      const cell = state.workbook.getCell(sheet, row, col) || {};
      if (JSON.stringify(cell.s || {}) === styleText) return;
      const next = { ...cell };
      if (Object.keys(style).length) next.s = JSON.parse(styleText);
      else delete next.s;
      state.workbook.setCellObject(sheet, row, col, next);
    }

    app.applyFormatPainterAfterRelease = function () {
      const style = state.formatPainterStyle;
      if (!style) return false;
      state.formatPainterStyle = null;
      app.setRibbonPressedState(button(), false);
      const styleText = JSON.stringify(style);
      const done = app.formatSelection(app.t('formatPainter', LABEL), (sheet, range) => {
        for (let row = range.minRow; row <= range.maxRow; row += 1) {
          for (let col = range.minCol; col <= range.maxCol; col += 1) paintCell(sheet, row, col, style, styleText);
        }
      }, { wraps: style.wrap === true });
      return done === true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
