// The Borders menu: each preset sets or removes edges of the selected cells in
// the default pen (#69756f, 1 px, solid), as one undo step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BORDER_CELL_LIMIT = 100000;
  const PEN = Object.freeze({ color: '#69756f', width: 1, style: 'solid' });
  const SIDES = Object.freeze({ top: 'borderTop', bottom: 'borderBottom', left: 'borderLeft', right: 'borderRight' });
  const TOO_MANY = Object.freeze({
    en: 'Too many selected cells (maximum 100,000).',
    hr: 'Odabrano je previše ćelija (najviše 100.000).',
    sl: 'Izbranih je preveč celic (največ 100.000).',
  });

  // For a cell of a range: side → true (set), false (remove); sides left out stay.
  function quickBorderEdges(action, range, row, col) {
    const first = { top: row === range.minRow, bottom: row === range.maxRow, left: col === range.minCol, right: col === range.maxCol };
    switch (action) {
      case 'none':
        return { top: false, bottom: false, left: false, right: false };
      case 'all':
        return { top: true, bottom: true, left: true, right: true };
      case 'outside':
        return Object.fromEntries(Object.entries(first).filter(([, on]) => on));
      case 'inside':
        return Object.fromEntries(Object.entries(first).filter(([, on]) => !on).map(([side]) => [side, true]));
      case 'top':
      case 'bottom':
      case 'left':
      case 'right':
        return first[action] ? { [action]: true } : {};
      default:
        return {};
    }
  }

  parts.push(function installQuickBorders(app) {
    const state = app.state;

    app.quickBorderEdges = quickBorderEdges;

    app.tooManyCellsMessage = () => TOO_MANY[state.language] || TOO_MANY.en;

    // Applies side changes to every cell of the selection as one "workbook" step.
    app.applyBorderEdges = function (label, edgesFor) {
      if (!app.ensureEditable('formatCells')) return false;
      const ranges = app.selectedRanges();
      if (app.formatCellCount(ranges, 1) > BORDER_CELL_LIMIT) {
        app.showToast(app.tooManyCellsMessage(), 'error');
        return false;
      }
      const sheet = state.workbook.activeSheet();
      return app.mutateWorkbook(label, () => {
        for (const range of ranges) {
          for (let row = range.minRow; row <= range.maxRow; row += 1) {
            for (let col = range.minCol; col <= range.maxCol; col += 1) {
              const edges = edgesFor(range, row, col);
              const names = Object.keys(edges);
              if (names.length === 0) continue;
              const cell = state.workbook.getCell(sheet, row, col) || {};
              const style = { ...(cell.s || {}) };
              for (const side of names) {
                if (edges[side]) style[SIDES[side]] = { ...(edges[side] === true ? PEN : edges[side]) };
                else delete style[SIDES[side]];
              }
              const next = { ...cell };
              if (Object.keys(style).length) next.s = style;
              else delete next.s;
              state.workbook.setCellObject(sheet, row, col, next);
            }
          }
        }
      });
    };

    app.borderStylePatch = (action) => app.applyBorderEdges('Borders', (range, row, col) => quickBorderEdges(action, range, row, col));
    app.applyBorderPreset = app.borderStylePatch;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
