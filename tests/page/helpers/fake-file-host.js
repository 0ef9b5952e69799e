'use strict';
// A scripted desktop host object for page tests of the file commands: every
// member records its call; answers are set per member, and a member can be
// held so that its calls wait until the test releases them.
// Runs inside the page before its scripts (the page is opened without a bridge).
function installFakeFileHost(initial) {
  const calls = [];
  const answers = Object.assign({ listRecentWorkbooks: [], getCurrentEvidence: { available: false, reason: 'unsaved' } }, (initial && initial.answers) || {});
  const held = new Set();
  const waiting = [];
  const lastArguments = {};
  let settings = {};
  let closeHandler = null;

  const copy = (value) => (value === undefined ? null : JSON.parse(JSON.stringify(value)));

  function member(name) {
    return (...args) => {
      calls.push({ name, args: copy(args) });
      lastArguments[name] = args;
      if (held.has(name)) return new Promise((resolve, reject) => waiting.push({ name, resolve, reject }));
      const answer = answers[name];
      if (answer && answer.reject !== undefined) return Promise.reject(answer.reject);
      return Promise.resolve(copy(answer));
    };
  }

  window.vemraFolium = Object.freeze({
    platform: 'desktop',
    generalEdition: true,
    confirmReplace: member('confirmReplace'),
    saveWorkbook: member('saveWorkbook'),
    openWorkbook: member('openWorkbook'),
    openWorkbookPath: member('openWorkbookPath'),
    listRecentWorkbooks: member('listRecentWorkbooks'),
    recordRecentWorkbook: member('recordRecentWorkbook'),
    getCurrentEvidence: member('getCurrentEvidence'),
    exportOds: member('exportOds'),
    exportCsv: member('exportCsv'),
    exportPdf: member('exportPdf'),
    onRequestSaveBeforeClose(handler) {
      closeHandler = handler;
    },
    completeCloseSave(success) {
      calls.push({ name: 'completeCloseSave', args: [success] });
    },
    setDirty(dirty, title) {
      calls.push({ name: 'setDirty', args: [dirty, title] });
    },
    newIdentity() {
      calls.push({ name: 'newIdentity', args: [] });
    },
    async suiteStorageGet(key) {
      return key === 'settings' ? copy(settings) : null;
    },
    async suiteStorageSet(key, value) {
      if (key !== 'settings') return false;
      settings = copy(value);
      return true;
    },
    suiteStorageDelete(key) {
      return this.suiteStorageSet(key, {});
    },
  });

  Object.defineProperty(window, '__fakeHost', {
    value: Object.freeze({
      calls: (name) => copy(calls.filter((call) => !name || call.name === name)),
      clear() {
        calls.length = 0;
      },
      answer(name, value) {
        answers[name] = value;
      },
      hold(name) {
        held.add(name);
      },
      // Settles the oldest waiting call of the member with the answer (or rejects with `reject`).
      release(name, value, { reject } = {}) {
        held.delete(name);
        const index = waiting.findIndex((call) => call.name === name);
        if (index < 0) return false;
        const [call] = waiting.splice(index, 1);
        if (reject !== undefined) call.reject(reject);
        else call.resolve(copy(value));
        return true;
      },
      waitingCount: (name) => waiting.filter((call) => call.name === name).length,
      lastArguments: (name) => lastArguments[name],
      requestClose: () => (closeHandler ? closeHandler() : null),
    }),
  });
}

module.exports = { installFakeFileHost };
