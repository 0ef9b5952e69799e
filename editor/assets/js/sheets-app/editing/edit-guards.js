// The checks every editing command passes first: sheet protection over the
// grouped sheets, and the limits of one edit applied to several sheets.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const GROUPED_CELL_LIMIT = 100000;
  const MESSAGES = Object.freeze({
    protectedSheet: { en: 'Protected sheet: {name}', hr: 'Zaštićen list: {name}', sl: 'Zaščiten list: {name}' },
    groupedLimit: {
      en: 'Grouped operation is limited to 100,000 cells.',
      hr: 'Grupna operacija ograničena je na 100.000 ćelija.',
      sl: 'Skupinski postopek je omejen na 100.000 celic.',
    },
    groupedMergesOrTables: {
      en: 'Grouped operation does not support merged cells or tables ({name}).',
      hr: 'Grupna operacija ne podržava spojene ćelije ni tablice ({name}).',
      sl: 'Skupinski postopek ne podpira spojenih celic ali tabel ({name}).',
    },
    groupedSpill: {
      en: 'Grouped operation intersects a spill range ({name}).',
      hr: 'Grupna operacija presijeca spill raspon ({name}).',
      sl: 'Skupinski postopek seka razliti obseg ({name}).',
    },
  });

  const overlaps = (a, b) => a.minRow <= b.maxRow && b.minRow <= a.maxRow && a.minCol <= b.maxCol && b.minCol <= a.maxCol;
  const area = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);

  parts.push(function installEditGuards(app) {
    const state = app.state;
    const model = app.engines.model;

    app.guardMessage = function (name, sheetName) {
      const texts = MESSAGES[name];
      const text = texts[state.language] || texts.en;
      return text.replace('{name}', () => String(sheetName === undefined ? '' : sheetName));
    };

    function refuse(name, sheet) {
      app.showToast(app.guardMessage(name, sheet && sheet.name), 'error');
      return false;
    }

    app.selectedGroupSheets = function () {
      const active = state.workbook.activeSheet();
      if (state.groupedSheetIds.size === 0) return [active];
      const group = state.workbook.sheets.filter((sheet) => !sheet.hidden && state.groupedSheetIds.has(sheet.id));
      if (!group.includes(active)) group.push(active);
      return group;
    };

    // The protection gate over `sheets`: the first that refuses `action` says so.
    app.sheetsEditable = function (sheets, action = 'editCells') {
      for (const sheet of sheets) {
        const allow = sheet.protection && sheet.protection.allow;
        if (sheet.protected && !(allow && allow[action] === true)) return refuse('protectedSheet', sheet);
      }
      return true;
    };

    app.ensureEditable = (action = 'editCells') => app.sheetsEditable(app.selectedGroupSheets(), action);

    // True when a spill whose anchor is another cell covers part of the range.
    function spillMeets(sheet, range) {
      for (const [, spill] of state.calcEngine.spills || []) {
        if (spill.sheetId !== sheet.id) continue;
        const spilled = { minRow: spill.row, maxRow: spill.row + spill.rows - 1, minCol: spill.col, maxCol: spill.col + spill.cols - 1 };
        if (!overlaps(spilled, range)) continue;
        const shared = {
          minRow: Math.max(spilled.minRow, range.minRow),
          maxRow: Math.min(spilled.maxRow, range.maxRow),
          minCol: Math.max(spilled.minCol, range.minCol),
          maxCol: Math.min(spilled.maxCol, range.maxCol),
        };
        const onlyAnchor = area(shared) === 1 && shared.minRow === spill.row && shared.minCol === spill.col;
        if (!onlyAnchor) return true;
      }
      return false;
    }

    app.groupedRangeSafe = function (sheets, ranges, action = 'editCells', limit = GROUPED_CELL_LIMIT) {
      if (!app.ensureEditable(action)) return false;
      const areas = ranges.map((range) => model.normalizeRange(range));
      const cells = areas.reduce((sum, range) => sum + area(range), 0) * sheets.length;
      if (cells > limit) return refuse('groupedLimit');
      for (const sheet of sheets) {
        for (const range of areas) {
          const blocked =
            sheet.merges.some((merge) => overlaps(model.normalizeRange(merge), range)) ||
            (sheet.tables || []).some((table) => table && table.range && overlaps(model.normalizeRange(table.range), range));
          if (blocked) return refuse('groupedMergesOrTables', sheet);
          if (spillMeets(sheet, range)) return refuse('groupedSpill', sheet);
        }
      }
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
