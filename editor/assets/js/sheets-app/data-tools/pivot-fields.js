// The field pane's state and its edits: adding a field to an area, dragging
// fields and chips between areas, moving and removing chips. A field lives in
// at most one of rows, columns and filters; it may be in values several times.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const AREAS = Object.freeze(['rows', 'columns', 'values', 'filters']);
  const EXCLUSIVE = Object.freeze(['rows', 'columns', 'filters']);
  const DRAG_KIND = 'vemra-pivot-field';

  const fieldOf = (area, entry) => (area === 'rows' || area === 'columns' ? entry : entry.field);

  function withoutField(builder, field, areas) {
    for (const area of areas) builder[area] = builder[area].filter((entry) => fieldOf(area, entry) !== field);
  }

  function entryFor(area, field, aggregate, allowed) {
    if (area === 'values') return { field, aggregate };
    if (area === 'filters') return { field, allowed: allowed || [] };
    return field;
  }

  function insertAt(list, index, entry) {
    const at = Number.isInteger(index) && index >= 0 && index <= list.length ? index : list.length;
    list.splice(at, 0, entry);
  }

  // The drag payload as {field, origin, index, aggregate}, or null unless it is
  // ours and names a field of the source.
  function readDragPayload(text, fieldCount) {
    let payload;
    try {
      payload = JSON.parse(String(text));
    } catch {
      return null;
    }
    if (!payload || typeof payload !== 'object' || payload.kind !== DRAG_KIND) return null;
    if (!Number.isInteger(payload.field) || payload.field < 0 || payload.field >= fieldCount) return null;
    const origin = AREAS.includes(payload.origin) ? payload.origin : 'none';
    return { field: payload.field, origin, index: Number.isInteger(payload.index) ? payload.index : -1, aggregate: payload.aggregate };
  }

  parts.push(function installPivotFields(app) {
    app.PIVOT_AREAS = AREAS;
    app.PIVOT_DRAG_KIND = DRAG_KIND;
    app.readPivotDragPayload = readDragPayload;

    const defaultAggregate = (numeric) => (numeric ? 'sum' : 'count');
    const aggregateOr = (value, numeric) => (app.PIVOT_AGGREGATES.includes(value) ? value : defaultAggregate(numeric));

    // "Add to…": values appends; another area takes the field from the other two.
    app.addPivotFieldToArea = function (builder, field, area, numeric) {
      if (area === 'values') {
        builder.values.push({ field, aggregate: defaultAggregate(numeric) });
        return;
      }
      if (!EXCLUSIVE.includes(area)) return;
      withoutField(builder, field, EXCLUSIVE.filter((other) => other !== area));
      if (!builder[area].some((entry) => fieldOf(area, entry) === field)) builder[area].push(entryFor(area, field, null, []));
    };

    // A drop on an area (before = null appends) or before one of its chips.
    app.dropPivotField = function (builder, payload, area, before, numeric) {
      if (!AREAS.includes(area)) return;
      const list = builder[area];
      const fromChip = payload.origin !== 'none' && builder[payload.origin] && builder[payload.origin][payload.index] !== undefined
        && fieldOf(payload.origin, builder[payload.origin][payload.index]) === payload.field;
      if (fromChip && payload.origin === area) {
        const [moved] = list.splice(payload.index, 1);
        insertAt(list, Number.isInteger(before) && before > payload.index ? before - 1 : before, moved);
        return;
      }
      const removed = fromChip ? builder[payload.origin].splice(payload.index, 1)[0] : null;
      if (area === 'values') {
        insertAt(list, before, entryFor('values', payload.field, aggregateOr(payload.aggregate, numeric)));
        return;
      }
      const existing = list.findIndex((entry) => fieldOf(area, entry) === payload.field);
      const allowed = removed && payload.origin === 'filters' ? removed.allowed : existing >= 0 && area === 'filters' ? list[existing].allowed : [];
      let at = before;
      if (existing >= 0) {
        list.splice(existing, 1);
        if (Number.isInteger(at) && at > existing) at -= 1;
      }
      withoutField(builder, payload.field, EXCLUSIVE.filter((other) => other !== area));
      insertAt(builder[area], at, entryFor(area, payload.field, null, allowed));
    };

    app.movePivotChip = function (builder, area, index, step) {
      const list = builder[area];
      const target = index + step;
      if (!list || index < 0 || index >= list.length || target < 0 || target >= list.length) return;
      [list[index], list[target]] = [list[target], list[index]];
    };

    app.removePivotChip = function (builder, area, index) {
      if (builder[area] && index >= 0 && index < builder[area].length) builder[area].splice(index, 1);
    };

    // The state a new pivot table starts from.
    app.defaultPivotFields = function (rows, fieldCount) {
      let valueField = fieldCount > 1 ? 1 : 0;
      for (let field = 0; field < fieldCount; field += 1) {
        if (app.pivotFieldIsNumeric(rows, field)) {
          valueField = field;
          break;
        }
      }
      return { rows: [0], columns: [], values: [{ field: valueField, aggregate: 'sum' }], filters: [] };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
