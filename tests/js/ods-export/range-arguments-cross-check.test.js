'use strict';
// Every function of the library given a range of three cells at each of its
// first arguments, in a formula below the range, as LibreOffice computes our
// ODS of it: a reader that takes one value where this editor reads a range
// computes the editor's value only from an array formula, so each such
// formula is marked, or named in the save question where no form gives the
// value. A control formula with one cell in place of the range tells a
// different reading of the range from any other difference between the two
// programs (a function LibreOffice lacks, another rule for one function).
// Needs LibreOffice.
const test = require('node:test');
const assert = require('node:assert/strict');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');
const { put } = require('./fixture-workbook.js');
const { loadOdsInPage } = require('./load-ods.js');
const { missing, officeCsv, officeField } = require('./reference-readers.js');

const { ods } = loadOdsInPage();
const FUNCTIONS = globalThis.VemraFormulaEngineParts.Parser.prototype.functions;

const SHEET = 'Library';
// Results that change on every calculation, references built from text, and
// scopes whose arguments are names and formulas.
const LEFT_OUT = new Set(['NOW', 'TODAY', 'RANDBETWEEN', 'RANDARRAY', 'INDIRECT', 'OFFSET', 'LET', 'LAMBDA']);
// Where the two programs differ for a reason other than how the range is
// read, with the reason.
const OTHER_RULES = new Map([
  ['YEARFRAC 3', 'LibreOffice refuses an array as the basis of its add-in functions, also in an array formula'],
  ['DELTA 2', 'LibreOffice refuses an array as the second number of its add-in functions, also in an array formula'],
  ['GESTEP 2', 'LibreOffice refuses an array as the step of its add-in functions, also in an array formula'],
  ['LOOKUP 3', 'LOOKUP here needs a result range as long as the lookup range'],
  ['INDEX 1', 'INDEX without a row number reads the first row here and the whole range there'],
]);

// Each call: the function, the argument (from 1) holding the range, the
// formula with the range and with its first cell.
function probes() {
  const list = [];
  for (const [name, descriptor] of FUNCTIONS) {
    if (LEFT_OUT.has(name)) continue;
    const positions = Math.min(descriptor.maxArgs, Math.max(descriptor.minArgs, 1) + 1, 6);
    for (let at = 0; at < positions; at++) {
      const count = Math.max(descriptor.minArgs, at + 1);
      const call = (given) => `=${name}(${Array.from({ length: count }, (_, i) => (i === at ? given : '1')).join(',')})`;
      list.push({ what: `${name} ${at + 1}`, range: call('A1:A3'), cell: call('A1') });
    }
  }
  return list;
}

// Both formulas of probe k: well below the range, with room for a spill of
// up to four rows and columns.
const PER_ROW = 60;
const place = (k, control) => ({ row: 10 + 10 * Math.floor(k / PER_ROW) + (control ? 5 : 0), col: 2 + 4 * (k % PER_ROW) });

const isErrorField = (field) => /^#|^Err:/.test(field);

test('LibreOffice computes every function given a range where it reads one value as the editor shows it, or the save names it', { skip: missing('office') || false }, () => {
  const model = new WorkbookModel();
  const sheet = model.sheets[0];
  model.renameSheet(sheet.id, SHEET);
  put(model, sheet, [['A1', '4'], ['A2', '2'], ['A3', '9']]);
  const calls = probes();
  calls.forEach((probe, k) => {
    for (const control of [false, true]) {
      const { row, col } = place(k, control);
      model.setRaw(sheet, row, col, control ? probe.cell : probe.range);
    }
  });
  const engine = new CalculationEngine(model);
  const document = ods.prepareDocument(model, engine);
  const records = new Map(document.sheets[0].cells.map(([row, col, record]) => [`${row}:${col}`, record]));
  const rows = officeCsv(ods.build(document, 'en').bytes, [SHEET])[SHEET];
  const reading = (k, control) => {
    const { row, col } = place(k, control);
    const got = (rows[row] || [])[col] || '';
    const expected = officeField(engine, model, sheet, row, col);
    const same = 'number' in expected ? Math.abs(Number(got) - expected.number) <= 1e-9 * Math.max(1, Math.abs(expected.number)) : got === expected.text;
    // Error values count alike: which error a failing call gives is another matter.
    return { same: same || (isErrorField(got) && 'text' in expected && isErrorField(expected.text)), got, expected, record: records.get(`${row}:${col}`) };
  };
  const wrong = [];
  let compared = 0;
  calls.forEach((probe, k) => {
    const control = reading(k, true);
    if (!control.same || isErrorField(control.got) || OTHER_RULES.has(probe.what)) return;
    compared++;
    const { same, got, expected, record } = reading(k, false);
    const named = record.readsFirstValue === true || record.readsEveryValue === true;
    const shown = 'number' in expected ? expected.number : expected.text;
    if (!same && !named) wrong.push(`${probe.range}: ${got} where the editor shows ${shown}`);
    if (same && record.readsEveryValue === true) wrong.push(`${probe.range}: named, though LibreOffice shows ${shown} too`);
  });
  assert.deepEqual(wrong, []);
  // Most of the library takes part: a reader that failed would leave little.
  assert.ok(compared > calls.length / 2, `${compared} of ${calls.length} calls compared`);
});
