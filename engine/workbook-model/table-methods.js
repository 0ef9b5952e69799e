// Workbook model: worksheet tables: finding them, names, headers, adding,
// renaming, removing and the charts bound to them.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const tr = parts.tableRecords;
  const { valueText, cleanHeader, reportWorkbookChange, CellWriter } = parts.tableCells;
  const { renameTableReferences, renameStructuredColumnReferences } = parts.sheetReferences;
  const { rewriteAllFormulas, rewriteCalculatedColumnFormulas, rewriteTableFormulas } = parts.workbookFormulas;

  const tablesOf = (sheet) => (sheet && Array.isArray(sheet.tables) ? sheet.tables : []);
  const columnLabel = (offset) => `Column${offset + 1}`;

  // A base made unique against the names in `used` (lower case) by "_2", "_3", ...
  function uniqueAgainst(base, used) {
    let name = base;
    for (let number = 2; used.has(name.toLowerCase()); number += 1) name = `${base}_${number}`;
    return name;
  }

  // The table record of the sheet given as itself or by its id.
  function findTable(sheet, idOrTable) {
    const tables = tablesOf(sheet);
    if (g.isObject(idOrTable)) return tables.includes(idOrTable) ? idOrTable : null;
    return tables.find((table) => table.id === idOrTable) || null;
  }

  const overlapsOther = (sheet, table, range) => tablesOf(sheet).some((other) => other !== table && g.rangesOverlap(other.range, range));

  parts.tableMethods = Object.freeze({
    uniqueTableName(base = 'Table') {
      return tr.uniqueTableName(this.sheets, base);
    },

    tableByName(name) {
      const wanted = g.text(name);
      if (!wanted) return null;
      for (const sheet of this.sheets) {
        const table = tablesOf(sheet).find((entry) => g.sameName(g.text(entry.name), wanted));
        if (table) return { sheet, table };
      }
      return null;
    },

    tableAt(sheet, row, col) {
      return tablesOf(sheet).find((table) => g.rangeContains(g.orderedRange(table.range), row, col)) || null;
    },

    tableDataRange(table) {
      const rows = tr.dataRows(table);
      if (!rows) return null;
      const range = g.orderedRange(table.range);
      return { minRow: rows.first, maxRow: rows.last, minCol: range.minCol, maxCol: range.maxCol };
    },

    tableChartRange(table) {
      return tr.chartRange(table);
    },

    tableHeaderNames(sheet, table) {
      const range = g.orderedRange(table.range);
      const names = [];
      for (let col = range.minCol; col <= range.maxCol; col += 1) {
        names.push(valueText(this.getCell(sheet, range.minRow, col)) || columnLabel(col - range.minCol));
      }
      return names;
    },

    ensureTableHeaders(sheet, table) {
      const range = g.orderedRange(table.range);
      const writer = new CellWriter(this, sheet);
      const used = new Set();
      const names = [];
      for (let col = range.minCol; col <= range.maxCol; col += 1) {
        const record = this.getCell(sheet, range.minRow, col);
        const name = uniqueAgainst(cleanHeader(valueText(record)) || columnLabel(col - range.minCol), used);
        used.add(name.toLowerCase());
        names.push(name);
        // Headers are stored as text, so the name a reference uses is the one shown.
        if (!record || record.v !== name || typeof record.f === 'string') writer.text(range.minRow, col, name);
      }
      if (writer.finish()) reportWorkbookChange(this);
      return names;
    },

    tableColumnOffset(sheet, table, columnName) {
      const wanted = g.text(columnName).trim();
      return this.tableHeaderNames(sheet, table).findIndex((name) => g.sameName(name, wanted));
    },

    addTable(sheet, range, options = {}) {
      if (!sheet) return null;
      const settings = g.isObject(options) ? options : {};
      const area = g.orderedRange(range);
      if (area.maxRow - area.minRow + 1 < tr.MIN_TABLE_ROWS || overlapsOther(sheet, null, area)) return null;
      const count = this.sheets.reduce((sum, entry) => sum + tablesOf(entry).length, 0);
      const table = {
        id: g.newId('table'),
        name: this.uniqueTableName(g.text(settings.name) ? settings.name : `Table${count + 1}`),
        range: area,
        style: tr.STYLES.includes(settings.style) ? settings.style : 'green',
        showHeader: true,
        bandedRows: settings.bandedRows !== false,
        showFilter: settings.showFilter !== false,
        criteria: {},
        showTotals: false,
        totals: {},
        calculatedColumns: {},
      };
      sheet.tables.push(table);
      this.ensureTableHeaders(sheet, table);
      this.touch();
      reportWorkbookChange(this);
      return table;
    },

    renameTable(sheet, id, newName) {
      const table = findTable(sheet, id);
      const name = tr.cleanTableName(newName);
      if (!table || !name) return false;
      const taken = this.sheets.some((entry) => tablesOf(entry).some((other) => other !== table && g.sameName(g.text(other.name), name)));
      if (taken) return false;
      if (name === table.name) return true;
      const oldName = table.name;
      rewriteTableFormulas(this, (formula) => renameTableReferences(formula, oldName, name));
      table.name = name;
      this.applyTableTotals(sheet, table);
      this.touch();
      reportWorkbookChange(this);
      return true;
    },

    renameTableColumn(sheet, table, col, newName) {
      if (!findTable(sheet, table)) return false;
      const range = g.orderedRange(table.range);
      if (!Number.isInteger(col) || col < range.minCol || col > range.maxCol) return false;
      const offset = col - range.minCol;
      const headers = this.tableHeaderNames(sheet, table);
      const oldName = headers[offset];
      const others = new Set(headers.filter((_, index) => index !== offset).map((name) => name.toLowerCase()));
      const name = uniqueAgainst(cleanHeader(newName) || columnLabel(offset), others);
      const writer = new CellWriter(this, sheet);
      writer.text(range.minRow, col, name);
      writer.finish();
      if (name !== oldName) {
        const rows = tr.dataRows(table);
        const inDataRows = (owner, cellKey) => {
          if (owner !== sheet || !rows) return false;
          const [row, column] = g.parseKey(cellKey);
          return row >= rows.first && row <= rows.last && column >= range.minCol && column <= range.maxCol;
        };
        const rename = (formula, local) => renameStructuredColumnReferences(formula, table.name, oldName, name, local);
        rewriteAllFormulas(this, (formula, _sheetName, owner, cellKey) => rename(formula, Boolean(cellKey) && inDataRows(owner, cellKey)));
        rewriteCalculatedColumnFormulas(this.sheets, (formula, _sheetName, owner) => rename(formula, owner === table));
        this.applyTableTotals(sheet, table);
        reportWorkbookChange(this);
      }
      this.touch();
      return name;
    },

    syncTableCharts(sheet, table, options = {}) {
      if (!sheet || !g.isObject(table)) return;
      const detach = g.isObject(options) && options.detach === true;
      for (const owner of this.sheets) {
        for (const chart of owner.charts) {
          if (chart.sourceTableId !== table.id || chart.sourceSheetId !== sheet.id) continue;
          chart.sourceRange = tr.chartRange(table);
          if (detach) delete chart.sourceTableId;
        }
      }
    },

    removeTable(sheet, id) {
      const table = findTable(sheet, id);
      if (!table) return false;
      this.syncTableCharts(sheet, table, { detach: true });
      sheet.tables.splice(sheet.tables.indexOf(table), 1);
      this.touch();
      reportWorkbookChange(this);
      return true;
    },
  });

  parts.tableLookup = Object.freeze({ tablesOf, findTable, overlapsOther, columnLabel });
})(typeof globalThis !== 'undefined' ? globalThis : this);
