// The cells of each sheet whose formulas call a dynamic-array function: found
// by one pass over the sheet's cells, then kept current from the cells that
// the editor reports changed one by one, so the spill scan after a typed
// change does not read every cell of the sheet again. A changed range or any
// wider change forgets a sheet's list, and the next scan makes a new pass.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { MAX_COLS, forEachCellOf, hasFormula } = parts.keys;

  // Scanned for itself, not through the evaluator's table of texts: after a
  // structural edit every formula text is new, and filling that table with
  // texts the view never evaluates costs several times the scan.
  function isDynamic(record) {
    return hasFormula(record) && parts.callsDynamicArray(record.f) !== 0;
  }

  class DynamicFormulaCells {
    constructor() {
      // sheet id -> { cells: [row, col, ...] in storage order, then as reported;
      // at: position -> index, made at the first reported change (a scan needs none) }
      this.bySheet = new Map();
    }

    // The sheet's cells as [row, col, ...]; their formulas were dynamic when
    // found or reported, so the caller checks each record again.
    of(sheet) {
      let kept = this.bySheet.get(sheet.id);
      if (kept === undefined) {
        kept = { cells: [], at: null };
        // Cells that count their formulas and hold none need no pass (a loaded sheet of texts).
        if (!sheet.cells || sheet.cells.formulaCount !== 0) {
          forEachCellOf(sheet, (row, col, record) => {
            if (isDynamic(record)) add(kept, row, col);
          });
        }
        this.bySheet.set(sheet.id, kept);
      }
      return kept.cells;
    }

    // A reported change of one cell, with the record it holds now.
    noteCell(sheetId, row, col, record) {
      const kept = this.bySheet.get(sheetId);
      if (kept === undefined) return;
      if (kept.at === null) index(kept);
      const known = kept.at.has(row * MAX_COLS + col);
      if (isDynamic(record)) {
        if (!known) add(kept, row, col);
      } else if (known) {
        remove(kept, row, col);
      }
    }

    forget(sheetId) {
      this.bySheet.delete(sheetId);
    }

    clear() {
      this.bySheet.clear();
    }
  }

  function add(kept, row, col) {
    if (kept.at !== null) kept.at.set(row * MAX_COLS + col, kept.cells.length);
    kept.cells.push(row, col);
  }

  function index(kept) {
    kept.at = new Map();
    for (let i = 0; i < kept.cells.length; i += 2) kept.at.set(kept.cells[i] * MAX_COLS + kept.cells[i + 1], i);
  }

  function remove(kept, row, col) {
    const at = kept.at.get(row * MAX_COLS + col);
    kept.cells.splice(at, 2);
    index(kept);
  }

  parts.DynamicFormulaCells = DynamicFormulaCells;
  parts.isDynamicFormula = isDynamic;
})(typeof globalThis !== 'undefined' ? globalThis : this);
