'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { evaluate } = require('../helpers/fake-formula-context.js');

// A: unsorted keys 1, 5, 2 with names in B; D: sorted 10, 20, 30 with E;
// G: texts; H: a column with an error; J1 holds the text 1; F is empty.
const cells = {
  A1: 1, A2: 5, A3: 2, B1: 'one', B2: 'five', B3: 'two',
  D1: 10, D2: 20, D3: 30, E1: 'ten', E2: 'twenty',
  G1: 'apple', G2: 'Banana', G3: 'cherry', G4: 'date',
  H1: 'apple', H2: '#N/A', H3: 'cherry', H4: 'date',
  J1: '1', K1: 1, K2: '#N/A',
  L1: 'a', L2: 'b', L3: 'c', L4: 'b',
  M1: 'c', M2: '#N/A', M3: 'a', N1: 'c', N2: 'b', N3: 'a', O1: 1, O2: 2, O3: 3,
};

function check(cases) {
  for (const [formula, expected] of cases) assert.deepEqual(evaluate(formula, cells), expected, formula);
}

test('VLOOKUP, HLOOKUP, LOOKUP and MATCH scan unsorted data', () => {
  check([
    ['=VLOOKUP(3,A1:B3,2,TRUE)', 'two'],
    ['=VLOOKUP(3,A1:B3,2)', 'two'],
    ['=VLOOKUP(3,A1:B3,2,FALSE)', '#N/A'],
    ['=VLOOKUP(0,A1:B3,2,TRUE)', '#N/A'],
    ['=VLOOKUP(5,A1:B3,2,FALSE)', 'five'],
    ['=VLOOKUP(1,J1:J1,1,FALSE)', '1'],
    ['=VLOOKUP(1,K1:K2,1,FALSE)', '#N/A'],
    ['=VLOOKUP(1,A1:B3,0)', '#REF!'],
    ['=VLOOKUP(1,A1:B3,3)', '#REF!'],
    ['=VLOOKUP("BANANA",G1:G4,1,FALSE)', 'Banana'],
    ['=VLOOKUP(25,D1:E3,2)', 'twenty'],
    ['=VLOOKUP(30,D1:E3,2)', ''],
    ['=HLOOKUP(5,A1:B3,2,FALSE)', '#N/A'],
    ['=HLOOKUP("one",B1:B3,3,FALSE)', 'two'],
    ['=LOOKUP(3,A1:A3,B1:B3)', 'two'],
    ['=LOOKUP(2,H1:H4)', '#N/A'],
    ['=LOOKUP("b",H1:H4)', 'apple'],
    ['=LOOKUP(3,A1:A3,B1:B2)', '#N/A'],
    ['=MATCH(3,A1:A3,1)', 3],
    ['=MATCH(3,A1:A3)', 3],
    ['=MATCH(3,A1:A3,-1)', 2],
    ['=MATCH(3,A1:A3,0)', '#N/A'],
    ['=MATCH(3,A1:A3,2)', '#VALUE!'],
    ['=MATCH("b*",G1:G4,0)', '#N/A'],
    ['=MATCH("CHERRY",G1:G4,0)', 3],
    ['=MATCH(1,H1:H4,0)', '#N/A'],
  ]);
});

test('INDEX, CHOOSE, ROWS, COLUMNS and ADDRESS', () => {
  check([
    ['=INDEX(A1:B2,2,2)', 'five'],
    ['=INDEX(A1:B2,3,1)', '#REF!'],
    ['=INDEX(A1:B2,0,1)', '#REF!'],
    ['=INDEX(A1:A3,3)', 2],
    ['=INDEX(F1:F2,1)', ''],
    ['=CHOOSE(2,A1:A3,B1:B3)', 'one'],
    ['=CHOOSE(0,1,2)', '#VALUE!'],
    ['=CHOOSE(3,1,2)', '#VALUE!'],
    ['=ROWS(A1:B3)', 3],
    ['=COLUMNS(A1:B3)', 2],
    ['=ROWS(5)', 1],
    ['=ADDRESS(2,3)', '$C$2'],
    ['=ADDRESS(2,3,2)', 'C$2'],
    ['=ADDRESS(2,3,3)', '$C2'],
    ['=ADDRESS(2,3,4)', 'C2'],
    ['=ADDRESS(2,3,1,FALSE)', 'R2C3'],
    ['=ADDRESS(2,3,4,FALSE)', 'R[2]C[3]'],
    ['=ADDRESS(2,3,1,TRUE,"My Sheet")', "'My Sheet'!$C$2"],
    ['=ADDRESS(2,3,1,TRUE,"It\'s")', "'It''s'!$C$2"],
    ['=ADDRESS(2,3,1,TRUE,"Data_1")', 'Data_1!$C$2'],
    ['=ADDRESS(1,16385)', '#VALUE!'],
    ['=ADDRESS(0,1)', '#VALUE!'],
    ['=ADDRESS(1,1,5)', '#VALUE!'],
  ]);
});

