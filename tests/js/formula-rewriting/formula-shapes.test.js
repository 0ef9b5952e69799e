'use strict';
// Formulas read from an earlier formula of the same shape must give exactly
// what the scanner gives when it reads them itself: the same tokens and the
// same rewritten texts, for every rewriter.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModelInPage } = require('../workbook-model/load-model.js');

const context = loadModelInPage();
const { VemraWorkbookModel: Model, VemraWorkbookModelParts: parts } = context;
const { scanFormula } = parts.formulaScanner;
const { scanByShape, forgetShapes } = parts.formulaShapes;
const { structureRewriter } = parts.formulaRewriters;

// Shapes of formulas with two digit texts `a` and `b` put in.
const SHAPES = [
  ['relative', (a, b) => `=A${a}+b${b}*2`],
  ['absolute and mixed', (a, b) => `=$A$${a}+A$${b}+$C${a}`],
  ['range and reversed range', (a, b) => `=SUM(A${a}:B${b})+SUM(C${b}:C${a})`],
  ['sheet-qualified', (a, b) => `=Sheet1!A${a}+'My Sheet 2'!B${b}+Keys!$A$${a}`],
  ['digits in a sheet name', (a, b) => `=Sheet${a}!A${b}+'Q ${b}'!B${a}`],
  ['range ends on two sheets', (a, b) => `=SUM(Sheet1!A${a}:Other!B${b})`],
  ['3-D spans', (a, b) => `=SUM(Sheet1:Sheet3!A${a})+SUM('Jan 1:Mar 3'!B${b}:C${a})`],
  ['strings', (a, b) => `="A${a}"&A${b}&"say ""B${b}"""`],
  ['structured references', (a, b) => `=Table1[Col${a}]+T[[#Totals],[B${b}]]+A${a}+[@[Q${b}]]`],
  ['names and functions', (a, b) => `=LOG10(A${a})+Rate${b}+X_A${a}+A${b}_+Sheet1.A${a}+AB${a}(1)`],
  ['errors', (a, b) => `=IFERROR(#REF!,A${a})+#DIV/0!+#N/A${b}`],
  ['dangling ends and blanks', (a, b) => `=A${a}:+A${b} :B${a}+C${a}: D${b}`],
  ['numbers', (a, b) => `=A${a}.5+1E${b}+${a}*A${b}`],
  ['past the grid', (a, b) => `=XFE${a}+A${b}:XFE${a}+A${b}:B${a}`],
  ['last columns', (a, b) => `=XFC${a}+SUM(XFD${b}:A${a})+$XFD$${b}`],
  ['unclosed', (a, b) => `=A${a}+"B${b}`],
  ['unclosed bracket', (a, b) => `=A${a}+T[B${b}`],
  ['unclosed quote', (a, b) => `=A${a}+'B${b}!C1`],
];

// Row texts: ordinary, the grid's edge and past it, zero, leading zeros, too many digits.
const ROWS = [
  ['1', '1'],
  ['2', '7'],
  ['10', '3'],
  ['99', '100'],
  ['1048576', '1'],
  ['1048577', '5'],
  ['0', '2'],
  ['01', '002'],
  ['9999999', '12'],
  ['12345678', '3'],
  ['00000005', '4'],
];

const cellFields = (cell) => cell && { row: cell.row, col: cell.col, rowAbs: cell.rowAbs, colAbs: cell.colAbs, valid: cell.valid, text: cell.text };
const sheetFields = (sheet) => sheet && { sheets: [...sheet.sheets], text: sheet.text };

function tokensOf(scan, formula) {
  const tokens = [];
  scan(formula, (token, start, end) => {
    const { kind, text } = token;
    const at = { kind, start, end, text };
    if (kind === 'structured') tokens.push({ ...at, table: token.table, spec: token.spec });
    else tokens.push({ ...at, sheet: sheetFields(token.sheet), endSheet: sheetFields(token.endSheet), first: cellFields(token.start), last: cellFields(token.end) });
  });
  return tokens;
}

const REWRITES = [
  ['insert rows', (f) => Model.adjustFormulaForStructure(f, 'row', 4, 3, false, { targetSheetName: 'Sheet1', formulaSheetName: 'Sheet1' })],
  ['insert a row at the top', (f) => Model.adjustFormulaForStructure(f, 'row', 0, 1, false, {})],
  ['delete rows', (f) => Model.adjustFormulaForStructure(f, 'row', 1, 5, true, { targetSheetName: 'Sheet1', formulaSheetName: 'Sheet1' })],
  ['delete columns from another sheet', (f) => Model.adjustFormulaForStructure(f, 'col', 0, 1, true, { targetSheetName: 'Sheet1', formulaSheetName: 'Other' })],
  ['copy down and left', (f) => Model.shiftFormulaForCopy(f, 6, -1)],
  ['copy up', (f) => Model.shiftFormulaForCopy(f, -8, 0)],
  ['move a block', (f) => Model.adjustFormulaForMove(f, { minRow: 1, maxRow: 9, minCol: 0, maxCol: 2 }, 5, 1, {})],
  ['move a block to another sheet', (f) => Model.adjustMovedFormulaAcrossSheets(f, { minRow: 0, maxRow: 9, minCol: 0, maxCol: 3 }, 2, 0, 'Sheet1', 'Other sheet')],
  ['rename a sheet', (f) => Model.renameSheetReferences(f, 'Sheet1', 'Data 1')],
];

