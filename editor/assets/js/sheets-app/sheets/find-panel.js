// The Find and Replace panel: its two modes, the match counter, stepping
// through matches and the Replace buttons.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installFindPanel(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const findText = () => (byId('findInput') ? byId('findInput').value : '');
    const replaceText = () => (byId('replaceInput') ? byId('replaceInput').value : '');
    let matchesSheetId = '';

    function showCount(position) {
      const counter = byId('findCount');
      if (counter) counter.textContent = `${position} / ${state.findMatches.length}`;
    }

    function selectCell(row, col) {
      if (typeof app.setSelection === 'function') {
        app.setSelection(row, col);
        return;
      }
      const at = { row, col };
      state.selection = { start: { ...at }, end: { ...at }, anchor: { ...at } };
      state.extraSelections = [];
      state.activeCell = { ...at };
      app.scrollCellIntoView(row, col);
      app.scheduleRender();
    }

    app.findCells = function (query = findText()) {
      const sheet = state.workbook.activeSheet();
      state.findMatches = app.findCellMatches(sheet, query, app.findOptions());
      state.findIndex = -1;
      matchesSheetId = sheet.id;
      showCount(0);
      return state.findMatches.length;
    };

    // Matches found on another sheet (or none yet) are found again first.
    function currentMatches() {
      if (matchesSheetId !== state.workbook.activeSheet().id || state.findMatches.length === 0) app.findCells();
      return state.findMatches;
    }

    app.navigateFind = function (step) {
      const matches = currentMatches();
      if (matches.length === 0) return false;
      const start = state.findIndex < 0 && step < 0 ? 0 : state.findIndex;
      state.findIndex = (((start + (step < 0 ? -1 : 1)) % matches.length) + matches.length) % matches.length;
      const match = matches[state.findIndex];
      selectCell(match.row, match.col);
      showCount(state.findIndex + 1);
      return true;
    };

    app.replaceCurrentFind = function () {
      if (!app.ensureEditable('editCells')) return false;
      const query = findText().trim();
      if (!query) return false;
      const matches = currentMatches();
      if (matches.length === 0) return false;
      if (state.findIndex < 0) state.findIndex = 0;
      const match = matches[state.findIndex];
      const sheet = state.workbook.activeSheet();
      const raw = app.rawCellValue(state.workbook.getCell(sheet, match.row, match.col));
      const replaced = app.root.VemraUI.replaceTextSearch(raw, query, replaceText(), app.findOptions()).text;
      if (replaced === raw) return app.navigateFind(1);
      if (!app.replaceCellText(match.row, match.col, replaced)) return false;
      selectCell(match.row, match.col);
      app.findCells();
      if (state.findMatches.length === 0) return true;
      const after = state.findMatches.findIndex((entry) => entry.row > match.row || (entry.row === match.row && entry.col > match.col));
      state.findIndex = Math.max(0, after) - 1;
      return app.navigateFind(1);
    };

    app.setFindMode = function (replaceMode) {
      const panel = byId('findPanel');
      if (!panel) return;
      state.findMode = replaceMode ? 'replace' : 'find';
      panel.classList.toggle('replace-mode', Boolean(replaceMode));
      for (const button of panel.querySelectorAll('[data-find-mode]')) {
        const on = button.dataset.findMode === state.findMode;
        button.classList.toggle('active', on);
        button.setAttribute('aria-pressed', String(on));
      }
    };

    app.showFind = function (replaceMode = false) {
      const panel = byId('findPanel');
      if (!panel) return false;
      app.setFindMode(replaceMode);
      panel.classList.remove('hidden');
      const input = byId('findInput');
      input.focus();
      input.select();
      app.findCells();
      return true;
    };

    app.hideFind = function () {
      const panel = byId('findPanel');
      if (panel) panel.classList.add('hidden');
      const grid = byId('gridCanvas');
      if (grid) grid.focus({ preventScroll: true });
    };

    // Keys typed in the panel's fields never reach the grid.
    function bindField(id, onEnter) {
      const field = byId(id);
      if (!field) return;
      field.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Enter') {
          event.preventDefault();
          onEnter(event);
        } else if (event.key === 'Escape') {
          event.preventDefault();
          app.hideFind();
        }
      });
    }

    app.bindFindPanel = function () {
      const panel = byId('findPanel');
      if (!panel) return;
      app.wireControl('findButton', 'click', () => app.showFind(false));
      app.wireControl('replaceHomeButton', 'click', () => app.showFind(true));
      for (const button of panel.querySelectorAll('[data-find-mode]')) {
        button.addEventListener('click', () => app.setFindMode(button.dataset.findMode === 'replace'));
      }
      byId('findInput').addEventListener('input', () => app.findCells());
      for (const id of ['findMatchCase', 'findWholeWords']) {
        const box = byId(id);
        if (box) box.addEventListener('change', () => app.findCells());
      }
      bindField('findInput', (event) => app.navigateFind(event.shiftKey ? -1 : 1));
      bindField('replaceInput', () => app.replaceCurrentFind());
      byId('findNextButton').addEventListener('click', () => app.navigateFind(1));
      byId('findPrevButton').addEventListener('click', () => app.navigateFind(-1));
      byId('findCloseButton').addEventListener('click', () => app.hideFind());
      byId('replaceButton').addEventListener('click', () => app.replaceCurrentFind());
      byId('replaceAllButton').addEventListener('click', () => {
        if (app.replaceAllFind(findText(), replaceText()) !== false) app.findCells();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
