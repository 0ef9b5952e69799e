// The View tab's flags kept in local storage (headings, formula bar, light sheet
// in the dark theme) and the page state that shows them.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const STORAGE_KEYS = Object.freeze({
    headings: 'vemraFolium.headings',
    formulaBar: 'vemraFolium.formulaBar',
    lightSheet: 'vemraFolium.lightSheetInDarkMode',
  });
  const FORMULA_BAR_HEIGHT = '32px';

  function readStored(storage, key) {
    try {
      return storage ? storage.getItem(key) : null;
    } catch {
      // Storage can be refused (quota, privacy settings): the defaults hold.
      return null;
    }
  }

  // Only the text "false" hides headings or the formula bar; only "true" keeps the sheet light.
  function readViewFlags(storage) {
    return {
      showHeadings: readStored(storage, STORAGE_KEYS.headings) !== 'false',
      showFormulaBar: readStored(storage, STORAGE_KEYS.formulaBar) !== 'false',
      lightSheetInDarkMode: readStored(storage, STORAGE_KEYS.lightSheet) === 'true',
    };
  }

  parts.push(function installViewFlags(app) {
    const state = app.state;
    const byId = (id) => app.document.getElementById(id);

    function setChecked(id, checked) {
      const input = byId(id);
      if (input) input.checked = checked;
    }

    app.viewFlagStorageKeys = STORAGE_KEYS;

    app.readViewFlags = function () {
      let storage = null;
      try {
        storage = app.root.localStorage;
      } catch {
        storage = null;
      }
      Object.assign(state, readViewFlags(storage));
    };

    // Writes the flags into the page: check boxes, the grid shell's and the formula bar's classes.
    app.applyViewFlags = function () {
      setChecked('headingsToggle', state.showHeadings);
      setChecked('formulaBarToggle', state.showFormulaBar);
      setChecked('lightSheetToggle', state.lightSheetInDarkMode);
      const shell = byId('gridShell');
      if (shell) shell.classList.toggle('headings-hidden', !state.showHeadings);
      const bar = byId('formulaBar');
      if (bar) bar.classList.toggle('is-hidden', !state.showFormulaBar);
      app.document.documentElement.style.setProperty('--formula-h', state.showFormulaBar ? FORMULA_BAR_HEIGHT : '0px');
    };

    // The View controls that follow the active sheet and the zoom.
    app.syncViewControls = function () {
      const sheet = state.workbook.activeSheet();
      setChecked('gridlinesToggle', sheet.showGridlines !== false);
      const unfreeze = byId('unfreezePanesButton');
      if (unfreeze) unfreeze.disabled = !(sheet.freeze.rows > 0 || sheet.freeze.cols > 0);
      app.optional('updateZoomControls');
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
