// Workbook model: adding, finding, showing, ordering, renaming and deleting sheets.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { makeSheet } = parts.sheetDocument;
  const { renameSheetReferences } = parts.sheetReferences;
  const { rewriteAllFormulas } = parts.workbookFormulas;

  const { MAX_SHEET_NAME, uniqueName, checkRewrittenFormulas } = parts.workbookLimits;

  const visibleSheets = (model) => model.sheets.filter((sheet) => !sheet.hidden);
  const firstVisibleId = (model) => (visibleSheets(model)[0] || { id: '' }).id;

  parts.sheetMethods = Object.freeze({
    makeSheet(name) {
      return makeSheet(name);
    },

    uniqueSheetName(base = 'Sheet') {
      return uniqueName(base, new Set(this.sheets.map((sheet) => sheet.name.toLowerCase())));
    },

    addSheet(name, options = {}) {
      const settings = g.isObject(options) ? options : {};
      const given = g.text(name);
      const sheet = makeSheet(this.uniqueSheetName(given || `Sheet${this.sheets.length + 1}`));
      const index = Number.isInteger(settings.index) ? g.clamp(settings.index, 0, this.sheets.length) : this.sheets.length;
      this.sheets.splice(index, 0, sheet);
      if (settings.activate !== false || !this.sheetById(this.activeSheetId)) this.activeSheetId = sheet.id;
      if (settings.touch !== false) this.touch();
      return sheet;
    },

    activeSheet() {
      return this.sheetById(this.activeSheetId) || this.sheets[0] || null;
    },

    sheetById(id) {
      return this.sheets.find((sheet) => sheet.id === id) || null;
    },

    activateSheet(id) {
      const sheet = this.sheetById(id);
      if (!sheet || sheet.hidden) return false;
      this.activeSheetId = sheet.id;
      return true;
    },

    setSheetHidden(id, hidden = true) {
      const sheet = this.sheetById(id);
      if (!sheet) return false;
      const hide = Boolean(hidden);
      if (hide && !sheet.hidden && visibleSheets(this).length <= 1) return false;
      sheet.hidden = hide;
      if (hide && this.activeSheetId === sheet.id) this.activeSheetId = firstVisibleId(this);
      this.touch();
      return true;
    },

    moveSheet(id, targetIndex) {
      const from = this.sheets.findIndex((sheet) => sheet.id === id);
      if (from < 0) return false;
      const target = g.clamp(Math.trunc(g.numberOf(targetIndex)) || 0, 0, this.sheets.length - 1);
      if (target === from) return false;
      const [sheet] = this.sheets.splice(from, 1);
      this.sheets.splice(target, 0, sheet);
      this.touch();
      return true;
    },

    renameSheet(id, name) {
      const sheet = this.sheetById(id);
      const newName = g.text(name).trim().slice(0, MAX_SHEET_NAME);
      if (!sheet || !newName) return false;
      if (this.sheets.some((other) => other !== sheet && g.sameName(other.name, newName))) return false;
      const oldName = sheet.name;
      const rewrite = (formula) => renameSheetReferences(formula, oldName, newName);
      // Throws, naming the cell, when a formula would grow too long to save.
      checkRewrittenFormulas(this, rewrite);
      rewriteAllFormulas(this, rewrite);
      sheet.name = newName;
      this.touch();
      return true;
    },

    deleteSheet(id) {
      const index = this.sheets.findIndex((sheet) => sheet.id === id);
      if (index < 0 || this.sheets.length <= 1) return false;
      const sheet = this.sheets[index];
      if (!sheet.hidden && visibleSheets(this).length <= 1) return false;
      const sheetNames = this.sheets.map((entry) => entry.name);
      this.sheets.splice(index, 1);
      this.namedRanges = this.namedRanges.filter(
        (name) => !g.isObject(name) || (name.sheetId !== sheet.id && name.scopeSheetId !== sheet.id)
      );
      rewriteAllFormulas(this, (formula) => renameSheetReferences(formula, sheet.name, null, { sheetNames }));
      if (this.activeSheetId === sheet.id) this.activeSheetId = firstVisibleId(this);
      this.touch();
      return true;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
