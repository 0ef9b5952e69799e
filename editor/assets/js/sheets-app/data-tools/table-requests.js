// Creating and editing a worksheet table from what the table dialog asks for:
// every refusal in its order, then one workbook step. A request is plain data:
// { sheetId, tableId (null to create), rangeText, name, style, headers,
//   bandedRows, showFilter, showTotals, totals: { offset: { function, label } } }.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TABLE_CELL_LIMIT = 100000;
  const TABLE_NAME = /^[A-Za-z_][A-Za-z0-9_]{0,79}$/;
  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;

  // A refusal that names its message by string key; the dialog shows its text.
  class TableRefusal extends Error {
    constructor(key) {
      super(key);
      this.key = key;
    }
  }

  parts.push(function installTableRequests(app) {
    const state = app.state;
    const model = app.engines.model;
    const meets = (a, b) => model.rangesOverlap(a, b);
    const refuse = (key) => {
      throw new TableRefusal(key);
    };

    app.tableForActiveCell = function () {
      const sheet = state.workbook.activeSheet();
      return state.workbook.tableAt(sheet, state.activeCell.row, state.activeCell.col) || null;
    };

    // The header a column of the range shows: its first-row cell's stored value
    // as trimmed text, else "Column" and its 1-based number.
    app.tableColumnHeader = function (sheet, area, offset) {
      const cell = state.workbook.getCell(sheet, area.minRow, area.minCol + offset);
      const value = cell && cell.v !== undefined && cell.v !== null ? String(cell.v).trim() : '';
      return value || `Column${offset + 1}`;
    };

    // The name offered to a new table: "Table" and the workbook's table count + 1, made unique.
    app.nextTableName = function () {
      const count = state.workbook.sheets.reduce((sum, sheet) => sum + (sheet.tables || []).length, 0);
      return state.workbook.uniqueTableName(`Table${count + 1}`);
    };

    const otherTables = (table) => state.workbook.sheets.flatMap((sheet) => sheet.tables || []).filter((entry) => entry !== table);

    function reachesLastRow(sheet) {
      if (sheet.cells.size && state.workbook.usedRange(sheet).maxRow >= LAST_ROW) return true;
      if ((sheet.objects || []).some((object) => object && object.anchor && object.anchor.row >= LAST_ROW)) return true;
      return (sheet.sparklines || []).some((group) => (group.items || []).some((item) => item.location && item.location.row >= LAST_ROW));
    }

    function occupied(sheet, area) {
      if ((sheet.merges || []).some((merge) => meets(model.normalizeRange(merge), area))) return true;
      if (app.pivotOutputRanges(sheet).some((output) => meets(output, area))) return true;
      const sparkline = (item) => item.location && meets({ minRow: item.location.row, maxRow: item.location.row, minCol: item.location.col, maxCol: item.location.col }, area);
      if ((sheet.sparklines || []).some((group) => (group.items || []).some(sparkline))) return true;
      return app.sheetSpillAreas(sheet).some((spill) => meets(spill, area));
    }

    function headerHasFormula(sheet, area) {
      for (let col = area.minCol; col <= area.maxCol; col += 1) {
        const cell = state.workbook.getCell(sheet, area.minRow, col);
        if (cell && typeof cell.f === 'string' && cell.f) return true;
      }
      return false;
    }

    const sameRange = (a, b) => a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;
    const hasCalculatedColumns = (table) => Object.keys(table.calculatedColumns || {}).length > 0;

    // Checks the request in order; returns the plan or throws a TableRefusal.
    function planRequest(sheet, table, request) {
      const editing = Boolean(table);
      const parsed = app.parseNameBox(String(request.rangeText || ''));
      if (!parsed) refuse('tableRowsRequired');
      const area = model.normalizeRange({ minRow: parsed.a.row, minCol: parsed.a.col, maxRow: parsed.b.row, maxCol: parsed.b.col });
      const insertHeader = !editing && request.headers === false;
      if (!insertHeader && area.maxRow === area.minRow) refuse('tableRowsRequired');
      if (app.rangeCellCount(area) > TABLE_CELL_LIMIT) refuse('tableCellLimit');
      const name = String(request.name || '').trim();
      if (!TABLE_NAME.test(name)) refuse('tableNameInvalid');
      if (app.nameReadsAsReference(name)) refuse('nameReadsAsReference');
      if (otherTables(table).some((other) => String(other.name).toLowerCase() === name.toLowerCase())) refuse('tableNameTaken');
      if (insertHeader && !app.ensureEditable('insertRows')) return null;
      const addsTotals = request.showTotals === true;
      const lastNeeded = area.maxRow + (insertHeader ? 1 : 0) + (addsTotals ? 1 : 0);
      if (lastNeeded > LAST_ROW || (insertHeader && reachesLastRow(sheet))) refuse('insertTableOutside');
      const extended = { ...area, maxRow: area.maxRow + (addsTotals && !insertHeader ? 1 : 0) };
      if ((sheet.tables || []).some((other) => other !== table && meets(model.normalizeRange(other.range), extended))) refuse('tableOverlap');
      if (editing && hasCalculatedColumns(table) && !sameRange(area, state.workbook.tableChartRange(table))) refuse('insertTableResizeCalculated');
      if (occupied(sheet, extended)) refuse('insertTableOccupied');
      if (!insertHeader && headerHasFormula(sheet, area)) refuse('insertTableHeaderFormula');
      return { area, name, insertHeader };
    }

    function editTable(sheet, table, plan, request) {
      const workbook = state.workbook;
      if (table.showTotals === true) workbook.setTableTotals(sheet, table, false);
      const rangeChanged = !sameRange(plan.area, model.normalizeRange(table.range));
      Object.assign(table, { range: plan.area, style: request.style, bandedRows: request.bandedRows !== false, showFilter: request.showFilter !== false, showHeader: true });
      if (!table.showFilter || rangeChanged) table.criteria = {};
      if (!workbook.renameTable(sheet, table.id, plan.name)) throw new Error(app.t('tableUpdateFailed'));
      workbook.ensureTableHeaders(sheet, table);
      return table;
    }

    function createTable(sheet, plan, request) {
      const workbook = state.workbook;
      let area = plan.area;
      if (plan.insertHeader) {
        workbook.insertRows(sheet, area.minRow, 1);
        area = { ...area, maxRow: area.maxRow + 1 };
        for (let col = area.minCol; col <= area.maxCol; col += 1) workbook.setCellObject(sheet, area.minRow, col, { v: `Column${col - area.minCol + 1}` });
      }
      const options = { name: plan.name, style: request.style, bandedRows: request.bandedRows !== false, showFilter: request.showFilter !== false };
      const table = workbook.addTable(sheet, area, options);
      if (!table) throw new Error(app.t('tableCreateFailed'));
      return table;
    }

    // Applies the request as one step. Returns { done } or { error } (the text
    // for the dialog's error line), or { closed } for a request of another sheet.
    app.applyTableRequest = function (request) {
      const sheet = state.workbook.activeSheet();
      if (request.sheetId !== sheet.id) return { closed: true };
      if (!app.ensureEditable('editCells')) return { error: '' };
      const table = request.tableId ? (sheet.tables || []).find((entry) => entry.id === request.tableId) || null : null;
      if (request.tableId && !table) return { closed: true };
      let plan;
      try {
        plan = planRequest(sheet, table, request);
      } catch (error) {
        if (error instanceof TableRefusal) return { error: app.t(error.key) };
        throw error;
      }
      if (!plan) return { error: '' };
      let result = null;
      try {
        app.mutateWorkbook(table ? 'Edit table' : 'Create table', () => {
          const target = table ? editTable(sheet, table, plan, request) : createTable(sheet, plan, request);
          if (request.showTotals === true && !state.workbook.setTableTotals(sheet, target, true, request.totals || null)) {
            throw new Error(app.t('tableTotalsBlocked'));
          }
          state.workbook.syncTableCharts(sheet, target);
          result = target;
        });
      } catch (error) {
        return { error: app.failureText(error, app.t('tableUpdateFailed')) };
      }
      return { done: true, table: result };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
