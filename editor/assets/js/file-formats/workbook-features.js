// The parts of a workbook a file format may leave out, by name, in the
// page's languages, with the probes the format writers share to find them in
// a workbook document. Each writer lists what it leaves out of a document in
// these names; the list decides both what the user is told before a save and
// whether that save kept the whole workbook.
(function (root) {
  'use strict';

  // In the order they are named to the user.
  const LABELS = Object.freeze({
    formatting: { en: 'cell formatting', hr: 'oblikovanje ćelija', sl: 'oblikovanje celic' },
    scripts: { en: 'superscript and subscript of numbers and formula results', hr: 'eksponent i indeks brojeva i rezultata formula', sl: 'nadpisano in podpisano pri številih in rezultatih formul' },
    formulas: { en: 'formulas', hr: 'formule', sl: 'formule' },
    controlCharacters: { en: 'control characters in cell texts', hr: 'kontrolni znakovi u tekstu ćelija', sl: 'kontrolni znaki v besedilu celic' },
    merges: { en: 'merged cells', hr: 'spojene ćelije', sl: 'spojene celice' },
    sizes: { en: 'column widths and row heights', hr: 'širine stupaca i visine redaka', sl: 'širine stolpcev in višine vrstic' },
    hidden: { en: 'hidden rows, columns and sheets', hr: 'skriveni reci, stupci i listovi', sl: 'skrite vrstice, stolpci in listi' },
    view: { en: 'frozen panes, gridlines and tab colours', hr: 'zamrznuta okna, linije mreže i boje kartica', sl: 'zamrznjena podokna, mrežne črte in barve zavihkov' },
    filters: { en: 'filters', hr: 'filtri', sl: 'filtri' },
    outline: { en: 'row and column groups', hr: 'grupe redaka i stupaca', sl: 'skupine vrstic in stolpcev' },
    names: { en: 'defined names', hr: 'definirani nazivi', sl: 'definirana imena' },
    nameDescriptions: { en: 'descriptions of defined names', hr: 'opisi definiranih naziva', sl: 'opisi definiranih imen' },
    conditionalFormats: { en: 'conditional formats', hr: 'uvjetna oblikovanja', sl: 'pogojna oblikovanja' },
    validation: { en: 'data validation', hr: 'provjera valjanosti podataka', sl: 'preverjanje veljavnosti podatkov' },
    tables: { en: 'tables', hr: 'tablice', sl: 'tabele' },
    charts: { en: 'charts', hr: 'grafikoni', sl: 'grafikoni' },
    chartDetails: {
      en: 'chart details (axis titles, data labels, trendlines, axis limits, dashed lines)',
      hr: 'pojedinosti grafikona (naslovi osi, oznake podataka, linije trenda, granice osi, isprekidane linije)',
      sl: 'podrobnosti grafikonov (naslovi osi, oznake podatkov, trendne črte, meje osi, črtkane črte)',
    },
    sparklines: { en: 'sparklines', hr: 'minigrafovi', sl: 'minigrafi' },
    pivotTables: { en: 'pivot tables', hr: 'zaokretne tablice', sl: 'vrtilne tabele' },
    shapes: { en: 'shapes', hr: 'oblici', sl: 'oblike' },
    pictures: { en: 'pictures and codes', hr: 'slike i kodovi', sl: 'slike in kode' },
    pictureCrop: { en: 'picture cropping', hr: 'obrezivanje slika', sl: 'obrezovanje slik' },
    textFrames: { en: 'text frames', hr: 'tekstni okviri', sl: 'besedilni okvirji' },
    ink: { en: 'ink drawings', hr: 'crteži rukom', sl: 'rokopisne risbe' },
    fills: { en: 'gradient and picture fills', hr: 'prijelazne i slikovne ispune', sl: 'prelivna in slikovna polnila' },
    effects: { en: 'shadows and effects', hr: 'sjene i efekti', sl: 'sence in učinki' },
    comments: { en: 'comments', hr: 'komentari', sl: 'komentarji' },
    resolvedComments: { en: 'resolved comments', hr: 'riješeni komentari', sl: 'razrešeni komentarji' },
    hyperlinks: { en: 'hyperlinks', hr: 'hiperveze', sl: 'hiperpovezave' },
    pageSetup: { en: 'page setup', hr: 'postavljanje stranice', sl: 'nastavitev strani' },
    protection: { en: 'protection', hr: 'zaštita', sl: 'zaščita' },
    whatIf: { en: 'scenarios and Solver models', hr: 'scenariji i modeli Solvera', sl: 'scenariji in modeli Solverja' },
    properties: { en: 'document properties', hr: 'svojstva dokumenta', sl: 'lastnosti dokumenta' },
    evidence: { en: 'evidence of authorship', hr: 'dokaz autorstva', sl: 'dokazilo o avtorstvu' },
  });
  const ORDER = Object.freeze(Object.keys(LABELS));
  const LIST_JOINERS = Object.freeze({ en: ' and ', hr: ' i ', sl: ' in ' });
  const PROPERTY_TEXTS = Object.freeze(['author', 'subject', 'description', 'keywords', 'category']);

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const listOf = (value) => (Array.isArray(value) ? value : []);
  const nonEmpty = (value) => listOf(value).length > 0;

  // The feature a floating object is, as its kind is named to the user.
  function objectFeature(object) {
    if (!isObject(object)) return 'shapes';
    if (object.type === 'image') return isObject(object.inkStroke) ? 'ink' : 'pictures';
    if (object.type === 'qr' || object.type === 'barcode') return 'pictures';
    if (object.type === 'text') return 'textFrames';
    return 'shapes';
  }

  // Keys sorted, so two layouts compare by content whatever order wrote them.
  function canonical(value) {
    if (Array.isArray(value)) return value.map(canonical);
    if (!isObject(value)) return value;
    return Object.fromEntries(Object.keys(value).sort().map((key) => [key, canonical(value[key])]));
  }

  const sameContent = (a, b) => JSON.stringify(canonical(a)) === JSON.stringify(canonical(b));

  function pageSetupChanged(sheet) {
    const model = root.VemraWorkbookModel;
    if (!isObject(sheet.pageLayout) || !model || typeof model.defaultPageLayout !== 'function') return false;
    return !sameContent(sheet.pageLayout, model.defaultPageLayout());
  }

  const holdsWhatIf = (sheet) => nonEmpty(sheet.scenarios) || isObject(sheet.solverModel);

  const structureProtected = (document) =>
    isObject(document.properties) && typeof document.properties.structurePasswordHash === 'string' && document.properties.structurePasswordHash !== '';

  // Any document property text a writer that keeps only `kept` of them leaves out.
  const holdsPropertiesBesides = (document, kept = []) =>
    isObject(document.properties) &&
    PROPERTY_TEXTS.some((key) => !kept.includes(key) && typeof document.properties[key] === 'string' && document.properties[key].trim() !== '');

  // A collector of feature names: `add(name)` when the test holds; `list()` in the order above.
  function featureSet() {
    const found = new Set();
    return Object.freeze({
      add(name, holds = true) {
        if (!Object.prototype.hasOwnProperty.call(LABELS, name)) throw new Error(`Unknown workbook feature ${name}.`);
        if (holds) found.add(name);
      },
      list: () => ORDER.filter((name) => found.has(name)),
    });
  }

  // The names in `language` (English for any other), joined as a sentence lists them.
  function describe(names, language) {
    const lang = Object.prototype.hasOwnProperty.call(LIST_JOINERS, language) ? language : 'en';
    const words = ORDER.filter((name) => listOf(names).includes(name)).map((name) => LABELS[name][lang]);
    if (words.length < 2) return words.join('');
    return words.slice(0, -1).join(', ') + LIST_JOINERS[lang] + words[words.length - 1];
  }

  root.VemraWorkbookFeatures = Object.freeze({
    ORDER,
    objectFeature,
    sameContent,
    pageSetupChanged,
    holdsWhatIf,
    structureProtected,
    holdsPropertiesBesides,
    featureSet,
    describe,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
