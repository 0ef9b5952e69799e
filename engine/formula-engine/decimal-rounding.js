// Directed rounding on the decimal digits as written (ROUNDUP, ROUNDDOWN,
// TRUNC, PERCENTRANK's truncation) and the 15-digit clean-up that removes the
// binary residue of quotients and products (0.3/0.1 = 2.9999999999999996).
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { EXACT_POWERS_OF_TEN } = parts.numeric;

  const NO_FRACTION_MAGNITUDE = 9007199254740992; // 2^53
  // Shifting any double by this many places leaves nothing above 0.5.
  const LOWEST_USEFUL_PLACES = -700;

  // Moves the decimal point by rewriting the exponent of the shortest decimal
  // text instead of multiplying, so 0.07 shifted by 2 is exactly 7.
  function shiftDecimal(magnitude, places) {
    const text = magnitude.toExponential();
    const at = text.indexOf('e');
    return Number(text.slice(0, at) + 'e' + (Number(text.slice(at + 1)) + places));
  }

  // mode 'away' rounds the magnitude up (away from zero), 'toward' cuts it.
  // The result may be infinite (ROUNDUP(5,-400)); callers report that as #NUM!.
  function roundDecimalDirected(value, places, mode) {
    if (value === 0 || places >= 324) return value;
    const shift = Math.max(places, LOWEST_USEFUL_PLACES);
    const shifted = shiftDecimal(Math.abs(value), shift);
    if (shifted >= NO_FRACTION_MAGNITUDE) return value;
    // A shift far below the smallest double reads as 0; rounding it up still gives 1.
    const whole = mode === 'away' ? Math.max(Math.ceil(shifted), 1) : Math.floor(shifted);
    if (whole === 0) return 0;
    const magnitude = shiftDecimal(whole, -shift);
    return value < 0 ? -magnitude : magnitude;
  }

  // The number at 15 significant digits, as Number(value.toPrecision(15))
  // gives it, without the text where the result is sure to agree. A whole
  // number below 10^15 has 15 digits at most already. Otherwise the number
  // scaled to 15 whole digits is within 1/16 of its exact scaling (half a
  // unit in the last place below 2^50), so when it is not near a half it
  // rounds as the exact scaling does, and dividing the digits by the exact
  // power of ten gives the double nearest to them, as reading them would.
  function toSignificant15(value) {
    if (!Number.isFinite(value) || value === 0) return value;
    const magnitude = Math.abs(value);
    if (magnitude < 1e15 && Number.isInteger(magnitude)) return value;
    // Off by one near a power of ten, the digits fall outside the range below.
    const places = 14 - Math.floor(Math.log10(magnitude));
    if (places >= 0 && places < EXACT_POWERS_OF_TEN.length) {
      const power = EXACT_POWERS_OF_TEN[places];
      const scaled = magnitude * power;
      const digits = Math.round(scaled);
      if (digits > 1e14 && digits < 1e15 && Math.abs(scaled - digits) <= 0.375) {
        const result = digits / power;
        return value < 0 ? -result : result;
      }
    }
    return Number(value.toPrecision(15));
  }

  parts.decimalRounding = Object.freeze({ roundDecimalDirected, toSignificant15 });
})(typeof globalThis !== 'undefined' ? globalThis : this);
