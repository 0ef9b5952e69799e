// Workbook model: adding and removing pivot tables and their slicers and timelines.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { sourceColumns, uniqueIds, buildPivot, buildControl } = parts.pivotRecords;

  const DESTINATION_GAP_ROWS = 2;
  const CONTROL_GAP_COLUMNS = 1;
  const CONTROL_GAP_WITHOUT_OUTPUT = 3;

  parts.pivotMethods = Object.freeze({
    addPivot(sheet, sourceRange, options = {}) {
      if (!sheet) return null;
      const settings = g.isObject(options) ? options : {};
      const source = g.normalizeRange(sourceRange);
      const area = g.orderedRange(source);
      const destination = g.isObject(settings.destination)
        ? settings.destination
        : { row: Math.min(g.LAST_ROW, area.maxRow + DESTINATION_GAP_ROWS), col: area.minCol };
      const pivot = buildPivot(
        {
          ...settings,
          id: undefined,
          defaultName: `Pivot${sheet.pivots.length + 1}`,
          sourceSheetId: (this.sheetById(g.text(settings.sourceSheetId)) || sheet).id,
          sourceRange: source,
          destination,
        },
        settings
      );
      if (!pivot) return null;
      sheet.pivots.push(pivot);
      this.touch();
      return pivot;
    },

    removePivot(sheet, id) {
      const pivot = sheet ? sheet.pivots.find((entry) => entry.id === id) : null;
      if (!pivot) return false;
      sheet.pivots.splice(sheet.pivots.indexOf(pivot), 1);
      for (const chart of sheet.charts) if (chart.sourcePivotId === id) delete chart.sourcePivotId;
      sheet.pivotControls = sheet.pivotControls
        .map((control) => ({ ...control, pivotIds: control.pivotIds.filter((pivotId) => pivotId !== id) }))
        .filter((control) => control.pivotIds.length);
      this.touch();
      return true;
    },

    addPivotControl(sheet, options = {}) {
      if (!sheet || !g.isObject(options)) return null;
      const pivots = new Map(sheet.pivots.map((pivot) => [pivot.id, pivot]));
      const pivotIds = uniqueIds(options.pivotIds).filter((id) => pivots.has(id));
      if (!pivotIds.length) return null;
      const first = pivots.get(pivotIds[0]);
      if (!Number.isInteger(options.field) || options.field < 0 || options.field >= sourceColumns(first)) return null;
      let anchor = options.anchor;
      if (!g.isObject(anchor)) {
        const output = first.outputRange ? g.orderedRange(first.outputRange) : null;
        const gap = output ? output.maxCol - output.minCol + 1 + CONTROL_GAP_COLUMNS : CONTROL_GAP_WITHOUT_OUTPUT;
        anchor = { row: first.destination.row, col: Math.min(g.LAST_COL, first.destination.col + gap) };
      }
      const control = buildControl({ ...options, id: undefined, anchor }, pivotIds, options.field);
      sheet.pivotControls.push(control);
      this.touch();
      return control;
    },

    removePivotControl(sheet, id) {
      const index = sheet ? sheet.pivotControls.findIndex((control) => control.id === id) : -1;
      if (index < 0) return false;
      sheet.pivotControls.splice(index, 1);
      this.touch();
      return true;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
