// Chart runtime: value-axis bounds with "nice" steps, tick values and lengths,
// and the short number texts of axis labels.
(function (root) {
  'use strict';
  const parts = root.VemraChartsParts;
  const { finiteOrNull } = parts.values;

  const MAX_TICKS = 40;
  const AUTO_DIVISIONS = 5;
  const TICK_LENGTHS = Object.freeze({ outside: 4, inside: -4, cross: 3, none: 0 });

  // Twelve significant digits hide the binary noise of repeated steps.
  const tidy = (value) => (value === 0 ? 0 : Number(value.toPrecision(12)));
  const isFiniteNumber = (value) => typeof value === 'number' && Number.isFinite(value);

  function niceAxisStep(raw, integerPreferred) {
    let size = Math.abs(Number(raw));
    if (!(size > 0) || !Number.isFinite(size)) size = 1;
    const exponent = Math.floor(Math.log10(size));
    const scale = 10 ** exponent;
    const f = size / scale;
    let factor;
    if (integerPreferred) factor = f <= 1.5 ? 1 : f <= 3 ? 2 : f <= 7 ? 5 : 10;
    else factor = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
    const step = tidy(factor * scale);
    return integerPreferred ? Math.max(1, step) : step;
  }

  const bound = (min, max, integerPreferred, autoMajorUnit) => ({
    min: tidy(min),
    max: tidy(max),
    span: tidy(max - min),
    integerPreferred,
    autoMajorUnit,
  });

  function numericBounds(values, includeZero) {
    const numbers = (Array.isArray(values) ? values : []).filter(isFiniteNumber);
    if (!numbers.length) return bound(0, 1, true, null);
    const integers = numbers.every(Number.isInteger);
    const nice = (raw) => niceAxisStep(raw, integers);
    let low = Math.min(...numbers);
    let high = Math.max(...numbers);
    if (low === high) {
      const value = low;
      if (includeZero && value >= 0) [low, high] = [0, Math.max(1, value)];
      else if (includeZero && value <= 0) [low, high] = [Math.min(-1, value), 0];
      else {
        const pad = value === 0 ? 0.1 : 0.1 * Math.abs(value);
        [low, high] = [value - pad, value + pad];
      }
      return bound(low, high, integers, nice((high - low) / AUTO_DIVISIONS));
    }
    if (includeZero && low >= 0) {
      const step = nice(Math.max(high, 1) / AUTO_DIVISIONS);
      return bound(0, Math.max(step, Math.ceil(tidy(high / step)) * step), integers, step);
    }
    if (includeZero && high <= 0) {
      const step = nice(Math.max(Math.abs(low), 1) / AUTO_DIVISIONS);
      return bound(Math.min(-step, Math.floor(tidy(low / step)) * step), 0, integers, step);
    }
    if (includeZero) [low, high] = [Math.min(low, 0), Math.max(high, 0)];
    const pad = (high - low) * 0.04;
    low -= pad;
    high += pad;
    const step = nice((high - low) / AUTO_DIVISIONS);
    if (includeZero) [low, high] = [Math.floor(tidy(low / step)) * step, Math.ceil(tidy(high / step)) * step];
    return bound(low, high, integers, step);
  }

  function axisBounds(values, includeZero, manualMin, manualMax) {
    const auto = numericBounds(values, includeZero);
    const lowSet = finiteOrNull(manualMin);
    const highSet = finiteOrNull(manualMax);
    const min = lowSet === null ? auto.min : lowSet;
    let max = highSet === null ? auto.max : highSet;
    if (!(max > min)) max = min + (min === 0 ? 0.1 : 0.1 * Math.abs(min));
    const manual = lowSet !== null || highSet !== null;
    return bound(min, max, auto.integerPreferred, manual ? null : auto.autoMajorUnit);
  }

  function unitOf(axis, majorUnit) {
    if (isFiniteNumber(majorUnit) && majorUnit > 0) return majorUnit;
    if (isFiniteNumber(axis.autoMajorUnit) && axis.autoMajorUnit > 0) return axis.autoMajorUnit;
    return niceAxisStep(axis.span / AUTO_DIVISIONS, axis.integerPreferred);
  }

  function tickValues(axis, majorUnit) {
    const unit = unitOf(axis, majorUnit);
    const start = Math.ceil((axis.min - 1e-12) / unit) * unit;
    const ticks = [];
    for (let i = 0; ticks.length < MAX_TICKS; i += 1) {
      const value = start + i * unit;
      if (value > axis.max + unit * 1e-9) break;
      ticks.push(tidy(value));
    }
    if (ticks.length) return ticks;
    return [0, 1, 2, 3, 4].map((i) => tidy(axis.min + (axis.span * i) / 4));
  }

  // Minor ticks exist only for a set minor unit, and never on a major tick.
  function minorTickValues(axis, minorUnit, majorTicks) {
    if (!(isFiniteNumber(minorUnit) && minorUnit > 0)) return [];
    return tickValues(axis, minorUnit).filter((value) => !majorTicks.some((major) => Math.abs(major - value) <= 1e-9));
  }

  function tickLength(chart) {
    const position = chart && chart.axisTickPosition;
    return Object.prototype.hasOwnProperty.call(TICK_LENGTHS, position) ? TICK_LENGTHS[position] : TICK_LENGTHS.outside;
  }

  const formatters = new Map();

  function localeFormatter(locale) {
    if (formatters.has(locale)) return formatters.get(locale);
    let formatter = null;
    try {
      if (typeof locale === 'string' && Intl.NumberFormat.supportedLocalesOf([locale]).length) {
        formatter = new Intl.NumberFormat(locale, { maximumFractionDigits: 6, useGrouping: true });
      }
    } catch {
      formatter = null;
    }
    formatters.set(locale, formatter);
    return formatter;
  }

  const dropFractionZeros = (text) => text.replace(/(\.\d*?)0+(?=$|e)/, '$1').replace(/\.(?=$|e)/, '');

  function formatNumber(value, locale) {
    if (!isFiniteNumber(value)) return '';
    const size = Math.abs(value);
    if (size >= 1e9) return dropFractionZeros((value / 1e9).toPrecision(4)) + 'B';
    if (size >= 1e6) return dropFractionZeros((value / 1e6).toPrecision(4)) + 'M';
    if (size > 0 && size < 1e-4) return value.toExponential(2);
    const rounded = Number(value.toPrecision(8));
    const formatter = localeFormatter(locale);
    return formatter ? formatter.format(rounded) : String(rounded);
  }

  // A number as plain text, without the noise of binary fractions.
  const plainNumberText = (value) => (isFiniteNumber(value) ? String(Number(value.toPrecision(15))) : '');

  parts.axisScale = Object.freeze({
    niceAxisStep,
    numericBounds,
    axisBounds,
    tickValues,
    minorTickValues,
    tickLength,
    formatNumber,
    plainNumberText,
    isFiniteNumber,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
