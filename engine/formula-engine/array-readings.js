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
      // A call read every value of several given where it takes one value
      // (an array formula would hand it one value at a time).
      this.everyForOne = false;
      // Values of several that had their first value taken, or were read whole.
      this.firstTaken = new Set();
      this.readWhole = new Set();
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
      this.firstTaken.add(value);
      if (this.calls > 1 || (isRange(value) && !startsTopLeft(value))) this.firstInside = true;
      else this.firstOutside = true;
    }

    // A range or array whose every value a function read.
    whole(value) {
      if (holdsMany(value)) this.readWhole.add(value);
    }

    // After a library function gave `result` from `args`: each argument of
    // several values where the function takes one value (as `descriptor`
    // declares) that it neither took the first value of nor worked through
    // element by element. Read whole, no form gives its value; read as a
    // whole value only (its kind, or not at all), an array formula hands it
    // on whole too.
    called(descriptor, args, result) {
      if (holdsMany(result)) return;
      for (let i = 0; i < args.length; i++) {
        const arg = args[i];
        if (!holdsMany(arg) || descriptor.takesRange(i) || this.firstTaken.has(arg)) continue;
        if (this.readWhole.has(arg)) this.everyForOne = true;
        else this.arrays = true;
      }
    }

    // 'none': the formula reads the same cell by cell. 'array': an array
    // formula over its own cell gives its value, whose first value it shows.
    // 'firstValue': no form gives it, since it reads the first of several
    // values where an array formula reads each (also when its result is
    // several values, which an array formula works out from every value).
    // 'everyValue': no form gives it, since a function reads every value
    // of several where an array formula hands it one at a time.
    use(result) {
      if (this.everyForOne) return 'everyValue';
      if (this.firstInside || (this.firstOutside && holdsMany(result))) return 'firstValue';
      return this.arrays || this.firstOutside ? 'array' : 'none';
    }
  }

  parts.ArrayReadings = ArrayReadings;
})(typeof globalThis !== 'undefined' ? globalThis : this);
