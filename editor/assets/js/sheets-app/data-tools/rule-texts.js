// The texts of the conditional-formatting and data-validation dialogs, the
// rules manager and the list drop-down, in the three interface languages.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TEXTS = Object.freeze({
    // Conditional formatting: rule types.
    greater: { en: 'Greater than', hr: 'Veće od', sl: 'Večje kot' },
    greaterOrEqual: { en: 'Greater than or equal', hr: 'Veće od ili jednako', sl: 'Večje ali enako' },
    less: { en: 'Less than', hr: 'Manje od', sl: 'Manjše kot' },
    lessOrEqual: { en: 'Less than or equal', hr: 'Manje od ili jednako', sl: 'Manjše ali enako' },
    equal: { en: 'Equal to', hr: 'Jednako', sl: 'Enako' },
    notEqual: { en: 'Not equal to', hr: 'Nije jednako', sl: 'Ni enako' },
    between: { en: 'Between', hr: 'Između', sl: 'Med' },
    notBetween: { en: 'Not between', hr: 'Nije između', sl: 'Ni med' },
    contains: { en: 'Text contains', hr: 'Tekst sadrži', sl: 'Besedilo vsebuje' },
    notContains: { en: 'Text does not contain', hr: 'Tekst ne sadrži', sl: 'Besedilo ne vsebuje' },
    beginsWith: { en: 'Begins with', hr: 'Počinje s', sl: 'Se začne z' },
    endsWith: { en: 'Ends with', hr: 'Završava s', sl: 'Se konča z' },
    blank: { en: 'Blank cells', hr: 'Prazne ćelije', sl: 'Prazne celice' },
    nonblank: { en: 'Non-blank cells', hr: 'Neprazne ćelije', sl: 'Neprazne celice' },
    top: { en: 'Top items', hr: 'Najviše stavke', sl: 'Najvišji elementi' },
    bottom: { en: 'Bottom items', hr: 'Najniže stavke', sl: 'Najnižji elementi' },
    aboveAverage: { en: 'Above average', hr: 'Iznad prosjeka', sl: 'Nad povprečjem' },
    belowAverage: { en: 'Below average', hr: 'Ispod prosjeka', sl: 'Pod povprečjem' },
    duplicate: { en: 'Duplicate values', hr: 'Duplicirane vrijednosti', sl: 'Podvojene vrednosti' },
    unique: { en: 'Unique values', hr: 'Jedinstvene vrijednosti', sl: 'Enolične vrednosti' },
    formula: { en: 'Use a formula', hr: 'Upotrijebi formulu', sl: 'Uporabi formulo' },
    dataBar: { en: 'Data Bars', hr: 'Podatkovne trake', sl: 'Podatkovni stolpci' },
    colorScale: { en: 'Color Scales', hr: 'Skale boja', sl: 'Barvne lestvice' },
    iconSet: { en: 'Icon Sets', hr: 'Skupovi ikona', sl: 'Nabori ikon' },
    // Conditional formatting: groups and fields.
    groupCell: { en: 'Cell rules', hr: 'Pravila ćelija', sl: 'Pravila celic' },
    groupRank: { en: 'Top / Bottom', hr: 'Najviše / najniže', sl: 'Najvišje / najnižje' },
    groupFormula: { en: 'Formula', hr: 'Formula', sl: 'Formula' },
    groupVisual: { en: 'Visual', hr: 'Vizualno', sl: 'Vizualno' },
    fieldValue: { en: 'Value', hr: 'Vrijednost', sl: 'Vrednost' },
    fieldFormula: { en: 'Formula', hr: 'Formula', sl: 'Formula' },
    fieldCount: { en: 'Number of items', hr: 'Broj stavki', sl: 'Število elementov' },
    fieldAnd: { en: 'And', hr: 'I', sl: 'In' },
    fieldFill: { en: 'Fill', hr: 'Ispuna', sl: 'Polnilo' },
    fieldNoFill: { en: 'No fill', hr: 'Bez ispune', sl: 'Brez polnila' },
    fieldPreview: { en: 'Preview', hr: 'Pretpregled', sl: 'Predogled' },
    previewSample: { en: 'AaBbCc 123', hr: 'AaBbCc 123', sl: 'AaBbCc 123' },
    fieldNegativeColor: { en: 'Negative bar color', hr: 'Boja negativne trake', sl: 'Barva negativnega stolpca' },
    fieldDirection: { en: 'Direction', hr: 'Smjer', sl: 'Smer' },
    directionContext: { en: 'Context', hr: 'Prema kontekstu', sl: 'Glede na kontekst' },
    directionLeftToRight: { en: 'Left to right', hr: 'Slijeva nadesno', sl: 'Od leve proti desni' },
    directionRightToLeft: { en: 'Right to left', hr: 'Zdesna nalijevo', sl: 'Od desne proti levi' },
    fieldMinLength: { en: 'Minimum length (%)', hr: 'Najmanja duljina (%)', sl: 'Najmanjša dolžina (%)' },
    fieldMaxLength: { en: 'Maximum length (%)', hr: 'Najveća duljina (%)', sl: 'Največja dolžina (%)' },
    fieldShowValue: { en: 'Show value', hr: 'Prikaži vrijednost', sl: 'Pokaži vrednost' },
    fieldGradient: { en: 'Gradient fill', hr: 'Prijelazna ispuna', sl: 'Prelivno polnilo' },
    fieldBorder: { en: 'Bar border', hr: 'Obrub trake', sl: 'Obroba stolpca' },
    // Conditional formatting: refusals.
    enterNumber: { en: 'Enter a numeric value.', hr: 'Unesite brojčanu vrijednost.', sl: 'Vnesite številsko vrednost.' },
    enterSecondNumber: { en: 'Enter the second numeric value.', hr: 'Unesite drugu brojčanu vrijednost.', sl: 'Vnesite drugo številsko vrednost.' },
    itemCountInteger: { en: 'Item count must be a positive integer.', hr: 'Broj stavki mora biti pozitivan cijeli broj.', sl: 'Število elementov mora biti pozitivno celo število.' },
    formulaStart: { en: 'Formula must start with =.', hr: 'Formula mora počinjati znakom =.', sl: 'Formula se mora začeti z =.' },
    barLengths: { en: 'Minimum length cannot exceed maximum length.', hr: 'Najmanja duljina ne može biti veća od najveće.', sl: 'Najmanjša dolžina ne sme presegati največje.' },
    // Rules manager.
    scopeSheet: { en: 'All rules on this sheet', hr: 'Sva pravila na ovom listu', sl: 'Vsa pravila na tem listu' },
    scopeSelection: { en: 'Rules affecting selection', hr: 'Pravila koja utječu na odabir', sl: 'Pravila, ki vplivajo na izbor' },
    showing: { en: 'Showing ', hr: 'Prikazano ', sl: 'Prikazano ' },
    showingOf: { en: ' of ', hr: ' od ', sl: ' od ' },
    showingRules: { en: ' rules · Lower number = higher priority', hr: ' pravila · Manji broj = veći prioritet', sl: ' pravil · Manjša številka = višja prednost' },
    noRules: { en: 'No rules.', hr: 'Nema pravila.', sl: 'Ni pravil.' },
    noRulesMatch: { en: 'No rules match this view.', hr: 'Nijedno pravilo ne odgovara ovom prikazu.', sl: 'Nobeno pravilo ne ustreza temu pogledu.' },
    moveUp: { en: 'Move up', hr: 'Pomakni gore', sl: 'Premakni gor' },
    moveDown: { en: 'Move down', hr: 'Pomakni dolje', sl: 'Premakni dol' },
    editRule: { en: 'Edit', hr: 'Uredi', sl: 'Uredi' },
    duplicateRule: { en: 'Duplicate', hr: 'Dupliciraj', sl: 'Podvoji' },
    deleteRule: { en: 'Delete', hr: 'Izbriši', sl: 'Izbriši' },
    // Data validation: fields.
    allowList: { en: 'List', hr: 'Popis', sl: 'Seznam' },
    allowWhole: { en: 'Whole number', hr: 'Cijeli broj', sl: 'Celo število' },
    allowDecimal: { en: 'Decimal', hr: 'Decimalni broj', sl: 'Decimalno število' },
    allowDate: { en: 'Date', hr: 'Datum', sl: 'Datum' },
    allowTime: { en: 'Time', hr: 'Vrijeme', sl: 'Čas' },
    allowTextLength: { en: 'Text length', hr: 'Duljina teksta', sl: 'Dolžina besedila' },
    allowCustom: { en: 'Custom', hr: 'Prilagođeno', sl: 'Po meri' },
    operatorBetween: { en: 'between', hr: 'između', sl: 'med' },
    operatorNotBetween: { en: 'not between', hr: 'nije između', sl: 'ni med' },
    operatorEqual: { en: 'equal to', hr: 'jednako', sl: 'enako' },
    operatorNotEqual: { en: 'not equal to', hr: 'nije jednako', sl: 'ni enako' },
    operatorGreaterThan: { en: 'greater than', hr: 'veće od', sl: 'večje kot' },
    operatorLessThan: { en: 'less than', hr: 'manje od', sl: 'manjše kot' },
    operatorGreaterThanOrEqual: { en: 'greater than or equal to', hr: 'veće od ili jednako', sl: 'večje ali enako' },
    operatorLessThanOrEqual: { en: 'less than or equal to', hr: 'manje od ili jednako', sl: 'manjše ali enako' },
    fieldCriterion: { en: 'Value', hr: 'Vrijednost', sl: 'Vrednost' },
    fieldCustomFormula: { en: 'Formula', hr: 'Formula', sl: 'Formula' },
    fieldShowInput: { en: 'Show input message when the cell is selected', hr: 'Prikaži ulaznu poruku kad je ćelija odabrana', sl: 'Pokaži vnosno sporočilo, ko je celica izbrana' },
    fieldTitle: { en: 'Title', hr: 'Naslov', sl: 'Naslov' },
    fieldShowError: { en: 'Show error alert after invalid data is entered', hr: 'Prikaži upozorenje o pogrešci nakon unosa nevaljanih podataka', sl: 'Pokaži opozorilo o napaki po vnosu neveljavnih podatkov' },
    // Data validation: list preview and refusals.
    previewUnresolved: { en: 'Check the worksheet name and source range.', hr: 'Provjerite naziv radnog lista i izvorni raspon.', sl: 'Preverite ime delovnega lista in izvorni obseg.' },
    previewLarge: { en: 'Large range: preview is limited.', hr: 'Velik raspon: pretpregled je ograničen.', sl: 'Velik obseg: predogled je omejen.' },
    previewValues: { en: ' values', hr: ' vrijednosti', sl: ' vrednosti' },
    enterListSource: { en: 'Enter a list source.', hr: 'Unesite izvor popisa.', sl: 'Vnesite vir seznama.' },
    invalidListSource: { en: 'Invalid list source range.', hr: 'Nevaljan raspon izvora popisa.', sl: 'Neveljaven obseg vira seznama.' },
    listNeedsValue: { en: 'The list must contain a value.', hr: 'Popis mora sadržavati vrijednost.', sl: 'Seznam mora vsebovati vrednost.' },
    enterValidationFormula: { en: 'Enter a validation formula.', hr: 'Unesite formulu provjere valjanosti.', sl: 'Vnesite formulo za preverjanje veljavnosti.' },
    enterCriterion: { en: 'Enter a validation criterion.', hr: 'Unesite kriterij provjere valjanosti.', sl: 'Vnesite merilo za preverjanje veljavnosti.' },
    enterSecondCriterion: { en: 'Enter the second criterion value.', hr: 'Unesite drugu vrijednost kriterija.', sl: 'Vnesite drugo vrednost merila.' },
    // The list drop-down.
    searchAllowed: { en: 'Search allowed values', hr: 'Pretraži dopuštene vrijednosti', sl: 'Išči dovoljene vrednosti' },
    shownOf: { en: ' / ', hr: ' / ', sl: ' / ' },
    shown: { en: ' shown', hr: ' prikazano', sl: ' prikazanih' },
    noMatchingValues: { en: 'No matching values.', hr: 'Nema odgovarajućih vrijednosti.', sl: 'Ni ustreznih vrednosti.' },
  });

  parts.push(function installRuleTexts(app) {
    // A text of the table above, else of the page's string tables.
    app.ruleText = function (key) {
      const entry = TEXTS[key];
      if (!entry) return app.t(key);
      return entry[app.state.language] || entry.en;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
