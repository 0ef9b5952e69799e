// The editor's start-up: settings, view flags, controls, the automation hook,
// the start-up workbook from the host, and the first paint.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LANGUAGES = new Set(['en', 'hr', 'sl']);
  const THEMES = new Set(['light', 'dark']);

  parts.push(function installStartup(app) {
    const state = app.state;
    const doc = app.document;

    app.settingsModule = function () {
      const module = app.root.VemraSettings || app.root.VemraSuitexSettings;
      return module && typeof module === 'object' ? module : null;
    };

    // Zoom, language and theme from the settings; the state's defaults without a settings module.
    app.applyStartupSettings = function (settings) {
      const module = app.settingsModule();
      const ui = settings && typeof settings.ui === 'object' && settings.ui ? settings.ui : {};
      if (module) {
        state.defaultSheetZoom = Number(module.resolveSheetZoom(ui.defaultSheetZoom)) || 100;
        const language = module.resolveLanguage(ui.language);
        if (LANGUAGES.has(language)) state.language = language;
      }
      state.zoom = state.defaultSheetZoom / 100;
      const theme = module ? module.resolveAppearance(ui.appearance) : '';
      doc.documentElement.setAttribute('data-theme', THEMES.has(theme) ? theme : 'light');
    };

    async function readSettings() {
      const module = app.settingsModule();
      return module && typeof module.load === 'function' ? module.load() : null;
    }

    function hydrateIcons() {
      const icons = app.root.VemraIcons;
      if (icons && typeof icons.hydrate === 'function') icons.hydrate(doc);
    }

    function launchSkipped() {
      try {
        return new URLSearchParams(app.root.location.search).get('splashBackground') === '1';
      } catch {
        return false;
      }
    }

    app.openLaunchWorkbook = async function () {
      if (launchSkipped() || typeof app.host.getLaunchProject !== 'function') return;
      try {
        const result = await app.host.getLaunchProject();
        if (!result || result.canceled || !result.data || typeof app.loadWorkbookData !== 'function') return;
        const loaded = await app.loadWorkbookData(result.data, result.path || result.name || '', result.formatState || null, result.adopt, result.dataHandedOver);
        if (!loaded) return;
        app.optional('recordRecentWorkbook', result);
        app.optional('showOpenWarnings', result);
      } catch (error) {
        console.error('[Vemra Tallomy] startup open failed', error);
        app.showToast(app.failureText(error, String(error)), 'error');
      }
    };

    function firstPaint() {
      return new Promise((resolve) => {
        app.root.requestAnimationFrame(() => {
          app.render();
          app.focusGrid();
          app.observeViewportSize();
          resolve();
        });
      });
    }

    app.initialize = async function () {
      const settings = await readSettings();
      app.applyStartupSettings(settings);

      app.readViewFlags();
      app.applyViewFlags();
      app.syncViewControls();

      app.optional('buildChartEditorDialog');
      app.optional('renderObjectFormattingControls');

      app.optional('ensureHistoryGroupsOnAllRibbonPanels');
      hydrateIcons();
      app.optional('wrapColorInputs');
      app.optional('fillFontBox');

      app.bindTooltips();
      app.optional('bindEvents');
      app.optional('bindMenusAndPickers');
      app.optional('bindViewportControls');
      app.optional('bindHistoryControls');
      app.optional('bindStructureCommands');
      app.optional('bindClipboardCommands');
      app.optional('bindSortAndFilter');
      app.optional('bindSheetControls');
      app.optional('bindDataTools');
      app.optional('bindFormulaTools');
      app.optional('bindChartTools');
      app.optional('bindPrinting');
      app.optional('bindAnnotations');
      app.optional('bindWhatIf');
      app.optional('bindGridInput');
      app.optional('bindFloatingObjects');
      app.optional('bindObjectFormattingControls');
      app.bindPageEvents();

      app.installSmokeHookWhenAsked();
      app.optional('installActivityBridge');
      app.optional('bindActivityRibbon');
      app.optional('installHelp');
      app.optional('disableUnwiredControls');

      app.optional('recomputeOffsets');
      app.optional('renderSheetTabs');
      app.optional('resetHistory');
      app.optional('updateUndoRedoButtons');
      app.optional('applyLanguage');

      // The start-up workbook replaces the empty one whenever the host answers;
      // the first paint does not wait for it.
      app.launchOpened = app.openLaunchWorkbook();
      if (typeof app.host.readyForExternalOpen === 'function') app.host.readyForExternalOpen();

      await firstPaint();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
