// The field a formula is being written in (the in-cell editor while editing,
// or the focused formula bar) and the references of its text on this sheet.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const FORMULA_START = /^\s*=/;

  parts.push(function installFormulaField(app) {
    const state = app.state;
    const doc = app.document;
    const references = () => app.root.VemraFormulaReferences || null;

    app.isFormulaText = (text) => typeof text === 'string' && FORMULA_START.test(text);

    // The in-cell editor while it edits, else the formula bar while it has the focus; null for neither.
    app.formulaEditingField = function () {
      const editor = doc.getElementById('cellEditor');
      if (state.editing && editor) return editor;
      const bar = doc.getElementById('formulaInput');
      return bar && doc.activeElement === bar ? bar : null;
    };

    // The editing field when it holds a formula.
    app.formulaField = function () {
      const field = app.formulaEditingField();
      return field && app.isFormulaText(field.value) ? field : null;
    };

    app.formulaTokens = function (text) {
      const module = references();
      return module ? module.scan(text) : [];
    };

    // The sheet of the cell whose formula is being written: one written in the
    // formula bar may be pointed on another sheet than its own.
    app.formulaHomeSheet = function () {
      const bar = doc.getElementById('formulaInput');
      const target = bar && app.formulaEditingField() === bar ? app.formulaBarTarget() : null;
      return (target && target.workbook === state.workbook && state.workbook.sheetById(target.sheetId)) || state.workbook.activeSheet();
    };

    // Whether a formula is open for a cell of another sheet than the one shown.
    app.formulaPointsAway = () => Boolean(app.formulaField()) && app.formulaHomeSheet() !== state.workbook.activeSheet();

    // The token's range on the current sheet, or null for a 3-D reference, another sheet or an address off the sheet.
    // A reference without a sheet name is on the formula's own sheet.
    app.formulaTokenRange = function (token) {
      if (!token || token.threeD) return null;
      const sheet = state.workbook.activeSheet();
      const named = token.sheetName || app.formulaHomeSheet().name;
      if (named.toLowerCase() !== sheet.name.toLowerCase()) return null;
      const cells = token.refs.map((ref) => app.engines.formula.parseCellRef(ref));
      if (cells.some((cell) => !cell)) return null;
      const [first, last = first] = cells;
      return app.engines.model.normalizeRange({ minRow: first.row, maxRow: last.row, minCol: first.col, maxCol: last.col });
    };

    // A range as A1 text: first:last, or one address when it is one cell.
    app.rangeAddressText = function (range) {
      const first = app.cellAddress(range.minRow, range.minCol);
      const single = range.minRow === range.maxRow && range.minCol === range.maxCol;
      return single ? first : `${first}:${app.cellAddress(range.maxRow, range.maxCol)}`;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