// Every formula read after a sibling of its shape (a reuse, or a fresh
// reading when the digits do not fit) against the scanner reading it alone.
function eachFormulaAfterSiblings(check) {
  for (const [shapeName, shape] of SHAPES) {
    for (const [a, b] of ROWS) {
      const formula = shape(a, b);
      for (const [c, d] of ROWS) {
        forgetShapes();
        scanByShape(shape(c, d), () => {});
        check(`${shapeName}: ${formula} after ${shape(c, d)}`, formula);
      }
    }
  }
}

test('a formula read by its shape gives the scanner tokens, every field alike', () => {
  let checked = 0;
  eachFormulaAfterSiblings((label, formula) => {
    assert.deepEqual(tokensOf(scanByShape, formula), tokensOf(scanFormula, formula), label);
    checked += 1;
  });
  assert.equal(checked, SHAPES.length * ROWS.length * ROWS.length);
});

test('every rewriter gives the same text whether the formula is read alone or by its shape', () => {
  const alone = new Map();
  for (const [shapeName, shape] of SHAPES) {
    for (const [a, b] of ROWS) {
      const formula = shape(a, b);
      forgetShapes();
      alone.set(formula, REWRITES.map(([, rewrite]) => rewrite(formula)));
    }
  }
  const changed = new Set();
  eachFormulaAfterSiblings((label, formula) => {
    REWRITES.forEach(([name, rewrite], index) => {
      const text = rewrite(formula);
      assert.equal(text, alone.get(formula)[index], `${name}, ${label}`);
      if (text !== formula) changed.add(name);
    });
  });
  // Each rewriter changed some formula, so the comparison saw real rewrites.
  assert.deepEqual([...changed].sort(), REWRITES.map(([name]) => name).sort());
});

test('a filled-down column rewritten by shape keeps each row its own', () => {
  forgetShapes();
  const column = Array.from({ length: 40 }, (_, row) => `=SUM(A${row + 1}:B${row + 3})+'Q 4'!C${row + 1}*4`);
  const rewritten = column.map((formula) => Model.adjustFormulaForStructure(formula, 'row', 10, 2, false, {}));
  assert.equal(rewritten[0], "=SUM(A1:B3)+'Q 4'!C1*4");
  assert.equal(rewritten[9], "=SUM(A10:B14)+'Q 4'!C10*4");
  assert.equal(rewritten[39], "=SUM(A42:B44)+'Q 4'!C42*4");
});

test('formulas of one shape read in turn, more kinds than a shape keeps readings of, give the scanner tokens', () => {
  for (const [shapeName, shape] of SHAPES) {
    forgetShapes();
    // Rows and row texts swapped, twice over: readings are kept, replaced and reused.
    const turn = ROWS.flatMap(([a, b]) => [shape(a, b), shape(b, a)]);
    for (const formula of [...turn, ...turn.reverse()]) {
      assert.deepEqual(tokensOf(scanByShape, formula), tokensOf(scanFormula, formula), `${shapeName}: ${formula}`);
    }
  }
});

// Insertions and deletions around the rows of the table below, at the grid's
// ends too; the last field is the sheet the edit is made on.
const EDITS = [
  ['rows inserted among the rows', ['row', 4, 3, false, 'Sheet1']],
  ['a row inserted at the top of every sheet', ['row', 0, 1, false, undefined]],
  ["rows inserted near the grid's end", ['row', 1048560, 10, false, 'Sheet1']],
  ['columns inserted on another sheet', ['col', 1, 2, false, 'Other']],
  ["a column inserted near the grid's end", ['col', 16382, 1, false, 'Sheet1']],
  ['rows deleted', ['row', 1, 5, true, 'Sheet1']],
  ['a column deleted', ['col', 0, 1, true, 'Sheet1']],
];
// Above, at and below the edits, at the grid's end and past it, with leading zeros.
const EDGE_ROWS = ['1', '4', '5', '6', '8', '99', '1048566', '1048567', '1048576', '01', '007', '1048577', '0', '12345678'];
const FORMULA_SHEETS = ['Sheet1', 'Other', 'sheet1'];

test('one structural rewriter over many formulas of each shape gives what each formula read alone gives', () => {
  const formulas = SHAPES.flatMap(([, shape]) => EDGE_ROWS.flatMap((a) => EDGE_ROWS.map((b) => shape(a, b))));
  const changed = new Set();
  for (const [name, edit] of EDITS) {
    // Runs of formulas on one sheet, as a workbook's formulas are rewritten sheet by sheet.
    const sheetOf = (index) => FORMULA_SHEETS[Math.floor(index / EDGE_ROWS.length) % FORMULA_SHEETS.length];
    const alone = formulas.map((formula, index) => {
      forgetShapes();
      return structureRewriter(...edit)(formula, sheetOf(index));
    });
    forgetShapes();
    const rewrite = structureRewriter(...edit);
    // Forward, then backward: formulas of a shape meet readings and rewrites made from others.
    const order = [...formulas.keys(), ...[...formulas.keys()].reverse()];
    for (const index of order) {
      const text = rewrite(formulas[index], sheetOf(index));
      assert.equal(text, alone[index], `${name}: ${formulas[index]} on ${sheetOf(index)}`);
      if (text !== formulas[index]) changed.add(name);
      if (text.includes('#REF!') && !formulas[index].includes('#REF!')) changed.add(`${name}, to #REF!`);
    }
  }
  // Every edit changed some formula, and each kind of insertion pushed some reference off the grid.
  for (const [name] of EDITS) assert.ok(changed.has(name), name);
  for (const name of ['rows inserted among the rows', "rows inserted near the grid's end", "a column inserted near the grid's end"]) {
    assert.ok(changed.has(`${name}, to #REF!`), name);
  }
});
