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

  // Texts in the alphabet's order, where only texts equal ignoring case are
  // equal, as the lookups match them: two texts the alphabet does not tell
  // apart (e and é in English) keep the order of their lower-case forms.
  function textOrder(locale) {
    let order = orders.get(locale);
    if (order === undefined) {
      const compare = textCollator(locale).compare;
      order = (a, b) => {
        const caseless = caselessOrder(a, b);
        return caseless === 0 ? 0 : compare(a, b) || caseless;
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
