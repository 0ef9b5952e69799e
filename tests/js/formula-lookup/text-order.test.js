'use strict';
// The order SORT, SORTBY, the approximate lookups and XLOOKUP give texts: the
// interface language's alphabet ignoring case, digit runs as numbers, blank
// keys last. The approximate lookups' values were computed by LibreOffice 7.4
// with its locale set to hr-HR, over data sorted in that order (it halves
// where this engine scans);
// LibreOffice 7.4 has no SORT, SORTBY or XLOOKUP, whose rows follow the
// order of the Sort command and MATCH.
const test = require('node:test');
const assert = require('node:assert/strict');
const { checkWorkbookTable, workbookWith } = require('../helpers/workbook-formulas.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');

const HR = { textLocale: 'hr-HR' };
const EN = { textLocale: 'en-GB' };

// A: Croatian words, a blank (A3) and a formula's empty text (A8).
const WORDS = {
  A1: 'Žaba', A2: 'čaša', A4: 'ćup', A5: 'Ana', A6: 'zima', A7: 'cvijet', A8: '=""', A9: 'dar', A10: 'đak', A11: 'ljubav', A12: 'lopta',
};
const column = (...values) => values.map((value) => [value]);

test('SORT orders texts in the language’s alphabet and leaves blanks last', () => {
  checkWorkbookTable(WORDS, [
    ['=SORT(A1:A12)', column('Ana', 'cvijet', 'čaša', 'ćup', 'dar', 'đak', 'lopta', 'ljubav', 'zima', 'Žaba', '', '')],
    ['=SORT(A1:A12,1,-1)', column('Žaba', 'zima', 'ljubav', 'lopta', 'đak', 'dar', 'ćup', 'čaša', 'cvijet', 'Ana', '', '')],
    // Inside LET and LAMBDA too.
    ['=LET(w,SORT(A1:A12),TAKE(w,3))', column('Ana', 'cvijet', 'čaša')],
    ['=MAP(SORT(A1:A2),LAMBDA(x,x))', column('čaša', 'Žaba')],
  ], HR);
  // In English č, ć and c are one letter, as are ž and z, đ and d; lj is l then j.
  checkWorkbookTable(WORDS, [
    ['=SORT(A1:A12)', column('Ana', 'čaša', 'ćup', 'cvijet', 'đak', 'dar', 'ljubav', 'lopta', 'Žaba', 'zima', '', '')],
  ], EN);
});

test('SORT: numbers by value, digit runs in texts as numbers, then errors, then blanks, in either order', () => {
  const cells = { A1: 10, A2: '=NA()', A3: 'item10', A5: 'item9', A6: 2, A7: 'Item1', A8: 'Eagle', A9: 'éclair', A10: 'ezra' };
  checkWorkbookTable(cells, [
    ['=SORT(A1:A10)', column(2, 10, 'Eagle', 'éclair', 'ezra', 'Item1', 'item9', 'item10', '#N/A', '')],
    ['=SORT(A1:A10,1,-1)', column('item10', 'item9', 'Item1', 'ezra', 'éclair', 'Eagle', 10, 2, '#N/A', '')],
  ], EN);
  // Texts the alphabet does not tell apart keep the order of their lower-case forms.
  checkWorkbookTable({ B1: 'é', B2: 'e', B3: 'E' }, [['=SORT(B1:B3)', column('e', 'E', 'é')]], EN);
});

test('SORTBY orders by texts in the language’s alphabet with blank keys last', () => {
  const cells = { A1: 1, A2: 2, A3: 3, A4: 4, B1: 'ćup', B3: 'cvijet', B4: 'čaša' };
  checkWorkbookTable(cells, [
    ['=SORTBY(A1:A4,B1:B4)', column(3, 4, 1, 2)],
    ['=SORTBY(A1:A4,B1:B4,-1)', column(1, 4, 3, 2)],
  ], HR);
});

// E: sorted in Croatian; F: names sorted in Croatian; G: positions; H1:L2 a
// row sorted in Croatian over positions.
const SORTED = {
  E1: 'cvijet', E2: 'čaj', E3: 'ćup', E4: 'dar', E5: 'dom', E6: 'dža', E7: 'đak',
  F1: 'Ana', F2: 'ana', F3: 'Ćiro', F4: 'Zora', F5: 'Žaba',
  G1: 1, G2: 2, G3: 3, G4: 4, G5: 5, G6: 6, G7: 7,
  H1: 'cvijet', I1: 'čaj', J1: 'ćup', K1: 'dar', L1: 'đak', H2: 1, I2: 2, J2: 3, K2: 4, L2: 5,
};

