'use strict';
// The one rule for sheet names that imports and packages follow, and the
// limits the model gives the editor and the package layer.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { loadModelInPage, plain } = require('./load-model.js');
const { repoRoot } = require('../helpers/page-scripts.js');

const { VemraWorkbookModel: Model } = loadModelInPage();
const long = (length, letter = 'L') => letter.repeat(length);

test('a sheet name is refused when empty, longer than 31 characters or borne by an earlier sheet in any case', () => {
  const cases = [
    [['Marks', 'Notes'], ''],
    [[long(31)], ''],
    [['Marks', ' '], 'A sheet of the workbook has no name.'],
    [[''], 'A sheet of the workbook has no name.'],
    [[undefined], 'A sheet of the workbook has no name.'],
    [[long(32)], `The sheet name "${long(32)}" is longer than 31 characters.`],
    [[long(45)], `The sheet name "${long(40)}…" is longer than 31 characters.`],
    [['Marks', 'Notes', 'MARKS'], 'The sheet name "MARKS" is used by more than one sheet.'],
  ];
  for (const [names, refusal] of cases) assert.equal(Model.sheetNameRefusal(names), refusal, JSON.stringify(names));
});

test('an imported workbook\'s sheets get names the model keeps; a cut name takes its references along', () => {
  const longName = 'Quarterly results of the northern region';
  const document = {
    sheets: [
      { name: longName, cells: [[0, 0, { v: 1 }]] },
      { name: 'Data', cells: [[0, 0, { f: `='${longName}'!A1+Data!A1` }], [1, 0, { f: '=data!B2' }]] },
      { name: 'DATA', cells: [] },
      { name: '', cells: [] },
      // The name the long one is cut to belongs to this sheet already.
      { name: longName.slice(0, 31), cells: [] },
    ],
  };
  assert.equal(Model.conformSheetNames(document), 3);
  const names = document.sheets.map((sheet) => sheet.name);
  assert.deepEqual(names, ['Quarterly results of the nort 2', 'Data', 'DATA 2', 'Sheet4', longName.slice(0, 31)]);
  assert.deepEqual(document.sheets[1].cells.map((cell) => cell[2].f), ["='Quarterly results of the nort 2'!A1+Data!A1", '=data!B2']);
  assert.equal(Model.sheetNameRefusal(names), '');
  const loaded = new Model.WorkbookModel(document);
  assert.equal(loaded.sheets.length, 5);

  const fine = { sheets: [{ name: 'Marks', cells: [[0, 0, { f: '=Marks!B1' }]] }, { name: 'Notes', cells: [] }] };
  const before = plain(fine);
  assert.equal(Model.conformSheetNames(fine), 0);
  assert.deepEqual(plain(fine), before);
});

// The import's tests read the same table: both sides take the same names for one sheet.
test('two names are one sheet exactly when their letters lowered are equal, and a name of blanks only is empty', () => {
  const cases = JSON.parse(fs.readFileSync(path.join(repoRoot, 'tests', 'cpp', 'fixtures', 'formats', 'sheet-name-cases.json'), 'utf8'));
  for (const pair of cases.same) assert.equal(Model.sheetNameRefusal(pair), Model.LIMIT_MESSAGES.repeatedSheetName(pair[1]), JSON.stringify(pair));
  for (const pair of cases.different) assert.equal(Model.sheetNameRefusal(pair), '', JSON.stringify(pair));
  for (const name of cases.blank) assert.equal(Model.sheetNameRefusal(['Data', name]), Model.LIMIT_MESSAGES.emptySheetName, JSON.stringify(name));
  for (const name of cases.notBlank) assert.equal(Model.sheetNameRefusal([name]), '', JSON.stringify(name));
});

