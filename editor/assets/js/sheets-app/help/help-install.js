// Installs the help panel with the editor's adapter and passes the editor's
// events on to it: redraws, analyses, saves, reopened files, viewed evidence.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const ACTIVITY_PARAMETERS = ['activity', 'activityConfig', 'activityDraft'];
  const EVIDENCE_VIEWED = 'vemra:authorship-evidence-viewed';

  // An activity participant's page has no help: the activity guides the student.
  function participantPage(win) {
    try {
      const params = new URLSearchParams(win.location.search);
      return ACTIVITY_PARAMETERS.some((name) => params.has(name)) && params.get('activityAdmin') !== '1';
    } catch {
      return false;
    }
  }

  parts.push(function installHelpPart(app) {
    const doc = app.document;

    function adapter() {
      return Object.freeze({
        language: () => app.state.language || 'en',
        label: (key) => app.t(key),
        start: (course, title) => app.startPracticeBook(course, title),
        // The grid measures its viewport on every render.
        resize: () => app.scheduleRender(),
        focusGrid: () => app.focusGrid(),
        openMenu: (menu, anchor) => app.toggleRibbonPopup(menu, anchor),
        closeMenu: (menu, restoreFocus) => {
          app.optional('hideMenus');
          const anchor = doc.querySelector(`[aria-controls="${menu.id}"]`);
          if (anchor) anchor.setAttribute('aria-expanded', 'false');
          if (restoreFocus && anchor) anchor.focus();
        },
      });
    }

    app.installHelp = function () {
      const help = root.VemraFoliumHelp;
      if (!help) return null;
      const installed = help.install({ document: doc, adapter: adapter(), enabled: !participantPage(app.root) });
      if (!installed) return null;
      app.help = installed;
      doc.addEventListener(EVIDENCE_VIEWED, (event) => {
        const detail = event.detail || {};
        installed.fileEvent('reviewed', { ...detail, dirty: detail.dirty === true || app.workbookIsDirty() });
      });
      app.wireControl('sheetsWrittenHelp', 'click', () => installed.openWritten());
      app.wireControl('sheetsHelpAbout', 'click', () => app.showAbout());
      return installed;
    };

    app.openHelp = function () {
      if (app.help) app.help.openWritten();
    };

    app.updateHelpLive = function () {
      if (app.help) app.help.updateLive();
    };

    // Goal Seek, Data Table, scenarios and Solver report their runs here.
    app.helpAnalysisEvent = function (kind, result) {
      if (app.help) app.help.analysisEvent(kind, result);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
