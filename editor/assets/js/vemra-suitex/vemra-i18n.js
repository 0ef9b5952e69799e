// The suite string catalog: the texts the shared runtime shows, in English,
// Croatian and Slovenian, with a lookup that never returns an empty text.
(function (root, factory) {
  'use strict';
  const api = factory();
  root.VemraSuitexI18n = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const VERSION = '1.5.0';
  const DEFAULT_LOCALE = 'en';

  // One row per key: English, Croatian, Slovenian.
  const ROWS = [
    ['file', 'File', 'Datoteka', 'Datoteka'],
    ['home', 'Home', 'Polazno', 'Osnovno'],
    ['insert', 'Insert', 'Umetanje', 'Vstavljanje'],
    ['layout', 'Layout', 'Raspored', 'Postavitev'],
    ['review', 'Review', 'Pregled', 'Pregled'],
    ['view', 'View', 'Prikaz', 'Pogled'],
    ['newProject', 'New', 'Novo', 'Novo'],
    ['newWorkbook', 'New', 'Novo', 'Novo'],
    ['open', 'Open', 'Otvori', 'Odpri'],
    ['openProject', 'Open', 'Otvori', 'Odpri'],
    ['save', 'Save', 'Spremi', 'Shrani'],
    ['saveAs', 'Save As…', 'Spremi kao…', 'Shrani kot…'],
    ['print', 'Print', 'Ispis', 'Natisni'],
    ['export', 'Export', 'Izvoz', 'Izvozi'],
    ['appearance', 'Appearance', 'Izgled', 'Videz'],
    ['darkMode', 'Dark Mode', 'Tamni način', 'Temni način'],
    ['lightMode', 'Light Mode', 'Svijetli način', 'Svetli način'],
    ['language', 'Language', 'Jezik', 'Jezik'],
    ['uiLanguage', 'Language', 'Jezik', 'Jezik'],
    ['about', 'About', 'O programu', 'O programu'],
    ['help', 'Help', 'Pomoć', 'Pomoč'],
    ['settings', 'Settings', 'Postavke', 'Nastavitve'],
    ['undo', 'Undo', 'Poništi', 'Razveljavi'],
    ['redo', 'Redo', 'Ponovi', 'Uveljavi'],
    ['history', 'History', 'Povijest', 'Zgodovina'],
    ['paste', 'Paste', 'Zalijepi', 'Prilepi'],
    ['cut', 'Cut', 'Izreži', 'Izreži'],
    ['copy', 'Copy', 'Kopiraj', 'Kopiraj'],
    ['clipboard', 'Clipboard', 'Međuspremnik', 'Odložišče'],
    ['font', 'Font', 'Font', 'Pisava'],
    ['alignment', 'Alignment', 'Poravnanje', 'Poravnava'],
    ['top', 'Top', 'Vrh', 'Zgoraj'],
    ['middle', 'Middle', 'Sredina', 'Sredina'],
    ['bottom', 'Bottom', 'Dno', 'Spodaj'],
    ['general', 'General', 'Općenito', 'Splošno'],
    ['number', 'Number', 'Broj', 'Število'],
    ['currency', 'Currency', 'Valuta', 'Valuta'],
    ['percent', 'Percent', 'Postotak', 'Odstotek'],
    ['date', 'Date', 'Datum', 'Datum'],
    ['clear', 'Clear', 'Očisti', 'Počisti'],
    ['find', 'Find', 'Traži', 'Najdi'],
    ['search', 'Search', 'Pretraživanje', 'Iskanje'],
    ['replace', 'Replace', 'Zamijeni', 'Zamenjaj'],
    ['replaceAll', 'Replace All', 'Zamijeni sve', 'Zamenjaj vse'],
    ['editing', 'Editing', 'Uređivanje', 'Urejanje'],
    ['image', 'Image', 'Slika', 'Slika'],
    ['picture', 'Picture', 'Slika', 'Slika'],
    ['object', 'Object', 'Objekt', 'Predmet'],
    ['table', 'Table', 'Tablica', 'Tabela'],
    ['shape', 'Shape', 'Oblik', 'Oblika'],
    ['connector', 'Connector', 'Poveznik', 'Povezovalnik'],
    ['straightConnector', 'Straight Connector', 'Ravni poveznik', 'Raven povezovalnik'],
    ['elbowConnector', 'Elbow Connector', 'Lomljeni poveznik', 'Kolenski povezovalnik'],
    ['historyConnectorInserted', 'Connector inserted', 'Poveznik umetnut', 'Povezovalnik vstavljen'],
    ['historyConnectorChanged', 'Connector changed', 'Poveznik promijenjen', 'Povezovalnik spremenjen'],
    ['historyConnectorStyleChanged', 'Connector style changed', 'Stil poveznika promijenjen', 'Slog povezovalnika spremenjen'],
    ['historyConnectorRoutingChanged', 'Connector routing changed', 'Putanja poveznika promijenjena', 'Potek povezovalnika spremenjen'],
    ['chart', 'Chart', 'Grafikon', 'Grafikon'],
    ['chartStyle', 'Chart style', 'Stil grafikona', 'Slog grafikona'],
    ['style', 'Style', 'Stil', 'Slog'],
    ['textFrame', 'Text Frame', 'Tekstni okvir', 'Besedilni okvir'],
    ['lines', 'Lines', 'Crte', 'Črte'],
    ['objects', 'Objects', 'Objekti', 'Predmeti'],
    ['links', 'Links', 'Poveznice', 'Povezave'],
    ['hyperlink', 'Hyperlink', 'Hiperveza', 'Hiperpovezava'],
    ['qrCode', 'QR Code', 'QR kod', 'Koda QR'],
    ['barcode', 'Bar Code', 'Crtični kod', 'Črtna koda'],
    ['symbol', 'Symbol', 'Simbol', 'Simbol'],
    ['fill', 'Fill', 'Ispuna', 'Polnilo'],
    ['line', 'Line', 'Crta', 'Črta'],
    ['shadow', 'Shadow', 'Sjena', 'Senca'],
    ['effects', 'Effects', 'Efekti', 'Učinki'],
    ['glow', 'Glow', 'Sjaj', 'Žarenje'],
    ['softEdges', 'Soft Edges', 'Meki rubovi', 'Mehki robovi'],
    ['reflection', 'Reflection', 'Odraz', 'Odsev'],
    ['reflectionTight', 'Tight', 'Uski', 'Tesen'],
    ['reflectionHalf', 'Half', 'Polovični', 'Polovičen'],
    ['reflectionFull', 'Full', 'Puni', 'Poln'],
    ['size', 'Size', 'Veličina', 'Velikost'],
    ['corners', 'Corners', 'Kutovi', 'Vogali'],
    ['rotate', 'Rotate', 'Zakreni', 'Zasukaj'],
    ['position', 'Position', 'Položaj', 'Položaj'],
    ['arrange', 'Arrange', 'Rasporedi', 'Razporedi'],
    ['bringToFront', 'Bring to Front', 'Postavi ispred svega', 'Postavi v ospredje'],
    ['bringForward', 'Bring Forward', 'Pomakni naprijed', 'Pomakni naprej'],
    ['sendBackward', 'Send Backward', 'Pomakni natrag', 'Pomakni nazaj'],
    ['sendToBack', 'Send to Back', 'Postavi iza svega', 'Postavi v ozadje'],
    ['group', 'Group', 'Grupiraj', 'Združi v skupino'],
    ['ungroup', 'Ungroup', 'Razgrupiraj', 'Razdruži skupino'],
    ['delete', 'Delete', 'Izbriši', 'Izbriši'],
    ['duplicate', 'Duplicate', 'Udvostruči', 'Podvoji'],
    ['properties', 'Properties', 'Svojstva', 'Lastnosti'],
    ['cancel', 'Cancel', 'Odustani', 'Prekliči'],
    ['ok', 'OK', 'U redu', 'V redu'],
    ['apply', 'Apply', 'Primijeni', 'Uporabi'],
    ['close', 'Close', 'Zatvori', 'Zapri'],
    ['reset', 'Reset', 'Vrati na zadano', 'Ponastavi'],
    ['none', 'None', 'Ništa', 'Brez'],
    ['transparent', 'Transparent', 'Prozirno', 'Prosojno'],
    ['noFill', 'No fill', 'Bez ispune', 'Brez polnila'],
    ['standardColors', 'Standard Colors', 'Standardne boje', 'Standardne barve'],
    ['themeColors', 'Theme Colors', 'Boje teme', 'Barve teme'],
    ['lastUsedColors', 'Last used Colors', 'Nedavno korištene boje', 'Nazadnje uporabljene barve'],
    ['moreColors', 'More Colors…', 'Više boja…', 'Več barv…'],
    ['colorValue', 'Color', 'Boja', 'Barva'],
    ['colorSpectrum', 'Color spectrum', 'Spektar boja', 'Barvni spekter'],
    ['hue', 'Hue', 'Nijansa', 'Odtenek'],
    ['enterHexColor', 'Enter HEX color', 'Unesite HEX boju', 'Vnesite barvo HEX'],
    ['pickColorFromScreen', 'Eyedropper', 'Kapaljka', 'Kapalka'],
    ['accessibility', 'Accessibility', 'Pristupačnost', 'Dostopnost'],
    ['accessibilityCheck', 'Check Accessibility', 'Provjeri pristupačnost', 'Preveri dostopnost'],
    ['accessibilityName', 'Accessible name', 'Pristupačni naziv', 'Dostopno ime'],
    ['accessibilityDescription', 'Description', 'Opis', 'Opis'],
    ['decorative', 'Decorative', 'Ukrasno', 'Okrasno'],
    ['focusable', 'Focusable', 'Može primiti fokus', 'Lahko prejme fokus'],
    ['tabOrder', 'Tab order', 'Redoslijed tabulatora', 'Vrstni red tabulatorke'],
    ['semanticRole', 'Semantic role', 'Semantička uloga', 'Semantična vloga'],
    ['accessibilityPassed', 'No accessibility issues found.', 'Nisu pronađeni problemi s pristupačnošću.', 'Ni najdenih težav z dostopnostjo.'],
    ['accessibilityIssues', 'Accessibility issues', 'Problemi s pristupačnošću', 'Težave z dostopnostjo'],
    ['accessibilityMissingName',
      '{name}: add an accessible name or mark the object decorative.',
      '{name}: dodajte pristupačni naziv ili označite objekt kao ukrasni.',
      '{name}: dodajte dostopno ime ali označite predmet kot okrasni.'],
    ['accessibilityMissingDescription',
      '{name}: add alternative text/description or mark the object decorative.',
      '{name}: dodajte zamjenski tekst/opis ili označite objekt kao ukrasni.',
      '{name}: dodajte nadomestno besedilo/opis ali označite predmet kot okrasni.'],
    ['accessibilityDecorativeInteractive',
      '{name}: interactive objects cannot be decorative.',
      '{name}: interaktivni objekti ne mogu biti ukrasni.',
      '{name}: interaktivni predmeti ne morejo biti okrasni.'],
    ['accessibilityMediaAlternativeMissing',
      '{name}: media has no transcript or description.',
      '{name}: medij nema transkript ni opis.',
      '{name}: medij nima prepisa ali opisa.'],
    ['accessibilityVideoCaptionsMissing',
      '{name}: video with audio has no captions.',
      '{name}: videozapis sa zvukom nema titlove.',
      '{name}: videoposnetek z zvokom nima podnapisov.'],
    ['accessibilityVideoCaptionsInvalid',
      '{name}: WebVTT captions are invalid.',
      '{name}: titlovi WebVTT nisu valjani.',
      '{name}: podnapisi WebVTT niso veljavni.'],
    ['accessibilityContrastLow',
      '{name}: text contrast is {ratio}:1; at least {required}:1 is recommended.',
      '{name}: kontrast teksta je {ratio}:1; preporučuje se najmanje {required}:1.',
      '{name}: kontrast besedila je {ratio}:1; priporočeno je vsaj {required}:1.'],
    ['accessibilityLanguageMissing', 'Document language is missing.', 'Jezik dokumenta nije naveden.', 'Jezik dokumenta ni določen.'],
    ['accessibilityLanguageInvalid',
      'Document language “{value}” is not a valid language tag.',
      'Jezik dokumenta „{value}“ nije valjana jezična oznaka.',
      'Jezik dokumenta »{value}« ni veljavna jezikovna oznaka.'],
    ['errors', 'Errors', 'Pogreške', 'Napake'],
    ['warnings', 'Warnings', 'Upozorenja', 'Opozorila'],
    ['information', 'Information', 'Informacije', 'Informacije'],
    ['generalSettings', 'General', 'Općenito', 'Splošno'],
    ['fonts', 'Fonts', 'Fontovi', 'Pisave'],
    ['user', 'User', 'Korisnik', 'Uporabnik'],
    ['files', 'Files', 'Datoteke', 'Datoteke'],
    ['system', 'System', 'Sustav', 'Sistem'],
    ['light', 'Light', 'Svijetla', 'Svetla'],
    ['dark', 'Dark', 'Tamna', 'Temna'],
    ['name', 'Name', 'Ime', 'Ime'],
    ['initials', 'Initials', 'Inicijali', 'Začetnice'],
    ['organization', 'Organization', 'Organizacija', 'Organizacija'],
    ['email', 'Email', 'E-pošta', 'E-pošta'],
    ['unsavedChanges', 'Unsaved changes', 'Nespremljene promjene', 'Neshranjene spremembe'],
    ['saveBeforeContinuing', 'Save your changes before continuing?', 'Spremiti promjene prije nastavka?', 'Želite shraniti spremembe, preden nadaljujete?'],
    ['dontSave', 'Don’t Save', 'Nemoj spremiti', 'Ne shrani'],
  ];

  const LOCALES = ['en', 'hr', 'sl'];
  const CATALOG = Object.freeze(Object.fromEntries(LOCALES.map((locale, column) => [
    locale,
    Object.freeze(Object.fromEntries(ROWS.map((row) => [row[0], row[column + 1]]))),
  ])));

  const hasOwn = (map, key) => Object.prototype.hasOwnProperty.call(map, key);

  function normalizeLocale(value) {
    const language = String(value || '').toLowerCase().replace('_', '-').split('-')[0];
    return hasOwn(CATALOG, language) ? language : DEFAULT_LOCALE;
  }

  function has(key) {
    return hasOwn(CATALOG.en, String(key));
  }

  // "accessibilityCheck" -> "Accessibility Check", "save_as-copy" -> "Save as copy".
  function readableKey(key) {
    const text = String(key === null || key === undefined ? '' : key)
      .replace(/(\p{Ll})(\p{Lu})/gu, '$1 $2')
      .replace(/[_-]+/g, ' ');
    return text.charAt(0).toUpperCase() + text.slice(1);
  }

  function t(key, locale = DEFAULT_LOCALE, fallback = '') {
    const name = String(key);
    const map = CATALOG[normalizeLocale(locale)];
    let text;
    if (hasOwn(map, name)) text = map[name];
    else if (hasOwn(CATALOG.en, name)) text = CATALOG.en[name];
    else text = fallback === null || fallback === undefined ? '' : String(fallback);
    return text === '' ? readableKey(key) : text;
  }

  function format(text, vars) {
    const values = vars && typeof vars === 'object' ? vars : {};
    return String(text === null || text === undefined ? '' : text).replace(/\{([A-Za-z0-9_]+)\}/g, (placeholder, name) => {
      if (!hasOwn(values, name) || values[name] === undefined || values[name] === null) return placeholder;
      return String(values[name]);
    });
  }

  function tf(key, vars, locale, fallback) {
    return format(t(key, locale, fallback), vars);
  }

  return Object.freeze({ VERSION, CATALOG, normalizeLocale, has, t, format, tf });
});