test('MATCH, VLOOKUP, HLOOKUP and LOOKUP find the last text at most the value in the language’s alphabet', () => {
  checkWorkbookTable(SORTED, [
    ['=MATCH("ćup",E1:E7,1)', 3],
    ['=MATCH("čaša",E1:E7,1)', 2],
    ['=MATCH("d",E1:E7,1)', 3],
    ['=MATCH("đ",E1:E7,1)', 6],
    ['=MATCH("zzz",E1:E7,1)', 7],
    ['=MATCH("ć",E1:E7,1)', 2],
    ['=MATCH("Ž",F1:F5,1)', 4],
    ['=MATCH("z",F1:F5,1)', 3],
    ['=MATCH("Zz",F1:F5,1)', 4],
    ['=MATCH("ĆUP",E1:E7,0)', 3],
    // A text equal ignoring case is equal in every mode, though the alphabet
    // reads dŽ as two letters and dž as one (LibreOffice: 5 for the first).
    ['=MATCH("dŽa",E1:E7,1)', 6],
    ['=MATCH("dŽa",E1:E7,0)', 6],
    ['=MATCH("DŽA",E1:E7,1)', 6],
    ['=VLOOKUP("ć",E1:G7,3,TRUE)', 2],
    ['=VLOOKUP("đ",E1:G7,3,TRUE)', 6],
    ['=VLOOKUP("Ž",F1:F5,1,TRUE)', 'Zora'],
    ['=HLOOKUP("č",H1:L2,2,TRUE)', 1],
    ['=LOOKUP("ć",E1:E7,G1:G7)', 2],
    ['=LOOKUP("dz",E1:E7,G1:G7)', 5],
  ], HR);
});

test('XLOOKUP’s next smaller and larger texts and its halving search follow the language’s alphabet', () => {
  checkWorkbookTable(SORTED, [
    ['=XLOOKUP("ć",E1:E7,G1:G7,,-1)', 2],
    ['=XLOOKUP("ć",E1:E7,G1:G7,,1)', 3],
    ['=XLOOKUP("dz",E1:E7,G1:G7,,1)', 6],
    ['=XLOOKUP("ćup",E1:E7,G1:G7,,0,2)', 3],
    ['=XLOOKUP("DŽA",E1:E7,G1:G7,,0,2)', 6],
    ['=XLOOKUP("đak",E1:E7,G1:G7,,0,2)', 7],
    ['=XLOOKUP("ć",E1:E7,G1:G7,,-1,2)', 2],
    // An exact match stays a match ignoring case only: c is not č.
    ['=XLOOKUP("caj",E1:E7,G1:G7)', '#N/A'],
  ], HR);
});

test('UNIQUE keeps texts that differ other than in case, whatever the alphabet', () => {
  checkWorkbookTable({ A1: 'e', A2: 'é', A3: 'E', A4: 'Žaba', A5: 'zaba' }, [
    ['=UNIQUE(A1:A5)', column('e', 'é', 'Žaba', 'zaba')],
  ], EN);
});

test('a change of language computes sorted texts again', () => {
  const book = workbookWith({ A1: 'zima', A2: 'čaša', A3: 'cvijet', B1: '=SORT(A1:A3)' });
  const sorted = () => ['B1', 'B2', 'B3'].map((address) => [book.value(address)]);
  assert.deepEqual(sorted(), column('čaša', 'cvijet', 'zima'));
  assert.equal(book.engine.setTextLocale('hr-HR'), true);
  assert.deepEqual(sorted(), column('cvijet', 'čaša', 'zima'));
  assert.equal(book.engine.setTextLocale('hr-HR'), false);
});

test('an engine for a trial copy orders texts in the language of the engine it comes from', () => {
  const book = workbookWith({ A1: 'zima', A2: 'čaša', A3: 'cvijet', B1: '=SORT(A1:A3)' }, HR);
  const copy = new WorkbookModel(book.model.serialize());
  const trial = book.engine.engineFor(copy);
  const sheet = copy.sheets[0];
  assert.deepEqual([0, 1, 2].map((row) => trial.evaluateCell(sheet, row, 1)), ['cvijet', 'čaša', 'zima']);
});
