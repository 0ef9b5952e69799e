// Workbook model: moving a sheet's cells, sizes, merges, filters, rules and
// tables when rows or columns are inserted or deleted.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { shiftPosition, shiftIndex, shiftRange } = parts.axisShift;
  const { editRewriter, shiftFormulaForCopy } = parts.formulaRewriters;

  // Rule fields that may hold a formula (conditional formats and validations).
  const RULE_FORMULA_FIELDS = ['value', 'value2', 'source', 'formula1', 'formula2'];
  const MIN_TABLE_ROWS = 2;

  const isFormula = (value) => typeof value === 'string' && value[0] === '=';

  // Moves the sheet's cells, keeping their order, and gives their formulas
  // the edit's rewrite on the way; deleted cells and cells pushed off go.
  // Changed records are replaced, never edited where a caller may hold them.
  function moveCells(sheet, edit, rewrite) {
    sheet.cells.moveAxis(edit.axis.key, (index) => shiftIndex(index, edit));
    sheet.cells.replaceRecords((record) => {
      if (typeof record.f !== 'string') return record;
      const formula = rewrite(record.f, sheet.name);
      return formula === record.f ? record : { ...record, f: formula };
    });
  }

  function moveIndexes(set, edit) {
    const moved = new Set();
    for (const index of set) {
      const next = shiftIndex(index, edit);
      if (next !== null) moved.add(next);
    }
    return moved;
  }

  function moveSizes(map, edit) {
    const moved = new Map();
    for (const [index, size] of map) {
      const next = shiftIndex(index, edit);
      if (next !== null) moved.set(next, size);
    }
    return moved;
  }

  function moveDimensions(sheet, edit) {
    if (edit.axis.key === 'row') {
      sheet.rowHeights = moveSizes(sheet.rowHeights, edit);
      sheet.hiddenRows = moveIndexes(sheet.hiddenRows, edit);
      sheet.filteredRows = moveIndexes(sheet.filteredRows, edit);
    } else {
      sheet.colWidths = moveSizes(sheet.colWidths, edit);
      sheet.hiddenCols = moveIndexes(sheet.hiddenCols, edit);
    }
  }

  const isMultiCell = (range) => range.minRow !== range.maxRow || range.minCol !== range.maxCol;

  function shiftMerges(sheet, edit) {
    sheet.merges = sheet.merges.map((merge) => shiftRange(merge, edit)).filter((merge) => merge && isMultiCell(merge));
  }

  // Filter criteria keyed by absolute column follow their columns on column edits.
  function shiftCriteria(criteria, edit) {
    if (edit.axis.key !== 'col' || !g.isObject(criteria)) return criteria;
    const moved = {};
    for (const [column, criterion] of Object.entries(criteria)) {
      const next = Number.isInteger(Number(column)) ? shiftIndex(Number(column), edit) : null;
      if (next !== null) moved[next] = criterion;
    }
    return moved;
  }

  function shiftAutoFilter(sheet, edit) {
    if (!g.isObject(sheet.autoFilter)) return;
    sheet.filteredRows = new Set();
    const range = shiftRange(sheet.autoFilter.range, edit);
    sheet.autoFilter = range ? { ...sheet.autoFilter, range, criteria: shiftCriteria(sheet.autoFilter.criteria, edit) } : null;
  }

  function rewriteFields(record, fields, rewrite) {
    let result = record;
    for (const field of fields) {
      if (!isFormula(record[field])) continue;
      const formula = rewrite(record[field]);
      if (formula !== record[field]) result = { ...result, [field]: formula };
    }
    return result;
  }

  // A rule's formula is written for its range's top-left cell. When that cell
  // is deleted, the formula is first copied to the cell that becomes the new
  // top-left, then rewritten like any other formula.
  function reanchoredRewrite(range, edit, rewrite) {
    const { min, max } = edit.axis;
    const first = Math.min(range[min], range[max]);
    const spanEnd = edit.index + edit.count;
    const survivor = edit.deleting && first >= edit.index && first < spanEnd ? spanEnd : first;
    if (survivor === first) return rewrite;
    const rows = edit.axis.key === 'row' ? survivor - first : 0;
    return (formula) => rewrite(shiftFormulaForCopy(formula, rows, survivor - first - rows));
  }

  // Rule ranges of the edited sheet shift (a dropped one takes its rule with
  // it); rule formulas of every sheet follow the edit.
  function shiftRules(model, sheet, edit) {
    const structural = editRewriter(edit, sheet.name);
    for (const owner of model.sheets) {
      const rewrite = (formula) => structural(formula, owner.name);
      for (const list of ['conditionalFormats', 'dataValidations']) {
        owner[list] = owner[list]
          .map((rule) => {
            if (!g.isObject(rule)) return rule;
            if (owner !== sheet) return rewriteFields(rule, RULE_FORMULA_FIELDS, rewrite);
            const range = shiftRange(rule.range, edit);
            if (!range) return null;
            return { ...rewriteFields(rule, RULE_FORMULA_FIELDS, reanchoredRewrite(rule.range, edit, rewrite)), range };
          })
          .filter((rule) => rule !== null);
      }
    }
  }

  function tableGeometry(table, range) {
    const area = g.orderedRange(range);
    const lastData = table.showTotals === true ? area.maxRow - 1 : area.maxRow;
    return { area, firstData: area.minRow + 1, lastData };
  }

  // Entries keyed by column offset follow their absolute columns and are keyed
  // again from the new first column; offsets outside the table go.
  function rekeyColumns(entries, oldFirst, area, edit) {
    if (!g.isObject(entries)) return entries;
    const result = {};
    for (const [offset, entry] of Object.entries(entries)) {
      const column = Number.isInteger(Number(offset)) ? shiftIndex(oldFirst + Number(offset), edit) : null;
      const next = column === null ? -1 : column - area.minCol;
      if (next >= 0 && next <= area.maxCol - area.minCol) result[next] = entry;
    }
    return result;
  }

  // The source row follows its row; when it is deleted the formula is first
  // copied to the row that becomes the source row, so it keeps its meaning.
  function shiftCalculatedRows(column, geometry, edit, rewrite) {
    if (!g.isObject(column)) return column;
    const exceptions = [];
    for (const row of Array.isArray(column.exceptions) ? column.exceptions : []) {
      const next = Number.isInteger(row) ? shiftPosition(row, edit) : null;
      if (next !== null && next >= geometry.firstData && next <= geometry.lastData) exceptions.push(next);
    }
    const shifted = { ...column, exceptions: [...new Set(exceptions)].sort((a, b) => a - b) };
    let formula = column.formula;
    if (Number.isInteger(column.sourceRow)) {
      const source = shiftPosition(column.sourceRow, edit);
      shifted.sourceRow = source === null ? Math.max(geometry.firstData, edit.index) : source;
      const oldRow = shifted.sourceRow < edit.index ? shifted.sourceRow : shifted.sourceRow + edit.count;
      if (source === null && isFormula(formula)) formula = shiftFormulaForCopy(formula, oldRow - column.sourceRow, 0);
    }
    if (isFormula(formula)) shifted.formula = rewrite(formula);
    return shifted;
  }

  function shiftTable(table, edit, rewrite) {
    const range = shiftRange(table.range, edit);
    if (!range) return null;
    const geometry = tableGeometry(table, range);
    if (geometry.area.maxRow - geometry.area.minRow + 1 < MIN_TABLE_ROWS) return null;
    const shifted = { ...table, range, criteria: shiftCriteria(table.criteria, edit) };
    if (edit.axis.key === 'col') {
      const oldFirst = g.orderedRange(table.range).minCol;
      shifted.totals = rekeyColumns(table.totals, oldFirst, geometry.area, edit);
      return rewriteCalculatedColumns({ ...shifted, calculatedColumns: rekeyColumns(table.calculatedColumns, oldFirst, geometry.area, edit) }, rewrite);
    }
    if (g.isObject(table.calculatedColumns)) {
      shifted.calculatedColumns = Object.fromEntries(
        Object.entries(table.calculatedColumns).map(([offset, column]) => [offset, shiftCalculatedRows(column, geometry, edit, rewrite)])
      );
    }
    return shifted;
  }

  function rewriteCalculatedColumns(table, rewrite) {
    if (!g.isObject(table) || !g.isObject(table.calculatedColumns)) return table;
    const columns = {};
    for (const [offset, column] of Object.entries(table.calculatedColumns)) {
      columns[offset] = g.isObject(column) ? rewriteFields(column, ['formula'], rewrite) : column;
    }
    return { ...table, calculatedColumns: columns };
  }

  // Tables of the edited sheet shift (one left with fewer than two rows goes);
  // calculated-column formulas of every sheet follow the edit.
  function shiftTables(model, sheet, edit) {
    const structural = editRewriter(edit, sheet.name);
    for (const owner of model.sheets) {
      const rewrite = (formula) => structural(formula, owner.name);
      owner.tables = owner.tables
        .map((table) => (owner === sheet && g.isObject(table) ? shiftTable(table, edit, rewrite) : rewriteCalculatedColumns(table, rewrite)))
        .filter((table) => table !== null);
    }
  }

  parts.shiftSheetRecords = Object.freeze({
    moveCells,
    moveDimensions,
    shiftMerges,
    shiftAutoFilter,
    shiftRules,
    shiftTables,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
