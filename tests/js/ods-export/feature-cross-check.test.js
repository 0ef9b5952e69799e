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
// One conversion serves the tests that read it.
let saved = null;
const xlsxParts = () => saved || (saved = officeXlsxParts(bytes()));

test('every XML part of a workbook with features and drawings is well-formed', skipUnless('xmllint'), async () => {
  const { names, texts } = await readArchive(zip, bytes());
  const xmlNames = names.filter((name) => name.endsWith('.xml'));
  assert.deepEqual([...xmlNames].filter((name) => name.startsWith('Object')), ['Object 1/content.xml', 'Object 1/styles.xml', 'Object 2/content.xml', 'Object 2/styles.xml']);
  for (const name of xmlNames) assert.equal(xmlProblems(texts[name]), '', name);
});

test('LibreOffice keeps the filter, validations, conditional formats, pictures, shapes and chart', skipUnless('soffice', 'unzip'), () => {
  const parts = xlsxParts();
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

// The sheet named Q1.2024: a dot in the name must not end its part of an address.
test('LibreOffice keeps the conditional format, validation, print range and name of a sheet named Q1.2024', skipUnless('soffice', 'unzip'), () => {
  const parts = xlsxParts();
  assert.match(parts['xl/workbook.xml'], /<sheet name="Q1.2024" sheetId="3"/);
  const names = [...parts['xl/workbook.xml'].matchAll(/<definedName [^>]*localSheetId="2" name="([^"]+)"[^>]*>([^<]*)<\/definedName>/g)].map((m) => `${m[1]} ${m[2]}`);
  assert.deepEqual(names.sort(), ['QuarterValues &apos;Q1.2024&apos;!$B$1:$C$3', '_xlnm.Print_Area &apos;Q1.2024&apos;!$A$1:$C$3']);
  const quarter = parts['xl/worksheets/sheet3.xml'];
  assert.match(quarter, /<conditionalFormatting sqref="B1:C3"><cfRule type="cellIs"[^>]*operator="greaterThan"[^>]*><formula>4<\/formula><\/cfRule><\/conditionalFormatting>/);
  assert.match(quarter, /<dataValidation [^>]*operator="greaterThanOrEqual"[^>]*sqref="B1:C3" type="whole"><formula1>0<\/formula1>/);
});

// A chart of its own data (no header row, so not linked to the cells): its
// categories, series names and values as LibreOffice reads them.
test('LibreOffice reads the categories, series and values of a chart without a header row', skipUnless('soffice', 'unzip'), () => {
  const chart = xlsxParts()['xl/charts/chart2.xml'];
  assert.match(chart, /<c:lineChart>/);
  const texts = (xml) => [...xml.matchAll(/<c:v>([^<]*)<\/c:v>/g)].map((m) => m[1]);
  const series = [...chart.matchAll(/<c:ser>(.*?)<\/c:ser>/g)].map(([, xml]) => ({
    name: texts(/<c:tx>(.*?)<\/c:tx>/.exec(xml)[1]).join(''),
    categories: texts(/<c:cat>(.*?)<\/c:cat>/.exec(xml)[1]),
    values: texts(/<c:val>(.*?)<\/c:val>/.exec(xml)[1]).map(Number),
  }));
  assert.deepEqual(series, [
    { name: 'Series 1', categories: ['Jan', 'Feb', 'Mar'], values: [3, 7, 4] },
    { name: 'Series 2', categories: ['Jan', 'Feb', 'Mar'], values: [5, 2, 9] },
  ]);
});

test('LibreOffice prints the drawings', skipUnless('soffice', 'pdftotext'), () => {
  const text = officePdfText(bytes());
  for (const shown of ['Round', 'Note on sales', 'Sales']) assert.match(text, new RegExp(shown));
});
