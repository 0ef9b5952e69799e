// Workbook model: totals rows and calculated columns of worksheet tables.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const tr = parts.tableRecords;
  const { hasContent, reportWorkbookChange, CellWriter } = parts.tableCells;
  const { findTable, overlapsOther } = parts.tableLookup;
  const { shiftFormulaForCopy } = parts.formulaRewriters;

  const SUBTOTAL_CODES = Object.freeze({ sum: 109, average: 101, count: 102, counta: 103, max: 104, min: 105 });

  const isFormulaText = (value) => typeof value === 'string' && value[0] === '=';
  const hasOwn = (object, name) => Object.prototype.hasOwnProperty.call(object, name);

  // The rows of a calculated column as kept: the source row clamped into the
  // data rows, the exceptions integer data rows, sorted and unique.
  function reduceColumn(column, rows) {
    const source = Number.isInteger(column.sourceRow) ? g.clamp(column.sourceRow, rows.first, rows.last) : rows.first;
    const exceptions = Array.isArray(column.exceptions) ? column.exceptions : [];
    const kept = [...new Set(exceptions.filter((row) => Number.isInteger(row) && row >= rows.first && row <= rows.last))];
    return { ...column, sourceRow: source, exceptions: kept.sort((a, b) => a - b) };
  }

  // The calculated columns that can be written: [offset, column] pairs.
  function liveColumns(table) {
    const range = g.orderedRange(table.range);
    const width = range.maxCol - range.minCol + 1;
    return Object.entries(g.isObject(table.calculatedColumns) ? table.calculatedColumns : {}).filter(
      ([offset, column]) => g.isIndex(Number(offset), width) && g.isObject(column) && isFormulaText(column.formula)
    );
  }

  const formulaAt = (column, row) => shiftFormulaForCopy(column.formula, row - column.sourceRow, 0);

  function writeTotals(model, sheet, table, writer) {
    if (table.showTotals !== true) return;
    const range = g.orderedRange(table.range);
    const headers = model.tableHeaderNames(sheet, table);
    const totals = g.isObject(table.totals) ? table.totals : {};
    for (let col = range.minCol; col <= range.maxCol; col += 1) {
      const offset = col - range.minCol;
      const total = g.isObject(totals[offset]) ? totals[offset] : {};
      const label = g.text(total.label);
      const code = hasOwn(SUBTOTAL_CODES, total.function) ? SUBTOTAL_CODES[total.function] : null;
      // A label is text even when it looks like a formula.
      if (label && label[0] === '=') writer.text(range.maxRow, col, label);
      else if (label) writer.typed(range.maxRow, col, label);
      else if (code) writer.formula(range.maxRow, col, `=SUBTOTAL(${code},${table.name}[${headers[offset]}])`);
      else writer.styleOnly(range.maxRow, col);
    }
  }

  function writeCalculatedColumns(table, writer) {
    const rows = tr.dataRows(table);
    if (!rows) return;
    const first = g.orderedRange(table.range).minCol;
    for (const [offset, stored] of liveColumns(table)) {
      const column = reduceColumn(stored, rows);
      table.calculatedColumns[offset] = column;
      const exceptions = new Set(column.exceptions);
      for (let row = rows.first; row <= rows.last; row += 1) {
        if (!exceptions.has(row)) writer.formula(row, first + Number(offset), formulaAt(column, row));
      }
    }
  }

  parts.tableColumnMethods = Object.freeze({
    defaultTableTotals(sheet, table) {
      const range = g.orderedRange(table.range);
      const rows = tr.dataRows(table);
      const totals = { 0: { function: 'none', label: 'Total' } };
      for (let col = range.minCol + 1; col <= range.maxCol; col += 1) {
        let numeric = false;
        for (let row = rows ? rows.first : 1; rows && row <= rows.last && !numeric; row += 1) {
          const record = this.getCell(sheet, row, col);
          numeric = Boolean(record) && typeof record.f !== 'string' && typeof record.v === 'number' && Number.isFinite(record.v);
        }
        totals[col - range.minCol] = { function: numeric ? 'sum' : 'none', label: '' };
      }
      return totals;
    },

    applyTableTotals(sheet, table) {
      if (!findTable(sheet, table)) return false;
      const writer = new CellWriter(this, sheet);
      writeTotals(this, sheet, table, writer);
      writer.finish();
      return true;
    },

    setTableTotals(sheet, idOrTable, show, totals = null) {
      const table = findTable(sheet, idOrTable);
      if (!table) return false;
      const range = g.orderedRange(table.range);
      const given = g.isObject(totals) ? g.deepCopy(totals) : null;
      const writer = new CellWriter(this, sheet);
      if (show && table.showTotals !== true) {
        const grown = { ...range, maxRow: range.maxRow + 1 };
        if (range.maxRow >= g.LAST_ROW || overlapsOther(sheet, table, grown)) return false;
        for (let col = range.minCol; col <= range.maxCol; col += 1) if (hasContent(this.getCell(sheet, grown.maxRow, col))) return false;
        table.range = grown;
        table.showTotals = true;
        table.totals = given || this.defaultTableTotals(sheet, table);
      } else if (!show && table.showTotals === true) {
        if (range.maxRow - range.minRow < tr.MIN_TABLE_ROWS) return false;
        for (let col = range.minCol; col <= range.maxCol; col += 1) writer.styleOnly(range.maxRow, col);
        table.range = { ...range, maxRow: range.maxRow - 1 };
        table.showTotals = false;
        table.totals = {};
      } else if (show) {
        if (given) table.totals = given;
        writeTotals(this, sheet, table, writer);
        writer.finish();
        this.touch();
        return true;
      } else {
        return true;
      }
      writeTotals(this, sheet, table, writer);
      writer.finish();
      this.syncTableCharts(sheet, table);
      this.touch();
      reportWorkbookChange(this);
      return true;
    },

    setCalculatedColumnFormula(sheet, table, col, formula, sourceRow) {
      if (!findTable(sheet, table) || !isFormulaText(formula)) return false;
      const range = g.orderedRange(table.range);
      const rows = tr.dataRows(table);
      if (!Number.isInteger(col) || col < range.minCol || col > range.maxCol || !rows) return false;
      if (!Number.isInteger(sourceRow) || sourceRow < rows.first || sourceRow > rows.last) return false;
      if (!g.isObject(table.calculatedColumns)) table.calculatedColumns = {};
      table.calculatedColumns[col - range.minCol] = { formula, sourceRow, exceptions: [] };
      this.syncCalculatedColumns(sheet, table);
      this.touch();
      return true;
    },

    syncCalculatedColumns(sheet, table) {
      if (!findTable(sheet, table) || !tr.dataRows(table)) return;
      const writer = new CellWriter(this, sheet);
      writeCalculatedColumns(table, writer);
      writeTotals(this, sheet, table, writer);
      writer.finish();
    },

    setCalculatedColumnException(sheet, table, col, row, raw) {
      if (!findTable(sheet, table)) return false;
      const rows = tr.dataRows(table);
      const offset = col - g.orderedRange(table.range).minCol;
      const columns = g.isObject(table.calculatedColumns) ? table.calculatedColumns : {};
      if (!rows || !g.isObject(columns[offset]) || !isFormulaText(columns[offset].formula)) return false;
      if (!Number.isInteger(row) || row < rows.first || row > rows.last) return false;
      const column = reduceColumn(columns[offset], rows);
      const exceptions = column.exceptions.filter((entry) => entry !== row);
      if (raw !== formulaAt(column, row)) exceptions.push(row);
      columns[offset] = reduceColumn({ ...column, exceptions }, rows);
      const writer = new CellWriter(this, sheet);
      writer.typed(row, col, raw);
      writeTotals(this, sheet, table, writer);
      writer.finish();
      this.touch();
      return true;
    },

    resetCalculatedColumnExceptions(sheet, table, col = null) {
      if (!findTable(sheet, table) || !g.isObject(table.calculatedColumns)) return 0;
      const first = g.orderedRange(table.range).minCol;
      let cleared = 0;
      for (const [offset, column] of Object.entries(table.calculatedColumns)) {
        if (!g.isObject(column) || (col !== null && first + Number(offset) !== col)) continue;
        cleared += Array.isArray(column.exceptions) ? column.exceptions.length : 0;
        table.calculatedColumns[offset] = { ...column, exceptions: [] };
      }
      if (cleared) {
        this.syncCalculatedColumns(sheet, table);
        this.touch();
      }
      return cleared;
    },

    calculatedColumnExceptionCells(sheet, table) {
      const rows = findTable(sheet, table) ? tr.dataRows(table) : null;
      if (!rows) return [];
      const first = g.orderedRange(table.range).minCol;
      const cells = [];
      for (const [offset, column] of liveColumns(table)) {
        for (const row of reduceColumn(column, rows).exceptions) cells.push({ row, col: first + Number(offset), offset: Number(offset) });
      }
      return cells.sort((a, b) => a.row - b.row || a.col - b.col);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
