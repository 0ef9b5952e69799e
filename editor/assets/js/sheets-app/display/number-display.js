// How a finite number reads under a cell's number format, in the display locale.
// Formatters are built once per locale and format: a repaint formats every
// visible number, and building an Intl formatter costs far more than using one.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_DECIMALS = 2;
  const MAX_DECIMALS = 10;
  const EXPONENT_ABOVE = 1e11;
  const EXPONENT_BELOW = 1e-7;
  const GENERAL_DIGITS = 12;
  const DATE_FORMATS = new Set(['shortDate', 'date', 'longDate', 'time', 'dateTime']);

  function decimalsOf(style) {
    const value = style ? style.decimals : undefined;
    return Number.isInteger(value) ? Math.min(MAX_DECIMALS, Math.max(0, value)) : DEFAULT_DECIMALS;
  }

  // The general rule: exponent form for very large and very small magnitudes,
  // else plain digits rounded to twelve significant digits.
  function generalNumberText(value) {
    const size = Math.abs(value);
    if (size >= EXPONENT_ABOVE || (size > 0 && size < EXPONENT_BELOW)) {
      return value.toExponential(6).replace(/\.0+e/, 'e');
    }
    if (Number.isInteger(value)) return String(value);
    return String(Number(value.toPrecision(GENERAL_DIGITS)));
  }

  function scientificText(value, decimals) {
    return value.toExponential(decimals).replace('e', 'E');
  }

  const formatters = new Map();

  function cachedFormatter(kind, locale, key, build) {
    const cacheKey = `${kind}|${locale}|${key}`;
    let formatter = formatters.get(cacheKey);
    if (!formatter) {
      formatter = build();
      formatters.set(cacheKey, formatter);
    }
    return formatter;
  }

  function numberFormatter(locale, style, decimals) {
    return cachedFormatter(style, locale, decimals, () =>
      new Intl.NumberFormat(locale, { style, minimumFractionDigits: decimals, maximumFractionDigits: decimals })
    );
  }

  const DATE_OPTIONS = Object.freeze({
    shortDate: { dateStyle: 'short' },
    date: { dateStyle: 'short' },
    longDate: { dateStyle: 'long' },
    time: { hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23' },
    dateTime: { day: '2-digit', month: '2-digit', year: 'numeric', hour: '2-digit', minute: '2-digit', hourCycle: 'h23' },
  });

  function dateFormatter(locale, format) {
    return cachedFormatter('date', locale, format, () => new Intl.DateTimeFormat(locale, Object.assign({ timeZone: 'UTC' }, DATE_OPTIONS[format])));
  }

  function formatByName(value, style, locale, currency) {
    const format = style && typeof style.numFormat === 'string' ? style.numFormat : 'general';
    const decimals = decimalsOf(style);
    switch (format) {
      case 'number':
        return numberFormatter(locale, 'decimal', decimals).format(value);
      case 'percent':
        return numberFormatter(locale, 'percent', decimals).format(value);
      case 'scientific':
        return scientificText(value, decimals);
      case 'text':
        return String(value);
      case 'currency':
      case 'accounting':
        // Without the currency module there is no currency formatter: the general rule shows.
        if (!currency || typeof currency.format !== 'function') return generalNumberText(value);
        return String(currency.format(value, style, locale, format));
      case 'boolean':
        return value === 0 ? 'FALSE' : 'TRUE';
      default:
        if (DATE_FORMATS.has(format)) {
          // The formula engine's calendar, so a cell shows the day DAY() and TEXT() name.
          const date = root.VemraFormulaEngine.serialMoment(value);
          return date ? dateFormatter(locale, format).format(date) : String(value);
        }
        return generalNumberText(value);
    }
  }

  // A finite number under the style's format; a formatter that fails gives the general rule.
  function formatDisplayNumber(value, style, locale, currency) {
    try {
      return formatByName(value, style, locale, currency);
    } catch {
      return generalNumberText(value);
    }
  }

  parts.push(function installNumberDisplay(app) {
    app.generalNumberText = generalNumberText;
    app.formatDisplayNumber = (value, style) =>
      formatDisplayNumber(value, style, app.localeTag ? app.localeTag() : 'en-GB', app.root && app.root.VemraCurrency);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
