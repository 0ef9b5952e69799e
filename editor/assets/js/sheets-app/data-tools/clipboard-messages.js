// The clipboard's refusals in the three interface languages. Messages the
// string tables already carry are read from them by key.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MESSAGES = Object.freeze({
    copyLimit: {
      en: 'Copy is limited to 100,000 used cells per operation.',
      hr: 'Kopiranje je ograničeno na 100.000 korištenih ćelija po radnji.',
      sl: 'Kopiranje je omejeno na 100.000 uporabljenih celic na operacijo.',
    },
    copyPartialMerge: {
      en: 'Selection must contain complete merged cells before copying.',
      hr: 'Odabir mora sadržavati cijele spojene ćelije prije kopiranja.',
      sl: 'Izbor mora pred kopiranjem vsebovati cele spojene celice.',
    },
    cutPartialTable: {
      en: 'Selection must contain the complete table before cutting.',
      hr: 'Odabir mora sadržavati cijelu tablicu prije izrezivanja.',
      sl: 'Izbor mora pred izrezovanjem vsebovati celotno tabelo.',
    },
    cutPartialChart: {
      en: 'Selection must contain the complete chart source range before cutting.',
      hr: 'Odabir mora sadržavati cijeli izvorni raspon grafikona prije izrezivanja.',
      sl: 'Izbor mora pred izrezovanjem vsebovati celoten izvorni obseg grafikona.',
    },
    cutPartialFilter: {
      en: 'Selection must contain the complete filtered range before cutting a column with filter criteria.',
      hr: 'Odabir mora sadržavati cijeli filtrirani raspon prije izrezivanja stupca s kriterijima filtra.',
      sl: 'Izbor mora pred izrezovanjem stolpca s pogoji filtra vsebovati celoten filtrirani obseg.',
    },
    movePartialFilter: {
      en: 'Selection must contain the complete filtered range before moving a column with filter criteria.',
      hr: 'Odabir mora sadržavati cijeli filtrirani raspon prije premještanja stupca s kriterijima filtra.',
      sl: 'Izbor mora pred premikanjem stolpca s pogoji filtra vsebovati celoten filtrirani obseg.',
    },
    filterNotTransposable: {
      en: 'A filtered range cannot be transposed. Remove the filter before pasting it transposed.',
      hr: 'Filtrirani raspon ne može se transponirati. Uklonite filtar prije transponiranog lijepljenja.',
      sl: 'Filtriranega obsega ni mogoče transponirati. Pred transponiranim lepljenjem odstranite filter.',
    },
    cutMultiple: {
      en: 'Cutting non-contiguous multiple selections is not supported yet.',
      hr: 'Izrezivanje nepovezanih višestrukih odabira još nije podržano.',
      sl: 'Izrezovanje nepovezanih večkratnih izborov še ni podprto.',
    },
    internalOnly: {
      en: 'This paste option requires content copied from Vemra Tallomy.',
      hr: 'Ovaj način lijepljenja zahtijeva prethodno kopiranje iz Vemra Tallomyja.',
      sl: 'Ta način lepljenja zahteva kopiranje iz Vemra Tallomy.',
    },
    columnWidthsExternal: {
      en: 'Column widths are available for cells copied inside Vemra Tallomy.',
      hr: 'Širine stupaca dostupne su za ćelije kopirane unutar Vemra Tallomyja.',
      sl: 'Širine stolpcev so na voljo za celice, kopirane znotraj Vemra Tallomy.',
    },
    pasteTargetChanged: {
      en: 'The workbook or selection changed while the clipboard was read. Paste again.',
      hr: 'Radna knjiga ili odabir promijenili su se tijekom čitanja međuspremnika. Zalijepite ponovno.',
      sl: 'Delovni zvezek ali izbor se je spremenil med branjem odložišča. Prilepite znova.',
    },
    sourceProtected: {
      en: 'The worksheet is protected against cell edits.',
      hr: 'Radni list zaštićen je od uređivanja ćelija.',
      sl: 'Delovni list je zaščiten pred urejanjem celic.',
    },
    pasteIntoPivot: {
      en: 'Paste intersects a Pivot Table.',
      hr: 'Lijepljenje presijeca zaokretnu tablicu.',
      sl: 'Lepljenje seka vrtilno tabelo.',
    },
    validationRejected: {
      en: 'The value is not allowed by data validation.',
      hr: 'Vrijednost nije dopuštena provjerom valjanosti podataka.',
      sl: 'Vrednost ni dovoljena s preverjanjem veljavnosti podatkov.',
    },
    tableNotTransposable: {
      en: 'Only simple structured tables without totals, calculated columns, active criteria, or structured references can be transposed.',
      hr: 'Mogu se transponirati samo jednostavne tablice bez zbrojeva, izračunatih stupaca, aktivnih kriterija i strukturiranih referenci.',
      sl: 'Transponirati je mogoče le preproste tabele brez vsot, izračunanih stolpcev, dejavnih pogojev in strukturiranih sklicev.',
    },
    tableDestination: {
      en: 'Destination intersects another table or the transposed range is invalid.',
      hr: 'Odredište presijeca drugu tablicu ili transponirani raspon nije valjan.',
      sl: 'Cilj seka drugo tabelo ali pa transponirani obseg ni veljaven.',
    },
    tableMoveFailed: {
      en: 'The table cannot be moved safely to the destination.',
      hr: 'Tablicu nije moguće sigurno premjestiti na odredište.',
      sl: 'Tabele ni mogoče varno premakniti na cilj.',
    },
    chartDestination: {
      en: 'Destination intersects another chart source range.',
      hr: 'Odredište presijeca izvorni raspon drugog grafikona.',
      sl: 'Cilj seka izvorni obseg drugega grafikona.',
    },
    chartMoveFailed: {
      en: 'The chart source cannot be moved safely to the destination.',
      hr: 'Izvor grafikona nije moguće sigurno premjestiti na odredište.',
      sl: 'Vira grafikona ni mogoče varno premakniti na cilj.',
    },
    nameNotTransposable: {
      en: 'The named range cannot be transposed safely to the destination.',
      hr: 'Imenovani raspon nije moguće sigurno transponirati na odredište.',
      sl: 'Imenovanega obsega ni mogoče varno transponirati na cilj.',
    },
    pasteMergeOverlap: {
      en: 'Paste intersects an existing merged cell.',
      hr: 'Lijepljenje presijeca postojeću spojenu ćeliju.',
      sl: 'Lepljenje seka obstoječo spojeno celico.',
    },
    groupedAfterCut: {
      en: 'Grouped paste is unavailable after Cut. Use Copy.',
      hr: 'Grupno lijepljenje nije dostupno nakon izrezivanja. Upotrijebite kopiranje.',
      sl: 'Skupinsko lepljenje po izrezovanju ni na voljo. Uporabite kopiranje.',
    },
    groupedMode: {
      en: 'This paste mode is not supported on grouped sheets.',
      hr: 'Ovaj način lijepljenja nije podržan na grupiranim listovima.',
      sl: 'Ta način lepljenja ni podprt na združenih listih.',
    },
    groupedFormatting: {
      en: 'Formatting requires the Vemra clipboard.',
      hr: 'Oblikovanje zahtijeva Vemra međuspremnik.',
      sl: 'Oblikovanje zahteva odložišče Vemra.',
    },
    groupedMerges: {
      en: 'Grouped paste of merged cells is not supported.',
      hr: 'Grupno lijepljenje spojenih ćelija nije podržano.',
      sl: 'Skupinsko lepljenje spojenih celic ni podprto.',
    },
    multiColumnWidths: {
      en: 'Column widths are not available when pasting non-contiguous multiple selections.',
      hr: 'Širine stupaca nisu dostupne pri lijepljenju nepovezanih višestrukih odabira.',
      sl: 'Širine stolpcev niso na voljo pri lepljenju nepovezanih večkratnih izborov.',
    },
    multiDoesNotFit: {
      en: 'The multiple selection does not fit at the destination.',
      hr: 'Višestruki odabir ne stane na odredište.',
      sl: 'Večkratni izbor ne gre na cilj.',
    },
    movePartialMerge: {
      en: 'Selection must contain complete merged cells before moving.',
      hr: 'Odabir mora sadržavati cijele spojene ćelije prije premještanja.',
      sl: 'Izbor mora pred premikanjem vsebovati cele spojene celice.',
    },
    movePartialTable: {
      en: 'Selection must contain the complete table before moving.',
      hr: 'Odabir mora sadržavati cijelu tablicu prije premještanja.',
      sl: 'Izbor mora pred premikanjem vsebovati celotno tabelo.',
    },
    movePartialChart: {
      en: 'Selection must contain the complete chart source range before moving.',
      hr: 'Odabir mora sadržavati cijeli izvorni raspon grafikona prije premještanja.',
      sl: 'Izbor mora pred premikanjem vsebovati celoten izvorni obseg grafikona.',
    },
    moveOntoMerge: {
      en: 'Destination intersects an existing merged cell.',
      hr: 'Odredište presijeca postojeću spojenu ćeliju.',
      sl: 'Cilj seka obstoječo spojeno celico.',
    },
    moveOntoTable: {
      en: 'Destination intersects another table.',
      hr: 'Odredište presijeca drugu tablicu.',
      sl: 'Cilj seka drugo tabelo.',
    },
  });

  // Messages the string tables carry, with their English text.
  const TABLE_KEYS = Object.freeze({
    copy: 'Copy',
    cut: 'Cut',
    pasteLimitMessage: 'Paste is limited to 100,000 cells per operation.',
    pasteOutsideSheet: 'Paste range exceeds worksheet limits.',
    cutSourceChanged: 'The cut cells have changed. Cut the range again.',
    pasteInsideMerge: 'Paste intersects a merged cell.',
    pasteInsideSpill: 'Edit the source formula before changing part of a spilled range.',
    moveLimitMessage: 'Moving is limited to 100,000 cells per operation.',
    filterDestination: 'The destination sheet already has a filter. Remove it before moving a filtered range there.',
  });

  parts.push(function installClipboardMessages(app) {
    app.clipboardText = function (name) {
      if (TABLE_KEYS[name]) return typeof app.t === 'function' ? app.t(name, TABLE_KEYS[name]) : TABLE_KEYS[name];
      const texts = MESSAGES[name];
      return texts[app.state.language] || texts.en;
    };

    // Shows the refusal and answers false, so a check can end with it.
    app.clipboardRefuse = function (name) {
      app.showToast(app.clipboardText(name), 'error');
      return false;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
