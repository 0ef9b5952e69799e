'use strict';
// The sheet features and drawings of a written ODS as LibreOffice Calc reads
// them: saved again in the other spreadsheet format, every feature must still
// be there; printed, the drawings' text shows.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadOdsInPage, readArchive } = require('./load-ods.js');
const { featureWorkbook } = require('./feature-workbook.js');
const { missing, xmlProblems, officeXlsxParts, officePdfText } = require('./reference-readers.js');

const { ods, zip } = loadOdsInPage();
const bytes = () => ods.build(featureWorkbook(), 'en').bytes;
const skipUnless = (...readers) => ({ skip: readers.map(missing).find(Boolean) || false });

test('every XML part of a workbook with features and drawings is well-formed', skipUnless('xmllint'), async () => {
  const { names, texts } = await readArchive(zip, bytes());
  const xmlNames = names.filter((name) => name.endsWith('.xml'));
  assert.deepEqual([...xmlNames].filter((name) => name.startsWith('Object')), ['Object 1/content.xml', 'Object 1/styles.xml']);
  for (const name of xmlNames) assert.equal(xmlProblems(texts[name]), '', name);
});

test('LibreOffice keeps the filter, validations, conditional formats, pictures, shapes and chart', skipUnless('soffice', 'unzip'), () => {
  const parts = officeXlsxParts(bytes());
  const tableName = Object.keys(parts).find((name) => name.startsWith('xl/tables/'));
  assert.ok(tableName, 'the filter became a table');
  assert.match(parts[tableName], /<autoFilter ref="A1:C6"><filterColumn colId="1"><customFilters[^>]*><customFilter operator="greaterThan"/);

  const data = parts['xl/worksheets/sheet1.xml'];
  const validations = [...data.matchAll(/<dataValidation ([^>]*)>(.*?)<\/dataValidation>/g)].map((m) => ({
    type: /type="(\w+)"/.exec(m[1])[1],
    where: /sqref="([^"]+)"/.exec(m[1])[1],
    formulas: [...m[2].matchAll(/<formula\d>([^<]*)<\/formula\d>/g)].map((f) => f[1]),
  }));
  // The writer fills the second formula even for one-bound rules.
  for (const rule of validations) if (rule.type !== 'whole') rule.formulas.length = 1;
  validations.sort((a, b) => a.where.localeCompare(b.where));
  assert.deepEqual(validations, [
    { type: 'list', where: 'A2:A6', formulas: ['Lists!$A$1:$A$3'] },
    { type: 'whole', where: 'B2:B6', formulas: ['1', '100'] },
    { type: 'decimal', where: 'C2:C6', formulas: ['0'] },
  ]);
  assert.match(data, /errorTitle="Out of range"/);

  const rules = [...data.matchAll(/<conditionalFormatting sqref="([^"]+)"><cfRule type="(\w+)"/g)].map((m) => `${m[1]} ${m[2]}`);
  assert.deepEqual(rules.sort(), ['B2:B6 cellIs', 'B2:B6 dataBar', 'C2:C6 colorScale', 'C2:C6 iconSet']);
  assert.match(data, /<cfRule type="cellIs"[^>]*operator="greaterThan"[^>]*><formula>25<\/formula>/);
  assert.match(data, /<iconSet iconSet="3Arrows">/);

  const drawing = parts['xl/drawings/drawing1.xml'];
  assert.equal((drawing.match(/<xdr:pic>/g) || []).length, 1, 'the picture');
  assert.equal((drawing.match(/<xdr:graphicFrame>/g) || []).length, 1, 'the chart');
  assert.equal((drawing.match(/<xdr:sp>|<xdr:cxnSp>/g) || []).length, 4, 'ellipse, star, arrow and text frame');
  assert.match(drawing, /prstGeom prst="ellipse"/);

  const chart = parts['xl/charts/chart1.xml'];
  assert.match(chart, /<c:barChart>/);
  const ranges = [...chart.matchAll(/<c:f>([^<]*)<\/c:f>/g)].map((m) => m[1]);
  assert.deepEqual(ranges, ['Data!$B$1', 'Data!$A$2:$A$6', 'Data!$B$2:$B$6', 'Data!$C$1', 'Data!$A$2:$A$6', 'Data!$C$2:$C$6']);
});

test('LibreOffice prints the drawings', skipUnless('soffice', 'pdftotext'), () => {
  const text = officePdfText(bytes());
  for (const shown of ['Round', 'Note on sales', 'Sales']) assert.match(text, new RegExp(shown));
});
