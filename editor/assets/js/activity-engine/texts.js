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
      criterionKept: 'The form cannot show every setting of this criterion, so it stays exactly as written:',
      criterionReplace: 'Replace the criterion',
      criterionReplaced: 'The criterion is now edited in the form; settings the form does not show will not be saved.',
      criterionLocked: 'The criterion stays as written. To capture the current state, choose “Replace the criterion” first.',
      removeMember: 'Remove the selected criterion',
      memberRemoved: 'The criterion was removed from the group.',
      chooseMember: 'Select a criterion in the group first.',
      formulaSeparator: 'Separate the parts of the formula with commas (,), not semicolons (;): this program reads a formula only with commas.',
    }),
    hr: Object.freeze({
      exportCanceled: 'Izvoz je otkazan: datoteka nije spremljena.',
      exportFailed: 'Izvoz nije uspio: {error}',
      logExportedJson: 'Zapis aktivnosti izvezen je kao JSON.',
      logExportedCsv: 'Zapis aktivnosti izvezen je kao CSV.',
      criterionKept: 'Obrazac ne može prikazati sve postavke ovog kriterija, pa ostaje točno kako je zapisan:',
      criterionReplace: 'Zamijeni kriterij',
      criterionReplaced: 'Kriterij se sada uređuje u obrascu; postavke koje obrazac ne prikazuje neće se spremiti.',
      criterionLocked: 'Kriterij ostaje kako je zapisan. Za snimanje trenutnog stanja najprije odaberite „Zamijeni kriterij”.',
      removeMember: 'Ukloni odabrani kriterij',
      memberRemoved: 'Kriterij je uklonjen iz grupe.',
      chooseMember: 'Najprije odaberite kriterij u grupi.',
      formulaSeparator: 'Dijelove formule odvojite zarezima (,), a ne točkama sa zarezom (;): ovaj program čita formulu samo sa zarezima.',
    }),
    sl: Object.freeze({
      exportCanceled: 'Izvoz je preklican: datoteka ni bila shranjena.',
      exportFailed: 'Izvoz ni uspel: {error}',
      logExportedJson: 'Dnevnik dejavnosti je bil izvožen kot JSON.',
      logExportedCsv: 'Dnevnik dejavnosti je bil izvožen kot CSV.',
      criterionKept: 'Obrazec ne more prikazati vseh nastavitev tega kriterija, zato ostane natanko tak, kot je zapisan:',
      criterionReplace: 'Zamenjaj kriterij',
      criterionReplaced: 'Kriterij se zdaj ureja v obrazcu; nastavitve, ki jih obrazec ne prikaže, ne bodo shranjene.',
      criterionLocked: 'Kriterij ostane tak, kot je zapisan. Za zajem trenutnega stanja najprej izberite »Zamenjaj kriterij«.',
      removeMember: 'Odstrani izbrani kriterij',
      memberRemoved: 'Kriterij je odstranjen iz skupine.',
      chooseMember: 'Najprej izberite kriterij v skupini.',
      formulaSeparator: 'Dele formule ločite z vejicami (,), ne s podpičji (;): ta program prebere formulo samo z vejicami.',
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