test('an imported name that Rename refuses is made valid, and formulas and defined names follow it', () => {
  const longName = `${'n'.repeat(30)}'s sheet`;
  const cases = [
    ['a:b', 'a_b', 'a_b'],
    ['[x]', '_x_', '_x_'],
    ['x*?', 'x__', 'x__'],
    ['a/b\\c', 'a_b_c', 'a_b_c'],
    ["'quoted'", '_quoted_', '_quoted_'],
    ["'lead", '_lead', '_lead'],
    ["trail'", 'trail_', 'trail_'],
    ['a?b', 'a_b 2', "'a_b 2'"],
    [" 'x' ", '_x_ 2', "'_x_ 2'"],
    [longName, `${'n'.repeat(30)}_`, `${'n'.repeat(30)}_`],
    ['\u00a0', 'Sheet11', 'Sheet11'],
  ];
  const quoted = (name) => `'${name.replace(/'/g, "''")}'`;
  const formula = '=' + cases.map(([name]) => `${quoted(name)}!A1`).join('+');
  const document = {
    sheets: [...cases.map(([name]) => ({ name, cells: [[0, 0, { v: 1 }]] })), { name: "It's", cells: [[0, 0, { f: formula }]] }],
    namedRanges: [{ name: 'Odd', sheetId: 'x', formula: "='a:b'!$C$3+'[x]'!A1" }],
  };
  assert.equal(Model.conformSheetNames(document), cases.length);
  assert.deepEqual(document.sheets.map((sheet) => sheet.name), [...cases.map(([, valid]) => valid), "It's"]);
  assert.equal(document.sheets[cases.length].cells[0][2].f, '=' + cases.map(([, , qualifier]) => `${qualifier}!A1`).join('+'));
  assert.equal(document.namedRanges[0].formula, '=a_b!$C$3+_x_!A1');
});

test('a formula\'s length is counted without its "=", as the readers of saved files count it', () => {
  assert.equal(Model.formulaTooLong('=' + '1'.repeat(8192)), false);
  assert.equal(Model.formulaTooLong('=' + '1'.repeat(8193)), true);
  assert.equal(Model.formulaTooLong('1'.repeat(8192)), false);
  assert.equal(Model.LIMIT_MESSAGES.longFormula('Marks', 41, 27), 'The formula in cell AB42 of the sheet "Marks" is longer than 8,192 characters.');
});

// A formula of `count` references joined by "+", with its "=".
const sum = (reference, count) => '=' + Array(count).fill(reference).join('+');

test('an edit that would grow a formula past 8,192 characters is refused naming the cell, and changes nothing', () => {
  const cases = [
    // 1,600 × "a!A1" is 7,999 characters; quoting a longer name passes the limit.
    ['rename', (model) => model.renameSheet(model.sheets[0].id, 'Results of May'), 'Other', 'C2', sum('a!A1', 1600)],
    // 1,600 × "A999" grows by a digit each when rows go in above row 999.
    ['insert rows', (model) => model.insertRows(model.sheets[0], 0, 5), 'a', 'D1', sum('A999', 1600)],
    ['insert rows, another sheet', (model) => model.insertRows(model.sheets[0], 0, 5), 'Other', 'B7', sum('a!A999', 1100)],
  ];
  for (const [label, act, sheetName, address, formula] of cases) {
    const model = new Model.WorkbookModel({ sheets: [{ id: 'a', name: 'a', cells: [[0, 0, { v: 1 }]] }, { id: 'o', name: 'Other', cells: [] }] });
    const col = address.charCodeAt(0) - 65;
    const row = Number(address.slice(1)) - 1;
    model.setCellObject(model.sheets.find((sheet) => sheet.name === sheetName), row, col, { f: formula });
    assert.ok(formula.length - 1 <= 8192, label);
    const before = JSON.stringify(model.toJSON());
    assert.throws(() => act(model), { message: `The formula in cell ${address} of the sheet "${sheetName}" is longer than 8,192 characters.` }, label);
    assert.equal(JSON.stringify(model.toJSON()), before, `${label}: nothing changed`);
  }
  // Room left: the same edits go through.
  const roomy = new Model.WorkbookModel({ sheets: [{ id: 'a', name: 'a', cells: [[0, 3, { f: sum('A999', 1300) }]] }, { id: 'o', name: 'Other', cells: [[1, 2, { f: sum('a!A1', 300) }]] }] });
  assert.equal(roomy.insertRows(roomy.sheets[0], 0, 5), true);
  assert.equal(roomy.renameSheet('a', 'Results of May'), true);
  assert.match(roomy.getCell(roomy.sheets[1], 1, 2).f, /^='Results of May'!A6\+/);
});

