'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { evaluate } = require('../helpers/fake-formula-context.js');

const cells = { A1: 'a', A3: 'c', B1: '#N/A', C1: 'x\ty', D1: 'o\'neil 2nd' };

function check(cases) {
  for (const [formula, expected] of cases) assert.deepEqual(evaluate(formula, cells), expected, formula);
}

test('errors pass through some text functions and are read as text by others', () => {
  check([
    ['=LEN(B1)', '#N/A'],
    ['=UPPER(B1)', '#N/A'],
    ['=CONCAT("a",B1)', '#N/A'],
    ['=EXACT(B1,"#n/a")', false],
    ['=EXACT(B1,B1)', true],
    ['=FIND("/",B1)', 3],
    ['=SUBSTITUTE(B1,"#","")', 'N/A'],
    ['=CODE(B1)', 35],
    ['=VALUE(B1)', '#VALUE!'],
    ['=LEFT("abc",1/0)', '#DIV/0!'],
    ['=FIND("a","abc",1/0)', '#DIV/0!'],
  ]);
});

test('pieces, case and joining', () => {
  check([
    ['=LEFT("abc",-1)', '#VALUE!'],
    ['=LEFT("abc")', 'a'],
    ['=RIGHT("abc",0)', ''],
    ['=RIGHT("abc",5)', 'abc'],
    ['=MID("abcdef",0,2)', '#VALUE!'],
    ['=MID("abcdef",2)', ''],
    ['=MID("abcdef",5,9)', 'ef'],
    ['=TRIM(C1)', 'x y'],
    ['=TRIM("  a   b  ")', 'a b'],
    ['=PROPER(D1)', "O'Neil 2Nd"],
    ['=PROPER("ÉCOLE été")', 'École Été'],
    ['=TEXTJOIN("-",FALSE,A1:A3)', 'a-c'],
    ['=TEXTJOIN("-",TRUE,"a","","b")', 'a-b'],
    ['=TEXTJOIN("-",FALSE,"a","","b")', 'a--b'],
    ['=CONCATENATE(1,TRUE,"x")', '1TRUEx'],
    ['=T(1)', ''],
    ['=T("x")', 'x'],
    ['=CLEAN("a" & CHAR(7) & "b")', 'ab'],
  ]);
});

test('finding and replacing', () => {
  check([
    ['=FIND("A","banana")', '#VALUE!'],
    ['=FIND("an","banana",3)', 4],
    ['=FIND("","abc",4)', 4],
    ['=FIND("a","abc",5)', '#VALUE!'],
    ['=SEARCH("b?n","Banana")', 1],
    ['=SEARCH("n*a","Banana",4)', 5],
    ['=SEARCH("*","abc",2)', 2],
    ['=SEARCH("x*y","abc")', '#VALUE!'],
    ['=REPLACE("abcdef",2,3,"X")', 'aXef'],
    ['=REPLACE("abc",0,1,"X")', '#VALUE!'],
    ['=SUBSTITUTE("aaa","a","b",2)', 'aba'],
    ['=SUBSTITUTE("aaa","a","b",4)', 'aaa'],
    ['=SUBSTITUTE("aaa","a","b")', 'bbb'],
    ['=SUBSTITUTE("aaa","a","b",0)', '#VALUE!'],
    ['=SUBSTITUTE("abab","aba","x",2)', 'abab'],
    ['=REPT("ab",3)', 'ababab'],
    ['=REPT("ab",20000)', '#VALUE!'],
    ['=REPT("ab",-1)', '#VALUE!'],
  ]);
});

test('character codes count units, UNICHAR and UNICODE code points', () => {
  check([
    ['=CHAR(65)', 'A'],
    ['=CHAR(0)', '#VALUE!'],
    ['=CHAR(256)', '#VALUE!'],
    ['=UNICHAR(55296)', '#VALUE!'],
    ['=UNICHAR(1114112)', '#VALUE!'],
    ['=LEN(UNICHAR(128512))', 2],
    ['=UNICODE(UNICHAR(128512))', 128512],
    ['=CODE(UNICHAR(128512))', 55357],
    ['=CODE("")', '#VALUE!'],
    ['=UNICODE("")', '#VALUE!'],
  ]);
});

test('VALUE and NUMBERVALUE read separators, percent and currency', () => {
  check([
    ['=VALUE("(1,234.50)")', -1234.5],
    ['=VALUE("1.234,5")', 1234.5],
    ['=VALUE("12%")', 0.12],
    ['=VALUE("57%")', 0.57],
    ['=VALUE("2,5")', 2.5],
    ['=VALUE("abc")', '#VALUE!'],
    ['=VALUE("1.234")', 1.234],
    ['=VALUE("0.125")', 0.125],
    ['=VALUE("0,125")', 0.125],
    ['=VALUE("1,234")', 1234],
    ['=VALUE("1.234.567")', 1234567],
    ['=VALUE("1,234,567.89")', 1234567.89],
    ['=VALUE("€")', 0],
    ['=VALUE(" $ 1 000 ")', 1000],
    ['=VALUE("-$5")', -5],
    ['=VALUE("5€")', 5],
    ['=VALUE("2024-01-01")', '#VALUE!'],
    ['=VALUE("")', '#VALUE!'],
    ['=NUMBERVALUE("1.234,5",",",".")', 1234.5],
    ['=NUMBERVALUE("1.234,5",",",",")', '#VALUE!'],
    ['=NUMBERVALUE("12,5%%",",",".")', 0.00125],
    ['=NUMBERVALUE("12,5",",")', '#VALUE!'],
    ['=NUMBERVALUE("1,234.5")', 1234.5],
    ['=NUMBERVALUE("1.2.3")', '#VALUE!'],
    ['=NUMBERVALUE(1/0)', '#DIV/0!'],
  ]);
});
