'use strict';
// Values the writers once changed while the save counted as complete, one
// row each with a formula over the value beside it, saved as ODS and as XLSX
// by our own writers and read back by our importer, LibreOffice Calc
// (recalculated) and openpyxl: each value and each formula's result comes
// back as the editor had it, or the save question names what changes and
// the save stays incomplete. Needs the C++ build (vemra-import, vemra-export).
const test = require('node:test');
const assert = require('node:assert/strict');
const util = require('node:util');
const { missing, importWorkbook, officeCsv, openpyxlRead } = require('../ods-export/reference-readers.js');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { loaded, written, questionNames } = require('./saved-workbooks.js');

const as = (numFormat) => ({ numFormat });
const DATE_FORMATS = ['date', 'shortDate', 'longDate', 'dateTime', 'time'];
// A text as the file holds it: a control character as the format's escape
// (_x0001_), which openpyxl leaves as written.
const fileText = (value) =>
  typeof value === 'string' ? value.replace(/[\u0000-\u0008\u000B\u000C\u000E-\u001F]/g, (ch) => `_x${ch.charCodeAt(0).toString(16).padStart(4, '0').toUpperCase()}_`) : value;
const SHEET = 'Values';
// Half a unit of the last digit of a number as printed ("10666.66656949",
// "1.5E+20"); 0 for a text that is no such number.
function halfLastDigit(printed) {
  const match = /^[-+]?\d*(?:\.(\d*))?(?:[eE]([-+]?\d+))?$/.exec(String(printed ?? '').trim());
  if (!match || !/\d/.test(printed)) return 0;
  return 0.5 * 10 ** (Number(match[2] || 0) - (match[1] || '').length);
}

// [what, the value's record in column A, the formula over it in column B
// ("#" is the row), what the save question names for it by format]. A
// format left out names nothing: the row must come back whole.
const CASES = [
  ['a date with a time of day', { v: 45000.75, s: as('date') }, '=A#*24'],
  ['a short date with a time of day', { v: 45000.75, s: as('shortDate') }, '=A#*24'],
  ['a date to a fraction of a second', { v: 45000.123456789, s: as('dateTime') }, '=(A#-45000)*86400'],
  ['a time of more than a day', { v: 1.25, s: as('time') }, '=A#*24'],
  ['a 33-hour duration and a half second', { v: 118800.5 / 86400, s: as('time') }, '=A#*86400'],
  ['a time just short of a day', { v: 0.999999, s: as('time') }, '=A#*86400'],
  ['a time no duration text holds exactly', { v: 0.007, s: as('time') }, '=A#*86400'],
  ['a date past year 9999', { v: 3000000, s: as('date') }, '=A#*2'],
  ['a date-time past any calendar', { v: 1e10, s: as('dateTime') }, '=A#/1E5'],
  ['a date before 30 December 1899', { v: -1.25, s: as('date') }, '=A#*24'],
  ['a negative time', { v: -0.5, s: as('time') }, '=A#*24'],
  ['a number in the text format', { v: 123, s: as('text') }, '=SUM(A#)', { ods: ['formatting'], xlsx: ['formatting'] }],
  ['a number in the boolean format', { v: 5, s: as('boolean') }, '=A#*2', { ods: ['formatting'], xlsx: ['formatting'] }],
  ['a fraction in the boolean format', { v: 0.5, s: as('boolean') }, '=SUM(A#)', { ods: ['formatting'], xlsx: ['formatting'] }],
  // Written to ODS as its fixed result, which the question names as a formula.
  ['an empty text as a formula result', { f: '=SORT(C#:C#)' }, '=COUNTA(A#)', { ods: ['formulas'] }],
  ['a text with a control character', { v: 'a\u0001b' }, '=LEN(A#)', { ods: ['controlCharacters'] }],
  ['a control character in a formula result', { f: '="a"&CHAR(1)&"b"' }, '=LEN(A#)'],
];

