// Desktop host object part: the notices and questions of the open and save
// flows in the page's languages, and the save-format labels.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});

  const TEXTS = Object.freeze({
    en: Object.freeze({
      language: 'en',
      open: 'This preview imports values and formulas from ODS and XLSX. Styles and advanced objects may differ. Save a copy to retain the source workbook.',
      sheetNames: 'Some sheet names were empty, longer than 31 characters or used twice, and were changed.',
      save: 'Save workbook',
      format: 'File format',
      cancel: 'Cancel',
      next: 'Continue',
      copy: 'The original ODS or XLSX is preserved in this preview. Choose a path for the edited copy.',
      signature: 'The Vemra evidence of authorship is kept in the original .vtaly file. Save a copy without that evidence?',
      lost: 'The {format} copy leaves out these parts of the workbook: {features}. They stay unsaved until you save the workbook as .vtaly. Save the supported content?',
      lostBeforeClose: 'The last save as {format} left out these parts of the workbook: {features}. Save the workbook as .vtaly to keep them?',
      lostExport: 'The {format} copy leaves out these parts of the workbook: {features}. Export the supported content?',
      saveVtaly: 'Save as .vtaly',
      ods: 'Some features may change in the ODS copy. Save the supported content?',
      titles: Object.freeze({ copy: 'Save a copy', signature: 'Save without evidence', xlsx: 'Save as XLSX', ods: 'Save as ODS' }),
    }),
    hr: Object.freeze({
      language: 'hr',
      open: 'Ovaj pregled uvozi vrijednosti i formule iz ODS-a i XLSX-a. Stilovi i napredni objekti mogu se razlikovati. Spremite kopiju kako biste zadržali izvornu radnu knjigu.',
      sheetNames: 'Neki nazivi listova bili su prazni, dulji od 31 znaka ili ponovljeni, pa su promijenjeni.',
      save: 'Spremi radnu knjigu',
      format: 'Format datoteke',
      cancel: 'Odustani',
      next: 'Nastavi',
      copy: 'Izvorni ODS ili XLSX ostaje sačuvan u ovom pregledu. Odaberite putanju za uređenu kopiju.',
      signature: 'Vemra dokaz autorstva čuva se u izvornoj .vtaly datoteci. Spremiti kopiju bez tog dokaza?',
      lost: '{format} kopija izostavlja ove dijelove radne knjige: {features}. Oni ostaju nespremljeni dok radnu knjigu ne spremite kao .vtaly. Spremiti podržani sadržaj?',
      lostBeforeClose: 'Posljednje spremanje kao {format} izostavilo je ove dijelove radne knjige: {features}. Spremiti radnu knjigu kao .vtaly da biste ih zadržali?',
      lostExport: '{format} kopija izostavlja ove dijelove radne knjige: {features}. Izvesti podržani sadržaj?',
      saveVtaly: 'Spremi kao .vtaly',
      ods: 'Neke se značajke mogu promijeniti u ODS kopiji. Spremiti podržani sadržaj?',
      titles: Object.freeze({ copy: 'Spremi kopiju', signature: 'Spremi bez dokaza', xlsx: 'Spremi kao XLSX', ods: 'Spremi kao ODS' }),
    }),
    sl: Object.freeze({
      language: 'sl',
      open: 'Ta predogled uvozi vrednosti in formule iz ODS in XLSX. Slogi in napredni predmeti se lahko razlikujejo. Shranite kopijo, da ohranite izvirni delovni zvezek.',
      sheetNames: 'Nekatera imena listov so bila prazna, daljša od 31 znakov ali podvojena, zato so bila spremenjena.',
      save: 'Shrani delovni zvezek',
      format: 'Oblika datoteke',
      cancel: 'Prekliči',
      next: 'Nadaljuj',
      copy: 'Izvirni ODS ali XLSX ostane ohranjen v tem predogledu. Izberite pot za urejeno kopijo.',
      signature: 'Dokazilo o avtorstvu Vemra ostane v izvirni datoteki .vtaly. Želite shraniti kopijo brez tega dokazila?',
      lost: 'Kopija {format} izpusti te dele delovnega zvezka: {features}. Ostanejo neshranjeni, dokler delovnega zvezka ne shranite kot .vtaly. Želite shraniti podprto vsebino?',
      lostBeforeClose: 'Zadnje shranjevanje kot {format} je izpustilo te dele delovnega zvezka: {features}. Želite delovni zvezek shraniti kot .vtaly, da jih ohranite?',
      lostExport: 'Kopija {format} izpusti te dele delovnega zvezka: {features}. Želite izvoziti podprto vsebino?',
      saveVtaly: 'Shrani kot .vtaly',
      ods: 'Nekatere funkcije se lahko v kopiji ODS spremenijo. Želite shraniti podprto vsebino?',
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

  // The notice `key` of `notices` naming the parts of the workbook that a file of `format` left out.
  function lossText(notices, key, format, lost) {
    const named = root.VemraWorkbookFeatures.describe(lost, notices.language);
    return notices[key].replace('{format}', FORMAT_NAMES[format] || String(format).toUpperCase()).replace('{features}', () => named);
  }

  parts.notices = Object.freeze({ TEXTS, FORMAT_LABELS, noticesFor, lossText });
})(typeof globalThis !== 'undefined' ? globalThis : this);
