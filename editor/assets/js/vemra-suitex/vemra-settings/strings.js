// Settings module part: the texts of the settings and unsaved-changes dialogs.
// The suite string catalog answers first for the keys it knows.
(function (root) {
  'use strict';
  const parts = root.VemraSettingsParts || (root.VemraSettingsParts = {});

  const TEXTS = Object.freeze({
    en: Object.freeze({
      settings: 'Settings', general: 'General', fonts: 'Fonts', user: 'User', files: 'Files',
      language: 'Interface language', appearance: 'Appearance', interfaceScaling: 'Interface Scaling',
      system: 'System', light: 'Light', dark: 'Dark',
      measurementUnits: 'Measurement', measurementInches: 'Inches (in)', measurementCentimetres: 'Centimetres (cm)',
      defaultSheetZoom: 'Default sheet zoom', currencySettings: 'Currency formatting',
      currencyLabel: 'Currency symbol / abbreviation', currencyPosition: 'Symbol position',
      currencyBefore: 'Before amount', currencyAfter: 'After amount', currencyExample: 'Example',
      fontHelp: 'Disabled fonts stay readable in existing documents but are hidden from new font choices.',
      fontSearch: 'Search fonts', selectAll: 'Select all', selectNone: 'Select none',
      fontCategorySansSerif: 'Sans Serif', fontCategorySerif: 'Serif', fontCategoryDisplay: 'Display',
      fontCategoryHandwriting: 'Handwriting', fontCategoryMonospace: 'Monospace', fontCategoryOther: 'Other',
      bundled: 'Bundled', systemFonts: 'System fonts',
      metadataHelp: 'These details are used as author metadata in Office files and for future comments/review features.',
      name: 'Name', initials: 'Initials', organization: 'Organization', email: 'Email',
      defaultWorkbookFormat: 'Default workbook format', recentLimit: 'Recent documents limit',
      autosave: 'Save recovery information automatically', autosaveInterval: 'Recovery interval (seconds)',
      autosaveUnavailable: 'This program keeps no recovery information: only what you save is kept.',
      cancel: 'Cancel', save: 'Save', close: 'Close', settingsSaveError: 'Settings could not be saved.',
      unsavedChanges: 'Unsaved changes', saveBeforeContinuing: 'Save your changes before continuing?',
      dontSave: 'Don\u2019t Save',
      ok: 'OK',
      settingsNotRead: 'Settings not read',
      settingsNotReadIntro: 'Vemra Tallomy could not read your settings and started with the default settings.',
      settingsNotUtf8: 'The file “{name}” holds bytes that are not UTF-8 text.',
      settingsNotJson: 'The file “{name}” is not valid JSON: it goes wrong in line {line} at character {column}.',
      settingsFileTooLarge: 'The file “{name}” is larger than 256 KB.',
      settingsTooDeep: 'The file “{name}” is nested too deeply.',
      settingsNotObject: 'The file “{name}” does not hold a JSON object.',
      settingsNotAFile: '“{name}” is not an ordinary file.',
      settingsNotOpened: 'The file “{name}” could not be opened. The system said: {detail}',
      settingsKeptAside: 'The file is left as it is. Your next settings change starts new settings and keeps this file as “{keptName}”, in the folder “{folder}”.',
      settingsKeptInPlace: 'The file is left where it is, in the folder “{fileFolder}”. Your next settings change starts new settings in the folder “{folder}”.',
      settingsNotSaved: 'The file is left as it is, in the folder “{fileFolder}”, and settings changes are not saved until it can be read.',
      settingsTooLarge: 'The settings would take more than 256 KB. Shorten long entries, such as the name or the organization.',
    }),
    hr: Object.freeze({
      settings: 'Postavke', general: 'Općenito', fonts: 'Fontovi', user: 'Korisnik', files: 'Datoteke',
      language: 'Jezik sučelja', appearance: 'Izgled', interfaceScaling: 'Veličina sučelja',
      system: 'Sustav', light: 'Svijetla', dark: 'Tamna',
      measurementUnits: 'Mjerne jedinice', measurementInches: 'Inči (in)', measurementCentimetres: 'Centimetri (cm)',
      defaultSheetZoom: 'Zadano povećanje lista', currencySettings: 'Oblikovanje valute',
      currencyLabel: 'Simbol / kratica valute', currencyPosition: 'Položaj simbola',
      currencyBefore: 'Ispred iznosa', currencyAfter: 'Iza iznosa', currencyExample: 'Primjer',
      fontHelp: 'Isključeni fontovi ostaju čitljivi u postojećim dokumentima, ali se ne nude pri novom odabiru fonta.',
      fontSearch: 'Traži fontove', selectAll: 'Odaberi sve', selectNone: 'Poništi odabir',
      fontCategorySansSerif: 'Bez serifa', fontCategorySerif: 'Serifni', fontCategoryDisplay: 'Naslovni',
      fontCategoryHandwriting: 'Rukopisni', fontCategoryMonospace: 'Jednake širine', fontCategoryOther: 'Ostalo',
      bundled: 'Ugrađeni', systemFonts: 'Fontovi sustava',
      metadataHelp: 'Ovi se podaci koriste kao podaci o autoru u uredskim datotekama i za buduće komentare i recenzije.',
      name: 'Ime', initials: 'Inicijali', organization: 'Organizacija', email: 'E-pošta',
      defaultWorkbookFormat: 'Zadani oblik radne knjige', recentLimit: 'Broj nedavnih dokumenata',
      autosave: 'Automatski spremaj podatke za oporavak', autosaveInterval: 'Razmak spremanja za oporavak (sekunde)',
      autosaveUnavailable: 'Ovaj program ne čuva podatke za oporavak: zadržava se samo ono što spremite.',
      cancel: 'Odustani', save: 'Spremi', close: 'Zatvori', settingsSaveError: 'Postavke nije moguće spremiti.',
      unsavedChanges: 'Nespremljene promjene', saveBeforeContinuing: 'Spremiti promjene prije nastavka?',
      dontSave: 'Nemoj spremiti',
      ok: 'U redu',
      settingsNotRead: 'Postavke nisu učitane',
      settingsNotReadIntro: 'Vemra Tallomy nije mogao pročitati vaše postavke pa je pokrenut sa zadanim postavkama.',
      settingsNotUtf8: 'Datoteka „{name}” sadrži bajtove koji nisu UTF-8 tekst.',
      settingsNotJson: 'Datoteka „{name}” nije ispravan JSON: pogreška je u retku {line}, kod znaka {column}.',
      settingsFileTooLarge: 'Datoteka „{name}” veća je od 256 KB.',
      settingsTooDeep: 'Datoteka „{name}” previše je duboko ugniježđena.',
      settingsNotObject: 'Datoteka „{name}” ne sadrži JSON objekt.',
      settingsNotAFile: '„{name}” nije obična datoteka.',
      settingsNotOpened: 'Datoteku „{name}” nije moguće otvoriti. Sustav je javio: {detail}',
      settingsKeptAside: 'Datoteka je ostavljena kakva jest. Vaša sljedeća promjena postavki započinje nove postavke, a ovu datoteku čuva kao „{keptName}” u mapi „{folder}”.',
      settingsKeptInPlace: 'Datoteka je ostavljena gdje jest, u mapi „{fileFolder}”. Vaša sljedeća promjena postavki započinje nove postavke u mapi „{folder}”.',
      settingsNotSaved: 'Datoteka je ostavljena kakva jest, u mapi „{fileFolder}”, a promjene postavki ne spremaju se dok se ona ne može pročitati.',
      settingsTooLarge: 'Postavke bi zauzele više od 256 KB. Skratite duge unose, primjerice ime ili organizaciju.',
    }),
    sl: Object.freeze({
      settings: 'Nastavitve', general: 'Splošno', fonts: 'Pisave', user: 'Uporabnik', files: 'Datoteke',
      language: 'Jezik vmesnika', appearance: 'Videz', interfaceScaling: 'Velikost vmesnika',
      system: 'Sistem', light: 'Svetla', dark: 'Temna',
      measurementUnits: 'Merske enote', measurementInches: 'Palci (in)', measurementCentimetres: 'Centimetri (cm)',
      defaultSheetZoom: 'Privzeta povečava lista', currencySettings: 'Oblikovanje valute',
      currencyLabel: 'Simbol / okrajšava valute', currencyPosition: 'Položaj simbola',
      currencyBefore: 'Pred zneskom', currencyAfter: 'Za zneskom', currencyExample: 'Primer',
      fontHelp: 'Onemogočene pisave ostanejo berljive v obstoječih dokumentih, vendar niso ponujene pri novi izbiri pisave.',
      fontSearch: 'Iskanje pisav', selectAll: 'Izberi vse', selectNone: 'Počisti izbiro',
      fontCategorySansSerif: 'Brez serifov', fontCategorySerif: 'Serifne', fontCategoryDisplay: 'Naslovne',
      fontCategoryHandwriting: 'Rokopisne', fontCategoryMonospace: 'Enakomerne širine', fontCategoryOther: 'Drugo',
      bundled: 'Vgrajene', systemFonts: 'Sistemske pisave',
      metadataHelp: 'Ti podatki se uporabljajo kot podatki o avtorju v pisarniških datotekah in za prihodnje komentarje in pregledovanje.',
      name: 'Ime', initials: 'Začetnice', organization: 'Organizacija', email: 'E-pošta',
      defaultWorkbookFormat: 'Privzeta oblika delovnega zvezka', recentLimit: 'Število nedavnih dokumentov',
      autosave: 'Samodejno shranjuj podatke za obnovitev', autosaveInterval: 'Interval obnovitve (sekunde)',
      autosaveUnavailable: 'Ta program ne hrani podatkov za obnovitev: ohrani se le to, kar shranite.',
      cancel: 'Prekliči', save: 'Shrani', close: 'Zapri', settingsSaveError: 'Nastavitev ni bilo mogoče shraniti.',
      unsavedChanges: 'Neshranjene spremembe', saveBeforeContinuing: 'Želite shraniti spremembe, preden nadaljujete?',
      dontSave: 'Ne shrani',
      ok: 'V redu',
      settingsNotRead: 'Nastavitve niso prebrane',
      settingsNotReadIntro: 'Vemra Tallomy ni mogel prebrati vaših nastavitev in se je zagnal s privzetimi nastavitvami.',
      settingsNotUtf8: 'Datoteka „{name}“ vsebuje bajte, ki niso besedilo UTF-8.',
      settingsNotJson: 'Datoteka „{name}“ ni veljaven JSON: napaka je v vrstici {line} pri znaku {column}.',
      settingsFileTooLarge: 'Datoteka „{name}“ je večja od 256 KB.',
      settingsTooDeep: 'Datoteka „{name}“ je pregloboko gnezdena.',
      settingsNotObject: 'Datoteka „{name}“ ne vsebuje objekta JSON.',
      settingsNotAFile: '„{name}“ ni navadna datoteka.',
      settingsNotOpened: 'Datoteke „{name}“ ni bilo mogoče odpreti. Sistem je sporočil: {detail}',
      settingsKeptAside: 'Datoteka je ostala nespremenjena. Vaša naslednja sprememba nastavitev začne nove nastavitve, to datoteko pa ohrani kot „{keptName}“ v mapi „{folder}“.',
      settingsKeptInPlace: 'Datoteka je ostala, kjer je, v mapi „{fileFolder}“. Vaša naslednja sprememba nastavitev začne nove nastavitve v mapi „{folder}“.',
      settingsNotSaved: 'Datoteka v mapi „{fileFolder}“ je ostala nespremenjena; spremembe nastavitev se ne shranijo, dokler je ni mogoče prebrati.',
      settingsTooLarge: 'Nastavitve bi zasedle več kot 256 KB. Skrajšajte dolge vnose, na primer ime ali organizacijo.',
    }),
  });

  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const hasLanguage = (language) => hasOwn(TEXTS, language);

  function text(key, language) {
    const catalog = root.VemraI18n || root.VemraSuitexI18n;
    if (catalog && typeof catalog.has === 'function' && typeof catalog.t === 'function' && catalog.has(key)) {
      return catalog.t(key, language);
    }
    const table = hasLanguage(language) ? TEXTS[language] : TEXTS.en;
    return hasOwn(table, key) ? table[key] : TEXTS.en[key];
  }

  parts.strings = Object.freeze({ TEXTS, hasLanguage, text });
})(typeof globalThis !== 'undefined' ? globalThis : this);
