// Building array results from rows, shared by the array families.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { arrayResult } = parts.values;

  // Rows of equal length (the first row's) into an ArrayResult.
  function fromRows(rows) {
    const cols = rows.length > 0 ? rows[0].length : 0;
    const values = [];
    for (const row of rows) for (const v of row) values.push(v);
    return arrayResult(values, rows.length, cols);
  }

  function transpose(rows) {
    if (rows.length === 0) return [];
    return rows[0].map((_, c) => rows.map((row) => row[c]));
  }

  parts.arrayShapes = Object.freeze({ fromRows, transpose });
})(typeof globalThis !== 'undefined' ? globalThis : this);
