// Desktop host object part: the notices and questions of the open and save
// flows in the page's languages, and the save-format labels.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});

  const TEXTS = Object.freeze({
    en: Object.freeze({
      language: 'en',
      open: 'This preview imports values and formulas from ODS and XLSX. Styles and advanced objects may differ. Save a copy to retain the source workbook.',
      partsLeftOut: 'This preview leaves out these parts of the file: {features}.',
      sheetNames: 'Some sheet names were empty, longer than 31 characters, used twice or held characters a sheet name cannot have, and were changed.',
      namesLeftOut: 'These defined names of the file could not be kept, and formulas that use them show #NAME?: {names}.',
      formulasAsValues: 'These formulas of the file would fill other cells here than in the file, so their cells keep the values the file shows, without the formulas: {names}.',
      moreNames: '{names} and {count} more',
      save: 'Save workbook',
      format: 'File format',
      cancel: 'Cancel',
      next: 'Continue',
      copy: 'The original ODS or XLSX is preserved in this preview. Choose a path for the edited copy.',
      signature: 'The Vemra evidence of authorship is kept in the original .vtaly file. Save a copy without that evidence?',
      lost: 'The {format} copy leaves out these parts of the workbook: {features}.',
      notReopened: 'Vemra Tallomy opens {format} files with values, formulas, names and date and time formats only, so it reopens this file without these parts: {features}.',
      staysUnsaved: 'They stay unsaved until you save the workbook as .vtaly. Save as {format} anyway?',
      lostBeforeClose: 'The last save as {format} left out these parts of the workbook: {features}.',
      notReopenedBeforeClose: 'Vemra Tallomy reopens that {format} file without these parts: {features}.',
      keepThem: 'Save the workbook as .vtaly to keep them?',
      exportAnyway: 'Export the supported content?',
      saveVtaly: 'Save as .vtaly',
      ods: 'Some features may change in the ODS copy. Save the supported content?',
      xlsx: 'Other programs may show other results for some formulas of the XLSX copy. Save it anyway?',
      titles: Object.freeze({ copy: 'Save a copy', signature: 'Save without evidence', xlsx: 'Save as XLSX', ods: 'Save as ODS' }),
    }),
    hr: Object.freeze({
      language: 'hr',
      open: 'Ovaj pregled uvozi vrijednosti i formule iz ODS-a i XLSX-a. Stilovi i napredni objekti mogu se razlikovati. Spremite kopiju kako biste zadržali izvornu radnu knjigu.',
      partsLeftOut: 'Ovaj pregled izostavlja ove dijelove datoteke: {features}.',
      sheetNames: 'Neki nazivi listova bili su prazni, dulji od 31 znaka, ponovljeni ili su sadržavali znakove koje naziv lista ne smije imati, pa su promijenjeni.',
      namesLeftOut: 'Ovi definirani nazivi iz datoteke nisu se mogli zadržati, pa formule koje ih koriste prikazuju #NAME?: {names}.',
      formulasAsValues: 'Ove formule iz datoteke ovdje bi ispunile druge ćelije nego u datoteci, pa njihove ćelije zadržavaju vrijednosti koje datoteka prikazuje, bez formula: {names}.',
      moreNames: '{names} i još {count}',
      save: 'Spremi radnu knjigu',
      format: 'Format datoteke',
      cancel: 'Odustani',
      next: 'Nastavi',
      copy: 'Izvorni ODS ili XLSX ostaje sačuvan u ovom pregledu. Odaberite putanju za uređenu kopiju.',
      signature: 'Vemra dokaz autorstva čuva se u izvornoj .vtaly datoteci. Spremiti kopiju bez tog dokaza?',
      lost: '{format} kopija izostavlja ove dijelove radne knjige: {features}.',
      notReopened: 'Vemra Tallomy otvara {format} datoteke samo s vrijednostima, formulama, nazivima te formatima datuma i vremena, pa ovu datoteku ponovno otvara bez ovih dijelova: {features}.',
      staysUnsaved: 'Oni ostaju nespremljeni dok radnu knjigu ne spremite kao .vtaly. Ipak spremiti kao {format}?',
      lostBeforeClose: 'Posljednje spremanje kao {format} izostavilo je ove dijelove radne knjige: {features}.',
      notReopenedBeforeClose: 'Vemra Tallomy tu {format} datoteku ponovno otvara bez ovih dijelova: {features}.',
      keepThem: 'Spremiti radnu knjigu kao .vtaly da biste ih zadržali?',
      exportAnyway: 'Izvesti podržani sadržaj?',
      saveVtaly: 'Spremi kao .vtaly',
      ods: 'Neke se značajke mogu promijeniti u ODS kopiji. Spremiti podržani sadržaj?',
      xlsx: 'Drugi programi za neke formule XLSX kopije mogu pokazati drugačije rezultate. Ipak je spremiti?',
      titles: Object.freeze({ copy: 'Spremi kopiju', signature: 'Spremi bez dokaza', xlsx: 'Spremi kao XLSX', ods: 'Spremi kao ODS' }),
    }),
    sl: Object.freeze({
      language: 'sl',
      open: 'Ta predogled uvozi vrednosti in formule iz ODS in XLSX. Slogi in napredni predmeti se lahko razlikujejo. Shranite kopijo, da ohranite izvirni delovni zvezek.',
      partsLeftOut: 'Ta predogled izpusti te dele datoteke: {features}.',
      sheetNames: 'Nekatera imena listov so bila prazna, daljša od 31 znakov, podvojena ali so vsebovala znake, ki jih ime lista ne sme imeti, zato so bila spremenjena.',
      namesLeftOut: 'Teh definiranih imen iz datoteke ni bilo mogoče ohraniti, zato formule, ki jih uporabljajo, prikazujejo #NAME?: {names}.',
      formulasAsValues: 'Te formule iz datoteke bi tukaj zapolnile druge celice kot v datoteki, zato njihove celice ohranijo vrednosti, ki jih prikazuje datoteka, brez formul: {names}.',
      moreNames: '{names} in še {count}',
      save: 'Shrani delovni zvezek',
      format: 'Oblika datoteke',
      cancel: 'Prekliči',
      next: 'Nadaljuj',
      copy: 'Izvirni ODS ali XLSX ostane ohranjen v tem predogledu. Izberite pot za urejeno kopijo.',
      signature: 'Dokazilo o avtorstvu Vemra ostane v izvirni datoteki .vtaly. Želite shraniti kopijo brez tega dokazila?',
      lost: 'Kopija {format} izpusti te dele delovnega zvezka: {features}.',
      notReopened: 'Vemra Tallomy odpira datoteke {format} le z vrednostmi, formulami, imeni ter oblikami zapisa datuma in časa, zato to datoteko znova odpre brez teh delov: {features}.',
      staysUnsaved: 'Ostanejo neshranjeni, dokler delovnega zvezka ne shranite kot .vtaly. Želite vseeno shraniti kot {format}?',
      lostBeforeClose: 'Zadnje shranjevanje kot {format} je izpustilo te dele delovnega zvezka: {features}.',
      notReopenedBeforeClose: 'Vemra Tallomy to datoteko {format} znova odpre brez teh delov: {features}.',
      keepThem: 'Želite delovni zvezek shraniti kot .vtaly, da jih ohranite?',
      exportAnyway: 'Želite izvoziti podprto vsebino?',
      saveVtaly: 'Shrani kot .vtaly',
      ods: 'Nekatere funkcije se lahko v kopiji ODS spremenijo. Želite shraniti podprto vsebino?',
      xlsx: 'Drugi programi lahko za nekatere formule kopije XLSX pokažejo drugačne rezultate. Jo vseeno shranim?',
      titles: Object.freeze({ copy: 'Shrani kopijo', signature: 'Shrani brez dokazila', xlsx: 'Shrani kot XLSX', ods: 'Shrani kot ODS' }),
    }),
  });

  const FORMAT_LABELS = Object.freeze([
    Object.freeze({ format: 'ods', label: 'OpenDocument Spreadsheet (.ods)' }),
    Object.freeze({ format: 'xlsx', label: 'Excel Workbook (.xlsx)' }),
    Object.freeze({ format: 'vtaly', label: 'Vemra Tallomy (.vtaly)' }),
  ]);

  // The texts for the page's declared language; any other language reads English.
  function noticesFor(doc) {
    const lang = doc && doc.documentElement ? String(doc.documentElement.lang || '') : '';
    return Object.prototype.hasOwnProperty.call(TEXTS, lang) ? TEXTS[lang] : TEXTS.en;
  }

  const FORMAT_NAMES = Object.freeze({ xlsx: 'XLSX', ods: 'ODS' });

  // The sentences of each moment: what the file left out, what this program
  // reopens it without, and the question that closes them.
  const LOSS_KEYS = Object.freeze({
    save: Object.freeze({ lost: 'lost', notReopened: 'notReopened', closing: 'staysUnsaved' }),
    close: Object.freeze({ lost: 'lostBeforeClose', notReopened: 'notReopenedBeforeClose', closing: 'keepThem' }),
    export: Object.freeze({ lost: 'lost', notReopened: 'notReopened', closing: 'exportAnyway' }),
  });

  function filled(text, format, features) {
    return text.replace('{format}', FORMAT_NAMES[format] || String(format).toUpperCase()).replace('{features}', () => features);
  }

  // The question of `moment` ("save", "close" or "export") naming, each list in its own
  // line, what a file of `format` leaves out and what a reopen here lacks besides.
  function lossQuestion(notices, moment, format, lost, notReopened = []) {
    const keys = LOSS_KEYS[moment];
    const lines = [];
    for (const [key, names] of [[keys.lost, lost], [keys.notReopened, notReopened]]) {
      if (names.length) lines.push(filled(notices[key], format, root.VemraWorkbookFeatures.describe(names, notices.language)));
    }
    lines.push(filled(notices[keys.closing], format, ''));
    return lines.join('\n');
  }

  parts.notices = Object.freeze({ TEXTS, FORMAT_LABELS, noticesFor, lossQuestion });
})(typeof globalThis !== 'undefined' ? globalThis : this);