test('XMATCH match and search modes', () => {
  check([
    ['=XMATCH(25,D1:D3,1)', 3],
    ['=XMATCH(25,D1:D3,-1)', 2],
    ['=XMATCH(25,D1:D3)', '#N/A'],
    ['=XMATCH("b*",L1:L4,2)', 2],
    ['=XMATCH("b*",L1:L4,2,-1)', 4],
    ['=XMATCH("b",L1:L4,0,-1)', 4],
    ['=XMATCH(20,D1:D3,0,2)', 2],
    ['=XMATCH(25,D1:D3,1,2)', 3],
    ['=XMATCH(25,D1:D3,-1,2)', 2],
    ['=XMATCH(25,G1:G4,1,2)', '#N/A'],
    ['=XMATCH(25,D1:D3,3)', '#VALUE!'],
    ['=XMATCH(25,D1:D3,0,0)', '#VALUE!'],
    ['=XMATCH(1,H1:H4)', '#N/A'],
  ]);
});

test('XLOOKUP key order, candidates, search modes and return shapes', () => {
  check([
    ['=XLOOKUP(25,D1:D3,E1:E3,,-1)', 'twenty'],
    ['=XLOOKUP(25,D1:D3,E1:E3,,1)', 0],
    ['=XLOOKUP(25,D1:D3,E1:E3)', '#N/A'],
    ['=XLOOKUP(25,D1:D3,E1:E3,"none")', 'none'],
    ['=XLOOKUP(20,D1:D3,A1:B3)', [[5, 'five']]],
    ['=XLOOKUP("CHERRY",G1:G4,A1:A4)', 2],
    ['=XLOOKUP("c*",G1:G4,G1:G4,,2)', 'cherry'],
    ['=XLOOKUP("?a*",G1:G4,G1:G4,,2)', 'Banana'],
    ['=XLOOKUP("~*",G1:G4,G1:G4,"no",2)', 'no'],
    ['=XLOOKUP("b",L1:L4,A1:A4,,0,-1)', 0],
    ['=XLOOKUP("b",L1:L4,B1:B4,,0,1)', 'five'],
    ['=XLOOKUP("date",G1:G4,B1:B4,,0,2)', 0],
    ['=XLOOKUP("a",N1:N3,O1:O3,,0,2)', '#N/A'],
    ['=XLOOKUP("a",N1:N3,O1:O3,,0,1)', 3],
    ['=XLOOKUP("a",M1:M3,O1:O3,,0,2)', 3],
    ['=XLOOKUP("cherry",G1:G4,A1:A4,,0,2)', 2],
    ['=XLOOKUP("c",G1:G4,G1:G4,,1,2)', 'cherry'],
    ['=XLOOKUP("c",G1:G4,G1:G4,,-1,2)', 'Banana'],
    ['=XLOOKUP(1,J1:J1,B1:B1)', '#N/A'],
    ['=XLOOKUP("b",A1:B1,A3:B3)', '#N/A'],
    ['=XLOOKUP("one",A1:B1,A3:B3)', 'two'],
    ['=XLOOKUP("one",A1:B1,A2:B3)', [['five'], ['two']]],
    ['=XLOOKUP(,F1:F3,D1:D3)', 10],
    ['=XLOOKUP(F1,F1:F3,D1:D3)', '#N/A'],
    ['=XLOOKUP(1,A1:B2,A1:A2)', '#VALUE!'],
    ['=XLOOKUP(1,A1:A3,A1:A2)', '#VALUE!'],
    ['=XLOOKUP(1,A1:A3,B1:B3,,3)', '#VALUE!'],
    ['=XLOOKUP(1,A1:A3)', '#VALUE!'],
  ]);
});

// LibreOffice 7.4 computed the second column; it lacks FILTER, where the rows
// give the results LibreOffice 25.2 gives. A6 holds a formula that fails.
test('ROWS and COLUMNS of an error give the error, of a cell holding one its size', () => {
  const { checkWorkbookTable } = require('../helpers/workbook-formulas.js');
  checkWorkbookTable({ A1: 1, A2: 5, A6: '=1/0', B1: 1, B2: 7 }, [
    ['=ROWS(1/0)', '#DIV/0!'],
    ['=COLUMNS(NA())', '#N/A'],
    ['=IFERROR(ROWS(1/0),0)', 0],
    ['=ROWS(A6)', 1],
    ['=COLUMNS(A6)', 1],
    ['=ROWS(A1:A3)', 3],
    ['=COLUMNS(A1:C3)', 3],
    ['=IFERROR(ROWS(FILTER(A1:A2,A1:A2>5)),0)', 0],
    ['=IFERROR(ROWS(FILTER(B1:B2,B1:B2>5)),0)', 1],
  ]);
});
