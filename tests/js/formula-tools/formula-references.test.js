'use strict';
// References in formula text as the editor colours them: the scanner agrees with
// the engine's reading of references, colours by first occurrence, and moves
// and resizes a reference keeping each edge's "$".
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const context = loadScripts([...pageScripts('engine/formula-engine'), 'editor/assets/js/formula-reference-visual.js']);
const references = context.VemraFormulaReferences;
const engineParts = context.VemraFormulaEngineParts;
const plain = (value) => JSON.parse(JSON.stringify(value));

// The engine's references of a formula as [text, 3-D], a range's two ends joined.
function engineReferences(formula) {
  const body = formula.slice(formula.indexOf('=') + 1);
  const tokens = engineParts.tokenize(body);
  const found = [];
  for (let i = 0; i < tokens.length; i++) {
    const first = tokens[i];
    if (first.type !== 'ref') continue;
    let end = first.end;
    const second = tokens[i + 2];
    if (tokens[i + 1].type === ':' && second && second.type === 'ref' && second.ref.sheetName === undefined) {
      end = second.end;
      i += 2;
    }
    found.push([body.slice(first.pos, end), engineParts.isSpan(first.ref)]);
  }
  return found;
}

test('the scanner finds the references the engine reads, 3-D spans included', () => {
  const formulas = [
    '=A1+B2*A1',
    '=SUM($A$1:B2)+c3',
    '=Sheet2!A1:B3+LOG10(2)',
    "='Q1:Q4'!B2",
    '=Sheet1:Sheet3!C5*2',
    "='My ''best'' sheet'!$D$4",
    '=A1B+_A1+A1.5',
    '="A1"&B1&"x""C3"',
    '=XFD1048576-AB12',
    '=IF(A1>0;B1;C1)',
    '=Sheet_2.x!A1 + Tab.1!B2',
  ];
  for (const formula of formulas) {
    const scanned = references.scan(formula).map((token) => [token.text, token.threeD]);
    assert.deepEqual(plain(scanned), plain(engineReferences(formula)), formula);
  }
});

test('tokens carry keys, addresses and sheet names; equal keys share a colour', () => {
  const tokens = references.scan("=A1+B2*a1+'Q1:Q4'!B2+Sheet2!$c$3:D4");
  assert.deepEqual(plain(tokens.map((token) => [token.text, token.key, token.index, token.color, token.refs, token.sheetName, token.threeD])), [
    ['A1', '!A1', 0, '#2676dc', ['A1'], '', false],
    ['B2', '!B2', 1, '#d04d8a', ['B2'], '', false],
    ['a1', '!A1', 0, '#2676dc', ['A1'], '', false],
    ["'Q1:Q4'!B2", "'Q1:Q4'!B2", 2, '#138f67', ['B2'], 'Q1', true],
    ['Sheet2!$c$3:D4', 'SHEET2!C3:D4', 3, '#b66a12', ['C3', 'D4'], 'Sheet2', false],
  ]);
  const nine = references.scan('=A1+A2+A3+A4+A5+A6+A7+A8+A9');
  assert.equal(nine[8].color, references.palette[0]);
  assert.equal(references.scan('A1+B2').length, 0);
  assert.deepEqual(plain(references.fragments('=A1+"x"', references.scan('=A1+"x"'))), [{ text: '=' }, { text: 'A1', color: '#2676dc' }, { text: '+"x"' }]);
});

test('moving keeps the marks and refuses to leave the sheet', () => {
  const move = (formula, rows, cols) => references.translateToken(formula, references.scan(formula)[0], rows, cols);
  assert.equal(move('=$A$1', 2, 0), '=$A$3');
  assert.equal(move('=SUM(Sheet2!A1:$B2)', 1, 1), '=SUM(Sheet2!B2:$C3)');
  assert.equal(move('=A1', -1, 0), null);
  assert.equal(move('=XFD1', 0, 1), null);
  assert.equal(move('=A1', 0.5, 0), null);
  assert.equal(move("='Q1:Q4'!B2", 1, 0), null);
  const token = references.scan('=A1+B1')[1];
  assert.equal(references.translateToken('=A1+C1', token, 1, 0), null, 'a stale token is refused');
});

test('resizing moves the dragged corner; an edge crossing the other keeps its own mark', () => {
  const resize = (formula, corner, row, col) => references.resizeToken(formula, references.scan(formula)[0], corner, row, col);
  const cases = [
    ['=A1:B2', 'se', 4, 3, '=A1:D5'],
    ['=SUM($A$1:B2)', 'nw', 2, 2, '=SUM(B2:$C$3)'],
    ['=A1', 'se', 2, 1, '=A1:B3'],
    ['=B2:C3', 'nw', 2, 2, '=C3'],
    ['=Sheet2!B2:C3', 'ne', 0, 5, '=Sheet2!B1:F3'],
    ['=B2:C3', 'sw', 5, 0, '=A2:C6'],
  ];
  for (const [formula, corner, row, col, expected] of cases) assert.equal(resize(formula, corner, row, col), expected, `${formula} ${corner}`);
  assert.equal(resize('=A1:B2', 'n', 4, 3), null);
  assert.equal(resize('=A1:B2', 'se', 1048576, 0), null);
  assert.equal(resize("='Q1:Q4'!B2", 'se', 4, 4), null);
});
