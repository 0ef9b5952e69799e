// Rows for functions whose arguments are all plain numbers, whole numbers or
// logicals: each argument is read in order with its default and the first
// error ends the call (the dispatcher turns a non-finite result into #NUM!).
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});

  const READERS = { number: 'numberArg', whole: 'wholeArg', logical: 'logicalArg' };

  // specs: one [kind, fallback] pair per argument; kind is number, whole or logical.
  function readArguments(lib, ev, args, specs) {
    const values = [];
    for (let i = 0; i < specs.length; i++) {
      const [kind, fallback] = specs[i];
      const value = lib[READERS[kind]](ev, args[i], fallback);
      if (lib.isError(value)) return value;
      values.push(value);
    }
    return values;
  }

  // A table row: compute receives the readings and the evaluation. The row
  // takes at most one argument for each entry of `specs` and needs all of them
  // unless `extra` sets a smaller minArgs (an empty slot reads as its fallback).
  function typedFunction(lib, name, specs, compute, extra) {
    return Object.assign({ name, minArgs: specs.length, maxArgs: specs.length, call: typedCall(lib, specs, compute) }, extra);
  }

  // The call of a row: one and two arguments, most rows, are read without
  // making lists for them.
  function typedCall(lib, specs, compute) {
    const reader = (n) => {
      const [kind, fallback] = specs[n];
      const read = lib[READERS[kind]];
      return (ev, arg) => read(ev, arg, fallback);
    };
    if (specs.length === 1) {
      const first = reader(0);
      return (args, ev) => {
        const a = first(ev, args[0]);
        return lib.isError(a) ? a : compute(a, ev);
      };
    }
    if (specs.length === 2) {
      const first = reader(0);
      const second = reader(1);
      return (args, ev) => {
        const a = first(ev, args[0]);
        if (lib.isError(a)) return a;
        const b = second(ev, args[1]);
        return lib.isError(b) ? b : compute(a, b, ev);
      };
    }
    return (args, ev) => {
      const values = readArguments(lib, ev, args, specs);
      if (!Array.isArray(values)) return values;
      return compute(...values, ev);
    };
  }

  parts.typedArguments = Object.freeze({ readArguments, typedFunction });
})(typeof globalThis !== 'undefined' ? globalThis : this);
