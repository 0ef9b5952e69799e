// Typed text becomes a cell: through the protection gate, the refusals of
// grouped sheets and spills, the validation and table features when they
// exist, and one undo step that recalculates only what the cell feeds.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const GROUPED_REFUSAL = Object.freeze({
    en: 'Grouped editing is unavailable for tables or spill ranges',
    hr: 'Grupno uređivanje nije dostupno za tablice ili spill raspone',
    sl: 'Skupinsko urejanje ni na voljo za tabele ali razlite obsege',
  });
  const GROUPED_SUFFIX = ' (grouped sheets)';

  const contains = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;

  parts.push(function installCellCommit(app) {
    const state = app.state;
    const model = app.engines.model;

    // A cell that a grouped edit may not write: a spill child, part of a merge, in a table or just below one.
    function groupedBlocked(sheet, row, col) {
      if (app.spillChildAt(sheet, row, col)) return true;
      if (sheet.merges.some((merge) => contains(model.normalizeRange(merge), row, col))) return true;
      return (sheet.tables || []).some((table) => {
        if (!table || !table.range) return false;
        const area = model.normalizeRange(table.range);
        return contains(area, row, col) || (row === area.maxRow + 1 && col >= area.minCol && col <= area.maxCol);
      });
    }

    function commitGrouped(sheets, row, col, raw, label) {
      for (const sheet of sheets) {
        if (groupedBlocked(sheet, row, col)) {
          const text = GROUPED_REFUSAL[state.language] || GROUPED_REFUSAL.en;
          app.showToast(`${text} (${sheet.name}).`, 'error');
          return false;
        }
        if (app.optional('checkCellValidation', sheet, row, col, raw, { grouped: true }) === false) return false;
      }
      const position = state.historyPosition;
      app.mutateWorkbook(label + GROUPED_SUFFIX, () => {
        for (const sheet of sheets) {
          state.workbook.setRaw(sheet, row, col, raw);
          app.optional('autoGrowWrappedRow', sheet, row, col, undefined, false);
          app.refreshFilteredRows(sheet);
        }
      });
      return state.historyPosition !== position;
    }

    // Why typed text may not become the cell's formula, or '': a formula
    // longer than a saved workbook may hold would make a file that no
    // longer opens. A cell formatted as text keeps it as text.
    function formulaRefusal(sheet, row, col, text) {
      if (text.charAt(0) !== '=' || !model.formulaTooLong(text)) return '';
      const stored = state.workbook.getCell(sheet, row, col);
      if (stored && stored.s && stored.s.numFormat === 'text') return '';
      return app.t('formulaTooLongMessage').replace('{cell}', () => app.cellAddress(row, col)).replace('{sheet}', () => sheet.name);
    }

    // The refusal of typed text for any of the sheets it goes to, shown; true when refused.
    function refusedFormula(sheets, row, col, text) {
      for (const sheet of sheets) {
        const refusal = formulaRefusal(sheet, row, col, text);
        if (!refusal) continue;
        app.showToast(refusal, 'error');
        return true;
      }
      return false;
    }

    // Whether typed text may be committed to the active cell (of every
    // grouped sheet); a refusal is shown.
    app.mayCommitText = (row, col, text) => !refusedFormula(app.selectedGroupSheets(), row, col, String(text));

    app.commitCellRaw = function (row, col, raw, label = 'Edit cell') {
      if (!app.ensureEditable('editCells')) return false;
      const text = String(raw === undefined || raw === null ? '' : raw);
      const sheets = app.selectedGroupSheets();
      if (refusedFormula(sheets, row, col, text)) return false;
      if (sheets.length > 1) return commitGrouped(sheets, row, col, text, label);
      const sheet = state.workbook.activeSheet();
      if (app.spillChildAt(sheet, row, col)) {
        app.showToast(app.spillChildMessage(), 'error');
        return false;
      }
      if (app.optional('checkCellValidation', sheet, row, col, text) === false) return false;
      const tableResult = app.optional('commitTableCell', sheet, row, col, text, label);
      if (typeof tableResult === 'boolean') return tableResult;
      const position = state.historyPosition;
      app.mutateRange(label, { minRow: row, maxRow: row, minCol: col, maxCol: col }, (target) => {
        state.workbook.setRaw(target, row, col, text);
        if (app.optional('autoGrowWrappedRow', target, row, col, undefined, false) === true) app.rebuildOffsets();
      });
      return state.historyPosition !== position;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
