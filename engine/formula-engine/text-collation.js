// The order of texts in a language's alphabet, shared by the Sort command and
// the formulas that sort texts or search them in order: letter case ignored,
// and accents where the language has no letters of its own for them (c, č
// and ć are three letters in Croatian, one in English); runs of digits read
// as numbers, so item9 comes before item10.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { caselessOrder } = parts.coercions;

  const DEFAULT_LOCALE = 'en-GB';
  const collators = new Map();
  const orders = new Map();

  // One collator per language tag; a tag the platform refuses gets the default's.
  function textCollator(locale) {
    const tag = typeof locale === 'string' && locale !== '' ? locale : DEFAULT_LOCALE;
    let collator = collators.get(tag);
    if (collator === undefined) {
      try {
        collator = new Intl.Collator(tag, { numeric: true, sensitivity: 'base' });
      } catch {
        collator = textCollator(DEFAULT_LOCALE);
      }
      collators.set(tag, collator);
    }
    return collator;
  }

  const lowerUnit = (code) => String.fromCharCode(code).toLowerCase();

  // Whether two texts have the same lower-case forms, told at their first
  // differing unit; whole texts are lowered only where one unit lowers to
  // two (İ) or a unit is half of a pair.
  function sameIgnoringCase(s, t) {
    if (s.length !== t.length) return (s.includes('\u0130') || t.includes('\u0130')) && s.toLowerCase() === t.toLowerCase();
    for (let i = 0; i < s.length; i++) {
      const a = s.charCodeAt(i);
      const b = t.charCodeAt(i);
      if (a === b) continue;
      if (a === 0x130 || b === 0x130 || (a >= 0xd800 && a <= 0xdfff) || (b >= 0xd800 && b <= 0xdfff)) return s.toLowerCase() === t.toLowerCase();
      if (lowerUnit(a) !== lowerUnit(b)) return false;
    }
    return true;
  }

  // Texts in the alphabet's order, where only texts equal ignoring case are
  // equal, as the lookups match them: two texts the alphabet does not tell
  // apart (e and é in English) keep the order of their lower-case forms, and
  // two it tells apart by case alone (dŽ and dž in Croatian) are equal. The
  // collator goes first: lowering whole texts beyond ASCII costs more.
  function textOrder(locale) {
    let order = orders.get(locale);
    if (order === undefined) {
      const compare = textCollator(locale).compare;
      order = (a, b) => {
        const collated = compare(a, b);
        return collated !== 0 && !sameIgnoringCase(a, b) ? collated : caselessOrder(a, b);
      };
      orders.set(locale, order);
    }
    return order;
  }

  // The order for the language of the evaluation's context (its `textLocale`).
  function contextTextOrder(context) {
    return textOrder(context && typeof context.textLocale === 'function' ? context.textLocale() : undefined);
  }

  parts.textCollation = Object.freeze({ textCollator, textOrder, contextTextOrder });
})(typeof globalThis !== 'undefined' ? globalThis : this);
