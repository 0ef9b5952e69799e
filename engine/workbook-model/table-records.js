// Workbook model: worksheet table records, their geometry and their names.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { readList, oneOf, idOf } = parts.recordFields;

  const MAX_TABLES = 100;
  const MAX_TABLE_NAME = 80;
  const MIN_TABLE_ROWS = 2;
  const STYLES = ['green', 'blue', 'orange', 'gray'];

  // Letters, digits and "_" only, not starting with a digit; cut to 80.
  function cleanTableName(value) {
    let name = g.text(value).trim().replace(/[^A-Za-z0-9_]/g, '_');
    if (name && !/^[A-Za-z_]/.test(name)) name = `_${name}`;
    return name.slice(0, MAX_TABLE_NAME);
  }

  // The cleaned base ("Table" when empty), or the base and a number from 2
  // upward, the first name no table of the sheets bears ignoring case; names in
  // `handedOut` (lower case) count as taken too.
  function uniqueTableName(sheets, base, handedOut = []) {
    const stem = cleanTableName(base) || 'Table';
    const taken = new Set(handedOut);
    for (const sheet of sheets) for (const table of sheet.tables) if (g.isObject(table)) taken.add(g.text(table.name).toLowerCase());
    if (!taken.has(stem.toLowerCase())) return stem;
    for (let number = 2; ; number += 1) {
      const suffix = String(number);
      const candidate = stem.slice(0, MAX_TABLE_NAME - suffix.length) + suffix;
      if (!taken.has(candidate.toLowerCase())) return candidate;
    }
  }

  const rowCount = (range) => range.maxRow - range.minRow + 1;

  // Data rows of a table: {first, last}, or null when it has none.
  function dataRows(table) {
    const range = g.orderedRange(table.range);
    const last = table.showTotals === true ? range.maxRow - 1 : range.maxRow;
    return last > range.minRow ? { first: range.minRow + 1, last } : null;
  }

  // The table's range without its totals row, at least the header row.
  function chartRange(table) {
    const range = g.orderedRange(table.range);
    if (table.showTotals === true && range.maxRow > range.minRow) range.maxRow -= 1;
    return range;
  }

  const isRowList = (value) => (Array.isArray(value) ? value.filter(Number.isInteger) : []);

  function readCalculatedColumns(value) {
    if (!g.isObject(value)) return {};
    const columns = {};
    for (const [offset, column] of Object.entries(value)) {
      if (g.isObject(column)) columns[offset] = { ...column, exceptions: isRowList(column.exceptions) };
    }
    return columns;
  }

  // Names are cleaned here too, so every stored name can be written in a
  // structured reference; `renamed` collects [old, new] pairs for the formulas.
  function readTable(raw, renamed) {
    if (!g.isObject(raw) || !g.isObject(raw.range)) return null;
    const range = g.normalizeRange(raw.range);
    if (rowCount(g.orderedRange(range)) < MIN_TABLE_ROWS) return null;
    const stored = g.text(raw.name, MAX_TABLE_NAME);
    const name = cleanTableName(stored) || 'Table';
    if (stored && name !== stored) renamed.push([stored, name]);
    return {
      id: idOf(raw.id, 'table'),
      name,
      range,
      style: oneOf(raw.style, STYLES, 'green'),
      showHeader: true,
      bandedRows: raw.bandedRows !== false,
      showFilter: raw.showFilter !== false,
      criteria: g.isObject(raw.criteria) ? raw.criteria : {},
      showTotals: raw.showTotals === true,
      totals: g.isObject(raw.totals) ? raw.totals : {},
      calculatedColumns: readCalculatedColumns(raw.calculatedColumns),
    };
  }

  const readTables = (value, renamed) => readList(value, (raw) => readTable(raw, renamed), MAX_TABLES);

  parts.tableRecords = Object.freeze({ MAX_TABLES, MAX_TABLE_NAME, MIN_TABLE_ROWS, STYLES, cleanTableName, uniqueTableName, dataRows, chartRange, readTables });
})(typeof globalThis !== 'undefined' ? globalThis : this);
