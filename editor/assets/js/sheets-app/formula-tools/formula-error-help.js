// The error help beside the formula bar: a button while the active cell's
// formula shows an error value, and the explanation it opens.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDGE = 8;
  const GAP = 5;
  const LABELS = Object.freeze({ en: 'Explain error', hr: 'Objasni pogrešku', sl: 'Pojasni napako' });

  parts.push(function installFormulaErrorHelp(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    // The cell and error the button stands for, so a change closes an open explanation.
    let shownKey = '';
    let shownError = '';

    function activeError() {
      const sheet = state.workbook.activeSheet();
      const { row, col } = state.activeCell;
      const cell = state.workbook.getCell(sheet, row, col);
      const assist = app.root.VemraFormulaAssist;
      if (!assist || !cell || !app.isFormulaText(cell.f)) return null;
      const value = app.displayedCellValue(sheet, row, col, cell);
      const error = value === null || value === undefined ? '' : String(value);
      const explanation = assist.explainError(error, state.language);
      return explanation === null ? null : { key: `${sheet.id}:${row}:${col}:${error}`, error, explanation };
    }

    function closeHelp() {
      const help = byId('formulaErrorHelp');
      if (help) help.classList.add('hidden');
    }

    app.updateFormulaErrorHelp = function () {
      const button = byId('formulaErrorHelpButton');
      if (!button) return;
      const found = activeError();
      const key = found ? found.key : '';
      if (key !== shownKey) closeHelp();
      shownKey = key;
      shownError = found ? found.error : '';
      button.classList.toggle('hidden', !found);
      if (!found) return;
      const label = `${LABELS[state.language] || LABELS.en} ${found.error}`;
      button.setAttribute('aria-label', label);
      button.title = label;
    };

    app.toggleFormulaErrorHelp = function () {
      const help = byId('formulaErrorHelp');
      const button = byId('formulaErrorHelpButton');
      if (!help || !button) return;
      if (!help.classList.contains('hidden')) {
        closeHelp();
        return;
      }
      const explanation = shownError ? app.root.VemraFormulaAssist.explainError(shownError, state.language) : null;
      if (explanation === null) return;
      help.textContent = `${shownError} — ${explanation}`;
      help.classList.remove('hidden');
      const anchor = button.getBoundingClientRect();
      const left = Math.max(EDGE, Math.min(app.root.innerWidth - help.offsetWidth - EDGE, anchor.right - help.offsetWidth));
      Object.assign(help.style, { left: `${Math.round(left)}px`, top: `${Math.round(anchor.bottom + GAP)}px` });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
