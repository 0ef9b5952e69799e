// What a failed save tells the student: the file and the cause in the
// interface language. The host refuses in plain English: system text ending
// in "(os error N)", or its own texts for a file that is no longer what it
// wrote there; known causes are told by their number or text, any other text
// is shown as the system's own words after the file's name.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const OS_ERROR = /\(os error (\d+)\)\s*$/;
  // errno values of Linux, by the cause the student is told.
  const CAUSES = Object.freeze({
    1: 'saveFailedNoPermission',
    2: 'saveFailedFolderMissing',
    13: 'saveFailedNoPermission',
    20: 'saveFailedFolderMissing',
    28: 'saveFailedDiskFull',
    30: 'saveFailedReadOnly',
    36: 'saveFailedNameTooLong',
    122: 'saveFailedDiskFull',
  });

  // The host's own refusals of a target that changed since it was read or written.
  const HOST_CAUSES = new Map([
    ['The file changed on disk. Reopen it or choose a new name.', 'saveFailedChangedOnDisk'],
    ['The destination is no longer a regular file.', 'saveFailedNotAFile'],
  ]);

  const fileName = (path) => String(path).split(/[/\\]/).pop();

  // The key of the cause a host text names, or '' when it names none we know.
  function causeKey(text) {
    const own = HOST_CAUSES.get(String(text).trim());
    if (own) return own;
    const match = OS_ERROR.exec(text);
    return match && Object.prototype.hasOwnProperty.call(CAUSES, match[1]) ? CAUSES[match[1]] : '';
  }

  parts.push(function installSaveFailureText(app) {
    // `error` of a refused save: the file it was for rides along as `path`
    // when the write itself failed; without one it reads as any failure does.
    app.saveFailureText = function (error, fallback) {
      const raw = app.failureText(error, fallback);
      const path = error && typeof error.path === 'string' ? error.path : '';
      if (!path) return raw;
      const cause = causeKey(raw);
      const fill = (key, values) => app.t(key).replace(/\{(file|cause|detail)\}/g, (whole, name) => values[name]);
      const file = fileName(path);
      return cause ? fill('saveFailedBecause', { file, cause: app.t(cause) }) : fill('saveFailedDetail', { file, detail: raw });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
