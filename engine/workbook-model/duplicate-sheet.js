// Workbook model: duplicating a sheet with every record it holds.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { makeSheet } = parts.sheetDocument;
  const { normalizePageLayout } = parts.pageLayout;
  const { renameTableReferences } = parts.sheetReferences;
  const { uniqueTableName } = parts.tableRecords;
  const { checkCellRoom } = parts.workbookLimits;

  const COPIED_AS_IS = [
    'merges',
    'freeze',
    'autoFilter',
    'conditionalFormats',
    'dataValidations',
    'rowGroups',
    'colGroups',
    'protection',
    'solverModel',
    'scenarios',
  ];

  // Tables get new ids and names; formulas of the copy follow the new names.
  function copyTables(model, source, copy) {
    const tableIds = new Map();
    const renames = [];
    const givenNames = new Set();
    copy.tables = [];
    for (const original of source.tables) {
      const table = g.deepCopy(original);
      if (g.isObject(table)) {
        const id = g.newId('table');
        tableIds.set(g.text(original.id), id);
        const name = uniqueTableName(model.sheets, table.name, givenNames);
        givenNames.add(name.toLowerCase());
        if (g.text(table.name)) renames.push([g.text(table.name), name]);
        Object.assign(table, { id, name });
      }
      copy.tables.push(table);
    }
    const rename = (formula) => renames.reduce((text, [from, to]) => renameTableReferences(text, from, to), formula);
    for (const [cellKey, record] of copy.cells) {
      if (typeof record.f === 'string') copy.cells.set(cellKey, { ...record, f: rename(record.f) });
    }
    for (const table of copy.tables) {
      if (!g.isObject(table) || !g.isObject(table.calculatedColumns)) continue;
      for (const column of Object.values(table.calculatedColumns)) {
        if (g.isObject(column) && typeof column.formula === 'string') column.formula = rename(column.formula);
      }
    }
    return tableIds;
  }

  function copyPivots(source, copy) {
    const pivotIds = new Map();
    copy.pivots = source.pivots.map((original) => {
      const pivot = g.deepCopy(original);
      if (g.isObject(pivot)) {
        pivot.id = g.newId('pivot');
        pivotIds.set(g.text(original.id), pivot.id);
      }
      return pivot;
    });
    copy.pivotControls = [];
    for (const original of source.pivotControls) {
      if (!g.isObject(original)) continue;
      const control = g.deepCopy(original);
      const ids = Array.isArray(control.pivotIds) ? control.pivotIds : [];
      control.pivotIds = ids.map((id) => pivotIds.get(g.text(id))).filter(Boolean);
      if (!control.pivotIds.length) continue;
      control.id = g.newId(control.type === 'timeline' ? 'timeline' : 'slicer');
      copy.pivotControls.push(control);
    }
    return pivotIds;
  }

  function copyCharts(source, copy, tableIds, pivotIds) {
    copy.charts = source.charts.map((original) => {
      const chart = { ...g.deepCopy(original), id: g.newId('chart') };
      if (chart.sourceTableId !== undefined) {
        const tableId = chart.sourceSheetId === source.id ? tableIds.get(chart.sourceTableId) : undefined;
        if (tableId) Object.assign(chart, { sourceTableId: tableId, sourceSheetId: copy.id });
        else delete chart.sourceTableId;
      }
      if (chart.sourcePivotId !== undefined) {
        const pivotId = pivotIds.get(chart.sourcePivotId);
        if (pivotId) chart.sourcePivotId = pivotId;
        else delete chart.sourcePivotId;
      }
      return chart;
    });
  }

  function copySparklines(source, copy) {
    copy.sparklines = source.sparklines.map((original) => {
      const group = g.deepCopy(original);
      if (!g.isObject(group)) return group;
      group.id = g.newId('sparkline');
      for (const item of Array.isArray(group.items) ? group.items : []) {
        if (g.isObject(item) && (g.isMissing(item.sourceSheetId) || item.sourceSheetId === source.id)) item.sourceSheetId = copy.id;
      }
      if (group.dateSheetId === source.id) group.dateSheetId = copy.id;
      return group;
    });
  }

  const withNewIds = (list, kind) =>
    list.map((original) => (g.isObject(original) ? { ...g.deepCopy(original), id: g.newId(kind) } : g.deepCopy(original)));

  // Objects get new ids; a connector of the copy stays glued to the copies of its objects.
  function copyObjects(source) {
    const objects = withNewIds(source.objects, 'object');
    const ids = new Map();
    source.objects.forEach((original, index) => {
      if (g.isObject(original) && g.text(original.id)) ids.set(g.text(original.id), objects[index].id);
    });
    for (const object of objects) {
      const content = g.isObject(object) && g.isObject(object.content) ? object.content : null;
      if (!content) continue;
      for (const key of ['fromId', 'toId']) {
        if (typeof content[key] === 'string' && ids.has(content[key])) content[key] = ids.get(content[key]);
      }
    }
    return objects;
  }

  parts.duplicateSheetMethods = Object.freeze({
    duplicateSheet(id) {
      const source = this.sheetById(id);
      if (!source) return null;
      checkCellRoom(this, source.cells.size);
      const copy = makeSheet(this.uniqueSheetName(`${source.name} Copy`));
      for (const [cellKey, record] of source.cells) copy.cells.set(cellKey, g.deepCopy(record));
      copy.colWidths = new Map(source.colWidths);
      copy.rowHeights = new Map(source.rowHeights);
      copy.hiddenCols = new Set(source.hiddenCols);
      copy.hiddenRows = new Set(source.hiddenRows);
      copy.filteredRows = new Set(source.filteredRows);
      for (const name of COPIED_AS_IS) copy[name] = g.deepCopy(source[name]);
      copy.protected = source.protected === true;
      copy.tabColor = source.tabColor;
      copy.showGridlines = source.showGridlines;
      copy.pageLayout = normalizePageLayout(source.pageLayout);
      const tableIds = copyTables(this, source, copy);
      const pivotIds = copyPivots(source, copy);
      copyCharts(source, copy, tableIds, pivotIds);
      copySparklines(source, copy);
      copy.objects = copyObjects(source);
      copy.comments = withNewIds(source.comments, 'comment');
      this.sheets.splice(this.sheets.indexOf(source) + 1, 0, copy);
      this.activeSheetId = copy.id;
      this.touch();
      return copy;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
