'use strict';
// The document an XLSX file is written from: no formula of it reads a table
// (the file holds none) or a name formula's sheet-less reference.
const test = require('node:test');
const assert = require('node:assert/strict');
const { namesAndTablesWorkbook } = require('./names-tables-workbook.js');

const formulasOf = (document) =>
  Object.fromEntries(document.sheets.flatMap((sheet) => sheet.cells.filter(([, , record]) => record.f).map(([row, col, record]) => [`${sheet.name}!${row}:${col}`, record.f])));

test('structured references become the ranges they denote, qualified from another sheet', () => {
  const { prepare } = namesAndTablesWorkbook();
  assert.deepEqual(formulasOf(prepare()), {
    'Q1.2024!1:2': '=$B$2*2',
    'Q1.2024!2:2': '=$B$3*2',
    'Q1.2024!3:2': '=$B$4*2',
    'Q1.2024!4:1': '=SUBTOTAL(109,$B$2:$B$4)',
    'Summary 2024!0:0': '=SUM(Q1.2024!$B$2:$B$4)*Rate',
    'Summary 2024!1:0': '=Biggest+Tax',
    'Summary 2024!2:0': '=Q1.2024!$B$5',
    'Summary 2024!3:0': '=CONCAT("n=",COUNT(Q1.2024!$B$2:$B$4))',
    'Summary 2024!4:0': '=TEXTJOIN("/",TRUE,Q1.2024!$A$2:$A$4)',
    'Summary 2024!5:0': '=IFS(A1>1,"big",TRUE,"small")',
    'Summary 2024!6:0': '=MAXIFS(Q1.2024!$B$2:$B$4,Q1.2024!$A$2:$A$4,"<>Book")',
    'Summary 2024!7:0': '=SWITCH(Q1.2024!$A$5,"Total",STDEV.S(Q1.2024!$B$2:$B$4),0)',
    'Notes_x0041_!0:1': '=LEN(A1)',
  });
});

test('a reference to no table, or outside the table row, becomes the error it gives', () => {
  const { model, prepare } = namesAndTablesWorkbook();
  const summary = model.sheets[1];
  const cases = [
    ['=SUM(Nope[Amount])', '=SUM(#NAME?)'],
    ['=SUM(Sales[Price])', '=SUM(#REF!)'],
    ['=[@Amount]', '=#REF!'],
    ['=Sales[@Amount]', '=#VALUE!'],
    ['="Sales[Amount]"&Sales[[#Headers],[Amount]]', '="Sales[Amount]"&Q1.2024!$B$1'],
  ];
  cases.forEach(([formula], row) => model.setRaw(summary, 20 + row, 0, formula));
  const written = formulasOf(prepare());
  cases.forEach(([formula, expected], row) => assert.equal(written[`Summary 2024!${20 + row}:0`], expected, formula));
});

test('name formulas name their sheet in every reference; the workbook keeps its own', () => {
  const { model, prepare } = namesAndTablesWorkbook();
  const names = Object.fromEntries(prepare().namedRanges.map((name) => [name.name, name.formula ?? name.range]));
  assert.deepEqual(names, {
    Rate: { minRow: 0, maxRow: 0, minCol: 4, maxCol: 4 },
    Biggest: '=MAX(Q1.2024!$B$2:$B$4)',
    Tax: '=Q1.2024!$E$1*10',
  });
  assert.deepEqual(model.namedRanges.map((name) => name.formula), [undefined, '=MAX(Sales[Amount])', '=E1*10']);
  assert.equal(model.getCell(model.sheets[1], 0, 0).f, '=SUM(Sales[Amount])*Rate');
});

test('the computed results stay those of the formulas as written', () => {
  const { model, engine, prepare } = namesAndTablesWorkbook();
  const summary = model.sheets[1];
  const cached = Object.fromEntries(prepare().sheets[1].cells.filter(([, , record]) => record.f).map(([row, , record]) => [row, record.cached]));
  for (const [row, value] of Object.entries(cached)) assert.equal(value, engine.evaluateCell(summary, Number(row), 0), `row ${row}`);
  assert.equal(cached[1], 14.5);
});

// The file holds a spilling formula over its area and each cell's value there;
// the open workbook keeps its own records.
test('a spilling formula carries its area, and the cells it covers their values', () => {
  const { model, engine, prepare } = namesAndTablesWorkbook();
  const summary = model.sheets[1];
  model.setRaw(summary, 10, 0, '=SEQUENCE(3)');
  model.applyStyle(summary, { minRow: 11, maxRow: 11, minCol: 0, maxCol: 0 }, { bold: true });
  model.setRaw(summary, 10, 1, '=SEQUENCE(2)');
  model.setRaw(summary, 11, 1, 'in the way');
  const copied = JSON.parse(JSON.stringify(prepare().sheets[1].cells));
  const cells = new Map(copied.map(([row, col, record]) => [`${row}:${col}`, record]));
  assert.deepEqual(cells.get('10:0'), { f: '=SEQUENCE(3)', cached: 1, spill: { rows: 3, cols: 1 } });
  assert.deepEqual(cells.get('11:0'), { s: { bold: true }, v: 2 });
  assert.deepEqual(cells.get('12:0'), { v: 3 });
  // Blocked: programs that spill find the same cells in the way.
  assert.deepEqual(cells.get('10:1'), { f: '=SEQUENCE(2)', cached: '#SPILL!', spill: { rows: 1, cols: 1 } });
  assert.deepEqual(model.getCell(summary, 11, 0), { s: { bold: true } });
  assert.equal(engine.evaluateCell(summary, 11, 0), 2);
});

test('chained powers are written grouped as the editor groups them, in cells and name formulas, and kept as typed', () => {
  const { model, prepare } = namesAndTablesWorkbook();
  const [sales, summary] = model.sheets;
  model.setRaw(summary, 30, 0, '=2^B1^Tax');
  model.namedRanges.push({ id: 'name-growth', name: 'Growth', sheetId: sales.id, scope: 'workbook', formula: '=E1^2^0.5' });
  const copy = prepare();
  assert.equal(formulasOf(copy)['Summary 2024!30:0'], '=2^(B1^Tax)');
  assert.equal(copy.namedRanges.find((name) => name.name === 'Growth').formula, '=Q1.2024!$E$1^(2^0.5)');
  assert.equal(model.getCell(summary, 30, 0).f, '=2^B1^Tax');
});
