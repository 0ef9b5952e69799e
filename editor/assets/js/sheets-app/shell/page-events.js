// Page events: the editor's listeners and the helper that fires its own.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SETTINGS_APPLIED = 'vemra:suitex-settings-applied';

  parts.push(function installPageEvents(app) {
    const state = app.state;

    // Every page event is a CustomEvent with a plain-object detail.
    app.dispatchPageEvent = function (name, detail, target) {
      const event = new app.root.CustomEvent(name, { detail: detail === undefined ? null : detail, bubbles: false });
      (target || app.root).dispatchEvent(event);
    };

    function onSettingsApplied(event) {
      const module = app.settingsModule();
      if (!module) return;
      const settings = event.detail && typeof event.detail === 'object' ? event.detail : {};
      const ui = settings.ui && typeof settings.ui === 'object' ? settings.ui : {};
      const zoom = Number(module.resolveSheetZoom(ui.defaultSheetZoom)) || 100;
      if (zoom !== state.defaultSheetZoom) {
        state.defaultSheetZoom = zoom;
        state.zoom = zoom / 100;
        app.optional('applyZoom', state.zoom);
        app.syncViewControls();
      }
      app.optional('updateThemeButton');
      app.scheduleRender();
      const language = module.resolveLanguage(ui.language);
      if (language !== state.language && ['en', 'hr', 'sl'].includes(language)) {
        state.language = language;
        app.optional('applyLanguage');
      }
    }

    let bound = false;
    app.bindPageEvents = function () {
      if (bound) return;
      bound = true;
      app.root.addEventListener(SETTINGS_APPLIED, onSettingsApplied);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
