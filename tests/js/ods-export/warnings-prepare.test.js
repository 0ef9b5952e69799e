'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadOdsInPage, sheet, workbook } = require('./load-ods.js');
const { CalculationEngine } = require('../../../engine/calculation-engine.js');
const { WorkbookModel } = require('../../../engine/workbook-model.js');

const { ods } = loadOdsInPage();
const plain = (value) => JSON.parse(JSON.stringify(value));
// The first sheet's records by "row:col".
const recordsOf = (document) => new Map(document.sheets[0].cells.map(([row, col, record]) => [`${row}:${col}`, record]));

test('warnings name fixed results, formula text and the features left out', () => {
  const document = workbook(
    sheet({
      name: 'Calc',
      cells: [
        [0, 0, { f: '=XLOOKUP(1,A2:A3,B2:B3)', cached: 2 }],
        [0, 1, { f: '=SORT(A2:A3)' }],
        [0, 2, { f: '=SUMXMY2(A2:A3,B2:B3)', cached: 1 }],
        [0, 3, { v: 1, s: { numFormat: 'boolean' } }],
      ],
      conditionalFormats: [{ stopIfTrue: true }],
      freeze: { rows: 1, cols: 0 },
      objects: [{}, {}],
      pageLayout: { fitToPage: true, fitToWidth: 0, fitToHeight: 0, repeatRows: { start: 2, end: 3 } },
    }),
  );
  document.namedRanges = [{ name: 'Rate', formula: '=0.2' }];
  assert.deepEqual(plain(ods.warningsFor(document, 'en')), [
    'Calc: 1 formula(s) exported as fixed results. They will not recalculate in the exported file.',
    'Calc: 1 formula(s) with unsupported syntax and no result available are exported as formula text.',
    'Calc: conditional-format rule(s) with unsupported type or values, conditional-format stop-if-true behavior, Boolean number format displays numeric 0/1 as TRUE/FALSE in Vemra but remains numeric in ODS, frozen panes use Calc-compatible view settings and may vary between ODS readers, invalid fit-to-pages settings, print-title row/column ranges starting after the first row/column, 2 unsupported drawing object(s)',
    'Calc: SUMX2MY2, SUMX2PY2 and SUMXMY2 may recalculate differently when their inputs include text, logical values or blanks',
    '1 named formula(s) cannot be converted to named ranges',
  ]);
  assert.match(ods.warningsFor(document, 'hr')[0], /^Calc: 1 formula izvezeno kao fiksni rezultati/);
  assert.match(ods.warningsFor(document, 'sl')[1], /^Calc: 1 formul z nepodprto sintakso/);
  assert.equal(ods.build(document, 'en').warnings.length, 5);
});

function book() {
  const model = new WorkbookModel();
  const engine = new CalculationEngine(model);
  const data = model.sheets[0];
  const put = (row, col, raw) => model.setRaw(data, row, col, raw);
  return { model, engine, data, put };
}

test('the prepared copy carries results, never translatable errors, and spilled values', () => {
  const { model, engine, data, put } = book();
  put(0, 0, '3');
  put(1, 0, '1');
  put(0, 1, '=A1*2');
  put(1, 1, '=1/0');
  put(2, 1, '=SORT(A1:A2)');
  put(3, 2, 'kept');
  put(0, 3, '=TRANSPOSE(A1:A2)');
  put(5, 0, '=INDIRECT("A1")>2');
  const document = ods.prepareDocument(model, engine);
  const cells = recordsOf(document);
  assert.equal(cells.get('0:1').cached, 6);
  assert.equal('cached' in cells.get('1:1'), false);
  assert.equal(cells.get('2:1').cached, 1);
  assert.deepEqual(plain(cells.get('3:1')), { v: 3 });
  assert.equal(cells.get('3:2').v, 'kept');
  assert.equal(cells.get('5:0').cached, true);
  // A translatable array formula covers its spill, whose cells hold their values.
  assert.deepEqual(plain(cells.get('0:3')), { f: '=TRANSPOSE(A1:A2)', cached: 3, spill: { rows: 1, cols: 2 } });
  assert.deepEqual(plain(cells.get('0:4')), { v: 1 });
  assert.equal(model.getCell(data, 3, 1), null, 'the open workbook is untouched');
  const xml = new TextDecoder().decode(ods.build(document, 'en').bytes);
  assert.match(xml, /<table:table-cell table:formula="of:=1\/0"><text:p><\/text:p><\/table:table-cell>/);
  assert.match(
    xml,
    /<table:table-cell table:formula="of:=TRANSPOSE\(\[\.A1:\.A2\]\)" table:number-matrix-columns-spanned="2" table:number-matrix-rows-spanned="1" office:value-type="float" office:value="3"><text:p>3<\/text:p><\/table:table-cell><table:table-cell office:value-type="float" office:value="1">/,
  );
});

