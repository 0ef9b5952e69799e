// Paste: the clipboard's text is internal when it is exactly the text of the
// last copy, and then carries formulas (shifted), styles and merges, and for
// a cut moves the cells; any other text is typed into the grid cell by cell.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;
  const DEFAULT_COLUMN_WIDTH = 96;
  const PROTECTION_FLAGS = Object.freeze({ formatting: 'formatCells', columnWidths: 'formatColumns' });
  const VALUE_MODES = new Set(['values', 'valuesFormats']);
  const MERGE_MODES = new Set(['all', 'transpose']);

  const sameCells = (a, b) => a === b || JSON.stringify(a || null) === JSON.stringify(b || null);

  parts.push(function installClipboardPaste(app) {
    const state = app.state;

    app.pasteProtectionFlag = (mode) => PROTECTION_FLAGS[mode] || 'editCells';
    app.pasteLabel = (mode, move) => (move ? 'Move cells' : mode === 'all' ? 'Paste' : `Paste ${mode}`);
    app.pasteFits = (area) => area.minRow >= 0 && area.minCol >= 0 && area.maxRow <= LAST_ROW && area.maxCol <= LAST_COL;

    // The matrix a paste takes its cells from.
    app.pasteSourceMatrix = function (text, mode, internal) {
      if (!internal) return app.parseClipboardText(text, { external: true });
      return VALUE_MODES.has(mode) ? state.lastCopy.valueMatrix : state.lastCopy.matrix;
    };

    // Runs a paste's change as one workbook step; a failure inside puts the workbook back and says why.
    app.guardedPaste = function (label, edit) {
      try {
        return app.mutateWorkbook(label, edit);
      } catch (error) {
        app.showToast(app.failureText(error, 'Paste failed.'), 'error');
        return false;
      }
    };

    function pasteColumnWidths(copy, origin) {
      const source = state.workbook.sheetById(copy.sheetId);
      const count = copy.range.maxCol - copy.range.minCol + 1;
      if (origin.col + count - 1 > LAST_COL) return app.clipboardRefuse('pasteOutsideSheet');
      if (!app.ensureEditable('formatColumns')) return false;
      const destination = state.workbook.activeSheet();
      return app.guardedPaste('Paste column widths', () => {
        for (let offset = 0; offset < count; offset += 1) {
          const width = source && source.colWidths.has(copy.range.minCol + offset) ? source.colWidths.get(copy.range.minCol + offset) : DEFAULT_COLUMN_WIDTH;
          state.workbook.setColumnWidth(destination, origin.col + offset, width);
        }
      });
    }

    // The checks a cut must pass before it moves: its sheet, protection and unchanged cells.
    function cutSourceReady(copy) {
      const source = state.workbook.sheetById(copy.sheetId);
      if (!source) return null;
      const allow = source.protection && source.protection.allow;
      if (source.protected && !(allow && allow.editCells === true)) return app.clipboardRefuse('sourceProtected') || null;
      for (let r = 0; r < copy.cells.length; r += 1) {
        for (let c = 0; c < copy.cells[r].length; c += 1) {
          const now = state.workbook.getCell(source, copy.range.minRow + r, copy.range.minCol + c);
          if (!sameCells(now, copy.cells[r][c])) return app.clipboardRefuse('cutSourceChanged') || null;
        }
      }
      return source;
    }

    function pasteOneRange(text, mode, internal) {
      const copy = internal ? state.lastCopy : null;
      const transpose = mode === 'transpose';
      const matrix = app.pasteSourceMatrix(text, mode, internal);
      if (matrix.length === 0) return false;
      const shape = app.pasteShape(matrix, transpose);
      if (shape.rows * shape.cols > app.PASTE_CELL_LIMIT) return app.clipboardRefuse('pasteLimitMessage');
      const origin = { ...state.activeCell };
      if (mode === 'columnWidths') return internal ? pasteColumnWidths(copy, origin) : app.clipboardRefuse('columnWidthsExternal');
      const plan = {
        mode, external: !internal, transpose, matrix,
        valueMatrix: copy ? copy.valueMatrix : null,
        cells: copy ? copy.cells : null,
        sourceRange: copy ? copy.range : null,
        origin, ...shape,
      };
      const area = app.pasteArea(plan);
      if (!app.pasteFits(area)) return app.clipboardRefuse('pasteOutsideSheet');
      const move = Boolean(copy && copy.cut && MERGE_MODES.has(mode));
      const source = move ? cutSourceReady(copy) : null;
      if (move && !source) return false;
      const destination = state.workbook.activeSheet();
      const sameSheet = source === destination;
      plan.moveFormulas = move && !transpose;
      plan.sourceSheetName = source ? source.name : '';
      if (mode !== 'formatting') {
        if (!app.clipboardDestinationSafe(destination, area, move && sameSheet ? { range: copy.range, merges: copy.merges } : null)) return false;
        const cleared = move ? { sheetId: source.id, range: copy.range } : null;
        if (!app.clipboardValidationPasses([{ sheetId: destination.id, plan }], cleared)) return false;
      }
      const rows = origin.row - (copy ? copy.range.minRow : 0);
      const cols = origin.col - (copy ? copy.range.minCol : 0);
      const done = app.guardedPaste(app.pasteLabel(mode, move && !transpose), () => {
        if (move) app.moveCutRecords(copy, source, destination, origin, transpose);
        if (copy && MERGE_MODES.has(mode)) app.placeCopiedMerges(copy, source || destination, destination, origin, transpose, move);
        if (move) state.workbook.clearRange(source, copy.range, { all: true });
        app.writePastedCells(state.workbook, destination, plan);
        if (plan.moveFormulas) {
          const pasted = (sheet, row, col) => !sameSheet && sheet === destination && row >= area.minRow && row <= area.maxRow && col >= area.minCol && col <= area.maxCol;
          app.rewriteFormulasForMove(copy.range, rows, cols, source, destination, pasted);
        }
        if (move && !sameSheet) app.refreshFilteredRows(source);
      });
      if (!done) return false;
      if (move) state.lastCopy = null;
      app.selectStructureArea(area);
      return true;
    }

    // Pastes clipboard text read for a paste begun at `started`; the text is
    // dropped when the workbook, sheet or active cell changed meanwhile.
    app.pasteClipboardText = function (text, mode = 'all', started = null) {
      if (typeof text !== 'string') return false;
      // Our own copy is known by its text, which is empty for one empty cell.
      const internal = Boolean(state.lastCopy) && state.lastCopy.text === text;
      if (text === '' && !internal) return false;
      const now = { workbook: state.workbook, sheetId: state.workbook.activeSheet().id, row: state.activeCell.row, col: state.activeCell.col };
      if (started && Object.keys(now).some((name) => now[name] !== started[name])) return app.clipboardRefuse('pasteTargetChanged');
      if (!app.ensureEditable(app.pasteProtectionFlag(mode))) return false;
      if (!internal && app.PASTE_INTERNAL_ONLY_MODES.includes(mode)) return app.clipboardRefuse('internalOnly');
      if (app.selectedGroupSheets().length > 1) return app.pasteGroupedSheets(text, mode, internal);
      if (internal && state.lastCopy.multiRanges) return app.pasteMultipleRanges(mode);
      return pasteOneRange(text, mode, internal);
    };

    app.pasteSelection = async function (mode = 'all') {
      if (app.floatingSelectionCoversCells()) {
        app.showToast(app.t('pasteNeedsCell'), 'info');
        return false;
      }
      if (!app.ensureEditable(app.pasteProtectionFlag(mode))) return false;
      const started = { workbook: state.workbook, sheetId: state.workbook.activeSheet().id, row: state.activeCell.row, col: state.activeCell.col };
      const text = await app.readClipboardText();
      return app.pasteClipboardText(text, mode, started);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
