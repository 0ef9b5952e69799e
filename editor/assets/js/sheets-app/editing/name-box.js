// The Name Box: it shows the defined name or the label of the primary range,
// and typing a name, a cell or a range into it goes there. Also the Go To
// prompt for one cell address.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const INVALID_ADDRESS = Object.freeze({ en: 'Invalid cell address.', hr: 'Neispravna adresa ćelije.', sl: 'Neveljaven naslov celice.' });
  const GO_TO = Object.freeze({ title: 'Go To', field: 'Cell' });

  // {a, b} cell positions for "A1" or "A1:B2", else null.
  function parseNameBox(text, parseCellRef) {
    const pieces = String(text === undefined || text === null ? '' : text).trim().split(':');
    if (pieces.length > 2 || pieces.some((piece) => piece.trim() === '')) return null;
    const a = parseCellRef(pieces[0]);
    const b = pieces.length === 2 ? parseCellRef(pieces[1]) : a;
    return a && b ? { a, b } : null;
  }

  parts.push(function installNameBox(app) {
    const state = app.state;
    const doc = app.document;
    const formula = app.engines.formula;
    const box = () => doc.getElementById('nameBox');

    app.parseNameBox = (text) => parseNameBox(text, formula.parseCellRef);

    // What the box shows while it is not being typed into.
    app.nameBoxText = function () {
      const range = app.normalizeSelection();
      const named = app.optional('definedNameForRange', range);
      return typeof named === 'string' && named ? named : app.smartRangeLabel(range);
    };

    app.syncNameBox = function () {
      const field = box();
      if (!field || doc.activeElement === field) return;
      const text = app.nameBoxText();
      if (field.value !== text) field.value = text;
    };

    // A defined name, else an address or address pair; an error toast otherwise.
    app.goToNameBoxText = function (text) {
      const named = app.optional('definedNameByName', text, state.workbook.activeSheet());
      if (named && named.range) return app.goToDefinedName(named);
      const parsed = app.parseNameBox(text);
      if (!parsed) {
        app.showToast(app.t('invalidNavigationMessage', 'Invalid cell, range, or name.'), 'error');
        return false;
      }
      app.setRange(parsed.a, parsed.b, parsed.a, true);
      return true;
    };

    app.goToHomeCell = async function () {
      const current = formula.cellRef(state.activeCell.row, state.activeCell.col);
      const answer = await app.showPrompt(app.t('goTo', GO_TO.title), GO_TO.field, current);
      if (answer === null) return false;
      const cell = formula.parseCellRef(String(answer).trim().replace(/\$/g, '').toUpperCase());
      if (!cell) {
        app.showToast(INVALID_ADDRESS[state.language] || INVALID_ADDRESS.en, 'error');
        return false;
      }
      app.setSelection(cell.row, cell.col);
      return true;
    };

    function onKeyDown(event) {
      if (event.key === 'Enter') {
        event.preventDefault();
        app.goToNameBoxText(event.currentTarget.value);
        event.currentTarget.blur();
        app.syncNameBox();
        app.focusGrid();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        event.currentTarget.blur();
        app.syncNameBox();
        app.focusGrid();
      }
    }

    let bound = false;
    app.bindNameBox = function () {
      const field = box();
      if (bound || !field) return;
      bound = true;
      field.addEventListener('keydown', onKeyDown);
      field.addEventListener('focus', () => field.select());
      // A click into the box selects its whole text, so what is typed replaces
      // it; left alone, the press would put a caret there instead.
      field.addEventListener('mousedown', (event) => {
        if (event.button !== 0 || doc.activeElement === field) return;
        event.preventDefault();
        field.focus();
      });
      field.addEventListener('blur', () => app.syncNameBox());
      app.wireControl('goToHomeButton', 'click', () => app.goToHomeCell());
      app.wireControl('selectAllHomeButton', 'click', () => {
        app.selectAllCells();
        app.focusGrid();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
