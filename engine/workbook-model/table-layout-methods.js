// Workbook model: growing, moving and transposing worksheet tables. The
// editor moves the cells itself; these keep the table records right.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { MIN_TABLE_ROWS } = parts.tableRecords;
  const { hasContent, valueText, reportChange, reportWorkbookChange, CellWriter } = parts.tableCells;
  const { tablesOf, findTable, overlapsOther, columnLabel } = parts.tableLookup;
  const { scanFormula } = parts.formulaScanner;

  // True when every cell of the column span on `row`, or of the row span in
  // `col`, is empty, leaving out the one the user is typing into.
  function emptyCells(model, sheet, cells, skipped) {
    return cells.every(([row, col]) => (row === skipped[0] && col === skipped[1]) || !hasContent(model.getCell(sheet, row, col)));
  }

  const span = (from, to, make) => Array.from({ length: Math.max(0, to - from + 1) }, (_, index) => make(from + index));

  function namesTable(formula, name) {
    let found = false;
    if (typeof formula === 'string' && formula[0] === '=') {
      scanFormula(formula, (token) => {
        if (token.kind === 'structured' && token.table && g.sameName(token.table, name)) found = true;
      });
    }
    return found;
  }

  function moveRows(column, delta) {
    if (!g.isObject(column)) return column;
    const moved = { ...column };
    if (Number.isInteger(column.sourceRow)) moved.sourceRow = column.sourceRow + delta;
    if (Array.isArray(column.exceptions)) moved.exceptions = column.exceptions.map((row) => (Number.isInteger(row) ? row + delta : row));
    return moved;
  }

  // Filter criteria are keyed by absolute column: a block moved by `columns` takes them along.
  function moveCriteriaColumns(criteria, columns) {
    if (!g.isObject(criteria)) return {};
    return Object.fromEntries(Object.entries(criteria).map(([column, criterion]) =>
      [Number.isInteger(Number(column)) ? String(Number(column) + columns) : column, criterion]));
  }
  parts.moveCriteriaColumns = moveCriteriaColumns;

  parts.tableLayoutMethods = Object.freeze({
    expandTableForNewRow(sheet, row, col) {
      const table = tablesOf(sheet).find((entry) => {
        const range = g.orderedRange(entry.range);
        return entry.showTotals !== true && range.maxRow + 1 === row && col >= range.minCol && col <= range.maxCol;
      });
      if (!table || !g.inGrid(row, col)) return null;
      const grown = { ...g.orderedRange(table.range), maxRow: row };
      if (overlapsOther(sheet, table, grown)) return null;
      table.range = grown;
      table.criteria = {};
      this.syncCalculatedColumns(sheet, table);
      this.syncTableCharts(sheet, table);
      this.touch();
      reportChange(this, sheet, grown);
      return table;
    },

    expandTableForNewColumn(sheet, row, col) {
      const table = tablesOf(sheet).find((entry) => {
        const range = g.orderedRange(entry.range);
        const lastData = entry.showTotals === true ? range.maxRow - 1 : range.maxRow;
        return range.maxCol + 1 === col && row >= range.minRow && row <= lastData;
      });
      if (!table || !g.inGrid(row, col)) return null;
      const range = g.orderedRange(table.range);
      const grown = { ...range, maxCol: col };
      if (overlapsOther(sheet, table, grown)) return null;
      if (!emptyCells(this, sheet, span(range.minRow, range.maxRow, (r) => [r, col]), [row, col])) return null;
      table.range = grown;
      table.criteria = {};
      const offset = col - range.minCol;
      if (!valueText(this.getCell(sheet, range.minRow, col))) {
        const writer = new CellWriter(this, sheet);
        writer.text(range.minRow, col, columnLabel(offset));
        writer.finish();
      }
      if (table.showTotals === true) table.totals = { ...(g.isObject(table.totals) ? table.totals : {}), [offset]: { function: 'none' } };
      this.ensureTableHeaders(sheet, table);
      this.syncCalculatedColumns(sheet, table);
      this.applyTableTotals(sheet, table);
      this.syncTableCharts(sheet, table);
      this.touch();
      reportWorkbookChange(this);
      return table;
    },

    insertTableDataRowBeforeTotals(sheet, idOrTable) {
      const table = findTable(sheet, idOrTable);
      if (!table || table.showTotals !== true) return null;
      const range = g.orderedRange(table.range);
      const next = range.maxRow + 1;
      const grown = { ...range, maxRow: next };
      if (next > g.LAST_ROW || overlapsOther(sheet, table, grown)) return null;
      if (!emptyCells(this, sheet, span(range.minCol, range.maxCol, (c) => [next, c]), [-1, -1])) return null;
      const writer = new CellWriter(this, sheet);
      for (let col = range.minCol; col <= range.maxCol; col += 1) writer.styleOnly(range.maxRow, col);
      writer.finish();
      table.range = grown;
      table.criteria = {};
      this.syncCalculatedColumns(sheet, table);
      this.applyTableTotals(sheet, table);
      this.syncTableCharts(sheet, table);
      this.touch();
      reportChange(this, sheet, grown);
      return range.maxRow;
    },

    moveTableBetweenSheets(sourceSheet, destinationSheet, id, newRange) {
      const table = findTable(sourceSheet, id);
      if (!table || !destinationSheet) return null;
      const range = g.orderedRange(newRange);
      if (range.maxRow - range.minRow + 1 < MIN_TABLE_ROWS || overlapsOther(destinationSheet, table, range)) return null;
      const before = g.orderedRange(table.range);
      const delta = range.minRow - before.minRow;
      if (sourceSheet !== destinationSheet) sourceSheet.tables.splice(sourceSheet.tables.indexOf(table), 1);
      table.range = range;
      table.criteria = moveCriteriaColumns(table.criteria, range.minCol - before.minCol);
      if (g.isObject(table.calculatedColumns)) {
        table.calculatedColumns = Object.fromEntries(Object.entries(table.calculatedColumns).map(([offset, column]) => [offset, moveRows(column, delta)]));
      }
      if (!destinationSheet.tables.includes(table)) destinationSheet.tables.push(table);
      // Bound charts go on reading the table where it now is.
      for (const owner of this.sheets) {
        for (const chart of owner.charts) if (chart.sourceTableId === table.id && chart.sourceSheetId === sourceSheet.id) chart.sourceSheetId = destinationSheet.id;
      }
      this.syncTableCharts(destinationSheet, table);
      this.touch();
      reportWorkbookChange(this);
      return table;
    },

    tableReferencedByFormula(table) {
      const name = g.isObject(table) ? g.text(table.name) : '';
      if (!name) return false;
      for (const sheet of this.sheets) {
        for (const record of sheet.cells.values()) if (namesTable(record.f, name)) return true;
        for (const entry of tablesOf(sheet)) {
          const columns = g.isObject(entry.calculatedColumns) ? Object.values(entry.calculatedColumns) : [];
          if (columns.some((column) => g.isObject(column) && namesTable(column.formula, name))) return true;
        }
      }
      return this.namedRanges.some((entry) => g.isObject(entry) && namesTable(entry.formula, name));
    },

    canTransposeTable(sheet, idOrTable) {
      const table = findTable(sheet, idOrTable);
      if (!table || table.showTotals === true) return false;
      if (g.isObject(table.calculatedColumns) && Object.keys(table.calculatedColumns).length) return false;
      if (g.isObject(table.criteria) && Object.keys(table.criteria).length) return false;
      if (this.tableReferencedByFormula(table)) return false;
      const range = g.orderedRange(table.range);
      const seen = new Set();
      for (let row = range.minRow; row <= range.maxRow; row += 1) {
        const record = this.getCell(sheet, row, range.minCol);
        const header = valueText(record);
        if (!header || typeof record.f === 'string' || seen.has(header.toLowerCase())) return false;
        seen.add(header.toLowerCase());
      }
      return true;
    },

    transposeTableBetweenSheets(sourceSheet, destinationSheet, id, newRange) {
      if (!destinationSheet || !this.canTransposeTable(sourceSheet, id)) return null;
      const table = this.moveTableBetweenSheets(sourceSheet, destinationSheet, id, newRange);
      if (!table) return null;
      Object.assign(table, { criteria: {}, totals: {}, calculatedColumns: {} });
      return table;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
