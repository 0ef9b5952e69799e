// The Watch Window: a non-modal list of watched cells with their values and
// formulas, kept for the open editor (never saved with the workbook).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_WATCHED_CELLS = 100;
  const GO_TO_MARK = '↗';
  const COLUMNS = ['sheet', 'cell', 'value', 'formula'];

  parts.push(function installWatchWindow(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const keyOf = (watch) => `${watch.sheetId}:${watch.row}:${watch.col}`;
    // Row elements by watch key, reused between renders so the list does not flicker.
    const rows = new Map();

    app.MAX_WATCHED_CELLS = MAX_WATCHED_CELLS;

    const isOpen = () => {
      const modal = byId('watchWindowModal');
      return Boolean(modal) && !modal.classList.contains('hidden');
    };

    app.addWatch = function () {
      const sheet = state.workbook.activeSheet();
      const ranges = app.selectedRanges();
      const area = ranges.reduce((sum, range) => sum + (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1), 0);
      const watched = new Set(state.watchedCells.map(keyOf));
      const added = [];
      if (area <= MAX_WATCHED_CELLS) {
        for (const range of ranges) {
          for (let row = range.minRow; row <= range.maxRow; row++) {
            for (let col = range.minCol; col <= range.maxCol; col++) {
              const watch = { sheetId: sheet.id, row, col };
              if (watched.has(keyOf(watch))) continue;
              watched.add(keyOf(watch));
              added.push(watch);
            }
          }
        }
      }
      if (area > MAX_WATCHED_CELLS || state.watchedCells.length + added.length > MAX_WATCHED_CELLS) {
        app.showToast(app.t('watchLimit'), 'error');
        return false;
      }
      state.watchedCells.push(...added);
      app.renderWatchWindow();
      return true;
    };

    app.deleteWatch = function () {
      const index = state.watchedCells.findIndex((watch) => keyOf(watch) === state.selectedWatchKey);
      if (index < 0) return false;
      state.watchedCells.splice(index, 1);
      state.selectedWatchKey = '';
      app.renderWatchWindow();
      return true;
    };

    app.goToWatch = function (watch) {
      const sheet = state.workbook.sheetById(watch.sheetId);
      if (!sheet || sheet.hidden) {
        app.showToast(app.t('watchHiddenSheet'), 'error');
        return false;
      }
      if (sheet !== state.workbook.activeSheet()) app.switchSheet(sheet.id);
      app.setSelection(watch.row, watch.col);
      return true;
    };

    function setText(node, text) {
      if (node.textContent !== text) node.textContent = text;
      if (node.title !== text) node.title = text;
    }

    function makeRow(watch) {
      const row = app.buildElement('div', { className: 'watch-row', attributes: { role: 'row' } });
      const goTo = app.buildElement('button', { className: 'watch-go-to', text: GO_TO_MARK, properties: { type: 'button' } });
      goTo.addEventListener('click', (event) => {
        event.stopPropagation();
        app.goToWatch(watch);
      });
      row.append(goTo, ...COLUMNS.map((name) => app.buildElement('span', { className: `watch-${name}`, attributes: { role: 'gridcell' } })));
      row.addEventListener('click', () => {
        state.selectedWatchKey = keyOf(watch);
        app.renderWatchWindow();
      });
      return row;
    }

    function fillRow(row, watch, sheet) {
      const address = app.cellAddress(watch.row, watch.col);
      const cell = state.workbook.getCell(sheet, watch.row, watch.col);
      const formula = cell && app.isFormulaText(cell.f) ? cell.f : '';
      const goTo = row.firstChild;
      const goToText = app.t('goTo');
      if (goTo.title !== goToText) goTo.title = goToText;
      goTo.setAttribute('aria-label', `${goToText} ${sheet.name}!${address}`);
      const texts = [sheet.name, address, app.displayValue(sheet, watch.row, watch.col), formula];
      COLUMNS.forEach((name, index) => setText(row.children[index + 1], texts[index]));
      row.classList.toggle('selected', state.selectedWatchKey === keyOf(watch));
      row.setAttribute('aria-selected', state.selectedWatchKey === keyOf(watch) ? 'true' : 'false');
    }

    function header() {
      const labels = ['', app.t('sheet'), app.t('cell'), app.t('value'), app.t('formulaValue')];
      return app.buildElement('div', { className: 'watch-row watch-header', attributes: { role: 'row' } }, labels.map((text) => app.buildElement('span', { text, attributes: { role: 'columnheader' } })));
    }

    app.renderWatchWindow = function () {
      const body = byId('watchWindowModalBody');
      if (!body || !isOpen()) return;
      const shown = state.watchedCells.filter((watch) => state.workbook.sheetById(watch.sheetId));
      if (!shown.some((watch) => keyOf(watch) === state.selectedWatchKey)) state.selectedWatchKey = '';
      const list = shown.map((watch) => {
        const key = keyOf(watch);
        const row = rows.get(key) || makeRow(watch);
        rows.set(key, row);
        fillRow(row, watch, state.workbook.sheetById(watch.sheetId));
        return row;
      });
      for (const key of rows.keys()) if (!shown.some((watch) => keyOf(watch) === key)) rows.delete(key);
      const content = list.length ? list : [app.buildElement('div', { className: 'watch-empty', text: app.t('watchEmpty') })];
      const wanted = [header(), ...content];
      // The empty note is made anew each time, so it is compared by its text (the language may have changed).
      const sameEmpty = list.length > 0 || (body.children.length === 2 && body.lastChild.textContent === content[0].textContent);
      const same = body.children.length === wanted.length && sameEmpty && list.every((row, index) => body.children[index + 1] === row);
      if (!same) body.replaceChildren(...wanted);
      else if (body.firstChild.textContent !== wanted[0].textContent) body.replaceChild(wanted[0], body.firstChild);
      const remove = byId('watchDeleteButton');
      if (remove) remove.disabled = !state.selectedWatchKey;
    };

    app.showWatchWindow = function () {
      const modal = byId('watchWindowModal');
      if (!modal) return false;
      modal.classList.remove('hidden');
      app.renderWatchWindow();
      const add = byId('watchAddButton');
      if (add) add.focus();
      return true;
    };

    app.closeWatchWindow = function () {
      const modal = byId('watchWindowModal');
      if (!modal || modal.classList.contains('hidden')) return;
      modal.classList.add('hidden');
      const grid = byId('gridCanvas');
      if (grid) grid.focus({ preventScroll: true });
    };

    let bound = false;
    app.bindWatchWindow = function () {
      const modal = byId('watchWindowModal');
      if (bound || !modal) return;
      bound = true;
      app.wireControl('watchWindowButton', 'click', () => app.showWatchWindow());
      app.wireControl('watchAddButton', 'click', () => app.addWatch());
      app.wireControl('watchDeleteButton', 'click', () => app.deleteWatch());
      app.wireControl('watchRefreshButton', 'click', () => app.calculateWorkbookNow());
      for (const id of ['watchWindowDone', 'watchWindowClose']) app.wireControl(id, 'click', () => app.closeWatchWindow());
      modal.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          app.closeWatchWindow();
        }
        event.stopPropagation();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
