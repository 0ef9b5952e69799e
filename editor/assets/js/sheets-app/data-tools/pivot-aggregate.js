// Pivot summaries as plain values: value keys, the five aggregates, and the
// output grid built from one pass over the source rows. Nothing here reads the
// workbook; the output part feeds it the source values and writes the grid.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const AGGREGATES = Object.freeze(['sum', 'count', 'average', 'min', 'max']);
  const GRAND_TOTAL = 'Grand Total';
  const NO_DATA = 'No matching data';
  const NO_FIELDS_LABEL = 'Pivot';
  // Any row or column tuple, when reading a total.
  const ANY = -1;

  // Numbers, logicals and texts group apart: 1 and "1" differ, text case counts.
  function valueKey(value) {
    if (typeof value === 'number' && Number.isFinite(value)) return `n:${value}`;
    if (typeof value === 'boolean') return `b:${value ? 1 : 0}`;
    return `s:${value === null || value === undefined ? '' : String(value)}`;
  }

  const isBlank = (value) => value === '' || value === null || value === undefined || (typeof value === 'string' && value.trim() === '');

  // The number a non-blank value reads as, else null.
  function numberOf(value) {
    if (typeof value === 'number') return Number.isFinite(value) ? value : null;
    if (typeof value !== 'string') return null;
    const number = Number(value.trim());
    return Number.isFinite(number) ? number : null;
  }

  // A running aggregate: add values one by one, read any of the five kinds.
  function accumulator() {
    return { nonBlank: 0, numbers: 0, sum: 0, min: Infinity, max: -Infinity };
  }

  // Adds a non-blank value already read as a number (or null).
  function addReading(total, number) {
    total.nonBlank += 1;
    if (number === null) return;
    total.numbers += 1;
    total.sum += number;
    if (number < total.min) total.min = number;
    if (number > total.max) total.max = number;
  }

  function readAggregate(total, kind) {
    if (kind === 'count') return total.nonBlank;
    if (!total.numbers) return 0;
    if (kind === 'average') return total.sum / total.numbers;
    if (kind === 'min') return total.min;
    if (kind === 'max') return total.max;
    return total.sum;
  }

  function aggregatePivot(values, kind) {
    const total = accumulator();
    for (const value of values || []) if (!isBlank(value)) addReading(total, numberOf(value));
    return readAggregate(total, kind);
  }

  const aggregateCaption = (value, captions) => `${value.aggregate.toUpperCase()} of ${captions[value.field]}`;

  // One level of the tuple tree: numbers, logicals and texts kept apart, as
  // their value keys would, without building a key text per value.
  const newLevel = () => ({ n: new Map(), b: new Map(), s: new Map() });

  function levelMap(level, value) {
    if (typeof value === 'number' && Number.isFinite(value)) return level.n;
    return typeof value === 'boolean' ? level.b : level.s;
  }

  const levelKey = (value) => (typeof value === 'number' && Number.isFinite(value)) || typeof value === 'boolean' ? value : value === null || value === undefined ? '' : String(value);

  // The distinct tuples of the given fields in order of first appearance, and
  // each accepted row's tuple index, found through one level per field.
  function tupleIndex(fields) {
    const root = newLevel();
    const tuples = [];
    return {
      tuples,
      indexOf(row) {
        let level = root;
        for (let position = 0; position < fields.length; position += 1) {
          const value = row[fields[position]];
          const map = levelMap(level, value);
          const key = levelKey(value);
          let next = map.get(key);
          if (next === undefined) {
            next = position === fields.length - 1 ? tuples.push(fields.map((field) => row[field])) - 1 : newLevel();
            map.set(key, next);
          }
          level = next;
        }
        return fields.length ? level : 0;
      },
    };
  }

  // Whether a row's values pass the filters that allow chosen values only.
  function rowFilter(filterList) {
    const filters = (filterList || [])
      .filter((filter) => filter.allowed && filter.allowed.length)
      .map((filter) => ({ field: filter.field, keys: new Set(filter.allowed.map(valueKey)) }));
    return (row) => filters.every((filter) => filter.keys.has(valueKey(row[filter.field])));
  }

  const totalIn = (list, index) => list[index] || (list[index] = accumulator());

  // The running totals of one value field by (row tuple, column tuple), by
  // row tuple, by column tuple and overall.
  function bucketsOf() {
    return { cells: [], rows: [], cols: [], all: accumulator() };
  }

  function bucketTotal(bucket, r, c) {
    if (r === ANY) return c === ANY ? bucket.all : bucket.cols[c];
    if (c === ANY) return bucket.rows[r];
    return bucket.cells[r] && bucket.cells[r][c];
  }

  // One pass: each accepted row's values go into their four totals once.
  function collect(rows, pivot) {
    const passes = rowFilter(pivot.filters);
    const rowTuples = tupleIndex(pivot.rows);
    const colTuples = tupleIndex(pivot.columns);
    const buckets = pivot.values.map(bucketsOf);
    let accepted = 0;
    for (const row of rows) {
      if (!passes(row)) continue;
      accepted += 1;
      const r = rowTuples.indexOf(row);
      const c = colTuples.indexOf(row);
      for (let index = 0; index < buckets.length; index += 1) {
        const value = row[pivot.values[index].field];
        if (isBlank(value)) continue;
        const number = numberOf(value);
        const bucket = buckets[index];
        addReading(totalIn(bucket.cells[r] || (bucket.cells[r] = []), c), number);
        addReading(totalIn(bucket.rows, r), number);
        addReading(totalIn(bucket.cols, c), number);
        addReading(bucket.all, number);
      }
    }
    return { accepted, rowTuples: rowTuples.tuples, colTuples: colTuples.tuples, buckets };
  }

  // The output's size from the pivot's fields and its tuple counts.
  function outputSize(pivot, rowCount, colCount, empty) {
    const headerRows = Math.max(1, pivot.columns.length + (pivot.values.length >= 2 ? 1 : 0));
    const labelCols = Math.max(1, pivot.rows.length);
    const dataCols = colCount * pivot.values.length;
    const totalCols = pivot.showGrandTotals !== false && pivot.columns.length ? pivot.values.length : 0;
    const totalRow = pivot.showGrandTotals !== false && pivot.rows.length && !empty ? 1 : 0;
    return { headerRows, labelCols, dataCols, totalCols, totalRow, rows: headerRows + rowCount + totalRow, cols: labelCols + dataCols + totalCols };
  }

  // The counted summary: its size and tuples, before any cell is built, so an
  // over-large output is refused without building it.
  function summarizePivot(captions, rows, pivot) {
    const collected = collect(rows, pivot);
    const empty = collected.accepted === 0;
    const rowTuples = empty || !pivot.rows.length || !collected.rowTuples.length ? [[]] : collected.rowTuples;
    const colTuples = empty || !pivot.columns.length || !collected.colTuples.length ? [[]] : collected.colTuples;
    return { ...collected, captions, pivot, empty, rowTuples, colTuples, size: outputSize(pivot, rowTuples.length, colTuples.length, empty) };
  }

  // The grid of {value, kind} cells; kind is "header", "total", "label" or "data".
  function pivotGrid(summary) {
    const { pivot, captions, size, rowTuples, colTuples, buckets, empty } = summary;
    const grid = Array.from({ length: size.rows }, (_, row) => Array.from({ length: size.cols }, () => ({ value: '', kind: row < size.headerRows ? 'header' : 'data' })));
    const put = (row, col, value, kind) => (grid[row][col] = { value, kind: kind || grid[row][col].kind });
    const lastHeader = size.headerRows - 1;
    const valueCount = pivot.values.length;
    const dataCol = (tuple, value) => size.labelCols + tuple * valueCount + value;
    const totalCol = (value) => size.labelCols + size.dataCols + value;
    const read = (index, r, c) => (empty ? '' : readAggregate(bucketTotal(buckets[index], r, c) || accumulator(), pivot.values[index].aggregate));

    if (pivot.rows.length) pivot.rows.forEach((field, index) => put(lastHeader, index, captions[field]));
    else put(lastHeader, 0, pivot.columns.length ? captions[pivot.columns[0]] : NO_FIELDS_LABEL);
    colTuples.forEach((tuple, t) => {
      pivot.values.forEach((value, v) => {
        tuple.forEach((item, level) => put(level, dataCol(t, v), item));
        if (valueCount >= 2 || !pivot.columns.length) put(lastHeader, dataCol(t, v), aggregateCaption(value, captions));
      });
    });
    for (let v = 0; v < size.totalCols; v += 1) {
      put(0, totalCol(v), GRAND_TOTAL);
      if (size.headerRows > 1) put(lastHeader, totalCol(v), valueCount >= 2 ? aggregateCaption(pivot.values[v], captions) : GRAND_TOTAL);
    }

    rowTuples.forEach((tuple, r) => {
      const row = size.headerRows + r;
      for (let col = 0; col < size.labelCols; col += 1) put(row, col, '', 'label');
      if (empty) put(row, 0, NO_DATA);
      else if (!pivot.rows.length) put(row, 0, GRAND_TOTAL);
      else tuple.forEach((item, index) => put(row, index, item));
      colTuples.forEach((_, t) => pivot.values.forEach((__, v) => put(row, dataCol(t, v), read(v, r, t))));
      for (let v = 0; v < size.totalCols; v += 1) put(row, totalCol(v), read(v, r, ANY), 'total');
    });

    if (size.totalRow) {
      const row = size.rows - 1;
      for (let col = 0; col < size.cols; col += 1) put(row, col, '', 'total');
      put(row, 0, GRAND_TOTAL);
      colTuples.forEach((_, t) => pivot.values.forEach((__, v) => put(row, dataCol(t, v), read(v, ANY, t))));
      for (let v = 0; v < size.totalCols; v += 1) put(row, totalCol(v), read(v, ANY, ANY));
    }
    return grid;
  }

  parts.push(function installPivotAggregate(app) {
    app.PIVOT_AGGREGATES = AGGREGATES;
    app.pivotValueKey = valueKey;
    app.pivotValueIsBlank = isBlank;
    app.pivotRowFilter = rowFilter;
    app.aggregatePivot = aggregatePivot;
    app.summarizePivot = summarizePivot;
    app.pivotGrid = pivotGrid;
    app.pivotAggregateCaption = aggregateCaption;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
