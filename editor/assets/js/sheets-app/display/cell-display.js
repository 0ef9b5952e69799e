// What a cell shows: the stored cell or the cell another formula's array spills
// into, its value, and its display text under the cell's number format.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const hasFormula = (cell) => Boolean(cell) && typeof cell.f === 'string' && cell.f.charAt(0) === '=';
  const deepCopy = (value) => (value === undefined ? undefined : JSON.parse(JSON.stringify(value)));
  // Their texts follow the currency settings too, so they are never kept.
  const CURRENCY_FORMATS = new Set(['currency', 'accounting']);
  const MAX_KEPT_TEXTS = 200000;

  parts.push(function installCellDisplay(app) {
    const state = app.state;

    function engineOr(engine) {
      return engine || state.calcEngine;
    }

    // The spill covering a position; the sheet's dynamic spills are placed first when none is known.
    function spillAt(sheet, row, col, engine) {
      if (!engine || typeof engine.spillInfoAt !== 'function') return null;
      let info = engine.spillInfoAt(sheet, row, col);
      if (!info && typeof engine.ensureDynamicSpills === 'function') {
        engine.ensureDynamicSpills(sheet);
        info = engine.spillInfoAt(sheet, row, col);
      }
      return info;
    }

    const isSpillChild = (info, row, col) => Boolean(info) && (info.anchorRow !== row || info.anchorCol !== col);

    app.displayCellObject = function (sheet, row, col, cell, engine) {
      const stored = cell === undefined ? state.workbook.getCell(sheet, row, col) : cell;
      if (stored) return stored;
      const calc = engineOr(engine);
      const info = spillAt(sheet, row, col, calc);
      if (!isSpillChild(info, row, col)) return null;
      const anchor = state.workbook.getCell(sheet, info.anchorRow, info.anchorCol);
      const transient = { v: info.value, spill: true, spillAnchor: { row: info.anchorRow, col: info.anchorCol } };
      if (anchor && anchor.s) transient.s = deepCopy(anchor.s);
      return transient;
    };

    app.spillChildAt = function (sheet, row, col) {
      const info = spillAt(sheet, row, col, state.calcEngine);
      return isSpillChild(info, row, col) ? info : null;
    };

    // The value of a displayed cell: the formula result (a current one is read
    // without an evaluation run) or the stored value; null when none.
    app.displayedCellValue = function (sheet, row, col, cell, engine) {
      if (!cell) return null;
      if (!cell.spill && hasFormula(cell)) {
        const calc = engineOr(engine);
        const current = calc.cachedValue(sheet, row, col);
        return current === undefined ? calc.evaluateCell(sheet, row, col) : current;
      }
      return cell.v === undefined ? null : cell.v;
    };

    // Number texts by cell (row -> texts by column), kept between repaints: a
    // repaint formats every visible number, and most are the same as last time.
    // A kept text is used only while the sheet, value, format, decimals and
    // locale are those it was made from.
    const keptTexts = new Map();
    let keptCount = 0;

    function numberTextAt(sheet, row, col, value, style) {
      const format = style ? style.numFormat : undefined;
      if (CURRENCY_FORMATS.has(format)) return app.formatDisplayNumber(value, style);
      const decimals = style ? style.decimals : undefined;
      const locale = app.localeTag ? app.localeTag() : '';
      let byCol = keptTexts.get(row);
      const kept = byCol && byCol[col];
      if (kept && kept.sheet === sheet && Object.is(kept.value, value) && kept.format === format && kept.decimals === decimals && kept.locale === locale) return kept.text;
      const text = app.formatDisplayNumber(value, style);
      if (!kept && keptCount >= MAX_KEPT_TEXTS) {
        keptTexts.clear();
        keptCount = 0;
        byCol = undefined;
      }
      if (!byCol) keptTexts.set(row, (byCol = []));
      if (!byCol[col]) keptCount += 1;
      byCol[col] = { sheet, value, format, decimals, locale, text };
      return text;
    }

    // The text and value of a displayed cell; with Show Formulas a formula shows as typed.
    app.displayedCellText = function (sheet, row, col, shown, engine, showFormulas) {
      if (!shown) return { text: '', value: null };
      const value = app.displayedCellValue(sheet, row, col, shown, engine);
      if (showFormulas && !shown.spill && hasFormula(shown)) return { text: shown.f, value };
      if (typeof value === 'number' && Number.isFinite(value)) return { text: numberTextAt(sheet, row, col, value, shown.s), value };
      return { text: app.displayTextOf(value, shown.s), value };
    };

    app.displayValue = function (sheet, row, col, cell, engine, showFormulas) {
      const shown = app.displayCellObject(sheet, row, col, cell, engine);
      return app.displayedCellText(sheet, row, col, shown, engine, showFormulas).text;
    };

    // The display text of a value under a style.
    app.displayTextOf = function (value, style) {
      if (value === null || value === undefined) return '';
      if (typeof value === 'boolean') return value ? 'TRUE' : 'FALSE';
      if (typeof value === 'number' && Number.isFinite(value)) return app.formatDisplayNumber(value, style);
      return String(value);
    };

    // The value rules, filters and conditional formats test; "" for an empty cell.
    app.cellRuleValue = function (sheet, row, col, cell) {
      const shown = app.displayCellObject(sheet, row, col, cell);
      const value = app.displayedCellValue(sheet, row, col, shown);
      return value === null || value === undefined ? '' : value;
    };

    app.evaluateCell = (sheet, row, col) => state.calcEngine.evaluateCell(sheet, row, col);

    app.defineSmokeMembers({
      displayedValue(row, col) {
        const sheet = state.workbook.activeSheet();
        return app.displayValue(sheet, app.smokeIndex(row), app.smokeIndex(col), undefined, undefined, state.showFormulas);
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
