'use strict';
// The text a number or a logical becomes in a formula: joined with "&",
// CONCAT, CONCATENATE and TEXTJOIN, and read by the text functions. A number
// shows at most 15 significant digits (0.1+0.2 joins as 0.3), a logical as
// TRUE or FALSE; the number itself keeps every digit. Expected values were
// computed by LibreOffice 7.4 unless a row's comment says why not.
const test = require('node:test');
const { checkWorkbookTable } = require('../helpers/workbook-formulas.js');

// A1 holds 1/3 and C1 0.1+0.2 as formulas, B1 TRUE, D1 a text.
const CELLS = { A1: '=1/3', B1: true, C1: '=0.1+0.2', D1: 'x' };

test('numbers join with at most 15 significant digits and logicals as TRUE and FALSE', () => {
  checkWorkbookTable(CELLS, [
    ['=0.1+0.2&""', '0.3'],
    ['=100*1.1&" kg"', '110 kg'],
    ['=1/3&""', '0.333333333333333'],
    ['=2/3&""', '0.666666666666667'],
    ['=-1/3&""', '-0.333333333333333'],
    ['=0.1234567890123456&""', '0.123456789012346'],
    ['=12345.678901234567&""', '12345.6789012346'],
    ['=123456789012345&""', '123456789012345'],
    ['=0.00001234&""', '0.00001234'],
    ['=-0&""', '0'],
    ['=C1&""', '0.3'],
    ['=A1&D1', '0.333333333333333x'],
    // Logicals: LibreOffice joins them as 1 and 0 (a11, x0, ...); the other
    // spreadsheets, and this one, as TRUE and FALSE.
    ['=CONCAT("a",1,TRUE)', 'a1TRUE'],
    ['="x"&FALSE', 'xFALSE'],
    ['=A1&B1&D1', '0.333333333333333TRUEx'],
    ['=CONCATENATE("a",1/3,TRUE)', 'a0.333333333333333TRUE'],
    ['=CONCAT(A1:D1)', '0.333333333333333TRUE0.3x'],
    ['=TEXTJOIN("-",TRUE,A1:D1)', '0.333333333333333-TRUE-0.3-x'],
    ['=TEXTJOIN(",",TRUE,1/3,TRUE,FALSE)', '0.333333333333333,TRUE,FALSE'],
    // Beyond 15 digits of a whole part, the exponent form (LibreOffice
    // writes 1.23456789012346E+017, 9.00719925474099E+015 and 1E+015; the
    // letter and exponent here are those every text form of a number here uses).
    ['=123456789012345678&""', '1.23456789012346e+17'],
    ['=2^53&""', '9.00719925474099e+15'],
    ['=1E15+0.3&""', '1e+15'],
    // LibreOffice keeps the 16 digits of a whole number below 2^53; at most
    // 15 are shown here, as the other spreadsheets do.
    ['=1234567890123456&""', '1.23456789012346e+15'],
    // Exponents start at 10^21 and below 10^-6, as before (LibreOffice:
    // 1E+021, 0.0000001, 1.5E-300).
    ['=1E21&""', '1e+21'],
    ['=1E20&""', '100000000000000000000'],
    ['=1E-7&""', '1e-7'],
    ['=1.5E-300&""', '1.5e-300'],
  ]);
});

test('text functions read a number or a logical in the same text form', () => {
  checkWorkbookTable(CELLS, [
    ['=LEN(1/3)', 17],
    ['=LEN(A1)', 17],
    ['=LEN(-1/3)', 18],
    ['=LEN(0.1+0.2)', 3],
    ['=UPPER(1/3)', '0.333333333333333'],
    ['=MID(1/3,1,20)', '0.333333333333333'],
    ['=RIGHT(2/3,3)', '667'],
    ['=SUBSTITUTE(1/3,"3","4")', '0.444444444444444'],
    ['=REPT(1/3,2)', '0.3333333333333330.333333333333333'],
    ['=TRIM(0.1+0.2)', '0.3'],
    ['=EXACT(0.1+0.2,"0.3")', true],
    ['=FIND("4",0.1+0.2)', '#VALUE!'],
    ['=SEARCH("33333333333333",1/3)', 3],
    ['=TEXT(1/3,"General")', '0.333333333333333'],
    // LibreOffice reads a logical as 1 here (1 and 1).
    ['=LEFT(TRUE,2)', 'TR'],
    ['=LEN(TRUE)', 4],
  ]);
});

test('the number itself keeps its digits: arithmetic, criteria and readings back', () => {
  checkWorkbookTable(CELLS, [
    ['=0.1+0.2', 0.30000000000000004],
    ['=VALUE(1/3)-1/3', 0],
    ['=NUMBERVALUE(1/3)-1/3', 0],
    ['=(0.1+0.2&"")+0', 0.3],
    ['=COUNTIF(A1,"="&A1)', 1],
    // A text matches a number by their text forms, in exact lookups too.
    ['=MATCH("0.3",C1,0)', 1],
    ['=MATCH("0.333333333333333",A1,0)', 1],
    ['=VLOOKUP("0.3",C1,1,FALSE)', 0.30000000000000004],
  ]);
});
