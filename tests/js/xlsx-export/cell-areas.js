'use strict';
// The cells of an A1 area ("B2:C4", or one cell), row by row.
const { parseCellRef, cellRef } = require('../../../engine/formula-engine.js');

function cellsOf(area) {
  const [first, last = first] = area.split(':').map(parseCellRef);
  const cells = [];
  for (let row = first.row; row <= last.row; row++) for (let col = first.col; col <= last.col; col++) cells.push({ row, col, address: cellRef(row, col) });
  return cells;
}

module.exports = { cellsOf };
