// The filters of a sheet: its AutoFilter and the tables that show filter
// buttons, their header and data rows, and the set of rows they hide.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const isObject = (value) => Boolean(value) && typeof value === 'object' && !Array.isArray(value);
  const contains = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;

  parts.push(function installFilterSources(app) {
    const state = app.state;
    const model = app.engines.model;

    const sheetOrActive = (sheet) => sheet || state.workbook.activeSheet();

    // The AutoFilter first, then every table whose header and filter buttons show.
    app.filterSources = function (sheet) {
      const target = sheetOrActive(sheet);
      const sources = [];
      const auto = target && target.autoFilter;
      if (auto && auto.range) sources.push({ kind: 'sheet', id: 'sheet', owner: auto, range: model.normalizeRange(auto.range) });
      for (const table of (target && target.tables) || []) {
        if (!table || !table.range || table.showFilter === false || table.showHeader === false) continue;
        sources.push({ kind: 'table', id: table.id, owner: table, range: model.normalizeRange(table.range), table });
      }
      return sources;
    };

    app.resolveFilterSource = function (reference, sheet) {
      if (!reference) return null;
      return app.filterSources(sheet).find((source) => source.kind === reference.kind && source.id === reference.id) || null;
    };

    // A table wins over the AutoFilter where both contain the cell.
    app.filterSourceAtCell = function (sheet, row, col) {
      const found = app.filterSources(sheet).filter((source) => contains(source.range, row, col));
      return found.find((source) => source.kind === 'table') || found[0] || null;
    };

    app.filterSourceAtHeader = function (sheet, row, col) {
      const source = app.filterSourceAtCell(sheet, row, col);
      return source && source.range.minRow === row ? source : null;
    };

    // The first and last data rows under the header; null when there are none.
    app.filterDataRows = function (source) {
      const last = source.table && source.table.showTotals === true ? source.range.maxRow - 1 : source.range.maxRow;
      const first = source.range.minRow + 1;
      return last >= first ? { first, last } : null;
    };

    const criteriaOf = (source) => (isObject(source.owner.criteria) ? source.owner.criteria : {});

    // The column's criteria inside the source's range, as [column, criterion] pairs.
    app.filterCriteriaEntries = function (source) {
      return Object.entries(criteriaOf(source))
        .map(([column, criterion]) => [Number(column), criterion])
        .filter(([column, criterion]) => Number.isInteger(column) && column >= source.range.minCol && column <= source.range.maxCol && isObject(criterion));
    };

    const iconNameOf = (preset) => {
      const presets = app.CONDITIONAL_ICON_PRESETS || {};
      return presets[preset] ? presets[preset].name : '';
    };

    // What a criterion may ask of the cell it tests, worked out only when asked.
    function cellContext(sheet, base) {
      const context = { ...base, row: 0, col: 0, cell: null, format: undefined };
      context.style = () => {
        const shown = app.effectiveCellForRender(sheet, context.row, context.col, context.cell);
        return (shown && shown.s) || {};
      };
      context.icon = () => {
        const { visual } = app.conditionalEffectsForCell(sheet, context.row, context.col, context.cell);
        return visual && visual.type === 'iconSet' ? { band: visual.band, name: iconNameOf(visual.preset) } : null;
      };
      return context;
    }

    function hideFailingRows(sheet, source, base, hidden) {
      const rows = app.filterDataRows(source);
      const entries = app.filterCriteriaEntries(source);
      if (!rows || !entries.length) return;
      const valueAt = (row, col) => app.cellRuleValue(sheet, row, col);
      const checks = entries.map(([col, criterion]) => {
        let figures = null;
        if (app.filterNeedsFigures(criterion)) {
          const values = [];
          for (let row = rows.first; row <= rows.last; row += 1) values.push(valueAt(row, col));
          figures = app.filterColumnFigures(values);
        }
        return { col, criterion, context: cellContext(sheet, { ...base, figures }) };
      });
      for (let row = rows.first; row <= rows.last; row += 1) {
        if (hidden.has(row)) continue;
        for (const { col, criterion, context } of checks) {
          const cell = app.displayCellObject(sheet, row, col);
          context.row = row;
          context.col = col;
          context.cell = cell;
          context.format = cell && cell.s ? cell.s.numFormat : undefined;
          if (!app.filterCriterionMatches(criterion, app.displayedCellValue(sheet, row, col, cell) ?? '', context)) {
            hidden.add(row);
            break;
          }
        }
      }
    }

    // Fills the sheet's filtered rows from the criteria of all its filters.
    app.refreshAutoFilter = function (sheet) {
      const target = sheetOrActive(sheet);
      if (!target) return new Set();
      const hidden = new Set();
      const base = { collator: app.textCollator(), locale: app.localeTag ? app.localeTag() : 'en-GB', today: new Date() };
      for (const source of app.filterSources(target)) hideFailingRows(target, source, base, hidden);
      target.filteredRows = hidden;
      return hidden;
    };

    app.defineSmokeMembers({
      // Recomputes the active sheet's filtered rows and returns them in order.
      refreshFilter() {
        const rows = [...app.refreshAutoFilter()].sort((a, b) => a - b);
        app.rebuildOffsets();
        app.scheduleRender();
        return rows;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
