// Commands the editor owns itself: the theme, About, the feedback link, the
// View tab's toggles and Show Formulas.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const THEMES = new Set(['light', 'dark']);
  const WEB_SITE = 'https://vemra.eu/tallomy';


  parts.push(function installEditorCommands(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const text = (key, fallback) => (typeof app.t === 'function' ? app.t(key, fallback) : fallback);

    function storeSetting(key, value) {
      const suite = app.root.VemraSuite;
      const settings = suite && suite.settings;
      if (!settings || typeof settings.set !== 'function') return;
      Promise.resolve()
        .then(() => settings.set(key, value))
        .catch((error) => console.error('[Vemra Tallomy] storing a setting failed', error));
    }

    function storeLocal(key, value) {
      try {
        app.root.localStorage.setItem(key, value);
      } catch {
        // Refused storage keeps the flag for this session only.
      }
    }

    const currentTheme = () => (doc.documentElement.getAttribute('data-theme') === 'dark' ? 'dark' : 'light');

    app.updateThemeButton = function () {
      const button = byId('themeToggleButton');
      if (!button) return;
      const dark = currentTheme() === 'dark';
      const key = dark ? 'lightMode' : 'darkMode';
      const label = button.querySelector('.ribbon-label');
      if (label) {
        label.setAttribute('data-i18n', key);
        const caption = text(key, dark ? 'Light Mode' : 'Dark Mode');
        if (typeof app.setRibbonCaption === 'function') app.setRibbonCaption(label, caption);
        else label.textContent = caption;
        button.title = caption;
      }
      const icon = button.querySelector('[data-lucide]');
      const name = dark ? 'sun' : 'moon';
      if (icon && icon.getAttribute('data-lucide') !== name) {
        icon.setAttribute('data-lucide', name);
        const icons = app.root.VemraIcons;
        if (icons && typeof icons.hydrate === 'function') icons.hydrate(button);
      }
    };

    app.setTheme = function (theme) {
      if (!THEMES.has(theme)) return false;
      doc.documentElement.setAttribute('data-theme', theme);
      storeSetting('ui.appearance', theme);
      app.updateThemeButton();
      app.scheduleRender();
      return true;
    };

    app.toggleTheme = function () {
      return app.setTheme(currentTheme() === 'dark' ? 'light' : 'dark');
    };

    app.showAbout = function () {
      const modal = byId('aboutModal');
      if (modal) modal.classList.remove('hidden');
    };

    app.hideAbout = function () {
      const modal = byId('aboutModal');
      if (modal) modal.classList.add('hidden');
    };

    app.openWebSite = function () {
      try {
        const platform = app.root.VemraPlatform;
        if (platform && typeof platform.openExternal === 'function') {
          Promise.resolve(platform.openExternal(WEB_SITE)).catch(() => {});
        } else {
          app.root.open(WEB_SITE, '_blank', 'noopener');
        }
      } catch {
        // Opening the web site is a courtesy; nothing to report.
      }
    };

    // The desktop host opens the feedback page in the user's browser.
    app.openFeedbackLink = function (event) {
      if (typeof app.host.openExternal !== 'function') return;
      event.preventDefault();
      const failed = () => app.showToast(text('feedbackOpenFailed', 'Could not open the feedback page.'), 'error');
      Promise.resolve()
        .then(() => app.host.openExternal(event.currentTarget.href))
        .then((opened) => {
          if (opened !== true) failed();
        }, failed);
    };

    function afterLayoutChange() {
      app.root.requestAnimationFrame(() => {
        app.optional('recomputeOffsets');
        app.resizeCanvases();
        app.scheduleRender();
      });
    }

    app.setHeadingsVisible = function (visible) {
      state.showHeadings = Boolean(visible);
      storeLocal(app.viewFlagStorageKeys.headings, String(state.showHeadings));
      app.applyViewFlags();
      afterLayoutChange();
    };

    app.setFormulaBarVisible = function (visible) {
      state.showFormulaBar = Boolean(visible);
      storeLocal(app.viewFlagStorageKeys.formulaBar, String(state.showFormulaBar));
      app.applyViewFlags();
      afterLayoutChange();
    };

    app.setLightSheetInDarkMode = function (on) {
      state.lightSheetInDarkMode = Boolean(on);
      storeLocal(app.viewFlagStorageKeys.lightSheet, String(state.lightSheetInDarkMode));
      app.applyViewFlags();
      app.scheduleRender();
    };

    app.toggleShowFormulas = function () {
      state.showFormulas = !state.showFormulas;
      app.setRibbonPressedState(byId('showFormulasButton'), state.showFormulas);
      app.scheduleRender();
      return state.showFormulas;
    };

    app.defineSmokeMembers({
      theme: () => currentTheme(),
      setTheme: (theme) => app.setTheme(String(theme)),
      showToast(message, type) {
        app.showToast(message, type);
        return true;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
