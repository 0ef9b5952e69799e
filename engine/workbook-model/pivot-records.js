// Workbook model: pivot tables and their slicers and timelines, cleaned the
// same way when they are loaded and when they are added.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { listOf, readList, boundedSize, oneOf, idOf } = parts.recordFields;

  const MAX_PIVOTS = 100;
  const MAX_CONTROLS = 200;
  const MAX_PIVOT_NAME = 80;
  const MAX_CAPTION = 120;
  const MAX_SELECTED = 10000;
  const MIN_SOURCE_ROWS = 2;
  const AGGREGATES = ['sum', 'count', 'average', 'min', 'max'];
  const LEVELS = ['days', 'months', 'quarters', 'years'];
  const CONTROL_SIZES = Object.freeze({
    slicer: { width: 190, height: 240 },
    timeline: { width: 320, height: 128 },
  });
  const WIDTH_LIMITS = [160, 800];
  const HEIGHT_LIMITS = [90, 700];

  const rowCount = (range) => range.maxRow - range.minRow + 1;
  const sourceColumns = (pivot) => {
    const range = g.orderedRange(pivot.sourceRange);
    return range.maxCol - range.minCol + 1;
  };

  const isField = (value, columns) => Number.isInteger(value) && value >= 0 && value < columns;

  // The field lists cleaned against the number of source columns; null
  // without a value field.
  function cleanPivotFields(source, columns) {
    const offsets = (value) => [...new Set(listOf(value).filter((field) => isField(field, columns)))];
    const values = listOf(source.values)
      .filter((entry) => g.isObject(entry) && isField(entry.field, columns))
      .map((entry) => ({ field: entry.field, aggregate: oneOf(entry.aggregate, AGGREGATES, 'sum') }));
    if (!values.length) return null;
    const filters = listOf(source.filters)
      .filter((entry) => g.isObject(entry) && isField(entry.field, columns))
      .map((entry) => ({ field: entry.field, allowed: g.deepCopy(listOf(entry.allowed)) }));
    return { rows: offsets(source.rows), columns: offsets(source.columns), values, filters };
  }

  // A whole pivot record, or null when its source or value fields do not hold.
  function buildPivot(source, fields) {
    const sourceRange = g.normalizeRange(source.sourceRange);
    if (rowCount(g.orderedRange(sourceRange)) < MIN_SOURCE_ROWS) return null;
    const cleaned = cleanPivotFields(fields, sourceColumns({ sourceRange }));
    if (!cleaned) return null;
    const destination = g.isObject(source.destination) ? source.destination : {};
    return {
      id: idOf(source.id, 'pivot'),
      name: g.text(source.name, MAX_PIVOT_NAME) || source.defaultName,
      sourceSheetId: source.sourceSheetId,
      sourceRange,
      destination: { row: g.gridIndex(destination.row, g.LAST_ROW), col: g.gridIndex(destination.col, g.LAST_COL) },
      ...cleaned,
      showGrandTotals: source.showGrandTotals !== false,
      outputRange: g.isObject(source.outputRange) ? g.normalizeRange(source.outputRange) : null,
    };
  }

  function readPivot(raw, ownSheetId) {
    if (!g.isObject(raw) || !g.isObject(raw.sourceRange) || !g.isObject(raw.destination)) return null;
    return buildPivot({ ...raw, sourceSheetId: g.text(raw.sourceSheetId) || ownSheetId, defaultName: 'Pivot' }, raw);
  }

  const readPivots = (value, ownSheetId) => readList(value, (raw) => readPivot(raw, ownSheetId), MAX_PIVOTS);

  // A control with every field but its pivots and field cleaned.
  function buildControl(source, pivotIds, field) {
    const type = source.type === 'timeline' ? 'timeline' : 'slicer';
    const size = CONTROL_SIZES[type];
    return {
      id: g.text(source.id) || g.newId(type),
      type,
      caption: g.text(source.caption, MAX_CAPTION),
      pivotIds,
      field,
      anchor: g.normalizeAnchor(source.anchor),
      width: boundedSize(source.width, WIDTH_LIMITS[0], WIDTH_LIMITS[1], size.width),
      height: boundedSize(source.height, HEIGHT_LIMITS[0], HEIGHT_LIMITS[1], size.height),
      selected: g.deepCopy(listOf(source.selected).slice(0, MAX_SELECTED)),
      start: g.text(source.start),
      end: g.text(source.end),
      level: oneOf(source.level, LEVELS, 'months'),
    };
  }

  const uniqueIds = (value) => [...new Set(listOf(value).map((id) => g.text(id)).filter(Boolean))];

  // The pivot ids are checked once every sheet is read.
  function readControl(raw) {
    if (!g.isObject(raw) || !Number.isInteger(raw.field) || raw.field < 0) return null;
    const pivotIds = uniqueIds(raw.pivotIds);
    return pivotIds.length ? buildControl(raw, pivotIds, raw.field) : null;
  }

  const readControls = (value) => readList(value, readControl, MAX_CONTROLS);

  // A pivot whose source sheet is gone reads from its own sheet.
  function fixPivotSources(sheets) {
    const ids = new Set(sheets.map((sheet) => sheet.id));
    for (const sheet of sheets) {
      for (const pivot of sheet.pivots) if (!ids.has(pivot.sourceSheetId)) pivot.sourceSheetId = sheet.id;
    }
  }

  // Controls keep the pivots of their own sheet; one left without any, or
  // whose field lies outside its first pivot's source, goes.
  function fixControls(sheets) {
    for (const sheet of sheets) {
      const pivots = new Map(sheet.pivots.map((pivot) => [pivot.id, pivot]));
      sheet.pivotControls = sheet.pivotControls.filter((control) => {
        control.pivotIds = control.pivotIds.filter((id) => pivots.has(id));
        return control.pivotIds.length > 0 && control.field < sourceColumns(pivots.get(control.pivotIds[0]));
      });
    }
  }

  parts.pivotRecords = Object.freeze({
    MAX_PIVOTS,
    MAX_CONTROLS,
    sourceColumns,
    uniqueIds,
    buildPivot,
    buildControl,
    readPivots,
    readControls,
    fixPivotSources,
    fixControls,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
