'use strict';
// A small workbook behind a FormulaContext: two sheets of cells, names
// (a constant, a named range, LAMBDAs), one table, and a volatility counter.
const { ERR } = require('../../../engine/formula-engine.js');

function key(row, col) {
  return row + ',' + col;
}

// cells: { Sheet1: { A1: value or { v, f } }, ... }; the formula's sheet is Sheet1.
// extra: members that replace the fixture's; extra.names adds defined names.
function makeContext(engine, cells = {}, extra = {}) {
  const sheets = new Map();
  for (const [sheet, entries] of Object.entries({ Sheet1: {}, Data: {}, ...cells })) {
    const map = new Map();
    for (const [address, value] of Object.entries(entries)) {
      const at = engine.parseCellRef(address);
      map.set(key(at.row, at.col), value !== null && typeof value === 'object' ? value : { v: value });
    }
    sheets.set(sheet.toLowerCase(), map);
  }
  const sheetOf = (name) => sheets.get((name === null || name === undefined ? 'Sheet1' : name).toLowerCase());
  const names = {
    TAXRATE: 0.2,
    DATA_RANGE: { __range: true, start: { row: 0, col: 0 }, end: { row: 2, col: 0 } },
    DOUBLE: '=LAMBDA(x,x*2)',
    OPTIONAL: '=LAMBDA(x,IF(ISOMITTED(x),0,x))',
    COUNTDOWN: '=LAMBDA(n,IF(n<=0,0,1+COUNTDOWN(n-1)))',
    ...(extra.names || {}),
  };
  const context = {
    volatileMarks: 0,
    currentRow: 0,
    currentCol: 0,
    getCellRaw(row, col, sheetName) {
      const sheet = sheetOf(sheetName);
      if (!sheet) return ERR.REF;
      return sheet.get(key(row, col)) || null;
    },
    getCellValue(row, col, sheetName) {
      const record = context.getCellRaw(row, col, sheetName);
      if (record === ERR.REF) return ERR.REF;
      return record === null ? null : record.v;
    },
    getCellFormula(row, col, sheetName) {
      const record = context.getCellRaw(row, col, sheetName);
      return record === ERR.REF ? record : record && record.f;
    },
    resolveName(name) {
      const value = names[name];
      if (typeof value === 'string') return engine.evaluateFormulaValue(value, context);
      return value;
    },
    resolveStructuredReference(tableName, spec) {
      if (tableName.toUpperCase() === 'SALES' && spec === '[Amount]') {
        return { __range: true, start: { row: 0, col: 0 }, end: { row: 2, col: 0 } };
      }
      return tableName.toUpperCase() === 'SALES' ? ERR.REF : ERR.NAME;
    },
    markVolatile() {
      context.volatileMarks++;
    },
    ...extra,
  };
  delete context.names;
  return context;
}

module.exports = { makeContext };
