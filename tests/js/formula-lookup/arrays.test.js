'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { evaluate } = require('../helpers/fake-formula-context.js');

// A1:C3 holds 1..9 row by row; D: mixed keys for SORT; F: case variants;
// G: ties for stability, named in H; J: keys with a blank.
const cells = {
  A1: 1, B1: 2, C1: 3, A2: 4, B2: 5, C2: 6, A3: 7, B3: 8, C3: 9,
  D1: 3, D2: 'b', D3: 1, D4: '#N/A', D5: 'a',
  F1: 'a', F2: 'A', F3: 'b', F4: 1, F5: '1',
  G1: 2, G2: 1, G3: 2, G4: 1, H1: 'w', H2: 'x', H3: 'y', H4: 'z',
  I1: true, I2: false, I3: true,
  J1: 1, J3: 3,
};

function check(cases) {
  for (const [formula, expected] of cases) assert.deepEqual(evaluate(formula, cells), expected, formula);
}

test('FILTER, SORT, SORTBY and UNIQUE', () => {
  check([
    ['=FILTER(A1:B3,I1:I3)', [[1, 2], [7, 8]]],
    ['=FILTER(A1:C1,I1:I3)', [[1, 3]]],
    ['=FILTER(A1:B3,FALSE)', '#VALUE!'],
    ['=FILTER(A1:A3,A1:A3>10)', '#N/A'],
    ['=FILTER(A1:A3,A1:A3>10,"none")', 'none'],
    ['=FILTER(A1:A3,D2:D4)', '#N/A'],
    ['=FILTER(A1:A3,D1:D3)', [[1], [4], [7]]],
    ['=SORT(D1:D5)', [[1], [3], ['a'], ['b'], ['#N/A']]],
    ['=SORT(D1:D5,1,-1)', [['b'], ['a'], [3], [1], ['#N/A']]],
    ['=SORT(A1:C3,2,-1)', [[7, 8, 9], [4, 5, 6], [1, 2, 3]]],
    ['=SORT(A1:C2,1,-1,TRUE)', [[3, 2, 1], [6, 5, 4]]],
    ['=SORT(A1:C3,4)', '#VALUE!'],
    ['=SORT(A1:C3,1,0)', '#VALUE!'],
    ['=SORT(G1:H4)', [[1, 'x'], [1, 'z'], [2, 'w'], [2, 'y']]],
    ['=SORTBY(H1:H4,G1:G4)', [['x'], ['z'], ['w'], ['y']]],
    ['=SORTBY(H1:H4,G1:G4,-1)', [['w'], ['y'], ['x'], ['z']]],
    ['=SORTBY(H1:H4,G1:G4,1,H1:H4,-1)', [['z'], ['x'], ['y'], ['w']]],
    ['=SORTBY(H1:H4,G1:G3)', '#VALUE!'],
    ['=SORTBY(H1:H4,G1:G4,2)', '#VALUE!'],
    ['=UNIQUE(F1:F3)', [['a'], ['b']]],
    ['=UNIQUE(F4:F5)', [[1], ['1']]],
    ['=UNIQUE(F1:F3,FALSE,TRUE)', [['b']]],
    ['=UNIQUE(G1:G4)', [[2], [1]]],
    ['=UNIQUE(A1:C1,TRUE)', [[1, 2, 3]]],
    ['=ROWS(UNIQUE(G1:G4,FALSE,TRUE))', 0],
  ]);
});

test('SEQUENCE, TRANSPOSE and the random functions', () => {
  check([
    ['=SEQUENCE(2,3)', [[1, 2, 3], [4, 5, 6]]],
    ['=SEQUENCE(2,2,10,-1)', [[10, 9], [8, 7]]],
    ['=SEQUENCE(0)', '#NUM!'],
    ['=SEQUENCE(1000,1000)', '#NUM!'],
    ['=TRANSPOSE(A1:C1)', [[1], [2], [3]]],
    ['=TRANSPOSE(5)', [[5]]],
    ['=RANDBETWEEN(3.2,3.9)', '#NUM!'],
    ['=RANDBETWEEN(2.5,3.5)', 3],
    ['=RANDARRAY(0)', '#VALUE!'],
    ['=RANDARRAY(1,1,2,1)', '#VALUE!'],
    ['=RANDARRAY(1,1,1.2,1.8,TRUE)', '#VALUE!'],
    ['=ROWS(RANDARRAY(3,2))', 3],
  ]);
  const values = evaluate('=RANDARRAY(50,2,5,7,TRUE)').flat();
  assert.ok(values.every((v) => Number.isInteger(v) && v >= 5 && v <= 7));
  const fractions = evaluate('=RANDARRAY(50,1,-1,0)').flat();
  assert.ok(fractions.every((v) => v >= -1 && v < 0));
});

test('random functions mark the formula volatile', () => {
  const { engine, fakeContext } = require('../helpers/fake-formula-context.js');
  for (const formula of ['=RANDBETWEEN(1,2)', '=RANDARRAY()']) {
    let marked = 0;
    engine.evaluateFormula(formula, Object.assign(fakeContext(), { markVolatile: () => marked++ }));
    assert.ok(marked > 0, formula);
  }
});