// A spill other cells block shows "#SPILL!": other programs compute the
// formula without it, so the question names it; a spill that has room is not named.
test('a spill blocked by other cells is named among the formula warnings', () => {
  const { model, engine, put } = book();
  const cells = [[0, 0, '3'], [1, 0, '1'], [0, 2, '=A1:A2*2'], [1, 2, 'in the way'], [0, 3, '=A1:A2*3'], [0, 4, '=SORT(A1:A2)'], [1, 4, 'in the way']];
  for (const [row, col, raw] of cells) put(row, col, raw);
  const document = ods.prepareDocument(model, engine);
  assert.deepEqual(plain(recordsOf(document).get('0:2')), { f: '=A1:A2*2', spill: { rows: 1, cols: 1, blocked: true } });
  assert.deepEqual(plain(ods.warningsFor(document, 'en')), [
    'Sheet1: 1 formula(s) exported as fixed results. They will not recalculate in the exported file.',
    'Sheet1: 1 spilling formula(s) blocked by other cells (#SPILL!) may show another result in other programs.',
  ]);
  assert.match(ods.warningsFor(document, 'hr')[1], /^Sheet1: 1 formula čiji je preliveni raspon blokiran/);
  assert.match(ods.warningsFor(document, 'sl')[1], /^Sheet1: 1 formul, katerih razlitje blokirajo/);
  // Written as before: an ordinary formula without a value.
  const xml = new TextDecoder().decode(ods.build(document, 'en').bytes);
  assert.match(xml, /<table:table-cell table:formula="of:=\[\.A1:\.A2\]\*2"><text:p><\/text:p><\/table:table-cell>/);
});

test('charts get their rendered picture, or the empty text when rendering fails', () => {
  const { model, engine, data } = book();
  data.charts = [{ id: 'chart-1' }, { id: 'chart-2' }];
  const document = ods.prepareDocument(model, engine, {
    renderChart: (chart) => {
      if (chart.id === 'chart-2') throw new Error('no canvas');
      return 'data:image/png;base64,AA==';
    },
  });
  assert.deepEqual(document.sheets[0].charts.map((chart) => chart.exportDataUrl), ['data:image/png;base64,AA==', '']);
});

test('results of translatable formulas are left out above 10,000 formulas', () => {
  const { model, engine, data } = book();
  for (let row = 0; row <= 10000; row++) data.cells.set(`${row}:0`, { f: '=1+1' });
  data.cells.set('0:1', { f: '=SORT(2)' });
  const cells = ods.prepareDocument(model, engine).sheets[0].cells;
  assert.equal(cells.filter(([, , record]) => 'cached' in record).length, 1);
});

test('a file beyond the host archive limits is refused before saving', () => {
  assert.equal(ods.hostLimitFailure({ bytes: new Uint8Array(10) }), null);
  assert.match(ods.hostLimitFailure({ bytes: { length: ods.HOST_LIMITS.bytes + 1 } }), /64\.0 MB; workbooks can be saved up to 64 MB/);
  assert.match(ods.hostLimitFailure({ bytes: new Uint8Array(1), embeddedImages: 4091 }), /4097 archive entries; workbooks can be saved with up to 4,096/);
});
