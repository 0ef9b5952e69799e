// Structured references over worksheet tables: Table[Column], [@Column],
// Table[[#Totals],[Amount]], Table[[First]:[Last]] and the row selectors.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { toRect, rectContains } = parts.keys;

  const ERR_REF = '#REF!';
  const ERR_NAME = '#NAME?';
  const ERR_VALUE = '#VALUE!';
  const ROW_SELECTORS = new Set(['#ALL', '#DATA', '#HEADERS', '#TOTALS', '#THIS ROW']);

  function tablesOf(sheet) {
    return sheet && Array.isArray(sheet.tables) ? sheet.tables : [];
  }

  function findTable(workbook, sheet, row, col, tableName) {
    if (tableName) {
      const wanted = tableName.toLowerCase();
      for (const candidateSheet of workbook.sheets) {
        for (const table of tablesOf(candidateSheet)) {
          const area = table && typeof table.name === 'string' && table.name.toLowerCase() === wanted ? toRect(table.range) : null;
          if (area) return { sheet: candidateSheet, table, area };
        }
      }
      return null;
    }
    for (const table of tablesOf(sheet)) {
      const area = table ? toRect(table.range) : null;
      if (area && rectContains(area, row, col)) return { sheet, table, area };
    }
    return null;
  }

  function stripBrackets(text) {
    let part = text.trim();
    while (part.length >= 2 && part[0] === '[' && part[part.length - 1] === ']') part = part.slice(1, -1).trim();
    return part;
  }

  // The parts of a bracketed specifier, split at commas outside brackets.
  function specifierParts(spec) {
    if (typeof spec !== 'string' || spec[0] !== '[' || spec[spec.length - 1] !== ']') return [];
    const inside = spec.slice(1, -1);
    const pieces = [];
    let depth = 0;
    let start = 0;
    for (let i = 0; i < inside.length; i++) {
      const ch = inside[i];
      if (ch === '[') depth++;
      else if (ch === ']') depth = Math.max(0, depth - 1);
      else if (ch === ',' && depth === 0) {
        pieces.push(inside.slice(start, i));
        start = i + 1;
      }
    }
    pieces.push(inside.slice(start));
    const kept = pieces.map(stripBrackets).filter((part) => part !== '');
    return kept.length ? kept : [inside];
  }

  function headerNames(workbook, sheet, area) {
    const names = [];
    for (let col = area.minCol; col <= area.maxCol; col++) {
      const cell = workbook.getCell(sheet, area.minRow, col);
      const text = cell && cell.v !== undefined && cell.v !== null ? String(cell.v).trim() : '';
      names.push(text || 'Column' + (col - area.minCol + 1));
    }
    return names;
  }

  // A column name, or a column range that after the stripping reads a]:[b.
  function columnEnds(part) {
    const at = part.indexOf(']:[');
    if (at < 0) return [part, part];
    return [stripBrackets(part.slice(0, at)), stripBrackets(part.slice(at + 3))];
  }

  // The selection a specifier asks for: row selectors, this-row, and column ends.
  function readSelection(spec) {
    const selection = { rows: new Set(), thisRow: false, columns: [] };
    for (const part of specifierParts(spec)) {
      const upper = part.toUpperCase();
      if (part[0] === '@') {
        selection.thisRow = true;
        const column = stripBrackets(part.slice(1));
        if (column) selection.columns.push(columnEnds(column));
      } else if (upper === '#THIS ROW') {
        selection.thisRow = true;
      } else if (ROW_SELECTORS.has(upper)) {
        selection.rows.add(upper);
      } else {
        selection.columns.push(columnEnds(part));
      }
    }
    return selection;
  }

  // First and last row of the row selectors, or an error text.
  function selectedRows(selection, table, area) {
    const dataFirst = area.minRow + 1;
    const dataLast = table.showTotals ? area.maxRow - 1 : area.maxRow;
    const wanted = selection.rows.size ? selection.rows : new Set(['#DATA']);
    let first = Infinity;
    let last = -Infinity;
    const take = (a, b) => {
      if (a > b) return;
      first = Math.min(first, a);
      last = Math.max(last, b);
    };
    for (const selector of wanted) {
      if (selector === '#ALL') take(area.minRow, area.maxRow);
      else if (selector === '#HEADERS') take(area.minRow, area.minRow);
      else if (selector === '#DATA') take(dataFirst, dataLast);
      else if (selector === '#TOTALS') {
        if (!table.showTotals) return ERR_REF;
        take(area.maxRow, area.maxRow);
      }
    }
    return first > last ? ERR_REF : { first, last, dataFirst, dataLast };
  }

  function selectedColumns(selection, headers, area) {
    if (!selection.columns.length) return { first: area.minCol, last: area.maxCol };
    const lower = headers.map((name) => name.toLowerCase());
    let first = Infinity;
    let last = -Infinity;
    for (const [from, to] of selection.columns) {
      const a = lower.indexOf(from.toLowerCase());
      const b = lower.indexOf(to.toLowerCase());
      if (a < 0 || b < 0) return ERR_REF;
      first = Math.min(first, area.minCol + Math.min(a, b));
      last = Math.max(last, area.minCol + Math.max(a, b));
    }
    return { first, last };
  }

  parts.structuredReferenceMethods = Object.freeze({
    // What a structured reference denotes for a formula at (sheet, row, col):
    // {sheet, area, thisRowCell} (thisRowCell when it is one cell of the
    // formula's row), or the error text it gives.
    structuredReferenceArea(sheet, row, col, tableName, spec) {
      const found = findTable(this.workbook, sheet, row, col, tableName);
      if (!found) return tableName ? ERR_NAME : ERR_REF;
      const { table, area } = found;
      const target = found.sheet;
      const selection = readSelection(spec);
      const rows = selectedRows(selection, table, area);
      if (typeof rows === 'string') return rows;
      const columns = selectedColumns(selection, headerNames(this.workbook, target, area), area);
      if (typeof columns === 'string') return columns;
      let first = rows.first;
      let last = rows.last;
      if (selection.thisRow) {
        if (sheet !== target || row < rows.dataFirst || row > rows.dataLast) return ERR_VALUE;
        first = last = row;
      }
      return {
        sheet: target,
        area: { minRow: first, maxRow: last, minCol: columns.first, maxCol: columns.last },
        thisRowCell: selection.thisRow && columns.first === columns.last,
      };
    },

    resolveStructuredReference(sheet, row, col, tableName, spec, formulaKey = null) {
      const found = this.structuredReferenceArea(sheet, row, col, tableName, spec);
      if (typeof found === 'string') return found;
      if (found.thisRowCell) return this.readCellFor({ formulaKey }, found.sheet, row, found.area.minCol);
      return parts.rangeMarkerOn(found.sheet, found.area);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
