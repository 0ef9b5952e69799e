'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadOdsInPage } = require('./load-ods.js');

const { ods } = loadOdsInPage();

test('formulas translate to OpenFormula', () => {
  const cases = [
    ['=SUM(A1:B3,Sheet2!C4)', "of:=SUM([.A1:.B3];['Sheet2'.C4])"],
    ['=SUM(Jan:Mar!B2)', "of:=SUM(['Jan'.B2:'Mar'.B2])"],
    ["=SUM('Jan:Mar'!B2:C3)", "of:=SUM(['Jan'.B2:'Mar'.C3])"],
    ['=CONCATENATE("a,b",A1)', 'of:=CONCATENATE("a,b";[.A1])'],
    ['="say ""x,y"" [1]"&a1', 'of:="say ""x,y"" [1]"&[.A1]'],
    ['=LOG10(100)+log10 (A1)', 'of:=LOG10(100)+log10 ([.A1])'],
    ["='It''s'!$a$1+'My,Sheet'!B2", "of:=['It''s'.$A$1]+['My,Sheet'.B2]"],
    ['=Data!A1:Data!B2', "of:=['Data'.A1:'Data'.B2]"],
    ['=IF(A1>1E5,TRUE,FALSE)', 'of:=IF([.A1]>1E5;TRUE;FALSE)'],
    ['=ABCD1+XFD1048576+A12345678', 'of:=ABCD1+[.XFD1048576]+A12345678'],
    ['=Price*Rate_2', 'of:=Price*Rate_2'],
    ['=#REF!+1', 'of:=#REF!+1'],
    ['=ISNA(#N/A)+IFERROR(#DIV/0!,#NAME?)', 'of:=ISNA(#N/A)+IFERROR(#DIV/0!;#NAME?)'],
    ['=TEXTJOIN(", ",TRUE,A1:A3)', 'of:=COM.MICROSOFT.TEXTJOIN(", ";TRUE;[.A1:.A3])'],
    ['=IFS(A1>0,1,TRUE,2)&switch(B1,1,"a")', 'of:=COM.MICROSOFT.IFS([.A1]>0;1;TRUE;2)&COM.MICROSOFT.switch([.B1];1;"a")'],
    ['=NORM.S.DIST(1,TRUE)+MAXIFS(A:A,B:B,1)', 'of:=COM.MICROSOFT.NORM.S.DIST(1;TRUE)+COM.MICROSOFT.MAXIFS(A:A;B:B;1)'],
    ['=SUM(1,2', 'of:=SUM(1;2'],
  ];
  for (const [formula, expected] of cases) assert.equal(ods.ofFormula(formula), expected, formula);
});

test('constructs other readers cannot compute refuse the formula', () => {
  const refused = [
    'SUM(A1)',
    '',
    null,
    '=Table1[Amount]',
    '=SUM(Table1[[#All],[Amount]])',
    '=Sheet1!A1:Sheet2!B2',
    "='a:b:c'!A1",
    '=SUM(Jan:Mar!A1:Feb!B2)',
    '=LAMBDA(x,x+1)(2)',
    '=let (x,1,x)',
    '=XLOOKUP(1,A1:A3,B1:B3)',
    '=FILTER(A1:A3,A1:A3>1)',
    '=SORT(A1:A3)',
    '=UNIQUE(A1:A3)',
    '=SEQUENCE(3)',
    '=INDIRECT("A1")',
    '=OFFSET(A1,1,1)',
  ];
  for (const formula of refused) assert.equal(ods.ofFormula(formula), null, String(formula));
  // The same words inside a literal, or not called, change nothing.
  assert.equal(ods.ofFormula('="SORT(" & Sort_Key'), 'of:="SORT(" & Sort_Key');
});

test('a long formula with many references and a long literal translates whole', () => {
  const formula = '=' + Array.from({ length: 20000 }, (_, i) => `'S${i}'!A${i + 1}`).join('+') + '+"' + '""'.repeat(20000);
  const translated = ods.ofFormula(formula);
  assert.ok(translated.startsWith("of:=['S0'.A1]+['S1'.A2]"));
  assert.ok(translated.endsWith("['S19999'.A20000]+\"" + '""'.repeat(20000)));
});
