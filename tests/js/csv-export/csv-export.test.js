'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');

const csv = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-csv-export.js')).VemraCsvExport;

test('a field holding any separator, a quote or a line break is quoted whatever the chosen separator', () => {
  const row = ['a,b', 'say "hi"', 'two\nlines', 'cr\rhere', 'tab\there', 'semi;colon', 'x;=1+3', 'plain'];
  const fields = ['"a,b"', '"say ""hi"""', '"two\nlines"', '"cr\rhere"', '"tab\there"', '"semi;colon"', '"x;=1+3"', 'plain'];
  const cases = [
    ['comma', ','],
    ['semicolon', ';'],
    ['tab', '\t'],
    ['pipe', ','],
  ];
  for (const [delimiter, separator] of cases) assert.equal(csv.build([row], { delimiter }), fields.join(separator), delimiter);
});

test('values print as text, rows join with CR LF and the mark leads when asked', () => {
  const rows = [[1, 0.1 + 0.2, -0, 1e21, true, false], [null, undefined, '', '#DIV/0!']];
  assert.equal(csv.build(rows, { delimiter: 'comma', bom: true }), '\uFEFF1,0.30000000000000004,0,1e+21,true,false\r\n,,,#DIV/0!');
  assert.equal(csv.build(rows, { bom: 'yes' }).charAt(0), '1');
  assert.equal(csv.build([], { bom: true }), '\uFEFF');
  assert.equal(csv.build([], {}), '');
});

function book() {
  const model = new WorkbookModel();
  const sheet = model.sheets[0];
  return { model, sheet, engine: new CalculationEngine(model), put: (row, col, raw) => model.setRaw(sheet, row, col, raw) };
}

test('the active sheet gives its used range with computed values and empty spill children', () => {
  const { model, sheet, engine, put } = book();
  put(1, 1, '=1/0');
  put(1, 2, 'TRUE');
  put(2, 1, '=SEQUENCE(2)');
  put(3, 3, 'x');
  const rows = JSON.parse(JSON.stringify(csv.sheetRows(model, engine, sheet)));
  assert.deepEqual(rows, [
    ['#DIV/0!', true, ''],
    [1, '', ''],
    ['', '', 'x'],
  ]);
  assert.equal(csv.build(rows, { delimiter: 'comma' }), '#DIV/0!,true,\r\n1,,\r\n,,x');
});

test('a sheet whose only cell is C3 writes one line; an empty sheet writes nothing', () => {
  const { model, sheet, engine, put } = book();
  assert.equal(csv.build(csv.sheetRows(model, engine, sheet), { bom: false }), '');
  put(2, 2, 'only');
  assert.equal(csv.build(csv.sheetRows(model, engine, sheet), { bom: false }), 'only');
});

test('a text a spreadsheet program would read as a formula gets an apostrophe; numbers keep their sign', () => {
  const cases = [
    ['=HYPERLINK("http://x","y")', `"'=HYPERLINK(""http://x"",""y"")"`],
    ['+385 1 234', "'+385 1 234"],
    ['-x', "'-x"],
    ['@SUM(A1)', "'@SUM(A1)"],
    ['\tlead', `"'\tlead"`],
    ['\rlead', `"'\rlead"`],
    ['a=b', 'a=b'],
    [' =x', ' =x'],
    [-5, '-5'],
    [-0.5, '-0.5'],
  ];
  for (const [value, expected] of cases) assert.equal(csv.build([[value]], { delimiter: 'comma' }), expected, JSON.stringify(value));
  const { model, sheet, engine, put } = book();
  put(0, 0, '="=1+1"');
  put(0, 1, '-7');
  put(0, 2, '=-A2');
  put(1, 0, '3');
  assert.equal(csv.build(csv.sheetRows(model, engine, sheet), { delimiter: 'semicolon' }), "'=1+1;-7;-3\r\n3;;");
});

test('remembered choices read and write the stored texts', () => {
  const plain = (value) => JSON.parse(JSON.stringify(value));
  assert.deepEqual(plain(csv.storedOptions(null, null)), { delimiter: 'comma', bom: true });
  assert.deepEqual(plain(csv.storedOptions('tab', 'false')), { delimiter: 'tab', bom: false });
  assert.deepEqual(plain(csv.storedOptions('toString', 'no')), { delimiter: 'comma', bom: true });
  assert.deepEqual(plain(csv.optionsToStore({ delimiter: 'semicolon', bom: false })), {
    'vemraFolium.csvDelimiter': 'semicolon',
    'vemraFolium.csvBom': 'false',
  });
});
