// The messages of page setup, pagination, preview and printing, in the
// interface language.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MESSAGES = Object.freeze({
    marginsNoRoom: {
      en: 'Margins must leave room for content on the selected paper.',
      hr: 'Margine moraju ostaviti mjesta za sadržaj na odabranom papiru.',
      sl: 'Robovi morajo na izbranem papirju pustiti prostor za vsebino.',
    },
    areaTooLarge: {
      en: 'Print area is too large for preview (120,000 cells total maximum).',
      hr: 'Područje ispisa preveliko je za pregled (najviše 120.000 ćelija ukupno).',
      sl: 'Območje tiskanja je preveliko za predogled (največ 120.000 celic skupaj).',
    },
    minimumScale: {
      en: 'The margins leave too little space for a cell or repeated titles at the minimum scale.',
      hr: 'Margine ostavljaju premalo mjesta za ćeliju ili ponovljene naslove ni pri najmanjem mjerilu.',
      sl: 'Robovi pustijo premalo prostora za celico ali ponovljene naslove tudi pri najmanjšem merilu.',
    },
    sheetPages: {
      en: 'Preview would contain more than 200 pages.',
      hr: 'Pregled bi imao više od 200 stranica.',
      sl: 'Predogled bi imel več kot 200 strani.',
    },
    printPages: {
      en: 'Preview would contain more than 500 pages.',
      hr: 'Pregled bi imao više od 500 stranica.',
      sl: 'Predogled bi imel več kot 500 strani.',
    },
    noVisibleSheet: {
      en: 'Select at least one visible sheet to print.',
      hr: 'Odaberite barem jedan vidljivi list za ispis.',
      sl: 'Izberite vsaj en viden list za tiskanje.',
    },
    firstSheetPaper: {
      en: 'All sheets print on the first sheet’s paper ({paper}).',
      hr: 'Svi se listovi ispisuju na papiru prvog lista ({paper}).',
      sl: 'Vsi listi se natisnejo na papir prvega lista ({paper}).',
    },
    noSheetChecked: { en: 'Select at least one sheet.', hr: 'Odaberite barem jedan list.', sl: 'Izberite vsaj en list.' },
    breakAtStart: {
      en: 'A break cannot be added before the first row/column.',
      hr: 'Prijelom se ne može dodati prije prvog retka/stupca.',
      sl: 'Preloma ni mogoče dodati pred prvo vrstico/stolpec.',
    },
    printArea: { en: 'Print area', hr: 'Područje ispisa', sl: 'Območje tiskanja' },
    printUnavailable: {
      en: 'Printing is unavailable in this build.',
      hr: 'Ispis nije dostupan u ovoj verziji.',
      sl: 'Tiskanje v tej različici ni na voljo.',
    },
    pdfUnavailable: {
      en: 'PDF export is unavailable in this build.',
      hr: 'Izvoz u PDF nije dostupan u ovoj verziji.',
      sl: 'Izvoz v PDF v tej različici ni na voljo.',
    },
    choosePdf: {
      en: 'Choose Print in the print dialog: “{printer}” saves the PDF.',
      hr: 'U dijalogu ispisa odaberite Ispis: „{printer}” sprema PDF.',
      sl: 'V pogovornem oknu za tiskanje izberite Natisni: »{printer}« shrani PDF.',
    },
    pdfExported: { en: 'PDF exported.', hr: 'PDF je izvezen.', sl: 'PDF je izvožen.' },
  });

  parts.push(function installPrintMessages(app) {
    const state = app.state;
    const language = () => (state.language in MESSAGES.marginsNoRoom ? state.language : 'en');

    app.printMessage = (key) => MESSAGES[key][language()];

    // An error whose message is the named text; `field` names the dialog field it belongs to.
    app.printError = function (key, field) {
      const error = new Error(app.printMessage(key));
      if (field) error.field = field;
      return error;
    };

    // "3 pages", "1 sheet" by the language's plural rules; word is 'Page' or 'Sheet'.
    app.printCountText = function (count, word) {
      const category = new Intl.PluralRules(language()).select(count);
      return `${count} ${app.t(`print${word}Count${category}`)}`;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
