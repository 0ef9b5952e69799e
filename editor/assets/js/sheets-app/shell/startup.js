// The editor's start-up: settings, view flags, controls, the automation hook,
// the start-up workbook from the host, and the first paint.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LANGUAGES = new Set(['en', 'hr', 'sl']);
  const THEMES = new Set(['light', 'dark']);
  const NOT_SHOWN = '.ribbon-panel:not(.active), .hidden, [hidden]';
  // What the user can do to reach a control: the first of these finishes the
  // deferred start-up work before any handler sees it.
  const FIRST_INPUTS = ['pointerdown', 'mousedown', 'click', 'keydown', 'wheel', 'contextmenu', 'dragover', 'drop', 'paste'];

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

    // Icons of what the first frame shows; those of hidden panels, menus and
    // dialogs wait until after the first paint.
    function drawShownIcons() {
      const icons = app.root.VemraIcons;
      if (!icons || typeof icons.hydrate !== 'function') return;
      icons.hydrate(doc, (element) => !element.closest(NOT_SHOWN));
      app.afterFirstPaint(() => icons.hydrate(doc, (element) => !element.classList.contains('lucide-host')));
    }

    function launchSkipped() {
      try {
        return new URLSearchParams(app.root.location.search).get('splashBackground') === '1';
      } catch {
        return false;
      }
    }

    // A settings file the host could not read is told once the editor shows.
    async function tellUnreadableSettings() {
      const module = app.settingsModule();
      if (typeof app.host.unreadableSettings !== 'function' || !module || typeof module.showUnreadableSettings !== 'function') return;
      const notice = await app.host.unreadableSettings();
      if (notice) await module.showUnreadableSettings(notice);
    }

    const launchAsked = () => !launchSkipped() && typeof app.host.getLaunchProject === 'function';

    // The host marks the page before it starts when a workbook from the
    // command line waits: from the first frame, start-up shows it opening,
    // not an empty workbook under its title or tabs. Answers what ends that.
    function showLaunchOpening() {
      if (app.root.vemraLaunchWorkbookPending !== true || !launchAsked()) return () => {};
      const endBusy = app.beginBusy('openingStatus');
      const releaseTitle = app.holdTitle();
      // The empty workbook's tabs are not those of the workbook opening.
      const tabs = doc.getElementById('sheetTabs');
      if (tabs) tabs.style.visibility = 'hidden';
      return () =>
        app.whenGridPainted(() => {
          if (tabs) tabs.style.removeProperty('visibility');
          releaseTitle();
          endBusy();
        });
    }

    app.openLaunchWorkbook = async function (endOpening) {
      if (!launchAsked()) return;
      try {
        const result = await app.host.getLaunchProject();
        if (!result || result.canceled || !result.data || typeof app.loadWorkbookData !== 'function') return;
        const loaded = await app.loadWorkbookData(result.data, result.path || result.name || '', result.formatState || null, result.adopt, result.dataHandedOver);
        if (!loaded) return;
        app.optional('recordRecentWorkbook', result);
        app.optional('showOpenWarnings', result);
      } catch (error) {
        console.error('[Vemra Tallomy] startup open failed', error);
        app.showToast(app.openFailureText(error, String(error)), 'error');
      } finally {
        endOpening();
      }
    };

    // Start-up work the first frame does not need runs once that frame is
    // shown, or at once when an input reaches the page before that.
    const deferred = [];
    let deferredDone = false;
    function finishDeferred() {
      if (deferredDone) return;
      deferredDone = true;
      if (typeof app.root.removeEventListener === 'function') {
        for (const type of FIRST_INPUTS) app.root.removeEventListener(type, finishDeferred, true);
      }
      for (const task of deferred.splice(0)) task();
    }
    if (typeof app.root.addEventListener === 'function') {
      for (const type of FIRST_INPUTS) app.root.addEventListener(type, finishDeferred, true);
    }

    app.afterFirstPaint = function (task) {
      if (deferredDone) task();
      else deferred.push(task);
    };

    // The repaint start-up has already asked for, if any, is the first paint:
    // the grid is drawn once, and focused after it in the same frame.
    function firstPaint() {
      app.scheduleRender();
      return new Promise((resolve) => {
        app.root.requestAnimationFrame(() => {
          app.focusGrid();
          app.observeViewportSize();
          // After the frame this paint makes.
          app.root.requestAnimationFrame(() => app.root.setTimeout(finishDeferred, 0));
          resolve();
        });
      });
    }

    app.initialize = async function () {
      // A million row offsets need no settings: they are filled while the host reads them.
      const settingsRead = readSettings();
      app.optional('fillOffsetTables');
      const settings = await settingsRead;
      app.applyStartupSettings(settings);

      app.readViewFlags();
      app.applyViewFlags();
      app.syncViewControls();

      app.optional('buildChartEditorDialog');
      app.afterFirstPaint(() => app.optional('buildObjectFormattingControls'));

      app.optional('ensureHistoryGroupsOnAllRibbonPanels');
      drawShownIcons();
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
      app.bindPageEvents();

      app.installSmokeHookWhenAsked();
      app.optional('installActivityBridge');
      app.optional('bindActivityRibbon');
      app.optional('installHelp');
      app.optional('disableUnwiredControls');

      const endOpening = showLaunchOpening();
      app.optional('updateVirtualExtent');
      app.optional('renderSheetTabs');
      app.optional('resetHistory');
      app.optional('updateUndoRedoButtons');
      app.optional('applyLanguage');

      // The start-up workbook replaces the empty one whenever the host answers;
      // the first paint does not wait for it, but shows it opening.
      app.launchOpened = app.openLaunchWorkbook(endOpening);
      app.afterFirstPaint(() => tellUnreadableSettings().catch((error) => console.warn('[Vemra Tallomy] the settings notice failed', error)));
      if (typeof app.host.readyForExternalOpen === 'function') app.host.readyForExternalOpen();

      await firstPaint();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
