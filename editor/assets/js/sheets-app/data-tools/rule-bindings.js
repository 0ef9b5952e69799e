// Binds the conditional-formatting menu, the Data Validation buttons and the
// dialogs, manager and drop-down of both rule kinds once at start-up.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const BINDERS = ['bindConditionalDialog', 'bindConditionalManager', 'bindDataValidationDialog', 'bindValidationPopup'];

  parts.push(function installRuleBindings(app) {
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    // A menu entry names a rule type to preset, or one of these commands.
    const COMMANDS = Object.freeze({
      new: () => app.showConditionalDialog(null, null),
      manage: () => app.showConditionalRules(),
      clear: () => app.clearConditionalRules(),
    });

    function runMenuEntry(action) {
      app.hideMenus();
      for (const control of doc.querySelectorAll('[aria-expanded="true"]')) control.setAttribute('aria-expanded', 'false');
      if (COMMANDS[action]) COMMANDS[action]();
      else if (app.conditionalRuleType(action)) app.showConditionalDialog(null, action);
    }

    let bound = false;
    app.bindRuleTools = function () {
      if (bound) return;
      bound = true;
      for (const name of BINDERS) app[name]();
      const menu = byId('conditionalFormattingMenu');
      app.wireControl('conditionalFormattingButton', 'click', (event, button) => app.toggleRibbonPopup(menu, button));
      if (menu) {
        menu.addEventListener('click', (event) => {
          const item = event.target.closest('[data-cf-action]');
          if (item) runMenuEntry(item.dataset.cfAction);
        });
      }
      app.wireControl('dataValidationButton', 'click', () => app.showDataValidation());
      app.wireControl('clearValidationButton', 'click', () => app.clearDataValidation());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
