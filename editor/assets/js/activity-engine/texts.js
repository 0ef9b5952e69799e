// Activity runtime part: the texts of the participant view and the Author
// beyond their fixed Croatian labels, in the program's three languages. The
// activity views speak Croatian, so that is the language they ask for.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const VIEW_LANGUAGE = 'hr';

  const TEXTS = Object.freeze({
    en: Object.freeze({
      exportCanceled: 'Export cancelled: no file was saved.',
      exportFailed: 'Export failed: {error}',
      logExportedJson: 'The activity log was exported as JSON.',
      logExportedCsv: 'The activity log was exported as CSV.',
    }),
    hr: Object.freeze({
      exportCanceled: 'Izvoz je otkazan: datoteka nije spremljena.',
      exportFailed: 'Izvoz nije uspio: {error}',
      logExportedJson: 'Zapis aktivnosti izvezen je kao JSON.',
      logExportedCsv: 'Zapis aktivnosti izvezen je kao CSV.',
    }),
    sl: Object.freeze({
      exportCanceled: 'Izvoz je preklican: datoteka ni bila shranjena.',
      exportFailed: 'Izvoz ni uspel: {error}',
      logExportedJson: 'Dnevnik dejavnosti je bil izvožen kot JSON.',
      logExportedCsv: 'Dnevnik dejavnosti je bil izvožen kot CSV.',
    }),
  });

  // The text of `key` with its {words} filled in from `values`.
  function text(key, values = {}, language = VIEW_LANGUAGE) {
    const table = TEXTS[language] || TEXTS[VIEW_LANGUAGE];
    return table[key].replace(/\{(\w+)\}/g, (word, name) => (Object.hasOwn(values, name) ? String(values[name]) : word));
  }

  // What a failure says: the host answers with a plain text, a page call with an Error.
  const failureText = (error) => (error !== null && typeof error === 'object' && typeof error.message === 'string' ? error.message : String(error));

  parts.texts = Object.freeze({ text, failureText, TEXTS, VIEW_LANGUAGE });
})(typeof globalThis !== 'undefined' ? globalThis : this);
