// Settings module part: the start-up notice for a settings file the host
// could not read. The host says what was wrong (`cause`, and where for bad
// JSON), which file, the folder new settings go to, and where that file is
// kept once a setting changes (`keptAs`: beside it, or the file itself when
// it stays in place; null when changes cannot be saved until it reads).
(function (root) {
  'use strict';
  const parts = root.VemraSettingsParts || (root.VemraSettingsParts = {});
  const { text } = parts.strings;

  const CAUSE_KEYS = Object.freeze({
    'not-utf8': 'settingsNotUtf8',
    'not-json': 'settingsNotJson',
    'too-large': 'settingsFileTooLarge',
    'too-deep': 'settingsTooDeep',
    'not-an-object': 'settingsNotObject',
    'not-a-file': 'settingsNotAFile',
    system: 'settingsNotOpened',
  });

  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const textOf = (value) => (typeof value === 'string' ? value : '');
  const nameOf = (path) => path.slice(path.lastIndexOf('/') + 1);
  const folderOf = (path) => path.slice(0, Math.max(path.lastIndexOf('/'), 1));

  function fill(template, values) {
    return template.replace(/\{(\w+)\}/g, (whole, name) => (hasOwn(values, name) ? String(values[name]) : whole));
  }

  // The notice's paragraph in `language`, or '' for what is no notice.
  function unreadableSettingsText(notice, language) {
    if (!notice || typeof notice !== 'object' || !hasOwn(CAUSE_KEYS, notice.cause)) return '';
    const file = textOf(notice.file);
    const keptAs = textOf(notice.keptAs);
    const values = {
      name: nameOf(file),
      fileFolder: folderOf(file),
      folder: textOf(notice.folder),
      keptName: nameOf(keptAs),
      detail: textOf(notice.detail),
      line: Number(notice.line) || 1,
      column: Number(notice.column) || 1,
    };
    const keptKey = !keptAs ? 'settingsNotSaved' : keptAs === file ? 'settingsKeptInPlace' : 'settingsKeptAside';
    return [text('settingsNotReadIntro', language), text(CAUSE_KEYS[notice.cause], language), text(keptKey, language)]
      .map((part) => fill(part, values))
      .join(' ');
  }

  function createUnreadableNotice(confirmDialog) {
    // Answers once the notice is closed; nothing is shown for what is no notice.
    async function showUnreadableSettings(notice) {
      const language = confirmDialog.language();
      const detail = unreadableSettingsText(notice, language);
      if (!detail) return false;
      await confirmDialog.showNotice({ title: text('settingsNotRead', language), detail });
      return true;
    }
    return Object.freeze({ showUnreadableSettings });
  }

  parts.unreadableNotice = Object.freeze({ unreadableSettingsText, createUnreadableNotice });
})(typeof globalThis !== 'undefined' ? globalThis : this);
