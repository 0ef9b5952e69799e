// Workbook model: sparkline groups, normalised on load, on add and on update.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { listOf, readList, boundedSize, oneOf, idOf } = parts.recordFields;

  const MAX_GROUPS = 1000;
  const MAX_ITEMS = 10000;
  const TYPES = ['line', 'column', 'winLoss'];
  const EMPTY_CELLS = ['zero', 'gap', 'connect'];
  const AXIS_TYPES = ['individual', 'group', 'custom'];
  const FLAGS_OFF = ['showMarkers', 'showHigh', 'showLow', 'showFirst', 'showLast', 'showAxis', 'displayHidden', 'rightToLeft'];
  const FLAGS = [...FLAGS_OFF, 'showNegative', 'dateAxis'];
  const COLORS = Object.freeze({
    seriesColor: '#13875a',
    negativeColor: '#d64b45',
    markerColor: '#33413b',
    highColor: '#2d7d46',
    lowColor: '#c56a18',
    firstColor: '#33413b',
    lastColor: '#33413b',
  });
  const COLOR = /^#[0-9a-f]{6}$/i;
  const LINE_WEIGHT = Object.freeze({ min: 0.5, max: 6, fallback: 1.5 });

  const isLine = (range) => range.minRow === range.maxRow || range.minCol === range.maxCol;
  const isColor = (value) => typeof value === 'string' && COLOR.test(value);
  const finiteOrNull = (value) => (typeof value === 'number' && Number.isFinite(value) ? value : null);

  function readItem(raw, ownSheetId) {
    if (!g.isObject(raw) || !g.isObject(raw.location) || !g.isObject(raw.sourceRange)) return null;
    const { row, col } = raw.location;
    if (!Number.isInteger(row) || !Number.isInteger(col)) return null;
    const sourceRange = g.normalizeRange(raw.sourceRange);
    if (!isLine(sourceRange)) return null;
    return {
      location: { row: g.clamp(row, 0, g.LAST_ROW), col: g.clamp(col, 0, g.LAST_COL) },
      sourceSheetId: g.text(raw.sourceSheetId) || ownSheetId,
      sourceRange,
    };
  }

  function axisType(raw, name, manual) {
    let type = AXIS_TYPES.includes(raw[name]) ? raw[name] : raw.sameScale === true ? 'group' : 'individual';
    if (type === 'custom' && finiteOrNull(raw[manual]) === null) type = 'individual';
    return type;
  }

  // The group as the model keeps it, or null when no item holds.
  function normalizeSparklineGroup(raw, ownSheetId) {
    if (!g.isObject(raw)) return null;
    const items = readList(raw.items, (item) => readItem(item, ownSheetId), MAX_ITEMS);
    if (!items.length) return null;
    const group = { id: idOf(raw.id, 'sparkline'), type: oneOf(raw.type, TYPES, 'line'), items };
    for (const flag of FLAGS_OFF) group[flag] = raw[flag] === true;
    group.showNegative = raw.showNegative !== false;
    group.emptyCells = oneOf(raw.emptyCells, EMPTY_CELLS, 'zero');
    group.minAxisType = axisType(raw, 'minAxisType', 'manualMin');
    group.maxAxisType = axisType(raw, 'maxAxisType', 'manualMax');
    group.manualMin = group.minAxisType === 'custom' ? raw.manualMin : null;
    group.manualMax = group.maxAxisType === 'custom' ? raw.manualMax : null;
    group.sameScale = group.minAxisType === 'group' && group.maxAxisType === 'group';
    const dateRange = g.isObject(raw.dateRange) ? g.normalizeRange(raw.dateRange) : null;
    group.dateRange = dateRange && isLine(dateRange) ? dateRange : null;
    group.dateAxis = raw.dateAxis === true && group.dateRange !== null;
    group.dateSheetId = group.dateRange ? g.text(raw.dateSheetId) || items[0].sourceSheetId || ownSheetId : '';
    group.lineWeight = boundedSize(raw.lineWeight, LINE_WEIGHT.min, LINE_WEIGHT.max, LINE_WEIGHT.fallback);
    for (const [name, fallback] of Object.entries(COLORS)) group[name] = isColor(raw[name]) ? raw[name].toLowerCase() : fallback;
    return group;
  }

  const readSparklines = (value, ownSheetId) => readList(value, (raw) => normalizeSparklineGroup(raw, ownSheetId), MAX_GROUPS);

  // The group's settings with a patch applied; its items do not change.
  function patchSparklineGroup(group, patch, ownSheetId) {
    const next = { ...group };
    const has = (name) => Object.prototype.hasOwnProperty.call(patch, name);
    if (has('type') && TYPES.includes(patch.type)) next.type = patch.type;
    for (const flag of FLAGS) if (has(flag)) next[flag] = patch[flag] === true;
    if (has('emptyCells') && EMPTY_CELLS.includes(patch.emptyCells)) next.emptyCells = patch.emptyCells;
    for (const name of ['minAxisType', 'maxAxisType']) if (has(name) && AXIS_TYPES.includes(patch[name])) next[name] = patch[name];
    if (has('sameScale') && !has('minAxisType') && !has('maxAxisType')) {
      next.minAxisType = next.maxAxisType = patch.sameScale === true ? 'group' : 'individual';
    }
    for (const name of ['manualMin', 'manualMax']) if (has(name)) next[name] = finiteOrNull(g.numberOf(patch[name]));
    if (has('dateRange')) next.dateRange = patch.dateRange;
    if (has('dateSheetId')) next.dateSheetId = patch.dateSheetId;
    if (has('lineWeight')) next.lineWeight = boundedSize(patch.lineWeight, LINE_WEIGHT.min, LINE_WEIGHT.max, group.lineWeight);
    for (const name of Object.keys(COLORS)) if (has(name) && isColor(patch[name])) next[name] = patch[name];
    delete next.sameScale;
    return normalizeSparklineGroup(next, ownSheetId);
  }

  const itemAt = (group, row, col) => listOf(group.items).find((item) => item.location.row === row && item.location.col === col);

  parts.sparklineRecords = Object.freeze({ MAX_GROUPS, normalizeSparklineGroup, readSparklines, patchSparklineGroup, itemAt });
})(typeof globalThis !== 'undefined' ? globalThis : this);
