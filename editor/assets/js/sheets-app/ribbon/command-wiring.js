// Every control of the ribbon reaches its handler here or through the part
// that owns its feature. A ribbon control nobody has wired is shown disabled
// (its tooltip still names it) until its feature binds it:
//
//   app.wireControl('pasteButton', 'click', handler)   // binds and enables
//   app.wireControl(element, 'change', handler, { needs: 'applyZoom' })
//
// `needs` names an editor function: the control counts as wired only while
// that function exists. Start-up runs `disableUnwiredControls` once, after
// every part has bound its controls; wiring a control later enables it.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const RIBBON_CONTROLS = '.ribbon-panel button, .ribbon-panel select, .ribbon-panel input';
  // Parts of other controls (colour swatches, the size menu toggle, the fitter) and menu items.
  const NOT_OWN_CONTROLS = '.file-popup, .context-menu, .zep-ribbon-overflow, .color-picker-proxy-button, .vemra-font-size-toggle';
  const PENDING = 'data-pending-feature';
  // Controls bound by parts that load before this one.
  const BOUND_ELSEWHERE = ['fontFamilySelect', 'textColorInput', 'fillColorInput', 'bordersButton', 'languageButton'];
  // Opened by their modules through a click anywhere on the page.
  const DELEGATED = [
    ['[data-vemra-suitex-settings-open]', (app) => Boolean(app.settingsModule())],
    ['[data-vemra-kovena-evidence-open]', (app) => typeof app.root.VemraKovenaEvidenceUI === 'object' && app.root.VemraKovenaEvidenceUI !== null],
  ];
  const FONT_SIZE = Object.freeze({ min: 1, max: 240, fallback: 11 });

  // The size typed into the size box: 1 to 240, 11 when not a number.
  function fontSizeOf(text) {
    const size = Number.parseFloat(String(text).replace(',', '.'));
    if (!Number.isFinite(size)) return FONT_SIZE.fallback;
    return Math.min(FONT_SIZE.max, Math.max(FONT_SIZE.min, size));
  }

  parts.push(function installCommandWiring(app) {
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    // Element → the editor function it needs, or '' for none.
    const wired = new WeakMap();

    const isWired = (control) => wired.has(control) && (!wired.get(control) || typeof app[wired.get(control)] === 'function');

    function enableIfPending(control) {
      if (!control.hasAttribute(PENDING) || !isWired(control)) return;
      control.removeAttribute(PENDING);
      control.disabled = false;
    }

    app.markControlsWired = function (...targets) {
      for (const target of targets) {
        const control = typeof target === 'string' ? byId(target) : target;
        if (!control) continue;
        if (!wired.has(control)) wired.set(control, '');
        enableIfPending(control);
      }
    };

    app.wireControl = function (target, type, handler, { needs = '' } = {}) {
      const control = typeof target === 'string' ? byId(target) : target;
      if (!control) return null;
      control.addEventListener(type, (event) => {
        try {
          handler(event, control);
        } catch (error) {
          console.error('[Vemra Tallomy] command failed', error);
        }
      });
      wired.set(control, needs);
      enableIfPending(control);
      return control;
    };

    function tooltipOf(control) {
      if (control.title) return control.title;
      const label = control.closest('label') || control;
      return (control.getAttribute('aria-label') || label.textContent || '').trim();
    }

    app.disableUnwiredControls = function () {
      for (const [selector, available] of DELEGATED) {
        if (available(app)) app.markControlsWired(...doc.querySelectorAll(selector));
      }
      let count = 0;
      for (const control of doc.querySelectorAll(RIBBON_CONTROLS)) {
        if (control.closest(NOT_OWN_CONTROLS) || isWired(control) || control.disabled) continue;
        const tip = tooltipOf(control);
        if (tip && !control.title) control.title = tip;
        control.setAttribute(PENDING, 'true');
        control.disabled = true;
        count += 1;
      }
      return count;
    };

    function bindTabs() {
      for (const tab of doc.querySelectorAll('.ribbon-tabs .ribbon-tab[data-tab]')) {
        tab.addEventListener('click', () => app.activateSheetsRibbonTab(tab.dataset.tab));
      }
    }

    // Undo, Redo (every copy of the History group) and the zoom buttons are bound
    // by the history and zoom parts; here they only count as wired.
    function markBoundByOwnParts() {
      app.markControlsWired(...doc.querySelectorAll('[data-vemra-command="undo"], [data-vemra-command="redo"]'));
      if (typeof app.applyZoom === 'function') app.markControlsWired('zoomOutRibbon', 'zoomResetRibbon', 'zoomInRibbon');
    }

    function bindFileCommands() {
      app.wireControl('themeToggleButton', 'click', () => app.toggleTheme());
      app.wireControl('aboutButton', 'click', () => app.showAbout());
      for (const id of ['aboutClose', 'aboutOk']) app.wireControl(id, 'click', () => app.hideAbout());
      app.wireControl('aboutWebsite', 'click', () => app.openWebSite());
      app.wireControl('feedbackLink', 'click', (event) => app.openFeedbackLink(event));
      app.optional('bindFeedbackLink');
      app.markControlsWired(...BOUND_ELSEWHERE);
    }

    function bindHomeCommands() {
      app.wireControl('fontSizeSelect', 'change', (event, field) => app.optional('applyFontSize', fontSizeOf(field.value)));
      app.wireControl('moreBordersButton', 'click', () => app.openMoreBordersDialog(), { needs: 'openMoreBordersDialog' });
    }

    function bindViewCommands() {
      const checked = (handler) => (event, input) => handler(input.checked);
      app.wireControl('headingsToggle', 'change', checked((on) => app.setHeadingsVisible(on)));
      app.wireControl('formulaBarToggle', 'change', checked((on) => app.setFormulaBarVisible(on)));
      app.wireControl('lightSheetToggle', 'change', checked((on) => app.setLightSheetInDarkMode(on)));
      app.wireControl('gridlinesToggle', 'change', checked((on) => app.setSheetGridlines(on)));
      app.wireControl('showFormulasButton', 'click', () => app.toggleShowFormulas());
    }

    let bound = false;
    app.bindEvents = function () {
      if (bound) return;
      bound = true;
      bindTabs();
      markBoundByOwnParts();
      app.bindExclusiveMenus();
      bindFileCommands();
      bindHomeCommands();
      bindViewCommands();
      app.optional('bindFileOperations');
      app.bindPrompt();
      app.updateThemeButton();
      app.setRibbonPressedState(byId('showFormulasButton'), app.state.showFormulas);
    };

    app.fontSizeOf = fontSizeOf;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
