// The guidance a student reads while writing formulas: what a function does and
// what an error value means, in English, Croatian and Slovenian.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaAssistParts || (root.VemraFormulaAssistParts = {});

  const freezeTable = (table) => Object.freeze(Object.fromEntries(Object.entries(table).map(([key, value]) => [key, Object.freeze(value)])));

  const DESCRIPTIONS = freezeTable({
    en: {
      SUM: 'Adds the selected values.',
      AVERAGE: 'Calculates the arithmetic mean.',
      IF: 'Chooses a result depending on a condition.',
      IFERROR: 'Returns a fallback if a formula produces an error.',
      COUNT: 'Counts numeric values.',
      COUNTA: 'Counts nonempty cells.',
      COUNTIF: 'Counts cells that meet a condition.',
      SUMIF: 'Adds values that meet a condition.',
      ROUND: 'Rounds a number to a specified number of digits.',
      VLOOKUP: 'Finds a value in the first column of a table.',
      XLOOKUP: 'Finds a matching value and returns a result from another range.',
      FILTER: 'Returns rows that match the supplied condition.',
      TEXT: 'Formats a value as text.',
    },
    hr: {
      SUM: 'Zbraja odabrane vrijednosti.',
      AVERAGE: 'Izračunava aritmetičku sredinu.',
      IF: 'Odabire rezultat ovisno o uvjetu.',
      IFERROR: 'Vraća zamjensku vrijednost ako formula daje pogrešku.',
      COUNT: 'Broji brojčane vrijednosti.',
      COUNTA: 'Broji ćelije koje nisu prazne.',
      COUNTIF: 'Broji ćelije koje zadovoljavaju uvjet.',
      SUMIF: 'Zbraja vrijednosti koje zadovoljavaju uvjet.',
      ROUND: 'Zaokružuje broj na zadani broj znamenki.',
      VLOOKUP: 'Traži vrijednost u prvom stupcu tablice.',
      XLOOKUP: 'Traži podudarnu vrijednost i vraća rezultat iz drugog raspona.',
      FILTER: 'Vraća retke koji zadovoljavaju zadani uvjet.',
      TEXT: 'Oblikuje vrijednost kao tekst.',
    },
    sl: {
      SUM: 'Sešteje izbrane vrednosti.',
      AVERAGE: 'Izračuna aritmetično sredino.',
      IF: 'Izbere rezultat glede na pogoj.',
      IFERROR: 'Vrne nadomestno vrednost, če formula vrne napako.',
      COUNT: 'Prešteje številske vrednosti.',
      COUNTA: 'Prešteje celice, ki niso prazne.',
      COUNTIF: 'Prešteje celice, ki izpolnjujejo pogoj.',
      SUMIF: 'Sešteje vrednosti, ki izpolnjujejo pogoj.',
      ROUND: 'Zaokroži število na določeno število števk.',
      VLOOKUP: 'Poišče vrednost v prvem stolpcu tabele.',
      XLOOKUP: 'Poišče ujemajočo se vrednost in vrne rezultat iz drugega obsega.',
      FILTER: 'Vrne vrstice, ki ustrezajo podanemu pogoju.',
      TEXT: 'Oblikuje vrednost kot besedilo.',
    },
  });

  const ERROR_HELP = freezeTable({
    en: {
      '#DIV/0!': 'A formula divides by zero or by an empty cell. Check the denominator.',
      '#REF!': 'A referenced cell, range, or sheet does not exist. Review the references.',
      '#VALUE!': 'The formula received an incompatible type of value. Check text versus numbers and function arguments.',
      '#NAME?': 'The function or defined name was not recognized. Check spelling and quotation marks.',
      '#N/A': 'A requested value was not found. Check lookup values and search ranges.',
      '#NUM!': 'A numeric argument or calculation is outside the supported range.',
      '#SPILL!': 'The dynamic array cannot expand. Clear cells that block its output range.',
      '#CYCLE!': 'The formula depends on itself, directly or indirectly. Break the circular reference.',
      '#CALC!': 'The calculation could not be completed. Check arguments, ranges and array dimensions.',
    },
    hr: {
      '#DIV/0!': 'Formula dijeli nulom ili praznom ćelijom. Provjerite nazivnik.',
      '#REF!': 'Referencirana ćelija, raspon ili list ne postoji. Provjerite reference.',
      '#VALUE!': 'Formula je dobila vrijednost neodgovarajuće vrste. Provjerite tekst i brojeve te argumente funkcije.',
      '#NAME?': 'Funkcija ili definirani naziv nije prepoznat. Provjerite pravopis i navodnike.',
      '#N/A': 'Tražena vrijednost nije pronađena. Provjerite tražene vrijednosti i raspone pretraživanja.',
      '#NUM!': 'Brojčani argument ili izračun izvan je podržanog raspona.',
      '#SPILL!': 'Dinamičko polje se ne može proširiti. Ispraznite ćelije koje blokiraju njegov izlazni raspon.',
      '#CYCLE!': 'Formula ovisi o sebi, izravno ili neizravno. Prekinite kružnu referencu.',
      '#CALC!': 'Izračun nije moguće dovršiti. Provjerite argumente, raspone i dimenzije polja.',
    },
    sl: {
      '#DIV/0!': 'Formula deli z ničlo ali s prazno celico. Preverite imenovalec.',
      '#REF!': 'Sklicana celica, obseg ali list ne obstaja. Preglejte sklice.',
      '#VALUE!': 'Formula je prejela vrednost neustrezne vrste. Preverite besedilo in števila ter argumente funkcije.',
      '#NAME?': 'Funkcija ali definirano ime ni prepoznano. Preverite črkovanje in narekovaje.',
      '#N/A': 'Zahtevana vrednost ni bila najdena. Preverite iskane vrednosti in obsege iskanja.',
      '#NUM!': 'Številski argument ali izračun je zunaj podprtega obsega.',
      '#SPILL!': 'Dinamične matrike ni mogoče razširiti. Izpraznite celice, ki ovirajo njen izhodni obseg.',
      '#CYCLE!': 'Formula je odvisna od same sebe, neposredno ali posredno. Prekinite krožni sklic.',
      '#CALC!': 'Izračuna ni bilo mogoče dokončati. Preverite argumente, obsege in dimenzije matrik.',
    },
  });

  parts.guidance = Object.freeze({ DESCRIPTIONS, ERROR_HELP });
})(typeof globalThis !== 'undefined' ? globalThis : this);
