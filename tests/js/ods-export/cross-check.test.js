'use strict';
// The ODS of a fixture workbook read back by real readers: well-formed for
// xmllint, every cell and formula back through our importer, and the values
// LibreOffice Calc computes equal to our engine's.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadOdsInPage, readArchive } = require('./load-ods.js');
const { fixtureWorkbook } = require('./fixture-workbook.js');
const { missing, xmlProblems, importWorkbook, officeCsv, assertOfficeComputesOurValues } = require('./reference-readers.js');

const { ods, zip } = loadOdsInPage();

function exported() {
  const { model, engine } = fixtureWorkbook();
  const document = ods.prepareDocument(model, engine);
  return { model, engine, document, result: ods.build(document, 'en') };
}

const skipUnless = (reader) => ({ skip: missing(reader) || false });

test('every XML part is well-formed', skipUnless('xmllint'), async () => {
  const { names, texts } = await readArchive(zip, exported().result.bytes);
  const xmlNames = names.filter((name) => name.endsWith('.xml'));
  assert.equal(xmlNames.length, 5);
  for (const name of xmlNames) assert.equal(xmlProblems(texts[name]), '', name);
});

test('our importer reads back every cell and formula', skipUnless('importer'), () => {
  const { document, result } = exported();
  const imported = importWorkbook(result.bytes);
  assert.deepEqual(imported.sheets.map((sheet) => sheet.name), document.sheets.map((sheet) => sheet.name));
  document.sheets.forEach((sheet, index) => {
    const back = new Map(imported.sheets[index].cells.map(([row, col, record]) => [`${row}:${col}`, record]));
    for (const [row, col, record] of sheet.cells) {
      const where = `${sheet.name}!${row}:${col}`;
      const got = back.get(`${row}:${col}`);
      assert.ok(got, `${where} missing`);
      const translated = record.f ? ods.ofFormula(record.f) : null;
      if (translated) {
        // Same formula, up to how sheet names are quoted.
        assert.equal(ods.ofFormula(got.f), translated, where);
      } else if (record.f) {
        assert.equal(got.v, record.cached, `${where}: fixed result`);
      } else {
        assert.equal(got.v, record.v, where);
        // A date comes back as the same serial marked as a date.
        if (record.s && record.s.numFormat === 'date') assert.deepEqual(got.s, { numFormat: 'date' }, where);
      }
    }
    assert.equal(back.size, sheet.cells.length, `${sheet.name}: no extra cells`);
  });
});

test('LibreOffice Calc computes the same values as our engine', skipUnless('office'), () => {
  const { model, engine, result } = exported();
  const sheets = officeCsv(result.bytes, model.sheets.map((sheet) => sheet.name));
  assertOfficeComputesOurValues(sheets, model, engine);
});
