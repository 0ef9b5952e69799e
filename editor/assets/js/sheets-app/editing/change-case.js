// Change Case over the texts of the selection: upper, lower, or each word
// starting with a capital (a word starts after anything that is neither a
// letter nor a digit, so "2nd" stays as it is).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const WORD_CHARACTER = /[\p{L}\p{N}]/u;

  function titleCase(text, locale) {
    let result = '';
    let startsWord = true;
    for (const character of text.toLocaleLowerCase(locale)) {
      result += startsWord ? character.toLocaleUpperCase(locale) : character;
      startsWord = !WORD_CHARACTER.test(character);
    }
    return result;
  }

  function changeCase(text, mode, locale) {
    if (mode === 'upper') return text.toLocaleUpperCase(locale);
    if (mode === 'lower') return text.toLocaleLowerCase(locale);
    if (mode === 'title') return titleCase(text, locale);
    return text;
  }

  parts.push(function installChangeCase(app) {
    const state = app.state;

    app.changeCase = changeCase;

    app.applyChangeCase = function (mode) {
      if (!['upper', 'lower', 'title'].includes(mode) || !app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const locale = app.localeTag();
      return app.mutateWorkbook('Change Case', () => {
        for (const range of app.selectedRanges()) {
          const changes = [];
          app.visitStoredCells(sheet, range, (key, row, col, cell) => {
            if (typeof cell.v !== 'string' || (typeof cell.f === 'string' && cell.f)) return;
            const next = changeCase(cell.v, mode, locale);
            if (next !== cell.v) changes.push([row, col, { ...cell, v: next }]);
          });
          for (const [row, col, cell] of changes) state.workbook.setCellObject(sheet, row, col, cell);
        }
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