const withRow = (text, at) => text.replace(/#/g, String(at + 1));

function recordOf([, record], at) {
  return typeof record.f === 'string' ? { ...record, f: withRow(record.f, at) } : record;
}

function documentOf(cases) {
  const cells = [];
  cases.forEach((entry, at) => {
    cells.push([at, 0, recordOf(entry, at)], [at, 1, { f: withRow(entry[2], at) }]);
  });
  return { title: 'Values', sheets: [{ id: 'values', name: SHEET, cells }] };
}

const expectedNames = (entry, format) => (entry[3] && entry[3][format]) || [];
// The value itself changes (not only how it shows).
const changesValue = (entry, format) => expectedNames(entry, format).includes('controlCharacters');

// A cell's record as the student sees it: a short date shows as a date, a
// text is marked as text (as an import marks it).
function cellRecord(model, at, col) {
  const record = model.getCell(model.sheets[0], at, col);
  if (!record) return null;
  const { s, ...rest } = record;
  let format = s && s.numFormat !== 'general' ? s.numFormat : undefined;
  if (format === 'shortDate') format = 'date';
  if (typeof rest.v === 'string' && !rest.f) format = format || 'text';
  return format ? { ...rest, s: { numFormat: format } } : rest;
}
const valueAt = (engine, model, at, col) => engine.evaluateCell(model.sheets[0], at, col);
const original = () => {
  const model = loaded(documentOf(CASES));
  return { model, engine: new CalculationEngine(model) };
};

for (const format of ['ods', 'xlsx']) {
  test(`${format.toUpperCase()}: the save question names a row's change exactly when one is left`, { skip: missing('exporter') || false }, () => {
    for (const entry of CASES) {
      assert.deepEqual(questionNames(loaded(documentOf([entry])), format), expectedNames(entry, format), entry[0]);
    }
  });

  test(`${format.toUpperCase()}: our importer reads back each value and result, whole where nothing is named`, {
    skip: missing('importer') || missing('exporter') || false,
  }, () => {
    const { model, engine } = original();
    const reopened = loaded(importWorkbook(written(model, format).bytes, format));
    const again = new CalculationEngine(reopened);
    CASES.forEach((entry, at) => {
      const [what] = entry;
      const result = [valueAt(engine, model, at, 1), valueAt(again, reopened, at, 1)];
      if (!changesValue(entry, format)) assert.equal(result[1], result[0], `${what}: ${withRow(entry[2], at)}`);
      const whole = util.isDeepStrictEqual(cellRecord(reopened, at, 0), cellRecord(model, at, 0)) && result[1] === result[0];
      assert.equal(whole, expectedNames(entry, format).length === 0, `${what}: ${JSON.stringify(cellRecord(reopened, at, 0))}`);
    });
  });

  test(`${format.toUpperCase()}: LibreOffice computes each formula over the value as our engine does`, {
    skip: missing('exporter') || missing('office') || false,
  }, () => {
    const { model, engine } = original();
    const rows = officeCsv(written(model, format).bytes, [SHEET], format)[SHEET];
    CASES.forEach((entry, at) => {
      if (changesValue(entry, format)) return;
      // LibreOffice counts the days of an XLSX file before March 1900 in its own way (see the date serials' cross-check).
      if (format === 'xlsx' && DATE_FORMATS.includes(entry[1].s && entry[1].s.numFormat) && entry[1].v < 61) return;
      const ours = valueAt(engine, model, at, 1);
      const printed = (rows[at] || [])[1];
      const theirs = Number(printed);
      // LibreOffice counts a date-time in its own steps: a part in 10^15 is its rounding, a lost second is not.
      // Newer versions print a number to fewer digits: half its last printed digit is the CSV's rounding.
      const allowed = Math.max(Math.abs(ours) * 1e-14, halfLastDigit(printed));
      assert.ok(Math.abs(theirs - ours) <= allowed, `${entry[0]}: ${withRow(entry[2], at)} is ${printed}, ours ${ours}`);
    });
  });
}

test('openpyxl reads the numbers and texts our XLSX keeps as the editor holds them', { skip: missing('exporter') || missing('openpyxl') || false }, () => {
  const { model } = original();
  const cells = openpyxlRead(written(model, 'xlsx').bytes).sheets[0].cells;
  CASES.forEach((entry, at) => {
    const record = recordOf(entry, at);
    // A date-formatted number is a date to openpyxl, which has no date past 9999 nor before 1900.
    if (record.v === undefined || DATE_FORMATS.includes(record.s && record.s.numFormat)) return;
    const cell = cells[`A${at + 1}`];
    assert.deepEqual([cell.value, cell.type], [fileText(record.v), typeof record.v === 'number' ? 'n' : 's'], entry[0]);
  });
});

// A formula the ODS file holds only as its result, spilling an empty text
// below two others: every cell of the result is counted again.
test('ODS: the empty texts a fixed result spills are counted as before, here and in LibreOffice', { skip: missing('importer') || missing('office') || false }, () => {
  const model = loaded({
    title: 'Spill',
    sheets: [{ id: 'spill', name: 'Spill', cells: [[0, 0, { v: 'b' }], [2, 0, { v: 'a' }], [0, 2, { f: '=SORT(A1:A3,1,-1)' }], [0, 3, { f: '=COUNTA(C1:C3)' }]] }],
  });
  const engine = new CalculationEngine(model);
  const counted = valueAt(engine, model, 0, 3);
  assert.equal(valueAt(engine, model, 2, 2), '', 'the spill ends in an empty text');
  const { bytes, writerLost } = written(model, 'ods');
  assert.deepEqual([...writerLost], ['formulas']);
  const reopened = loaded(importWorkbook(bytes, 'ods'));
  assert.equal(valueAt(new CalculationEngine(reopened), reopened, 0, 3), counted, 'our importer');
  assert.equal(Number(officeCsv(bytes, ['Spill']).Spill[0][3]), counted, 'LibreOffice');
});
