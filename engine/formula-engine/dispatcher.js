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
    const result = descriptor.call(args, ev);
    if (typeof result === 'number' && !Number.isFinite(result)) return ERR.NUM;
    return result === undefined ? '' : result;
  }

  Object.assign(parts.Parser.prototype, {
    callFunction(name, args) {
      const descriptor = this.functions.get(name);
      if (descriptor === undefined || descriptor.args === 'lazy') return ERR.NAME;
      return run(descriptor, name === 'ISOMITTED' ? args : withoutOmitted(args), this);
    },

    parseSpecialFunction(name) {
      const texts = this.rawFunctionArgs();
      return run(this.functions.get(name), texts, this);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
