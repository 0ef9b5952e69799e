// ODS writer: a text that is one cell or one range of two cells, with an
// optional sheet qualifier (a list source, a name written as one reference).
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});

  const GRID = Object.freeze({ cols: 16384, rows: 1048576 });
  const CELL = String.raw`(\$?)([A-Za-z]{1,3})(\$?)(\d{1,7})`;
  const RANGE_SOURCE = new RegExp(`^(?:(?:'((?:[^']|'')+)'|([^'!:]+))!)?${CELL}(?::${CELL})?$`);

  function columnNumber(letters) {
    let number = 0;
    for (const ch of letters.toUpperCase()) number = number * 26 + ch.charCodeAt(0) - 64;
    return number;
  }

  // {sheetName (as the workbook spells it; undefined without a qualifier),
  // first, second (null for one cell)}, each cell {row, col} counted from 1
  // with its text in capitals; null for anything else, an unknown sheet, a
  // cell outside the grid or corners out of order.
  function referenceSource(source, sheetNames) {
    const match = RANGE_SOURCE.exec(source);
    if (!match) return null;
    const [, quoted, plain] = match;
    const written = quoted !== undefined ? quoted.replace(/''/g, "'") : plain;
    let sheetName;
    if (written !== undefined) {
      sheetName = sheetNames.find((name) => name.toLowerCase() === written.trim().toLowerCase());
      if (sheetName === undefined) return null;
    }
    const cellAt = (offset) => {
      const [colMark, letters, rowMark, digits] = match.slice(offset, offset + 4);
      return { col: columnNumber(letters), row: Number(digits), text: `${colMark}${letters.toUpperCase()}${rowMark}${digits}` };
    };
    const first = cellAt(3);
    const second = match[8] === undefined ? null : cellAt(7);
    const last = second || first;
    const inGrid = (cell) => cell.col >= 1 && cell.col <= GRID.cols && cell.row >= 1 && cell.row <= GRID.rows;
    if (!inGrid(first) || !inGrid(last) || first.col > last.col || first.row > last.row) return null;
    return { sheetName, first, second };
  }

  parts.referenceSource = Object.freeze({ referenceSource });
})(typeof globalThis !== 'undefined' ? globalThis : this);
