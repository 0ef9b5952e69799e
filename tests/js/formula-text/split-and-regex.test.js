'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { evaluate } = require('../helpers/fake-formula-context.js');

const cells = { A1: ',', A2: ';', B1: 'x' };

function check(cases) {
  for (const [formula, expected] of cases) assert.deepEqual(evaluate(formula, cells), expected, formula);
}

test('TEXTSPLIT, TEXTBEFORE and TEXTAFTER', () => {
  check([
    ['=TEXTSPLIT("a,b;c,d,e",",",";")', [['a', 'b', '#N/A'], ['c', 'd', 'e']]],
    ['=TEXTSPLIT("a,b;c",",",";",FALSE,0,"-")', [['a', 'b'], ['c', '-']]],
    ['=TEXTSPLIT("a,,b",",",,TRUE)', [['a', 'b']]],
    ['=TEXTSPLIT("a,,b",",")', [['a', '', 'b']]],
    ['=TEXTSPLIT("aXbxc","x",,,1)', [['a', 'b', 'c']]],
    ['=TEXTSPLIT("aXbxc","x")', [['aXb', 'c']]],
    ['=TEXTSPLIT("a,b;c",A1:A2)', [['a', 'b', 'c']]],
    ['=TEXTSPLIT("abc")', '#VALUE!'],
    ['=TEXTSPLIT("abc",,"")', '#VALUE!'],
    ['=TEXTSPLIT("abc",",",,,2)', '#VALUE!'],
    ['=TEXTSPLIT(",",",",,TRUE)', '#CALC!'],
    ['=TEXTBEFORE("a-b-c","-")', 'a'],
    ['=TEXTBEFORE("a-b-c","-",-1)', 'a-b'],
    ['=TEXTAFTER("a-b-c","-",-2)', 'b-c'],
    ['=TEXTAFTER("a-b-c","-",3)', '#N/A'],
    ['=TEXTAFTER("a-b-c","-",3,0,FALSE,"none")', 'none'],
    ['=TEXTBEFORE("a-b-c","-",0)', '#VALUE!'],
    ['=TEXTBEFORE("abc","")', '#VALUE!'],
    ['=TEXTAFTER("aXbxc","x",1,1)', 'bxc'],
    ['=TEXTBEFORE("abc","x",1,0,TRUE)', 'abc'],
    ['=TEXTAFTER("abc","x",-1,0,TRUE)', ''],
    ['=TEXTAFTER("aaa","aa",2)', '#N/A'],
    ['=TEXTBEFORE("#N/A","/")', '#N'],
  ]);
});

test('REGEX functions with Unicode classes, named groups and occurrences', () => {
  check([
    ['=REGEXTEST("Été","^\\p{Lu}\\p{Ll}+$")', true],
    ['=REGEXTEST("abc","B")', false],
    ['=REGEXTEST("abc","B",1)', true],
    ['=REGEXTEST("abc","B",2)', '#VALUE!'],
    ['=REGEXTEST("abc","(")', '#VALUE!'],
    ['=REGEXTEST(B1,"\\d",1/0)', '#DIV/0!'],
    ['=REGEXEXTRACT("a1b22","\\d+")', '1'],
    ['=REGEXEXTRACT("a1b22","\\d+",1)', [['1', '22']]],
    ['=REGEXEXTRACT("abc","\\d+")', '#N/A'],
    ['=REGEXEXTRACT("abc","x*",1)', [['', '', '', '']]],
    ['=REGEXEXTRACT("2024-05","(?<y>\\d{4})-(?<m>\\d{2})",2)', [['2024', '05']]],
    ['=REGEXEXTRACT("ab","(a)(x)?b",2)', [['a', '']]],
    ['=REGEXEXTRACT("ab","ab",2)', '#N/A'],
    ['=REGEXEXTRACT("ab","ab",3)', '#VALUE!'],
    ['=REGEXEXTRACT(REPT("a",16385),"a",1)', '#NUM!'],
    ['=REGEXREPLACE("a1b22","\\d+","#")', 'a#b#'],
    ['=REGEXREPLACE("a1b22","\\d+","#",-1)', 'a1b#'],
    ['=REGEXREPLACE("a1b22","\\d+","#",1)', 'a#b22'],
    ['=REGEXREPLACE("a1b22","\\d+","#",3)', 'a1b22'],
    ['=REGEXREPLACE("a1b22","\\d+","<$&>")', 'a<1>b<22>'],
    ['=REGEXREPLACE("2024-05","(?<y>\\d{4})-(?<m>\\d{2})","$<m>/$<y> $$ $3 $1x",1)', '05/2024 $ $3 2024x'],
    ['=REGEXREPLACE("2024-05","(?<y>\\d{4})-(?<m>\\d{2})","$2.$1")', '05.2024'],
    ['=REGEXREPLACE("abc","b","x",0.5)', '#VALUE!'],
    ['=REGEXREPLACE("abc","b","x",16385)', '#VALUE!'],
    ['=REGEXTEST(REPT("a",32768),"a")', '#VALUE!'],
    ['=REGEXTEST("a",REPT("a",501))', '#VALUE!'],
  ]);
});

// Patterns whose backtracking grows exponentially, or with the cube of the
// text length or worse, are refused before they run; the texts are the
// inputs that would make them hang.
test('REGEX functions refuse patterns that backtrack catastrophically', () => {
  const longText = 'REPT("a",30000)&"!"';
  const refused = ['(a+)+$', '(a|aa)*$', '(?:a*){2,}$', 'a*a*a*b', '.*a.*b', '(\\w+)(\\w+)!x', '(.*),(.*)$', 'x(a+a+)y',
    '(\\d+)+$', 'a{99999999}', 'a{2,99999999}', '(?:ab){600}', 'a{600}b{600}', '(?:x|a{1001})'];
  for (const pattern of refused) {
    const formula = `=REGEXTEST(${longText},"${pattern}")`;
    assert.equal(evaluate(formula), '#VALUE!', pattern);
  }
  const allowed = [
    ['^(.*),(.*)$', false],
    ['\\w+\\s*\\w+', true],
    ['\\d+\\.\\d+', false],
    ['(ab)+', false],
    ['a{1000}', true],
    ['(?:ab){500}', false],
    ['a{999,}!', true],
    ['a+!', true],
    ['^[a-z]+\\s+[a-z]+$', false],
    ['\\p{L}+\\s+\\p{L}+', false],
  ];
  for (const [pattern, expected] of allowed) {
    assert.equal(evaluate(`=REGEXTEST(${longText},"${pattern}")`), expected, pattern);
  }
});
