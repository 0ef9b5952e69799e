// Typed text that lands in or beside a worksheet table: the row below or the
// column right of it widens the table, the header row renames a column, a
// formula in a data row makes the column calculated, and a cell of a calculated
// column becomes an exception. One whole-workbook step each.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LABELS = Object.freeze({ expand: 'Expand table', calculated: 'Calculated column', exception: 'Calculated column exception' });

  const isFormula = (text) => text.charAt(0) === '=';
  const within = (value, low, high) => value >= low && value <= high;

  // Which table case a cell is, from plain values: {kind, table} or null.
  // `dataRows(table)` gives {minRow, maxRow} of its data rows, or null.
  function tableCase(tables, row, col, text, dataRows) {
    for (const table of tables || []) {
      if (!table || !table.range) continue;
      const range = table.range;
      const data = dataRows(table);
      const calculated = table.calculatedColumns && table.calculatedColumns[col - range.minCol];
      const lastData = data ? data.maxRow : range.maxRow;
      if (table.showTotals !== true && row === range.maxRow + 1 && within(col, range.minCol, range.maxCol)) return { kind: 'adjacentRow', table };
      if (col === range.maxCol + 1 && within(row, range.minRow, lastData)) return { kind: 'adjacentColumn', table };
      if (!within(col, range.minCol, range.maxCol)) continue;
      if (table.showHeader !== false && row === range.minRow) return { kind: 'header', table };
      if (!data || !within(row, data.minRow, data.maxRow)) continue;
      if (calculated && calculated.formula) return { kind: 'exception', table };
      if (isFormula(text)) return { kind: 'calculated', table };
    }
    return null;
  }

  parts.push(function installTableCellCommit(app) {
    const state = app.state;
    const model = app.engines.model;

    app.tableCellCase = tableCase;

    // Writes into the (possibly widened) table the way its cell asks.
    function writeIntoTable(sheet, row, col, text) {
      const workbook = state.workbook;
      const table = workbook.tableAt(sheet, row, col);
      const data = table ? workbook.tableDataRange(table) : null;
      if (table && table.showHeader !== false && row === model.normalizeRange(table.range).minRow) {
        workbook.renameTableColumn(sheet, table, col, text);
        return;
      }
      const inData = data && within(row, data.minRow, data.maxRow);
      const offset = table ? col - model.normalizeRange(table.range).minCol : -1;
      const calculated = inData && table.calculatedColumns && table.calculatedColumns[offset];
      if (calculated && calculated.formula) {
        workbook.setCalculatedColumnException(sheet, table, col, row, text);
        return;
      }
      workbook.setRaw(sheet, row, col, text);
      if (inData && isFormula(text)) workbook.setCalculatedColumnFormula(sheet, table, col, text, row);
    }

    // undefined when the cell is no table case; else whether a step was recorded.
    app.commitTableCell = function (sheet, row, col, text, label) {
      const found = tableCase(sheet.tables, row, col, text, (table) => state.workbook.tableDataRange(table));
      const adjacent = Boolean(found) && (found.kind === 'adjacentRow' || found.kind === 'adjacentColumn');
      // An empty text beside a table widens nothing: it is an ordinary cell edit.
      if (!found || (adjacent && text === '')) return undefined;
      const stepLabel = adjacent ? LABELS.expand : LABELS[found.kind] || label;
      const position = state.historyPosition;
      app.mutateWorkbook(stepLabel, () => {
        if (adjacent) {
          if (found.kind === 'adjacentRow') state.workbook.expandTableForNewRow(sheet, row, col);
          else state.workbook.expandTableForNewColumn(sheet, row, col);
        }
        writeIntoTable(sheet, row, col, text);
        app.optional('autoGrowWrappedRow', sheet, row, col, undefined, false);
      });
      return state.historyPosition !== position;
    };

    // Tab on the last cell of the last data row of a table with a totals row adds a data row
    // when the row below is free; true when it did (the selection then starts the new row).
    app.expandTableOnTab = function () {
      const sheet = state.workbook.activeSheet();
      const { row, col } = state.activeCell;
      const table = state.workbook.tableAt(sheet, row, col);
      const data = table && table.showTotals === true ? state.workbook.tableDataRange(table) : null;
      if (!data || row !== data.maxRow || col !== data.maxCol || !app.ensureEditable('editCells')) return false;
      let inserted = null;
      app.mutateWorkbook('Add table row', () => {
        inserted = state.workbook.insertTableDataRowBeforeTotals(sheet, table.id);
      });
      if (inserted === null) return false;
      app.setSelection(inserted, data.minCol);
      app.showToast(app.t('autoExpandedTable', 'Table expanded'));
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
