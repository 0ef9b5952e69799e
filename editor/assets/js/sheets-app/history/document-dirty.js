// The dirty state and window title that follow the history: reported through
// the settings module's document state, or directly without that module.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const APP_NAME = 'Vemra Tallomy';
  const UNTITLED = 'Book1';
  const WORKBOOK_EXTENSION = /\.(vtaly|xlsx|ods)$/i;

  // The last component of a path written with either separator.
  function fileNameOf(path) {
    const parts = String(path || '').split(/[\\/]/);
    return parts[parts.length - 1].trim();
  }

  parts.push(function installDocumentDirty(app) {
    const state = app.state;
    let documentState = null;

    app.documentTitle = function () {
      return fileNameOf(state.filePath) || String(state.workbook.title || '').trim() || UNTITLED;
    };

    // The name a new file is suggested under: the open file's name without its
    // extension (marks.vtaly saves as marks.xlsx), else the workbook title.
    app.saveSuggestionTitle = function () {
      return app.documentTitle().replace(WORKBOOK_EXTENSION, '').trim() || UNTITLED;
    };

    function reportDirty(dirty, title) {
      if (typeof app.host.setDirty === 'function') app.host.setDirty(dirty, title);
    }

    function settingsDocumentState() {
      const module = app.settingsModule();
      if (!module || typeof module.createDocumentState !== 'function') return null;
      if (!documentState) {
        documentState = module.createDocumentState({
          appName: APP_NAME,
          getTitle: app.documentTitle,
          desktop: true,
          onChange: (current, title) => reportDirty(Boolean(current && current.dirty), title),
        });
      }
      return documentState;
    }

    function windowTitle(title, dirty) {
      const ui = app.root.VemraUI || (app.root.VemraUIParts && app.root.VemraUIParts.windowTitle);
      if (ui && typeof ui.documentWindowTitle === 'function') return ui.documentWindowTitle({ title, appName: APP_NAME, dirty });
      return (dirty ? '• ' : '') + title + ' — ' + APP_NAME;
    }

    // A workbook being installed shows its title with its grid: reports wait
    // for the repaint that paints it. `held` keeps what waits while any hold lasts.
    let held = null;
    let holds = 0;

    // Holds the title's reports; answers the function that ends this hold (once).
    app.holdTitle = function () {
      holds += 1;
      if (!held) held = { sync: false, patch: null };
      let released = false;
      return function releaseTitle() {
        if (released) return;
        released = true;
        holds -= 1;
        if (holds > 0) return;
        const { sync, patch } = held;
        held = null;
        if (patch) app.updateDocumentState(patch);
        if (sync) app.syncDirty();
      };
    };

    app.holdTitleUntilRepaint = () => app.whenGridPainted(app.holdTitle());

    app.syncDirty = function () {
      if (held) {
        held.sync = true;
        return;
      }
      // Text typed and not yet entered counts too: the window must not close over it.
      const dirty = app.workbookIsDirty() || app.optional('typingUnsaved') === true;
      const title = app.documentTitle();
      const tracked = settingsDocumentState();
      if (tracked) {
        tracked.sync({ dirty, title });
        return;
      }
      app.document.title = windowTitle(title, dirty);
      reportDirty(dirty, title);
    };

    // The other marks of the document state: `saving` while a save runs, `recovered` for a restored draft.
    app.updateDocumentState = function (patch) {
      if (held) {
        held.patch = { ...held.patch, ...patch };
        return;
      }
      const tracked = settingsDocumentState();
      if (tracked) tracked.sync(patch);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
