// What a screen reader learns about the painted grid: the active cell with its
// value or formula, the selected ranges, and whether the sheet can be edited.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const CELL_TEXT_LIMIT = 320;
  const RANGES_NAMED = 4;
  const TEXTS = Object.freeze({
    en: { cell: 'Cell', value: 'Value', formula: 'Formula', result: 'Result', empty: 'empty', selection: 'Selection', active: 'Active cell', total: 'ranges total',
      editable: 'Worksheet is editable.', locked: 'Protected worksheet. Cell editing is disabled.', allowed: 'Allowed actions' },
    hr: { cell: 'Ćelija', value: 'Vrijednost', formula: 'Formula', result: 'Rezultat', empty: 'prazno', selection: 'Odabir', active: 'Aktivna ćelija', total: 'područja ukupno',
      editable: 'List je moguće uređivati.', locked: 'Zaštićeni list. Uređivanje ćelija je onemogućeno.', allowed: 'Dopuštene radnje' },
    sl: { cell: 'Celica', value: 'Vrednost', formula: 'Formula', result: 'Rezultat', empty: 'prazno', selection: 'Izbor', active: 'Aktivna celica', total: 'območij skupaj',
      editable: 'List je mogoče urejati.', locked: 'Zaščiten list. Urejanje celic je onemogočeno.', allowed: 'Dovoljena dejanja' },
  });

  // "Cell B2. Value 12" or "Cell B2. Formula =A1*2. Result 24", at most 320 characters.
  function cellDescription(words, address, formula, shown) {
    const display = shown === '' ? words.empty : shown;
    const text = formula ? `${words.cell} ${address}. ${words.formula} ${formula}. ${words.result} ${display}` : `${words.cell} ${address}. ${words.value} ${display}`;
    return text.slice(0, CELL_TEXT_LIMIT);
  }

  function selectionDescription(words, labels, address) {
    let text = `${words.selection} ${labels.slice(0, RANGES_NAMED).join(', ')}. ${words.active} ${address}`;
    if (labels.length > RANGES_NAMED) text += `. ${labels.length} ${words.total}`;
    return text;
  }

  function sheetDescription(words, sheet) {
    if (!sheet.protected) return words.editable;
    const allow = (sheet.protection && sheet.protection.allow) || {};
    const flags = Object.keys(allow).filter((name) => allow[name] === true);
    return flags.length ? `${words.locked} ${words.allowed}: ${flags.join(', ')}.` : words.locked;
  }

  parts.push(function installGridAccessibility(app) {
    const state = app.state;
    const words = () => TEXTS[state.language] || TEXTS.en;


    function bind() {
      const a11y = app.root.VemraAccessibility;
      const grid = app.document.getElementById('gridCanvas');
      if (state.sheetGridA11y || !grid || !a11y || typeof a11y.bindVirtualGridAccessibility !== 'function') return state.sheetGridA11y;
      grid.setAttribute('aria-multiselectable', 'true');
      state.sheetGridA11y = a11y.bindVirtualGridAccessibility(grid, { rowCount: app.ROW_COUNT, colCount: app.COLUMN_COUNT, announce: true });
      return state.sheetGridA11y;
    }

    app.updateGridAccessibility = function () {
      const binding = bind();
      if (!binding) return;
      const sheet = state.workbook.activeSheet();
      const { row, col } = state.activeCell;
      const address = app.cellAddress(row, col);
      const cell = state.workbook.getCell(sheet, row, col);
      const formula = cell && typeof cell.f === 'string' && cell.f ? cell.f : '';
      binding.update({
        row,
        col,
        label: cellDescription(words(), address, formula, app.displayValue(sheet, row, col)),
        selection: selectionDescription(words(), app.selectedRanges().map(app.smartRangeLabel), address),
        editable: !sheet.protected,
        description: sheetDescription(words(), sheet),
      });
    };

    app.announce = (message) => {
      const binding = bind();
      if (binding) binding.announce(message);
    };

    app.defineSmokeMembers({
      gridAccessibility() {
        const grid = app.document.getElementById('gridCanvas');
        const binding = bind();
        const editor = app.document.getElementById('cellEditor');
        const attributes = {};
        for (const name of ['role', 'aria-rowcount', 'aria-colcount', 'aria-readonly', 'aria-description', 'aria-multiselectable']) attributes[name] = grid ? grid.getAttribute(name) : null;
        return app.smokeCopy({
          attributes,
          proxy: binding ? binding.proxy.textContent : '',
          live: binding ? binding.liveRegion.textContent : '',
          editorLabel: editor ? editor.getAttribute('aria-label') : '',
        });
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
