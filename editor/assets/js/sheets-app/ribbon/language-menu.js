// The File tab's Language menu: choosing a language switches the page at once
// and stores the choice without waiting for the write.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installLanguageMenu(app) {
    const doc = app.document;

    function elements() {
      return { button: doc.getElementById('languageButton'), menu: doc.getElementById('languageMenu') };
    }

    function closeLanguageMenu() {
      const { button, menu } = elements();
      if (menu) menu.classList.add('hidden');
      if (button) button.setAttribute('aria-expanded', 'false');
    }

    function storeLanguage(language) {
      const suite = app.root.VemraSuite;
      const settings = suite && suite.settings;
      if (!settings || typeof settings.set !== 'function') return;
      Promise.resolve()
        .then(() => settings.set('ui.language', language))
        .catch((error) => {
          console.error('[Vemra Tallomy] storing the language failed', error);
          app.showToast(error && error.message ? error.message : String(error), 'error');
        });
    }

    app.syncLanguageMenu = function () {
      const { menu } = elements();
      if (!menu) return;
      for (const item of menu.querySelectorAll('[data-language]')) {
        item.setAttribute('aria-checked', String(item.dataset.language === app.state.language));
      }
    };

    app.chooseLanguage = function (language) {
      if (!app.setLanguage(language)) return false;
      storeLanguage(language);
      closeLanguageMenu();
      app.optional('hideMenus');
      return true;
    };

    function toggleLanguageMenu() {
      const { button, menu } = elements();
      if (typeof app.toggleRibbonPopup === 'function') {
        app.toggleRibbonPopup(menu, button);
        return;
      }
      const opening = menu.classList.contains('hidden');
      menu.classList.toggle('hidden', !opening);
      button.setAttribute('aria-expanded', String(opening));
    }

    const { button, menu } = doc ? elements() : {};
    if (!button || !menu) return;
    button.addEventListener('click', toggleLanguageMenu);
    menu.addEventListener('click', (event) => {
      const item = event.target.closest('[data-language]');
      if (item && menu.contains(item)) app.chooseLanguage(item.dataset.language);
    });
    menu.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape') return;
      closeLanguageMenu();
      button.focus();
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
