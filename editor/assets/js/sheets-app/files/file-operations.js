// New, Open, Save and Save As over the host object, guarded so that a workbook
// is never replaced while a save runs, unsaved changes are never dropped
// without asking, and edits made while a dialog was open are noticed.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const OPEN_FAILED = 'Could not open workbook.';
  const DISCARD_QUESTION = 'Discard unsaved changes?';
  const MESSAGES = Object.freeze({
    saved: { en: 'Saved', hr: 'Spremljeno', sl: 'Shranjeno' },
    savedIncompleteUnnamed: {
      en: 'Saved. Some parts of the workbook stay unsaved: save as .vtaly to keep them.',
      hr: 'Spremljeno. Neki dijelovi radne knjige ostaju nespremljeni: spremite kao .vtaly da biste ih zadržali.',
      sl: 'Shranjeno. Nekateri deli delovnega zvezka ostanejo neshranjeni: shranite kot .vtaly, da jih ohranite.',
    },
    savedIncomplete: {
      en: 'Saved. These parts of the workbook stay unsaved until you save it as .vtaly: {features}.',
      hr: 'Spremljeno. Ovi dijelovi radne knjige ostaju nespremljeni dok je ne spremite kao .vtaly: {features}.',
      sl: 'Shranjeno. Ti deli delovnega zvezka ostanejo neshranjeni, dokler ga ne shranite kot .vtaly: {features}.',
    },
    saveFailed: { en: 'Unable to save workbook.', hr: 'Radnu knjigu nije moguće spremiti.', sl: 'Delovnega zvezka ni mogoče shraniti.' },
  });

  const isObject = (value) => value !== null && typeof value === 'object';
  const textList = (list) => (Array.isArray(list) ? list.filter((item) => typeof item === 'string' && item.trim()) : []);

  parts.push(function installFileOperations(app) {
    const state = app.state;
    state.saveOperation = null;
    state.replacingWorkbook = false;

    const message = (key) => MESSAGES[key][state.language] || MESSAGES[key].en;

    // The evidence state of the file opened or saved, shown in the status bar.
    function showEvidenceState(result) {
      state.evidenceVerification = isObject(result) && isObject(result.verification) ? result.verification : null;
      app.updateStatus();
    }

    // What help learns of a saved or opened signed file.
    function tellHelpFile(stage, result) {
      if (!app.help || typeof app.help.fileEvent !== 'function') return;
      const manifest = isObject(result.manifest) ? result.manifest : {};
      const owner = isObject(result.authorship) && isObject(result.authorship.studentOwner) ? result.authorship.studentOwner : {};
      const verified = isObject(result.verification) && result.verification.status === 'verified';
      app.help.fileEvent(stage, {
        projectId: manifest.projectId || '',
        contentSha256: manifest.contentSha256 || '',
        signed: verified && typeof owner.fullName === 'string' && owner.fullName.trim() !== '',
      });
    }

    // The host's notices for an opened file, then what its import lost; each once.
    app.showOpenWarnings = function (result) {
      if (!app.host.generalEdition || !isObject(result)) return;
      const data = isObject(result.data) ? result.data : {};
      const warnings = [...new Set([...textList(result.warnings), ...textList(data.importWarnings)])];
      if (warnings.length > 0) app.showToast(warnings.join(' '));
    };

    // A workbook opened or saved (a file only ever saved too) enters the
    // recent list; a failure is only logged.
    app.recordRecentWorkbook = function (result) {
      if (!isObject(result) || typeof app.host.recordRecentWorkbook !== 'function') return;
      Promise.resolve()
        .then(() => app.host.recordRecentWorkbook(result))
        .catch((error) => console.warn('[Recent workbooks]', error));
    };

    // question: the settings dialog's options ({ detail } says what happens next).
    async function askUnsavedChanges(question) {
      if (typeof app.host.confirmReplace === 'function') return app.host.confirmReplace(question);
      const settings = app.settingsModule();
      if (settings && typeof settings.confirmUnsavedChanges === 'function') return settings.confirmUnsavedChanges(question);
      return app.root.confirm(question.detail || DISCARD_QUESTION) ? 'discard' : 'cancel';
    }

    app.confirmReplaceCurrent = async function (question = {}) {
      if (!app.workbookIsDirty()) return true;
      const answer = await askUnsavedChanges(question);
      if (answer === 'save') return (await runSave(false, true)) && !app.workbookIsDirty();
      return answer === 'discard';
    };

    app.replaceWorkbook = async function (action) {
      if (state.replacingWorkbook) return false;
      state.replacingWorkbook = true;
      try {
        if (state.saveOperation) await state.saveOperation;
        if (!(await app.confirmReplaceCurrent())) return false;
        return Boolean(await action(app.beginSaveCheckpoint()));
      } catch (error) {
        app.showToast(app.openFailureText(error, OPEN_FAILED), 'error');
        return false;
      } finally {
        state.replacingWorkbook = false;
      }
    };

    function hostOpenDialog() {
      return typeof app.host.openWorkbook === 'function' ? app.host.openWorkbook({ deferAdoption: true }) : null;
    }

    app.openWorkbook = function (read, fallbackPath) {
      const reader = typeof read === 'function' ? read : hostOpenDialog;
      const endBusy = app.beginBusy('openingStatus');
      let loaded = false;
      const opened = app.replaceWorkbook(async (checkpoint) => {
        const result = await reader();
        if (!isObject(result) || result.canceled || result.unsupported) return false;
        if (result.error) {
          app.showToast(String(result.error), 'error');
          return false;
        }
        // Edits made while the file dialog was open are asked about again.
        if (!app.workbookAtCheckpoint(checkpoint) && !(await app.confirmReplaceCurrent())) return false;
        const path = result.path || fallbackPath || '';
        if (!app.loadWorkbookData(result.data, path, result.formatState || null, result.adopt, result.dataHandedOver)) return false;
        tellHelpFile('reopened', result);
        showEvidenceState(result);
        app.recordRecentWorkbook(result);
        app.showOpenWarnings(result);
        loaded = true;
        return true;
      });
      // The wait ends with the new workbook painted, or at once when none was loaded.
      return opened.finally(() => (loaded ? app.whenGridPainted(endBusy) : endBusy()));
    };

    app.newWorkbook = function () {
      return app.replaceWorkbook(() => {
        if (typeof app.host.newIdentity === 'function') app.host.newIdentity();
        const loaded = app.loadWorkbookData(new app.engines.model.WorkbookModel().toJSON(), '', null, null);
        if (loaded) showEvidenceState(null);
        return loaded;
      });
    };

    function requestStudentOwner() {
      const ui = app.root.VemraStudentOwnerUI;
      return ui && typeof ui.prompt === 'function' ? ui.prompt() : null;
    }

    // keepEverything: the save must keep the whole workbook, in a package when the file's format cannot.
    function savePayload(saveAs, keepEverything) {
      const payload = {
        data: state.workbook.toJSON(),
        title: app.saveSuggestionTitle(),
        saveAs,
        keepEverything,
        studentOwner: null,
        locale: state.language,
      };
      if (app.host.generalEdition) {
        payload.prepareOds = () => app.prepareOdsDocument(payload.data);
        payload.buildOds = app.buildOdsFile;
        payload.prepareXlsx = () => app.prepareXlsxBytes(payload.data);
        payload.requestStudentOwner = requestStudentOwner;
      }
      return payload;
    }

    // What a file left out of the workbook, and what this editor reopens it
    // without; either keeps the workbook unsaved.
    const partsLeftOut = (result) => [...textList(result.lost), ...textList(result.notReopened)];

    // The toast after a save, naming the parts that stay unsaved as the save
    // question did; parts the page has no name for still keep it unsaved.
    function savedText(leftOut) {
      if (leftOut.length === 0) return message('saved');
      const named = app.root.VemraWorkbookFeatures.describe(leftOut, state.language);
      return named ? message('savedIncomplete').replace('{features}', () => named) : message('savedIncompleteUnnamed');
    }

    async function performSave(saveAs, keepEverything) {
      app.optional('updateDocumentState', { saving: true });
      const checkpoint = app.beginSaveCheckpoint();
      try {
        if (typeof app.host.saveWorkbook !== 'function') throw new Error(message('saveFailed'));
        const result = await app.host.saveWorkbook(savePayload(saveAs, keepEverything));
        if (!isObject(result) || result.canceled) return false;
        if (result.error) {
          app.showToast(String(result.error), 'error');
          return false;
        }
        if (typeof result.path === 'string' && result.path) state.filePath = result.path;
        tellHelpFile('saved', result);
        showEvidenceState(result);
        const leftOut = partsLeftOut(result);
        const incomplete = leftOut.length > 0;
        if (incomplete) app.syncDirty();
        else app.finishSaveCheckpoint(checkpoint);
        app.optional('updateDocumentState', { recovered: false });
        app.recordRecentWorkbook(result);
        app.showToast(savedText(leftOut));
        return true;
      } catch (error) {
        app.showToast(app.saveFailureText(error, message('saveFailed')), 'error');
        return false;
      }
    }

    // One save at a time: a second request joins the running one.
    function runSave(saveAs, keepEverything) {
      if (!state.saveOperation) {
        const endBusy = app.beginBusy('savingStatus');
        state.saveOperation = performSave(Boolean(saveAs), keepEverything === true).finally(() => {
          endBusy();
          state.saveOperation = null;
          app.optional('updateDocumentState', { saving: false });
        });
      }
      return state.saveOperation;
    }

    app.saveWorkbook = function (saveAs, keepEverything) {
      if (state.replacingWorkbook) return Promise.resolve(false);
      return runSave(saveAs, keepEverything);
    };

    app.completeSaveBeforeClose = async function () {
      const saved = await app.saveWorkbook(false, true);
      if (typeof app.host.completeCloseSave === 'function') app.host.completeCloseSave(saved && !app.workbookIsDirty());
    };

    app.bindFileOperations = function () {
      app.wireControl('fileNewButton', 'click', () => app.newWorkbook());
      app.wireControl('fileOpenButton', 'click', () => app.openWorkbook());
      app.wireControl('fileSaveButton', 'click', () => app.saveWorkbook(false));
      app.wireControl('fileSaveAsButton', 'click', () => app.saveWorkbook(true));
      app.optional('bindRecentMenu');
      app.optional('bindFileShortcuts');
      app.optional('bindFileExports');
      app.optional('bindCsvExportDialog');
      if (typeof app.host.onRequestSaveBeforeClose === 'function') app.host.onRequestSaveBeforeClose(app.completeSaveBeforeClose);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
