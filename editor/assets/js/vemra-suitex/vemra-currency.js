// The currency preference and the currency and accounting number display
// that cell formats use.
(function (root, factory) {
  'use strict';
  const api = factory();
  root.VemraCurrency = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const DEFAULTS = Object.freeze({ symbol: '€', position: 'after' });
  const SYMBOL_LIMIT = 12;
  const DECIMALS_LIMIT = 10;
  const DASH = '\u2013';
  // Older settings named a currency by code; this is how such codes read.
  const LEGACY_SYMBOLS = Object.freeze({
    EUR: '€', USD: '$', GBP: '£', CHF: 'CHF', BAM: 'KM', RSD: 'дин.', JPY: '¥', CNY: '¥', CAD: 'CA$', AUD: 'A$', INR: '₹',
  });

  const text = (value) => (typeof value === 'string' ? value.trim() : '');

  function legacySymbol(raw) {
    if (raw.display === 'custom') return text(raw.customSymbol);
    const code = (text(raw.code) || 'EUR').toUpperCase();
    if (raw.display === 'code' && code !== 'HRK') return code;
    return Object.prototype.hasOwnProperty.call(LEGACY_SYMBOLS, code) ? LEGACY_SYMBOLS[code] : DEFAULTS.symbol;
  }

  function normalize(raw) {
    const preference = raw && typeof raw === 'object' ? raw : {};
    const symbol = (text(preference.symbol) || legacySymbol(preference)).slice(0, SYMBOL_LIMIT).trim() || DEFAULTS.symbol;
    return { symbol, position: preference.position === 'before' ? 'before' : 'after' };
  }

  // Takes the settings document or the currency preference itself.
  function preferenceOf(settings) {
    const ui = settings && typeof settings === 'object' && settings.ui && typeof settings.ui === 'object' ? settings.ui : null;
    return normalize(ui ? ui.currency : settings);
  }

  function symbol(settings) {
    return preferenceOf(settings).symbol;
  }

  function style(settings) {
    const preference = preferenceOf(settings);
    return { currencySymbol: preference.symbol, currencyPosition: preference.position };
  }

  function savedStyle(cellStyle) {
    if (!cellStyle || typeof cellStyle !== 'object') return null;
    if (!text(cellStyle.currencySymbol) && !text(cellStyle.currencyCode)) return null;
    return normalize({
      symbol: cellStyle.currencySymbol,
      code: cellStyle.currencyCode,
      display: cellStyle.currencyDisplay,
      position: cellStyle.currencyPosition,
    });
  }

  function decimalsOf(cellStyle) {
    const decimals = cellStyle && cellStyle.decimals;
    return Number.isInteger(decimals) ? Math.min(DECIMALS_LIMIT, Math.max(0, decimals)) : 2;
  }

  function numberFormat(locale, options) {
    try {
      return new Intl.NumberFormat(locale, options);
    } catch {
      return new Intl.NumberFormat('en-GB', options);
    }
  }

  function grouped(value, decimals, locale) {
    return numberFormat(locale, { minimumFractionDigits: decimals, maximumFractionDigits: decimals, useGrouping: true }).format(Math.abs(value));
  }

  function euroText(value, decimals, locale, kind) {
    if (kind === 'currency') {
      try {
        return new Intl.NumberFormat(locale, { style: 'currency', currency: 'EUR', minimumFractionDigits: decimals, maximumFractionDigits: decimals }).format(value);
      } catch {
        // Without the locale's currency format, the accounting form below.
      }
    }
    if (value === 0) return DASH + '   €';
    const amount = grouped(value, decimals, locale) + ' €';
    return value < 0 ? '(' + amount + ')' : amount;
  }

  function format(value, cellStyle, locale = 'en-GB', kind = 'currency') {
    if (typeof value !== 'number' || !Number.isFinite(value)) return value === null || value === undefined ? '' : String(value);
    const decimals = decimalsOf(cellStyle);
    const saved = savedStyle(cellStyle);
    if (!saved) return euroText(value, decimals, locale, kind);
    const join = (amount) => (saved.position === 'before' ? saved.symbol + ' ' + amount : amount + ' ' + saved.symbol);
    if (kind === 'accounting') {
      if (value === 0) return join(DASH);
      const amount = join(grouped(value, decimals, locale));
      return value < 0 ? '(' + amount + ')' : amount;
    }
    const amount = join(grouped(value, decimals, locale));
    return value < 0 ? '-' + amount : amount;
  }

  return Object.freeze({ DEFAULTS, normalize, symbol, style, savedStyle, format });
});