test('a duplicated sheet may not take the workbook past 250,000 cells', () => {
  const cells = (count) => Array.from({ length: count }, (_, i) => [Math.floor(i / 100), i % 100, { v: i }]);
  const full = new Model.WorkbookModel({ sheets: [{ id: 'a', name: 'a', cells: cells(125001) }] });
  assert.throws(() => full.duplicateSheet('a'), { message: 'The workbook exceeds the 250,000-cell limit of this build.' });
  assert.equal(full.sheets.length, 1);
  const half = new Model.WorkbookModel({ sheets: [{ id: 'a', name: 'a', cells: cells(125000) }] });
  assert.ok(half.duplicateSheet('a'));
  assert.equal(half.sheets.length, 2);
});

test('a cell record or typed input a saved workbook could not hold is refused naming the cell', () => {
  const model = new Model.WorkbookModel({ sheets: [{ id: 'a', name: 'Marks', cells: [[0, 1, { s: { numFormat: 'text' } }]] }] });
  const sheet = model.sheets[0];
  const formula = '=' + '1+'.repeat(4096) + '1';
  const formulaRefusal = 'The formula in cell C3 of the sheet "Marks" is longer than 8,192 characters.';
  const textRefusal = 'The text in cell C3 of the sheet "Marks" is longer than 32,767 characters.';
  const records = [
    [{ f: formula }, formulaRefusal],
    [{ f: formula.slice(0, 8193) }, ''],
    [{ v: 'x'.repeat(32768) }, textRefusal],
    [{ v: 'x'.repeat(32767) }, ''],
    [null, ''],
  ];
  for (const [record, refusal] of records) assert.equal(model.cellLimitRefusal(sheet, 2, 2, record), refusal, JSON.stringify(record).slice(0, 40));
  assert.equal(model.rawLimitRefusal(sheet, 2, 2, formula), formulaRefusal);
  assert.equal(model.rawLimitRefusal(sheet, 2, 2, 'x'.repeat(32768)), textRefusal);
  assert.equal(model.rawLimitRefusal(sheet, 0, 1, formula), '', 'a cell formatted as text keeps it as text');
  assert.equal(model.rawLimitRefusal(sheet, 0, 1, '=' + 'x'.repeat(32767)), 'The text in cell B1 of the sheet "Marks" is longer than 32,767 characters.');
});

test('conforming 128 long sheet names rewrites each of 100,000 formulas once, in one pass', (t) => {
  const names = Array.from({ length: 128 }, (_, i) => `Results of the final term exam${i.toString(16).padStart(2, '0')}`);
  assert.equal(names[0].length, 32);
  const writes = new Map();
  // Some formulas refuse a second write: rewritten once per renamed sheet,
  // 100,000 formulas took minutes.
  const watched = (formula) => {
    const record = {};
    let value = formula;
    Object.defineProperty(record, 'f', {
      enumerable: true,
      get: () => value,
      set(next) {
        if (writes.has(record)) throw new Error('a formula was rewritten twice');
        writes.set(record, next);
        value = next;
      },
    });
    return record;
  };
  const cells = Array.from({ length: 100000 }, (_, i) => {
    const a = names[i % 128];
    const b = names[(i * 7) % 128];
    const formula = `='${a}'!A1+'${b}'!B2+"${a}"`;
    return [i % 1000, Math.floor(i / 1000), i % 100 === 1 ? watched(formula) : { f: formula }];
  });
  const document = { sheets: names.map((name, i) => ({ name, cells: i === 0 ? cells : [] })) };
  const started = process.hrtime.bigint();
  const heapBefore = process.memoryUsage().heapUsed;
  assert.equal(Model.conformSheetNames(document), 128);
  t.diagnostic(`100,000 formulas over 128 renamed sheets: ${Number(process.hrtime.bigint() - started) / 1e6} ms, heap +${Math.round((process.memoryUsage().heapUsed - heapBefore) / 1048576)} MB`);
  const renamed = document.sheets.map((sheet) => sheet.name);
  assert.equal(renamed[0], names[0].slice(0, 31));
  // Cut to 31 characters, sixteen names at a time become one.
  assert.equal(renamed[1], `${names[1].slice(0, 29)} 2`);
  assert.equal(renamed[16], names[16].slice(0, 31));
  assert.equal(Model.sheetNameRefusal(renamed), '');
  assert.equal(writes.size, 1000);
  assert.equal(cells[1][2].f, `='${renamed[1]}'!A1+'${renamed[7]}'!B2+"${names[1]}"`);
});
