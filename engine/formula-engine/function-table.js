// The function table: how a function family registers its functions.
//
// A family is one classic script, engine/formula-engine/functions-<family>.js:
//
//   (function (root) {
//     'use strict';
//     root.VemraFormulaEngineParts.defineFunctions('math', function (lib) {
//       return [
//         { name: 'ABS', minArgs: 1, maxArgs: 1,
//           call(args, ev) {
//             const n = lib.numberArg(ev, args[0]);
//             return typeof n === 'number' ? Math.abs(n) : n;
//           } },
//       ];
//     });
//   })(typeof globalThis !== 'undefined' ? globalThis : this);
//
// Helper files a family shares (engine/formula-engine/<name>.js without the
// functions- prefix) load after the core files and before the families, each
// group in name order; read them from VemraFormulaEngineParts inside the factory,
// which runs once all files are loaded.
//
// Descriptor fields:
//   name      upper-case function name; each name is defined once across all families.
//   minArgs, maxArgs
//             bounds on the argument count (empty slots count); outside them the
//             call gives #VALUE! without running `call`. minArgs counts the
//             arguments the function needs (0 when left out); leave maxArgs out
//             only for a list of any length. An empty slot inside the bounds
//             still reaches `call` as undefined and takes its default.
//   args      how arguments arrive: 'values' (default) evaluated, a single-cell
//             reference as the cell's value; 'references' evaluated, but a bare
//             single-cell reference arrives as a 1x1 range marker; 'lazy' the
//             raw argument texts (only the core's lazy functions use this).
//   volatile  true: the host is told the formula is volatile on every call.
//             Functions that mark only on some calls call ev.markVolatile() instead.
//   inPlace(bounds, ev)
//             a lazy function may also read its arguments where they stand in
//             the formula (ev.argumentInPlace(bounds, n)) instead of from their
//             texts, with the same result; used when the call reads plainly.
//   call(args, ev)
//             returns the result value. `args` holds the evaluated arguments; an
//             empty slot or a missing trailing argument is undefined. Errors are
//             returned as values (lib.ERR), never thrown.
//
// `ev`, the evaluation that calls the function (the evaluating parser):
//   ev.context                 the FormulaContext (cells, names, tables, clock)
//   ev.scalar(v)               a range's start cell, an array's first element, else v
//   ev.values(v)               sparse values (range: stored cells only); a list, or
//                              the error text of a failed read
//   ev.denseValues(v, options) one value per cell ('' when empty); options
//                              { distinguishBlank, preserveEmptyText }; list or error text
//   ev.aggregateRange(m, fold) a range's fold through the context's getRangeAggregate,
//                              or undefined (then read the values instead)
//   ev.matrix(v)               rows of values (list of lists) or error text
//   ev.rangeShape(v)           { rows, cols }
//   ev.elementwise(a, b, fn)   broadcasting of two operands, fn(x, y) on scalars
//   ev.mapValue(v, fn, options) fn on every value of a range (read densely with
//                              the options) or array, as an array; else fn(scalar)
//   ev.compare(a, b, op)       comparison with broadcasting; op = < > <= >= <>
//   ev.numericBinary(a, b, op) scalar arithmetic; op + - * / ^
//   ev.invokeLambda(fn, args)  calls a LAMBDA value
//   ev.callFunction(name, args)
//   ev.markVolatile()
//
// `lib`, the shared helpers a family receives:
//   constants  ERR, OMITTED, MAX_ROWS, MAX_COLS, RANGE_READ_LIMIT, EXCEL_EPOCH_UTC, DAY_MS
//   kinds      isError, isOmitted, isRange, rangeMarker, isArrayResult, arrayResult, isLambda
//   addresses  indexToColLetters, colLettersToIndex, parseCellRef, cellRef
//   coercions  textOf, plainNumber (NaN when none), toNumber, truthy,
//              numbersEqual(x, y) (equal to the last few bits), compareScalars(a, b, op, textOrder)
//   arguments  numberArg(ev, v, fallback = 0), wholeArg(ev, v, fallback = 0),
//              logicalArg(ev, v, fallback = false), textArg(ev, v, fallback = ''):
//              the reading or an error text; numberList(ev, args): the number-list
//              collector, a list of numbers or an error text; listNumber(v): its
//              reading of one value (number, error text, or null to skip); denseList(ev, v, options);
//              firstError(values): the first error text among them, else null
//   numeric    compensatedSum(list), addCompensated(sum, v) (one step of it on a
//              { total, correction } pair), stableMean(list), meanFromShifted(anchor,
//              shiftedSum, n), roundDecimal(value, places)
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});

  const lib = Object.freeze(
    Object.assign({}, parts.values, parts.addresses, parts.coercions, parts.numeric, parts.argumentRules)
  );

  const families = [];

  function defineFunctions(family, factory) {
    families.push({ family, factory });
  }

  const ARG_MODES = ['values', 'references', 'lazy'];

  function checkedDescriptor(descriptor, family, table) {
    const { name } = descriptor;
    if (typeof name !== 'string' || name !== name.toUpperCase() || typeof descriptor.call !== 'function') {
      throw new Error(`Formula family ${family}: invalid function descriptor ${name}`);
    }
    if (table.has(name)) throw new Error(`Formula function ${name} is defined twice (family ${family})`);
    const args = descriptor.args || 'values';
    if (!ARG_MODES.includes(args)) throw new Error(`Formula function ${name}: unknown argument mode ${args}`);
    return Object.freeze({
      name,
      family,
      minArgs: descriptor.minArgs === undefined ? 0 : descriptor.minArgs,
      maxArgs: descriptor.maxArgs === undefined ? Infinity : descriptor.maxArgs,
      args,
      volatile: descriptor.volatile === true,
      // Which arguments files' readers take as a whole range (range-arguments.js).
      takesRange: parts.rangeArguments.rangeArgumentsOf(name),
      inPlace: args === 'lazy' && typeof descriptor.inPlace === 'function' ? descriptor.inPlace : undefined,
      call: descriptor.call,
    });
  }

  // Runs every registered family once and returns the table, name -> descriptor.
  function buildFunctionTable() {
    const table = new Map();
    for (const { family, factory } of families) {
      for (const descriptor of factory(lib)) table.set(descriptor.name, checkedDescriptor(descriptor, family, table));
    }
    for (const name of parts.rangeArguments.listed) {
      if (!table.has(name) || table.get(name).args === 'lazy') throw new Error(`Range arguments listed for ${name}, which is no library function`);
    }
    return table;
  }

  parts.lib = lib;
  parts.defineFunctions = defineFunctions;
  parts.buildFunctionTable = buildFunctionTable;
})(typeof globalThis !== 'undefined' ? globalThis : this);
