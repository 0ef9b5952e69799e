// Dispatch of a call to the function table: library functions with evaluated
// arguments, lazy functions with their raw argument texts.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, isOmitted } = parts.values;

  // Empty slots reach library functions as absent arguments, so they take
  // their defaults; only ISOMITTED sees the marker.
  function withoutOmitted(args) {
    let copy = null;
    for (let i = 0; i < args.length; i++) {
      if (!isOmitted(args[i])) continue;
      if (copy === null) copy = args.slice();
      copy[i] = undefined;
    }
    return copy === null ? args : copy;
  }

  function run(descriptor, args, ev) {
    if (args.length < descriptor.minArgs || args.length > descriptor.maxArgs) return ERR.VALUE;
    if (descriptor.volatile) ev.markVolatile();
    return finished(descriptor.call(args, ev));
  }

  function finished(result) {
    if (typeof result === 'number' && !Number.isFinite(result)) return ERR.NUM;
    return result === undefined ? '' : result;
  }

  // A lazy function that reads its arguments where they stand in the formula
  // (`inPlace`), when the call reads plainly; else undefined. A shortcut: off
  // with the others, so the argument texts can check it.
  function runInPlace(descriptor, ev) {
    if (descriptor.inPlace === undefined || ev.preserveReferences || !parts.evaluationBudget.shortcuts()) return undefined;
    const bounds = ev.argumentBounds();
    if (bounds === null) return undefined;
    const count = bounds.length / 2;
    if (count < descriptor.minArgs || count > descriptor.maxArgs) return undefined;
    const result = descriptor.inPlace(bounds, ev);
    ev.index = bounds[bounds.length - 1] + 1;
    return finished(result);
  }

  Object.assign(parts.Parser.prototype, {
    callFunction(name, args) {
      const descriptor = this.functions.get(name);
      if (descriptor === undefined || descriptor.args === 'lazy') return ERR.NAME;
      return run(descriptor, name === 'ISOMITTED' ? args : withoutOmitted(args), this);
    },

    parseSpecialFunction(name) {
      const descriptor = this.functions.get(name);
      const inPlace = runInPlace(descriptor, this);
      if (inPlace !== undefined) return inPlace;
      return run(descriptor, this.rawFunctionArgs(), this);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
