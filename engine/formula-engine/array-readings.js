// What one evaluation did with ranges and arrays, for writers of files whose
// readers evaluate a formula cell by cell (reading a range at the formula's
// own row or column) unless the file marks it as an array formula.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { isRange, isArrayResult } = parts.values;

  // A range of several cells or an array of several values.
  function holdsMany(value) {
    if (isArrayResult(value)) return value.rows * value.cols > 1;
    if (isRange(value)) return value.start.row !== value.end.row || value.start.col !== value.end.col;
    return false;
  }

  const startsTopLeft = (range) => range.start.row <= range.end.row && range.start.col <= range.end.col;

  class ArrayReadings {
    constructor() {
      // Calls open around the evaluation's current point.
      this.calls = 0;
      // An operator or call worked through several values, or made them.
      this.arrays = false;
      // Several values read as their first by the result or the outermost call.
      this.firstOutside = false;
      // The same inside another call's argument or a LET binding (an array
      // formula would hand every value on), or from a range given from
      // another corner.
      this.firstInside = false;
    }

    // Runs fn as if inside one more call.
    inside(fn) {
      this.calls++;
      try {
        return fn();
      } finally {
        this.calls--;
      }
    }

    operands(a, b) {
      if (holdsMany(a) || holdsMany(b)) this.arrays = true;
    }

    // A value a call or a name gave; a reference is read as cells by both kinds of reader.
    made(value) {
      if (isArrayResult(value) && holdsMany(value)) this.arrays = true;
    }

    firstOf(value) {
      if (!holdsMany(value)) return;
      if (this.calls > 1 || (isRange(value) && !startsTopLeft(value))) this.firstInside = true;
      else this.firstOutside = true;
    }

    // 'none': the formula reads the same cell by cell. 'array': an array
    // formula over its own cell gives its value, whose first value it shows.
    // 'firstValue': no form gives it, since it reads the first of several
    // values where an array formula reads each (also when its result is
    // several values, which an array formula works out from every value).
    use(result) {
      if (this.firstInside || (this.firstOutside && holdsMany(result))) return 'firstValue';
      return this.arrays || this.firstOutside ? 'array' : 'none';
    }
  }

  parts.ArrayReadings = ArrayReadings;
})(typeof globalThis !== 'undefined' ? globalThis : this);
