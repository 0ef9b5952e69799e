// The in-cell editor: a text area laid over the active cell, opened by F2, a
// double-click or typing, closed by Enter, Tab, Escape or losing the focus.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MIN_WIDTH = 50;
  const PREFERRED_WIDTH = 120;
  const MIN_HEIGHT = 24;
  const DEFAULT_FONT_SIZE = 11;
  const MIN_FONT_SIZE = 8;
  const DEFAULT_FAMILY = 'Inter';
  const SPILL_CHILD = Object.freeze({
    en: 'You cannot change part of a spill range. Edit the source formula.',
    hr: 'Ne možete mijenjati dio spill raspona. Uredite izvornu formulu.',
    sl: 'Dela razlitega obsega ni mogoče spreminjati. Uredite izvorno formulo.',
  });
  // What a screen reader hears when an edit starts, is committed or is cancelled.
  const ANNOUNCEMENTS = Object.freeze({
    en: { editing: (cell) => `Editing cell ${cell}`, finished: (cell) => `Finished editing cell ${cell}`, canceled: (cell) => `Editing cell ${cell} canceled` },
    hr: { editing: (cell) => `Uređivanje ćelije ${cell}`, finished: (cell) => `Uređivanje ćelije ${cell} završeno`, canceled: (cell) => `Uređivanje ćelije ${cell} otkazano` },
    sl: { editing: (cell) => `Urejanje celice ${cell}`, finished: (cell) => `Urejanje celice ${cell} končano`, canceled: (cell) => `Urejanje celice ${cell} preklicano` },
  });

  // The text an editor starts from: a formula as typed, logical values in capitals, else the value.
  function rawCellValue(cell) {
    if (!cell) return '';
    if (typeof cell.f === 'string' && cell.f) return cell.f;
    if (typeof cell.v === 'boolean') return cell.v ? 'TRUE' : 'FALSE';
    return cell.v === undefined || cell.v === null ? '' : String(cell.v);
  }

  // The editor's box over a cell rectangle, from plain numbers.
  function editorBox(cell, areaWidth, fontSize, zoom) {
    const left = Math.max(0, cell.x);
    const top = Math.max(0, cell.y);
    const size = Math.max(MIN_FONT_SIZE, Number(fontSize) || DEFAULT_FONT_SIZE) * zoom;
    return {
      left,
      top,
      width: Math.max(MIN_WIDTH, Math.min(areaWidth - left, Math.max(cell.width, PREFERRED_WIDTH))),
      height: Math.max(cell.height, Math.ceil(1.25 * size) + 8, MIN_HEIGHT),
      fontSize: size,
    };
  }

  parts.push(function installCellEditor(app) {
    const state = app.state;
    const doc = app.document;
    const editor = () => doc.getElementById('cellEditor');
    let editedCell = null;

    app.rawCellValue = rawCellValue;

    app.cellAddress = (row, col) => app.engines.formula.cellRef(row, col);

    app.spillChildMessage = () => SPILL_CHILD[state.language] || SPILL_CHILD.en;

    const announcement = (kind, address) => (ANNOUNCEMENTS[state.language] || ANNOUNCEMENTS.en)[kind](address);

    function placeEditor(field, row, col, style) {
      const area = app.worksheetViewportSize();
      const merge = state.workbook.activeSheet().merges.map(app.engines.model.normalizeRange)
        .find((range) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol);
      const rect = merge ? app.rangeRect(merge) : app.cellRect(row, col);
      const box = editorBox(rect, area.width, style.fontSize, state.zoom);
      const family = typeof style.fontFamily === 'string' && style.fontFamily.trim() ? style.fontFamily : DEFAULT_FAMILY;
      Object.assign(field.style, {
        left: `${box.left}px`,
        top: `${box.top}px`,
        width: `${box.width}px`,
        height: `${box.height}px`,
        fontSize: `${box.fontSize}px`,
        lineHeight: `${Math.ceil(box.fontSize * 1.25)}px`,
        fontFamily: `"${family.replace(/["\\]/g, '')}", ${DEFAULT_FAMILY}, sans-serif`,
      });
      field.classList.toggle('wrap-mode', style.wrap === true);
    }

    app.startEdit = function (initial) {
      const field = editor();
      if (!field || state.editing) return false;
      if (!app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const { row, col } = state.activeCell;
      if (app.spillChildAt(sheet, row, col)) {
        app.showToast(app.spillChildMessage(), 'error');
        return false;
      }
      const cell = state.workbook.getCell(sheet, row, col);
      state.editorOriginal = rawCellValue(cell);
      state.editorOriginalRowHeight = sheet.rowHeights.has(row) ? sheet.rowHeights.get(row) : null;
      state.editing = true;
      editedCell = { row, col, sheetId: sheet.id };
      app.scrollCellIntoView(row, col);
      placeEditor(field, row, col, (cell && cell.s) || {});
      const address = app.cellAddress(row, col);
      field.setAttribute('aria-label', announcement('editing', address));
      field.value = typeof initial === 'string' ? initial : state.editorOriginal;
      field.classList.remove('hidden');
      field.focus({ preventScroll: true });
      field.setSelectionRange(field.value.length, field.value.length);
      app.optional('announce', announcement('editing', address));
      app.scheduleRender();
      return true;
    };

    // Puts the row height from the start of the edit back, so the commit records any growth.
    function restoreRowHeight(sheet, row) {
      const had = state.editorOriginalRowHeight;
      const now = sheet.rowHeights.has(row) ? sheet.rowHeights.get(row) : null;
      if (now === had) return;
      if (had === null) sheet.rowHeights.delete(row);
      else sheet.rowHeights.set(row, had);
      app.rebuildOffsets();
    }

    app.finishEdit = function (commit, move) {
      const field = editor();
      if (!state.editing || !field || !editedCell) return false;
      const textValue = field.value;
      const { row, col, sheetId } = editedCell;
      // A refused text stays in the editor, to be shortened.
      if (commit && textValue !== state.editorOriginal && !app.mayCommitText(row, col, textValue)) {
        field.focus({ preventScroll: true });
        return false;
      }
      state.editing = false;
      editedCell = null;
      // The focus leaves the editor before it hides, so no late blur reaches the next edit.
      const grid = doc.getElementById('gridCanvas');
      if (grid) grid.focus({ preventScroll: true });
      field.classList.add('hidden');
      app.optional('clearFormulaReferenceState');
      const sheet = state.workbook.sheetById(sheetId) || state.workbook.activeSheet();
      restoreRowHeight(sheet, row);
      const grouped = app.selectedGroupSheets().length > 1;
      if (commit && (textValue !== state.editorOriginal || grouped)) app.commitCellRaw(row, col, textValue, 'Edit cell');
      if (move) app.moveFromCell({ row, col }, move.row || 0, move.col || 0);
      app.optional('announce', announcement(commit ? 'finished' : 'canceled', app.cellAddress(row, col)));
      app.scheduleRender();
      return true;
    };

    // The edit goes on in the formula bar, as pointing on another sheet hides
    // the cell: the text, its caret and the cell's text before it move there.
    app.moveEditToFormulaBar = function () {
      const field = editor();
      if (!state.editing || !field || !editedCell) return false;
      const handed = { ...editedCell, text: field.value, caret: field.selectionEnd, original: state.editorOriginal };
      state.editing = false;
      editedCell = null;
      app.continueEditInFormulaBar(handed);
      field.classList.add('hidden');
      app.optional('clearFormulaReferenceState');
      const sheet = state.workbook.sheetById(handed.sheetId);
      if (sheet) restoreRowHeight(sheet, handed.row);
      app.scheduleRender();
      return true;
    };

    function onEditorKeyDown(event) {
      event.stopPropagation();
      if (event.isComposing) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        app.finishEdit(false);
      } else if (event.key === 'Enter' && !event.altKey) {
        event.preventDefault();
        app.finishEdit(true, { row: event.shiftKey ? -1 : 1, col: 0 });
      } else if (event.key === 'Enter') {
        event.preventDefault();
        const field = event.currentTarget;
        field.setRangeText('\n', field.selectionStart, field.selectionEnd, 'end');
        field.dispatchEvent(new app.root.Event('input', { bubbles: true }));
      } else if (app.isTabKey(event)) {
        event.preventDefault();
        app.finishEdit(true);
        app.advanceTabNavigation(event.shiftKey);
      }
    }

    // A wrapped cell's row grows as its text needs more lines; the editor grows with it.
    function growWhileTyping(field) {
      if (!editedCell) return;
      const sheet = state.workbook.sheetById(editedCell.sheetId);
      if (!sheet || app.optional('autoGrowWrappedRow', sheet, editedCell.row, editedCell.col, field.value, true) !== true) return;
      const cell = state.workbook.getCell(sheet, editedCell.row, editedCell.col);
      placeEditor(field, editedCell.row, editedCell.col, (cell && cell.s) || {});
      app.scheduleRender();
    }

    function onEditorBlur() {
      if (state.editing && !state.formulaReferenceDrag) app.finishEdit(true);
    }

    let bound = false;
    app.bindCellEditor = function () {
      const field = editor();
      if (bound || !field) return;
      bound = true;
      field.addEventListener('keydown', onEditorKeyDown);
      field.addEventListener('input', () => {
        growWhileTyping(field);
        app.optional('cellEditorInput', field);
      });
      field.addEventListener('blur', onEditorBlur);
    };

    app.defineSmokeMembers({
      startEdit(first) {
        app.startEdit(first === undefined || first === null ? undefined : String(first));
        return state.editing;
      },
      finishEdit(commit) {
        app.finishEdit(commit !== false);
        return state.editing;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
