// Activity Author part: the Author's session over one definition: the draft,
// selecting steps, the status line, export, import and the preview. The
// sections read and change the definition only through it.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { normalizeAuthorDefinition } = parts.definition;
  const { withoutData } = parts.media;
  const { portableConfig, importDefinition } = parts.mediaStore;
  const { validateDefinition } = parts.checks;
  const { texts, downloads } = root.VemraActivityEngineParts;

  const DRAFT_KEY = 'vemra.activity.author.draft.v1';
  const PREVIEW_KEY = 'vemra.activity.author.preview.v1';
  const PREVIEW_FLAGS = ['activity', 'activityDraft', 'resetActivity', 'activityAdmin'];
  const JSON_INDENT = 2;

  function loadDraft(storage) {
    try {
      const text = storage ? storage.getItem(DRAFT_KEY) : null;
      return normalizeAuthorDefinition(text ? JSON.parse(text) : {});
    } catch {
      return normalizeAuthorDefinition({});
    }
  }

  // deps: win, doc, bridge, validation, store, saveFile, controls, checkWorkbook
  // (refuses a workbook past the limits of an opened file).
  function createSession(deps) {
    const { win } = deps;
    const storage = win.localStorage;
    const listeners = [];
    const session = {
      ...deps,
      config: loadDraft(storage),
      selected: -1,
      mediaDeps: { store: deps.store, btoa: win.btoa.bind(win), atob: win.atob.bind(win), now: () => Date.now(), Blob: win.Blob, randomByte: () => win.crypto.getRandomValues(new Uint8Array(1))[0] },
      onRedraw: (listener) => listeners.push(listener),
      status: () => {},
      openFlowDesigner: () => {},
      stepLoaded: () => {},
    };

    session.activeSheetName = () => String(deps.bridge.activeSheetName() || '');

    session.saveDraft = function () {
      storage.setItem(DRAFT_KEY, JSON.stringify(withoutData(session.config)));
    };

    session.saveDraftNow = function () {
      try {
        session.saveDraft();
        session.status('Skica je spremljena lokalno.');
        return true;
      } catch (error) {
        session.status(`Skica nije spremljena: ${error.message}`, true);
        return false;
      }
    };

    // The definition before the last step deletion, offered back until anything else changes it.
    let restorable = null;
    const redraw = () => {
      for (const listener of listeners) listener();
    };

    // Replaces the definition, saves the draft silently and redraws.
    session.update = function (next) {
      restorable = null;
      session.config = normalizeAuthorDefinition(next);
      if (session.selected >= session.config.steps.length) session.selected = session.config.steps.length - 1;
      try {
        session.saveDraft();
      } catch (error) {
        session.status(`Skica nije spremljena: ${error.message}`, true);
      }
      redraw();
      return session.config;
    };

    session.selectStep = function (index) {
      session.selected = index >= 0 && index < session.config.steps.length ? index : -1;
      session.stepLoaded(session.selected >= 0 ? session.config.steps[session.selected] : null);
      redraw();
    };

    session.newStep = () => session.selectStep(-1);

    // The draft is saved at once, so a deleted step comes back only through this offer.
    session.offerRestore = function (before, index) {
      restorable = { config: before, index, title: before.steps[index].title };
      redraw();
    };

    // The title of the step that "Poništi" would bring back, or null.
    session.deletedStepTitle = () => (restorable ? restorable.title : null);

    session.restoreDeleted = function () {
      const offer = restorable;
      if (!offer) return;
      session.update(offer.config);
      session.selectStep(offer.index);
      session.status('Korak je vraćen.');
    };

    session.validate = () => validateDefinition(session.config, deps.validation);

    function reportErrors(errors) {
      if (errors.length === 0) return false;
      session.status(errors.join(' '), true);
      return true;
    }

    // True only once the file is written; a cancelled save dialog or a failure is said as such.
    session.exportJSON = async function () {
      if (reportErrors(session.validate())) return false;
      try {
        const portable = await portableConfig(session.config, session.mediaDeps);
        if (portable.missing.length) {
          session.status(`Nije moguće izvesti: nedostaju lokalne datoteke za ${portable.missing.join(', ')}.`, true);
          return false;
        }
        const outcome = await deps.saveFile(`${session.config.activityId}.json`, JSON.stringify(portable.config, null, JSON_INDENT), 'application/json');
        if (outcome === downloads.CANCELED) {
          session.status(texts.text('exportCanceled'));
          return false;
        }
      } catch (error) {
        session.status(texts.text('exportFailed', { error: texts.failureText(error) }), true);
        return false;
      }
      session.status('Konfiguracija je izvezena kao prijenosni JSON s ugrađenim medijima.');
      return true;
    };

    session.portableConfig = async () => (await portableConfig(session.config, session.mediaDeps)).config;

    session.importFile = async function (file) {
      try {
        const read = JSON.parse(await file.text());
        // Its starting workbook is refused here, with the opening's message, rather than in the preview.
        if (read !== null && typeof read === 'object' && read.initialWorkbook !== null && typeof read.initialWorkbook === 'object') deps.checkWorkbook(read.initialWorkbook);
        const imported = await importDefinition(read, session.mediaDeps);
        session.selected = -1;
        session.update(imported);
        session.stepLoaded(null);
        session.status('Konfiguracija je uvezena. Ugrađeni mediji spremljeni su u lokalni Media Library.');
        return true;
      } catch (error) {
        session.status(`Uvoz nije uspio: ${error.message}`, true);
        return false;
      }
    };

    // Unsaved work is asked about and the open workbook kept before the reload.
    session.preview = async function () {
      if (reportErrors(session.validate())) return false;
      try {
        win.sessionStorage.setItem(PREVIEW_KEY, JSON.stringify(session.config));
      } catch (error) {
        session.status(`Nije moguće pripremiti preview: ${error.message}`, true);
        return false;
      }
      if (typeof deps.bridge.prepareLeave === 'function' && !(await deps.bridge.prepareLeave())) return false;
      const address = new win.URL(win.location.href);
      address.searchParams.delete('activityAuthor');
      for (const name of PREVIEW_FLAGS) address.searchParams.set(name, '1');
      win.location.assign(address.href);
      return true;
    };

    return session;
  }

  parts.session = Object.freeze({ createSession, DRAFT_KEY, PREVIEW_KEY });
})(typeof globalThis !== 'undefined' ? globalThis : this);
