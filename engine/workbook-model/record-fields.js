// Workbook model: shared readers for the fields of feature records that come
// from files, so every family repairs bad values the same way.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;

  const listOf = (value) => (Array.isArray(value) ? value : []);

  // The first `max` entries that `read` turns into a record (null drops one).
  function readList(value, read, max) {
    const result = [];
    for (const entry of listOf(value)) {
      if (result.length >= max) break;
      const record = read(entry);
      if (record !== null && record !== undefined) result.push(record);
    }
    return result;
  }

  const FIELD_TESTS = Object.freeze({
    text: (value) => typeof value === 'string',
    number: (value) => typeof value === 'number' && Number.isFinite(value),
    logical: (value) => typeof value === 'boolean',
    object: (value) => g.isObject(value),
    objectOrNull: (value) => value === null || g.isObject(value),
    textOrNull: (value) => value === null || typeof value === 'string',
    list: (value) => Array.isArray(value),
  });

  // Removes every field of `record` whose value is not of the type the schema
  // names; "textual" fields take numbers and logicals as their text. The other
  // fields stay. Changes and returns the record.
  function dropMistypedFields(record, schema) {
    for (const [field, type] of Object.entries(schema)) {
      if (!(field in record)) continue;
      const value = record[field];
      if (type === 'textual') {
        if (typeof value === 'number' || typeof value === 'boolean') record[field] = g.text(value);
        else if (typeof value !== 'string') delete record[field];
      } else if (!FIELD_TESTS[type](value)) {
        delete record[field];
      }
    }
    return record;
  }

  // A size within its bounds; missing, zero or not a number gives the fallback.
  function boundedSize(value, min, max, fallback) {
    const number = g.numberOf(value);
    if (!Number.isFinite(number) || number === 0) return fallback;
    return g.clamp(number, min, max);
  }

  const oneOf = (value, allowed, fallback) => (allowed.includes(value) ? value : fallback);

  const isCellPoint = (value) => g.isObject(value) && g.inGrid(value.row, value.col);
  const cellPoint = (value) => ({ row: value.row, col: value.col });

  // An id kept as text, or a new one of the kind.
  const idOf = (value, kind) => g.text(value) || g.newId(kind);

  parts.recordFields = Object.freeze({
    listOf,
    readList,
    dropMistypedFields,
    boundedSize,
    oneOf,
    isCellPoint,
    cellPoint,
    idOf,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