test('TAKE, DROP, CHOOSECOLS, CHOOSEROWS, stacks, TOCOL, EXPAND and wraps', () => {
  check([
    ['=TAKE(A1:C3,-1)', [[7, 8, 9]]],
    ['=TAKE(A1:C3,2,-1)', [[3], [6]]],
    ['=TAKE(A1:C3,,2)', [[1, 2], [4, 5], [7, 8]]],
    ['=TAKE(A1:C3,9)', [[1, 2, 3], [4, 5, 6], [7, 8, 9]]],
    ['=TAKE(A1:C3,0)', '#VALUE!'],
    ['=DROP(A1:C3,1,1)', [[5, 6], [8, 9]]],
    ['=DROP(A1:C3,-2)', [[1, 2, 3]]],
    ['=DROP(A1:C3,3)', '#VALUE!'],
    ['=CHOOSECOLS(A1:C2,-1,1,1)', [[3, 1, 1], [6, 4, 4]]],
    ['=CHOOSEROWS(A1:C3,2)', [[4, 5, 6]]],
    ['=CHOOSEROWS(A1:C3,4)', '#VALUE!'],
    ['=CHOOSEROWS(A1:C3,0)', '#VALUE!'],
    ['=CHOOSEROWS(A1:C3,1/0)', '#DIV/0!'],
    ['=HSTACK(A1:A2,B1)', [[1, 2], [4, '#N/A']]],
    ['=VSTACK(A1:B1,C1)', [[1, 2], [3, '#N/A']]],
    ['=TOCOL(J1:J3)', [[1], [''], [3]]],
    ['=TOCOL(J1:J3,1)', [[1], [3]]],
    ['=TOCOL(J1:J3,1,TRUE)', [[1], [3]]],
    ['=TOROW(D3:D4,2)', [[1]]],
    ['=TOROW(A1:B2)', [[1, 2, 4, 5]]],
    ['=EXPAND(A1:B1,2,3,0)', [[1, 2, 0], [0, 0, 0]]],
    ['=EXPAND(A1:B1,2)', [[1, 2], ['#N/A', '#N/A']]],
    ['=EXPAND(A1:B2,1)', '#VALUE!'],
    ['=EXPAND(A1,1000,1000)', '#VALUE!'],
    ['=WRAPROWS(SEQUENCE(5),2)', [[1, 2], [3, 4], [5, '#N/A']]],
    ['=WRAPCOLS(SEQUENCE(5),2,0)', [[1, 3, 5], [2, 4, 0]]],
    ['=WRAPROWS(A1:C1,0)', '#NUM!'],
    ['=WRAPROWS(D3:D4,1)', '#N/A'],
  ]);
});

test('LAMBDA helpers', () => {
  check([
    ['=MAP(A1:A3,LAMBDA(x,x*2))', [[2], [8], [14]]],
    ['=MAP(A1:A2,B1:B2,LAMBDA(x,y,x+y))', [[3], [9]]],
    ['=MAP(A1:A3,LAMBDA(x,y,x*2))', '#VALUE!'],
    ['=MAP(A1:A3,B1:B2,LAMBDA(x,y,x))', '#VALUE!'],
    ['=MAP(A1:A2,LAMBDA(x,SEQUENCE(2)))', '#CALC!'],
    ['=MAP(A1:A2,LAMBDA(x,SEQUENCE(1)))', [[1], [1]]],
    ['=MAP(J1:J2,LAMBDA(x,ISTEXT(x)))', [[false], [true]]],
    ['=BYROW(A1:C2,LAMBDA(r,SUM(r)))', [[6], [15]]],
    ['=BYROW(A1:C2,LAMBDA(r,r))', '#CALC!'],
    ['=BYROW(A1:C2,LAMBDA(r,c,1))', '#VALUE!'],
    ['=BYCOL(A1:C2,LAMBDA(c,SUM(c)))', [[5, 7, 9]]],
    ['=BYCOL(A1:C2,LAMBDA(c,ROWS(c)))', [[2, 2, 2]]],
    ['=REDUCE(0,A1:A3,LAMBDA(a,b,a+b))', 12],
    ['=REDUCE(1,A1:B1,LAMBDA(a,b,a*10+b))', 112],
    ['=REDUCE(0,A1:A3,LAMBDA(a,a))', '#VALUE!'],
    ['=SCAN(0,A1:A3,LAMBDA(a,b,a+b))', [[1], [5], [12]]],
    ['=SCAN("",A1:C1,LAMBDA(a,b,a&b))', [['1', '12', '123']]],
    ['=SCAN(0,A1:A2,LAMBDA(a,b,SEQUENCE(2)))', '#VALUE!'],
    ['=MAKEARRAY(2,2,LAMBDA(r,c,r*c))', [[1, 2], [2, 4]]],
    ['=MAKEARRAY(0,2,LAMBDA(r,c,r))', '#VALUE!'],
    ['=MAKEARRAY(1000,1000,LAMBDA(r,c,r))', '#VALUE!'],
    ['=MAKEARRAY(1,2,LAMBDA(r,r))', '#VALUE!'],
  ]);
});

test('LAMBDA helpers run over 200,000 elements', () => {
  const doubled = evaluate('=MAP(SEQUENCE(200000),LAMBDA(x,x*2))');
  assert.equal(doubled.length, 200000);
  assert.deepEqual([doubled[0][0], doubled[199999][0]], [2, 400000]);
  assert.equal(evaluate('=REDUCE(0,SEQUENCE(200000),LAMBDA(a,b,a+b))'), 200000 * 200001 / 2);
  const grid = evaluate('=MAKEARRAY(400,500,LAMBDA(r,c,r*c))');
  assert.equal(grid[399][499], 200000);
});

// if_empty is the answer for no rows and is read only then, as IFERROR's
// second argument is: an error given there does not stand for kept rows.
test('FILTER gives its kept rows whatever if_empty holds, and an error if_empty when none is kept', () => {
  check([
    ['=FILTER(A1:A3,A1:A3>5,NA())', [[7]]],
    ['=FILTER(A1:A3,A1:A3>2,1/0)', [[4], [7]]],
    ['=FILTER(A1:A3,A1:A3>10,NA())', '#N/A'],
    ['=FILTER(A1:A3,A1:A3>10,1/0)', '#DIV/0!'],
  ]);
});
