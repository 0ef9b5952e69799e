'use strict';
// Numbers that agree to the last few bits of a double compare equal in the
// operators, criteria and exact lookups; other spreadsheet programs give the
// results in the tables' second column for the same formulas.
const test = require('node:test');
const { checkTable } = require('../formula-math/sheet.js');
const { checkWorkbookTable } = require('../helpers/workbook-formulas.js');

const SUM_OF_TENTHS = 0.1 + 0.2; // 0.30000000000000004

test('comparison operators treat numbers equal to the last few bits as equal', () => {
  checkTable([
    ['=0.1+0.2=0.3', true],
    ['=0.1+0.2<>0.3', false],
    ['=0.1+0.2>0.3', false],
    ['=0.1+0.2>=0.3', true],
    ['=0.3<=0.1+0.2', true],
    ['=0.3<0.1+0.2', false],
    ['=1+1E-15=1', true],
    ['=1+1E-14=1', false],
    ['=1+1E-14>1', true],
    ['=-(0.1+0.2)=-0.3', true],
    ['=A1="0.3"', true],
    ['=0=1E-300', false],
    ['=1E-300>0', true],
    ['=2>1', true],
  ], { A1: SUM_OF_TENTHS });
});

test('criteria and exact lookups find a number equal to the last few bits', () => {
  const cells = {
    A1: 1, A2: SUM_OF_TENTHS, A3: 7, B1: 'one', B2: 'tenths', B3: 'seven',
    D1: 'Key', D2: 1, D3: SUM_OF_TENTHS, E1: 'Amount', E2: 5, E3: 9,
    G1: 'Key', G2: 0.3, H1: 'Key', H2: '<=0.3',
  };
  checkTable([
    ['=COUNTIF(A1:A3,0.3)', 1],
    ['=COUNTIF(A1:A3,"=0.3")', 1],
    ['=COUNTIF(A1:A3,"<>0.3")', 2],
    ['=COUNTIF(A1:A3,">0.3")', 2],
    ['=SUMIFS(A1:A3,A1:A3,"<=0.3")', SUM_OF_TENTHS],
    ['=MATCH(0.3,A1:A3,0)', 2],
    ['=VLOOKUP(0.3,A1:B3,2,FALSE)', 'tenths'],
    ['=XLOOKUP(0.3,A1:A3,B1:B3)', 'tenths'],
    ['=XMATCH(0.3,A1:A3,0,2)', 2],
    ['=SWITCH(0.1+0.2,0.3,"equal","different")', 'equal'],
    ['=DSUM(D1:E3,"Amount",G1:G2)', 9],
    ['=DSUM(D1:E3,"Amount",H1:H2)', 9],
  ], cells);
});

// LibreOffice 7.4 gives the same results; XLOOKUP and XMATCH, which it lacks,
// follow MATCH. Past 2^53 a double holds no odd whole number, and the gap of
// the last few bits holds again.
test('whole numbers a double holds exactly compare equal only when they are the same', () => {
  const cells = {
    A1: -1e15, A2: -999999999999997, A3: 1, B1: 10, B2: 20, B3: 30,
    D1: 'Key', D2: 123456789012345, D3: 123456789012346, E1: 'Amount', E2: 5, E3: 9, G1: 'Key', G2: 123456789012346,
  };
  checkWorkbookTable(cells, [
    ['=1E15=1E15+3', false],
    ['=1E15+3>1E15', true],
    ['=999999999999999=999999999999998', false],
    ['=999999999999999<>999999999999998', true],
    ['=-999999999999997=-1E15', false],
    ['=1E15+1>=1E15+2', false],
    ['=8E15=8E15+2', false],
    ['=2^53-1=2^53-2', false],
    ['=1E16=1E16+2', true],
    ['=1E15+0.5=1E15', true],
    ['=3.0000000000000004=3', true],
    ['=COUNTIF(A1:A3,-999999999999997)', 1],
    ['=COUNTIF(A1:A3,"=-999999999999997")', 1],
    ['=COUNTIF(A1:A3,"<-999999999999998")', 1],
    ['=SUMIF(A1:A3,-1E15,B1:B3)', 10],
    ['=COUNTIF(D2:D3,"<>123456789012345")', 1],
    ['=DSUM(D1:E3,"Amount",G1:G2)', 9],
    // Twice each: the second search of a column is answered from its index.
    ['=MATCH(-999999999999997,A1:A3,0)', 2],
    ['=MATCH(-999999999999997,A1:A3,0)', 2],
    ['=VLOOKUP(-999999999999997,A1:B3,2,FALSE)', 20],
    ['=VLOOKUP(-999999999999997,A1:B3,2,FALSE)', 20],
    ['=XLOOKUP(-999999999999997,A1:A3,B1:B3)', 20],
    ['=XLOOKUP(-999999999999997,A1:A3,B1:B3)', 20],
    ['=XMATCH(123456789012346,D2:D3)', 2],
    ['=XMATCH(123456789012346,D2:D3)', 2],
  ]);
});
