// The Formulas ribbon's function menus: Common, one menu per category, and
// AutoSum; choosing a function runs Insert Function.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MENU_GAP = 4;

  parts.push(function installFunctionMenus(app) {
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    app.showFunctionCategory = function (event) {
      const button = event.currentTarget;
      const assist = app.root.VemraFormulaAssist;
      const category = button && button.dataset.functionCategory;
      const menu = byId('functionCategoryMenu');
      const items = byId('functionCategoryItems');
      if (!assist || !menu || !items || !assist.FUNCTION_CATEGORIES[category]) return;
      const title = byId('functionCategoryTitle');
      if (title) title.textContent = app.t(assist.CATEGORY_LABELS[category]);
      items.replaceChildren(...assist.FUNCTION_CATEGORIES[category].map((name) => {
        const item = doc.createElement('button');
        item.type = 'button';
        item.setAttribute('role', 'menuitem');
        item.dataset.function = name;
        item.textContent = name;
        return item;
      }));
      const box = button.getBoundingClientRect();
      app.showContext(menu, box.left, box.bottom + MENU_GAP, { focusFirst: event.detail === 0, returnFocus: button });
    };

    let bound = false;
    app.bindFunctionMenus = function () {
      if (bound) return;
      bound = true;
      app.bindRibbonMenu('commonFunctionsMenuButton', 'commonFunctionsMenu', 'data-function', (name) => app.insertFunction(name), (button, menu) => app.toggleRibbonPopup(menu, button));
      for (const button of doc.querySelectorAll('.ribbon-panel [data-function-category]')) app.wireControl(button, 'click', (event) => app.showFunctionCategory(event));
      const menu = byId('functionCategoryMenu');
      if (menu) menu.addEventListener('click', (event) => {
        const item = event.target.closest('[data-function]');
        if (!item || !menu.contains(item)) return;
        app.hideMenus();
        app.insertFunction(item.dataset.function);
      });
      app.wireControl('autoSumButton', 'click', () => app.autoSum());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
