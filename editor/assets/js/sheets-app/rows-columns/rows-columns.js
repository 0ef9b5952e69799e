// Inserting, deleting, hiding and showing rows and columns of the active sheet,
// the whole columns or rows the selection holds, and their size by prompt.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;
  const WHOLE_ROWS_LIMIT = 100000;

  // Each axis as the names its ranges, sets and model calls use.
  const AXES = Object.freeze({
    row: { min: 'minRow', max: 'maxRow', last: LAST_ROW, across: 'col', hidden: 'hiddenRows', setHidden: 'setRowsHidden', unhideAll: 'unhideAllRows',
      insert: 'insertRows', remove: 'deleteRows', setSize: 'setRowHeight', sizes: 'rowHeights', format: 'formatRows' },
    col: { min: 'minCol', max: 'maxCol', last: LAST_COL, across: 'row', hidden: 'hiddenCols', setHidden: 'setColsHidden', unhideAll: 'unhideAllCols',
      insert: 'insertCols', remove: 'deleteCols', setSize: 'setColumnWidth', sizes: 'colWidths', format: 'formatColumns' },
  });

  const LABELS = Object.freeze({
    row: { insert: 'Insert rows', remove: 'Delete rows', hide: 'Hide rows', unhide: 'Unhide rows', show: 'Show rows', size: 'Row height' },
    col: { insert: 'Insert columns', remove: 'Delete columns', hide: 'Hide columns', unhide: 'Unhide columns', show: 'Show columns', size: 'Column width' },
  });

  const PROTECTION = Object.freeze({
    row: { insert: 'insertRows', remove: 'deleteRows' },
    col: { insert: 'insertColumns', remove: 'deleteColumns' },
  });

  const LIMIT_MESSAGE_KEYS = Object.freeze({ row: 'rowInsertLimitMessage', col: 'columnInsertLimitMessage' });
  // Texts of these commands that the editor's string tables do not hold.
  const TEXTS = Object.freeze({
    columnWidthEntry: { en: 'Column Width…', hr: 'Širina stupca…', sl: 'Širina stolpca…' },
    rowHeightEntry: { en: 'Row Height…', hr: 'Visina retka…', sl: 'Višina vrstice…' },
    columnWidthTitle: { en: 'Column Width', hr: 'Širina stupca', sl: 'Širina stolpca' },
    rowHeightTitle: { en: 'Row Height', hr: 'Visina retka', sl: 'Višina vrstice' },
    valueInPixels: { en: 'Value in pixels', hr: 'Vrijednost u pikselima', sl: 'Vrednost v slikovnih pikah' },
    mergeIntersects: {
      en: 'Cells cannot be merged here: the range cuts through a merged cell, a table or a pivot table.',
      hr: 'Ćelije se ovdje ne mogu spojiti: raspon presijeca spojenu ćeliju, tablicu ili zaokretnu tablicu.',
      sl: 'Celic tukaj ni mogoče spojiti: obseg seka spojeno celico, tabelo ali vrtilno tabelo.',
    },
  });
  const PROMPT_TITLES = Object.freeze({ row: 'rowHeightTitle', col: 'columnWidthTitle' });

  // Whether a range covers every index of an axis.
  const coversAxis = (range, axis) => range[AXES[axis].min] === 0 && range[AXES[axis].max] === AXES[axis].last;

  // The indices a row (or column) command works on: the active cell's alone when
  // the range covers every row (column), else the range's.
  function commandSpan(range, activeCell, axis) {
    if (coversAxis(range, axis)) return { from: activeCell[axis], to: activeCell[axis] };
    return { from: range[AXES[axis].min], to: range[AXES[axis].max] };
  }

  // The whole columns (rows) of the ranges that span every row (column), in range
  // order without repeats; a hit outside them stands alone.
  function wholeHeaderIndices(ranges, axis, hit) {
    const indices = [];
    const seen = new Set();
    for (const range of ranges) {
      if (!coversAxis(range, AXES[axis].across)) continue;
      for (let index = range[AXES[axis].min]; index <= range[AXES[axis].max]; index += 1) {
        if (axis === 'row' && indices.length >= WHOLE_ROWS_LIMIT) break;
        if (!seen.has(index)) {
          seen.add(index);
          indices.push(index);
        }
      }
    }
    const wanted = Number.isInteger(hit) ? hit : null;
    if (wanted !== null && !seen.has(wanted)) return [wanted];
    return indices;
  }

  // The span widened over the hidden indices directly before and after it.
  function widenOverHidden(hidden, from, to, last) {
    let start = from;
    let end = to;
    while (start > 0 && hidden.has(start - 1)) start -= 1;
    while (end < last && hidden.has(end + 1)) end += 1;
    return { from: start, to: end };
  }

  parts.push(function installRowsColumns(app) {
    const state = app.state;
    const model = app.engines.model;
    const text = (key, fallback) => (typeof app.t === 'function' ? app.t(key, fallback) : fallback);
    const sheetNow = () => state.workbook.activeSheet();

    app.structureText = (name) => TEXTS[name][state.language] || TEXTS[name].en;

    // Selects a rectangle with the given active cell, through the selection part when it exists.
    app.selectStructureArea = function (area, active = { row: area.minRow, col: area.minCol }) {
      const start = { row: area.minRow, col: area.minCol };
      const end = { row: area.maxRow, col: area.maxCol };
      if (typeof app.setRange === 'function') {
        app.setRange(start, end, active, false);
        return;
      }
      state.selection = { start, end, anchor: start };
      state.extraSelections = [];
      state.activeCell = { row: active.row, col: active.col };
      app.scheduleRender();
    };
    const selectCell = (row, col) => app.selectStructureArea({ minRow: row, maxRow: row, minCol: col, maxCol: col });

    // The model refuses an insertion that would push content off the grid; the
    // editor says so in the interface language.
    function refusalText(error, axis) {
      const message = error && error.message;
      if (message === model.OFF_GRID_MESSAGES[axis]) return text(LIMIT_MESSAGE_KEYS[axis], message);
      return message || String(error);
    }

    function structural(axis, kind) {
      if (!app.ensureEditable(PROTECTION[axis][kind])) return false;
      const sheet = sheetNow();
      const area = app.normalizeSelection();
      const span = commandSpan(area, state.activeCell, axis);
      const count = span.to - span.from + 1;
      try {
        app.mutateWorkbook(LABELS[axis][kind], () => state.workbook[AXES[axis][kind]](sheet, span.from, count));
      } catch (error) {
        app.showToast(refusalText(error, axis), 'error');
        return false;
      }
      const across = AXES[axis].across;
      const acrossFrom = area[AXES[across].min];
      if (kind === 'remove') {
        if (axis === 'row') selectCell(span.from, acrossFrom);
        else selectCell(area.minRow, span.from);
      } else if (axis === 'row') {
        app.selectStructureArea({ minRow: span.from, maxRow: span.to, minCol: area.minCol, maxCol: area.maxCol });
      } else {
        app.selectStructureArea({ minRow: area.minRow, maxRow: area.maxRow, minCol: span.from, maxCol: span.to });
      }
      return true;
    }

    app.insertRows = () => structural('row', 'insert');
    app.deleteRows = () => structural('row', 'remove');
    app.insertColumns = () => structural('col', 'insert');
    app.deleteColumns = () => structural('col', 'remove');

    function hide(axis) {
      if (!app.ensureEditable(AXES[axis].format)) return false;
      const sheet = sheetNow();
      const area = app.normalizeSelection();
      const span = commandSpan(area, state.activeCell, axis);
      app.mutateWorkbook(LABELS[axis].hide, () => state.workbook[AXES[axis].setHidden](sheet, span.from, span.to, true));
      const next = Math.min(span.to + 1, AXES[axis].last);
      if (axis === 'row') selectCell(next, area.minCol);
      else selectCell(area.minRow, next);
      return true;
    }

    function unhide(axis) {
      if (!app.ensureEditable(AXES[axis].format)) return false;
      const sheet = sheetNow();
      app.mutateWorkbook(LABELS[axis].unhide, () => state.workbook[AXES[axis].unhideAll](sheet));
      return true;
    }

    app.hideRows = () => hide('row');
    app.unhideRows = () => unhide('row');
    app.hideColumns = () => hide('col');
    app.unhideColumns = () => unhide('col');

    // Shows the primary range's columns (rows) and the hidden ones beside them.
    app.headerShowAdjacent = function (kind) {
      const axis = kind === 'row' ? 'row' : 'col';
      if (!app.ensureEditable(AXES[axis].format)) return false;
      const sheet = sheetNow();
      const area = app.normalizeSelection();
      const span = widenOverHidden(sheet[AXES[axis].hidden], area[AXES[axis].min], area[AXES[axis].max], AXES[axis].last);
      app.mutateWorkbook(LABELS[axis].show, () => state.workbook[AXES[axis].setHidden](sheet, span.from, span.to, false));
      return true;
    };

    app.selectedHeaderIndices = (kind, hit) => wholeHeaderIndices(app.selectedRanges(), kind === 'row' ? 'row' : 'col', hit);

    // The current size of a column or row: its explicit one or the default.
    app.headerSize = function (sheet, kind, index) {
      const axis = kind === 'row' ? 'row' : 'col';
      const explicit = sheet[AXES[axis].sizes].get(index);
      if (Number.isFinite(explicit)) return explicit;
      return axis === 'row' ? model.DEFAULT_ROW_HEIGHT : model.DEFAULT_COL_WIDTH;
    };

    // Sets sizes that are already decided as one step with the given label.
    app.applyHeaderSizes = function (kind, indices, sizeOf, label) {
      const axis = kind === 'row' ? 'row' : 'col';
      const sheet = sheetNow();
      const before = new Map(indices.map((index) => [index, app.headerSize(sheet, axis, index)]));
      for (const index of indices) state.workbook[AXES[axis].setSize](sheet, index, sizeOf(index));
      app.rebuildOffsets();
      app.mutateDimensions(axis, indices, before, null, label);
      app.scheduleRender();
      return true;
    };

    // The selected whole columns (rows), else those of the primary range.
    function headerIndicesForSize(axis) {
      const whole = app.selectedHeaderIndices(axis);
      if (whole.length) return whole;
      const area = app.normalizeSelection();
      const span = commandSpan(area, state.activeCell, axis);
      const indices = [];
      for (let index = span.from; index <= span.to && indices.length < WHOLE_ROWS_LIMIT; index += 1) indices.push(index);
      return indices;
    }

    app.setSelectedHeaderSize = async function (kind) {
      const axis = kind === 'row' ? 'row' : 'col';
      const sheet = sheetNow();
      const workbook = state.workbook;
      const indices = headerIndicesForSize(axis);
      const current = Math.round(app.headerSize(sheet, axis, indices[0]));
      const entered = await app.showPrompt(app.structureText(PROMPT_TITLES[axis]), app.structureText('valueInPixels'), String(current));
      if (entered === null || entered === undefined) return false;
      // The prompt waited: the workbook or sheet may have changed meanwhile.
      if (state.workbook !== workbook || sheetNow() !== sheet) return false;
      const size = Number(String(entered).trim().replace(',', '.'));
      if (!Number.isFinite(size) || size <= 0) {
        app.showToast(text('invalidSizeMessage', 'Invalid size.'), 'error');
        return false;
      }
      if (!app.ensureEditable(AXES[axis].format)) return false;
      return app.applyHeaderSizes(axis, indices, () => size, LABELS[axis].size);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
