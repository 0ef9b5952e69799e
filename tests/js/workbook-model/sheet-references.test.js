'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModelInPage } = require('./load-model.js');

const { VemraWorkbookModel: Model } = loadModelInPage();

const RENAMES = [
  ['quoted new name', '=Data!A1:B2', 'Data', 'My Data', "='My Data'!A1:B2"],
  ['second end on another sheet', '=Data!A1:Other!B2', 'Data', 'My Data', "='My Data'!A1:Other!B2"],
  ['second end on the old sheet', '=data!A1:DATA!B2', 'Data', 'New', '=New!A1:New!B2'],
  ['quoted old name with a quote', "='it''s'!$B$2", "It's", 'Plain', '=Plain!$B$2'],
  ['new name with a quote', '=Data!A1', 'Data', "Bob's", "='Bob''s'!A1"],
  ['string literal untouched', '="Data!A1"&Data!A1', 'Data', 'X', '="Data!A1"&X!A1'],
  ['structured reference untouched', '=T[Data!A1]+Data!A1', 'Data', 'X', '=T[Data!A1]+X!A1'],
  ['other sheet untouched', '=MyData!A1+Data2!A1', 'Data', 'X', '=MyData!A1+Data2!A1'],
  ['unqualified untouched', '=A1+B2', 'Data', 'X', '=A1+B2'],
  ['column past the grid', '=Data!XFE1', 'Data', 'X', '=Data!XFE1'],
  ['row past the grid', '=Data!A1048577', 'Data', 'X', '=Data!A1048577'],
  ['dangling range end', '=Data!A1:', 'Data', 'X', '=Data!A1:'],
  ['not a formula', 'Data!A1', 'Data', 'X', 'Data!A1'],
  ['deleted reference', '=Data!A1+1', 'Data', null, '=#REF!+1'],
  ['deleted range', '=SUM(Data!A1:A3)', 'Data', null, '=SUM(#REF!)'],
  ['deleted quoted', "=SUM('My Data'!A1:'My Data'!A3,B1)", 'my data', null, '=SUM(#REF!,B1)'],
];

test('renameSheetReferences', async (t) => {
  for (const [name, formula, oldName, newName, expected] of RENAMES) {
    await t.test(name, () => assert.equal(Model.renameSheetReferences(formula, oldName, newName), expected));
  }
});

test('renameTableReferences renames whole words before a bracket outside literals', () => {
  assert.equal(
    Model.renameTableReferences('=SUM(Sales[Amount])+sales[[#Totals],[X]]+MySales[Y]+"Sales[Z]"+Sales', 'Sales', 'Sales2'),
    '=SUM(Sales2[Amount])+Sales2[[#Totals],[X]]+MySales[Y]+"Sales[Z]"+Sales'
  );
  assert.equal(Model.renameTableReferences('Sales[A]', 'Sales', 'X'), 'Sales[A]');
});
