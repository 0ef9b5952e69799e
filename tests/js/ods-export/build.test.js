'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadOdsInPage, readArchive, sheet, workbook } = require('./load-ods.js');

const { ods, zip } = loadOdsInPage();

async function content(document) {
  const result = ods.build(document, 'en');
  return { result, ...(await readArchive(zip, result.bytes)), xml: (await readArchive(zip, result.bytes)).texts['content.xml'] };
}

// The table:table-cell (or covered cell) elements of the content, in order.
const cells = (xml) => xml.match(/<table:(?:covered-)?table-cell\b[^>]*?(?:\/>|>.*?<\/table:table-cell>)/g) || [];
const rows = (xml) => xml.match(/<table:table-row\b[^>]*>.*?<\/table:table-row>/g) || [];

test('the package holds its entries in order, mimetype first and stored', async () => {
  const { names, texts, result } = await content(workbook());
  assert.deepEqual([...names], ['mimetype', 'content.xml', 'styles.xml', 'meta.xml', 'settings.xml', 'META-INF/manifest.xml']);
  assert.equal(texts.mimetype, 'application/vnd.oasis.opendocument.spreadsheet');
  assert.equal(new TextDecoder().decode(result.bytes.subarray(30, 38)), 'mimetype');
  assert.equal(new TextDecoder().decode(result.bytes.subarray(38, 84)), ods.MIME);
  for (const name of names.slice(1)) assert.ok(texts[name].startsWith('<?xml version="1.0" encoding="UTF-8"?>'), name);
  assert.match(texts['META-INF/manifest.xml'], /manifest:version="1.3"/);
  const order = [...texts['META-INF/manifest.xml'].matchAll(/full-path="([^"]+)"/g)].map((m) => m[1]);
  assert.deepEqual(order, ['/', 'content.xml', 'styles.xml', 'meta.xml', 'settings.xml']);
  assert.match(texts['meta.xml'], /<meta:generator>Vemra Tallomy ZEP<\/meta:generator><dc:title>Book<\/dc:title>/);
  assert.deepEqual(
    { sheetCount: result.sheetCount, cellCount: result.cellCount, warnings: [...result.warnings] },
    { sheetCount: 1, cellCount: 0, warnings: [] },
  );
});

test('the author is written as the one who made the workbook and the one who last changed it', async () => {
  const meta = async (properties) => (await content({ ...workbook(), properties })).texts['meta.xml'];
  assert.match(await meta({ author: 'Ana & Kovač' }), /<dc:title>Book<\/dc:title><meta:initial-creator>Ana &amp; Kovač<\/meta:initial-creator><dc:creator>Ana &amp; Kovač<\/dc:creator>/);
  for (const properties of [{}, { author: '' }]) assert.doesNotMatch(await meta(properties), /creator/);
});

test('an empty sheet is one row holding one empty cell', async () => {
  const { xml } = await content(workbook());
  assert.match(xml, /<table:table table:name="Sheet1" table:style-name="ta1"><table:table-column table:style-name="co1"\/><table:table-row><table:table-cell\/><\/table:table-row><\/table:table>/);
});

test('the content states how its formulas match text, before its tables', async () => {
  const { xml } = await content(workbook());
  assert.match(
    xml,
    /<office:spreadsheet><table:calculation-settings table:case-sensitive="false" table:search-criteria-must-apply-to-whole-cell="true" table:automatic-find-labels="false" table:use-regular-expressions="false" table:use-wildcards="true"\/><table:table /,
  );
});

test('a workbook without sheets is refused', () => {
  for (const document of [null, {}, { sheets: [] }]) assert.throws(() => ods.build(document, 'en'), /^Error: ODS export requires a workbook\.$/);
});

test('values are written with their types', async () => {
  const s = (numFormat) => ({ numFormat });
  const { xml } = await content(
    workbook(
      sheet({
        cells: [
          [0, 0, { v: 45000, s: s('date') }],
          [0, 1, { v: 45000.75, s: s('dateTime') }],
          [0, 2, { v: 1.5 + 3725 / 86400, s: s('time') }],
          [0, 3, { v: 0.1 + 0.2 }],
          [0, 4, { v: 1e21 }],
          [0, 5, { v: 42, s: s('text') }],
          [0, 6, { v: false }],
          [0, 7, { v: 'a<b & "c"\u0001\uFFFE' }],
          [0, 8, { f: '=1/0', cached: '#DIV/0!' }],
          [0, 9, { f: '=XLOOKUP(1,A1:A2,B1:B2)', cached: 7 }],
          [0, 10, { f: '=FILTER(A1:A2,A1:A2>0)' }],
          [0, 11, { f: '=A1&""', cached: '' }],
          [0, 12, { f: '=A1', cached: null }],
        ],
      }),
    ),
  );
  assert.deepEqual(cells(xml), [
    '<table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2023-03-15"><text:p>2023-03-15</text:p></table:table-cell>',
    '<table:table-cell table:style-name="ce2" office:value-type="date" office:date-value="2023-03-15T18:00:00"><text:p>2023-03-15 18:00:00</text:p></table:table-cell>',
    '<table:table-cell table:style-name="ce3" office:value-type="time" office:time-value="PT37H02M05S"><text:p>13:02:05</text:p></table:table-cell>',
    '<table:table-cell office:value-type="float" office:value="0.30000000000000004"><text:p>0.30000000000000004</text:p></table:table-cell>',
    '<table:table-cell office:value-type="float" office:value="1e+21"><text:p>1e+21</text:p></table:table-cell>',
    '<table:table-cell table:style-name="ce4" office:value-type="float" office:value="42"><text:p>42</text:p></table:table-cell>',
    '<table:table-cell office:value-type="boolean" office:boolean-value="false"><text:p>false</text:p></table:table-cell>',
    '<table:table-cell office:value-type="string" office:string-value="a&lt;b &amp; &quot;c&quot;"><text:p>a&lt;b &amp; &quot;c&quot;</text:p></table:table-cell>',
    '<table:table-cell table:formula="of:=1/0"><text:p></text:p></table:table-cell>',
    '<table:table-cell office:value-type="float" office:value="7"><text:p>7</text:p></table:table-cell>',
    '<table:table-cell office:value-type="string"><text:p>=FILTER(A1:A2,A1:A2&gt;0)</text:p></table:table-cell>',
    '<table:table-cell table:formula="of:=[.A1]&amp;&quot;&quot;" office:value-type="string" office:string-value=""><text:p></text:p></table:table-cell>',
    '<table:table-cell table:formula="of:=[.A1]"><text:p></text:p></table:table-cell>',
  ]);
});

test('a number no date or duration text holds is written as itself, its style showing the format', async () => {
  const numbers = [
    [3000000, 'date'],
    [1e10, 'shortDate'],
    [Number.MAX_VALUE, 'dateTime'],
    [-1.25, 'longDate'],
    [-0.5, 'time'],
    [0.007, 'time'],
    [1e10, 'time'],
  ];
  const { xml } = await content(workbook(sheet({ cells: numbers.map(([v, numFormat], col) => [0, col, { v, s: { numFormat } }]) })));
  const written = cells(xml);
  numbers.forEach(([v, numFormat], at) => {
    const [, style] = /table:style-name="(ce\d+)"/.exec(written[at]) || [];
    assert.match(written[at], new RegExp(` office:value-type="float" office:value="${String(v).replace('+', '\\+')}"`), `${v} as ${numFormat}`);
    const [, dataStyle] = new RegExp(`style:name="${style}"[^>]*style:data-style-name="(n\\d+)"`).exec(xml) || [];
    assert.ok(dataStyle && new RegExp(`<number:(?:date|time)-style style:name="${dataStyle}"`).test(xml), `${v} as ${numFormat}: a date or time style`);
  });
});

test('a web link without a formula becomes a HYPERLINK formula and a linked paragraph', async () => {
  const { xml } = await content(
    workbook(sheet({ cells: [[0, 0, { v: 'Say "hi"', link: 'HTTPS://example.org/?a=1&b=2' }], [0, 1, { v: 'x', link: 'javascript:alert(1)' }]] })),
  );
  const [linked, plain] = cells(xml);
  assert.match(linked, /table:formula="of:=HYPERLINK\(&quot;HTTPS:\/\/example.org\/\?a=1&amp;b=2&quot;;&quot;Say &quot;&quot;hi&quot;&quot;&quot;\)"/);
  assert.match(linked, /<text:a xlink:href="HTTPS:\/\/example.org\/\?a=1&amp;b=2" xlink:type="simple" xlink:show="new" xlink:actuate="onRequest">Say &quot;hi&quot;<\/text:a>/);
  assert.doesNotMatch(plain, /formula|text:a/);
});

test('gaps of rows and columns are repeated elements', async () => {
  const { xml } = await content(workbook(sheet({ cells: [[0, 0, { v: 1 }], [5, 3, { v: 2 }]] })));
  assert.deepEqual(rows(xml), [
    '<table:table-row><table:table-cell office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell></table:table-row>',
    '<table:table-row table:number-rows-repeated="4"><table:table-cell/></table:table-row>',
    '<table:table-row><table:table-cell table:number-columns-repeated="3"/><table:table-cell office:value-type="float" office:value="2"><text:p>2</text:p></table:table-cell></table:table-row>',
  ]);
  assert.match(xml, /<table:table-column table:style-name="co1" table:number-columns-repeated="4"\/>/);
});

test('a 3 x 2 merge writes one spanning cell and five covered cells', async () => {
  const { xml } = await content(workbook(sheet({ cells: [[0, 0, { v: 'M' }]], merges: [{ minRow: 0, maxRow: 2, minCol: 0, maxCol: 1 }] })));
  const written = cells(xml);
  assert.equal(written.filter((cell) => cell === '<table:covered-table-cell/>').length, 5);
  assert.match(written[0], /table:number-columns-spanned="2" table:number-rows-spanned="3" office:value-type="string"/);
});

test('columns, rows, headers, hidden and break states', async () => {
  const { xml } = await content(
    workbook(
      sheet({
        cells: [[0, 0, { v: 1 }], [4, 4, { v: 2 }]],
        colWidths: [[1, 150], [2, 150]],
        hiddenCols: [3],
        rowHeights: [[2, 40]],
        hiddenRows: [3],
        pageLayout: { repeatRows: { start: 0, end: 1 }, repeatCols: { start: 0, end: 1 }, rowBreaks: [4], colBreaks: [4] },
      }),
    ),
  );
  const columns = xml.slice(xml.indexOf('<table:table-header-columns>'), xml.indexOf('<table:table-header-rows>'));
  assert.equal(
    columns,
    '<table:table-header-columns><table:table-column table:style-name="co1"/><table:table-column table:style-name="co2"/></table:table-header-columns>' +
      '<table:table-column table:style-name="co2"/><table:table-column table:style-name="co1" table:visibility="collapse"/><table:table-column table:style-name="co3"/>',
  );
  assert.match(xml, /<table:table-header-rows><table:table-row>.*?<\/table:table-row><table:table-row><table:table-cell\/><\/table:table-row><\/table:table-header-rows><table:table-row table:style-name="ro1">/);
  assert.match(xml, /<table:table-row table:visibility="collapse"><table:table-cell\/><\/table:table-row><table:table-row table:style-name="ro2">/);
  assert.match(xml, /style:name="co3" style:family="table-column"><style:table-column-properties fo:break-before="page" style:column-width="2.540cm"/);
  assert.match(xml, /style:name="ro1" style:family="table-row"><style:table-row-properties style:row-height="1.058cm" fo:break-before="auto"/);
});

test('limits: far cells are skipped, too many cells or merged cells fail', async () => {
  const { xml, result } = await content(workbook(sheet({ cells: [[0, 0, { v: 1 }], [100001, 0, { v: 2 }], [0, 16384, { v: 3 }], [-1, 0, { v: 4 }], [1.5, 0, { v: 5 }]] })));
  assert.equal(result.cellCount, 1);
  assert.equal(rows(xml).length, 1);
  const many = Array.from({ length: 250001 }, (_, i) => [i % 1000, Math.floor(i / 1000), { v: i }]);
  assert.throws(() => ods.build(workbook(sheet({ cells: many })), 'en'), /^Error: ODS export: workbook exceeds the supported export size\.$/);
  const merges = [{ minRow: 0, maxRow: 500, minCol: 0, maxCol: 499 }, { minRow: 600, maxRow: 700, minCol: 0, maxCol: 1 }];
  assert.throws(() => ods.build(workbook(sheet({ merges })), 'en'), /^Error: ODS export: too many merged cells\.$/);
});

test('a workbook the writer refuses is refused up front with the message its build fails with', () => {
  const many = (count) => Array.from({ length: count }, (_, i) => [i % 1000, Math.floor(i / 1000), { v: i }]);
  const square = (side, at = 0) => ({ minRow: at, maxRow: at + side - 1, minCol: 0, maxCol: side - 1 });
  const cases = [
    ['a plain workbook', workbook(sheet({ cells: many(10) }))],
    ['as many cells as a sheet takes', workbook(sheet({ cells: many(250000) }))],
    ['one cell more, on the second sheet', workbook(sheet(), sheet({ name: 'Two', cells: many(250001) }))],
    ['A1:Z10000 merged', workbook(sheet({ merges: [{ minRow: 0, maxRow: 9999, minCol: 0, maxCol: 25 }] }))],
    ['merges covering just the cells allowed', workbook(sheet({ merges: [square(500), { minRow: 600, maxRow: 600, minCol: 0, maxCol: 1 }] }))],
    ['an overlapping merge past the allowance', workbook(sheet({ merges: [square(500), square(2)] }))],
    ['a merge of one cell and one beyond the sheet', workbook(sheet({ merges: [square(1), { minRow: 0, maxRow: 1048576, minCol: 0, maxCol: 0 }] }))],
  ];
  const refused = [];
  for (const [name, document] of cases) {
    let failure = null;
    try {
      ods.build(document, 'en');
    } catch (error) {
      failure = error.message;
    }
    assert.equal(ods.limitFailure(document), failure, name);
    if (failure) refused.push(name);
  }
  assert.deepEqual(refused, ['one cell more, on the second sheet', 'A1:Z10000 merged', 'an overlapping merge past the allowance']);
});

test('identical cell styles share one style with its number style', async () => {
  const style = { bold: true, italic: true, fontSize: 400, textColor: '#FF0000', fillColor: 'red', align: 'center', valign: 'middle', wrap: true, numFormat: 'currency', currencySymbol: '$', currencyPosition: 'before', borderTop: '#123456', borderLeft: { style: 'double', width: 3, color: 'bad' } };
  const { xml } = await content(workbook(sheet({ cells: [[0, 0, { v: 1, s: style }], [0, 1, { v: 2, s: { ...style } }], [0, 2, { v: 3, s: { underline: null } }]] })));
  assert.equal((xml.match(/style:family="table-cell"/g) || []).length, 1);
  assert.match(xml, /<number:currency-style style:name="n1"><number:currency-symbol>\$<\/number:currency-symbol><number:text> <\/number:text><number:number number:min-integer-digits="1" number:decimal-places="2" number:grouping="true"\/><\/number:currency-style>/);
  assert.match(xml, /<style:style style:name="ce1" style:family="table-cell" style:data-style-name="n1"><style:table-cell-properties fo:border-top="0.75pt solid #123456" fo:border-left="2.25pt double-thin #69756f" style:border-line-width-left="0.65pt 0.94pt 0.65pt" style:vertical-align="middle" fo:wrap-option="wrap"\/><style:paragraph-properties fo:text-align="center"\/><style:text-properties fo:font-size="240pt" fo:font-weight="bold" fo:font-style="italic" fo:color="#ff0000"\/><\/style:style>/);
  assert.match(cells(xml)[2], /^<table:table-cell office:value-type="float"/);
});

test('sheet options: hidden sheet, print ranges, named ranges and view settings', async () => {
  const first = sheet({ id: 's1', name: "Bob's", hidden: true, freeze: { rows: 2, cols: 0 }, showGridlines: false, pageLayout: { printAreas: [{ minRow: 0, maxRow: 1, minCol: 0, maxCol: 1 }, { minRow: -1, maxRow: 1, minCol: 0, maxCol: 1 }] } });
  const second = sheet({ id: 's2', name: 'Two' });
  const document = workbook(first, second);
  document.namedRanges = [
    { name: 'Total', sheetId: 's2', scope: 'workbook', range: { minRow: 0, maxRow: 3, minCol: 1, maxCol: 1 } },
    { name: 'Local', sheetId: 's1', scope: 'worksheet', scopeSheetId: 's2', range: { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 } },
    { name: 'Rate', sheetId: 's1', formula: '=0.2' },
  ];
  const { texts } = await content(document);
  const xml = texts['content.xml'];
  assert.match(xml, /<table:table table:name="Bob&apos;s" table:style-name="ta1" table:visibility="collapse" table:print-ranges="\$&apos;Bob&apos;&apos;s&apos;.\$A\$1:\$&apos;Bob&apos;&apos;s&apos;.\$B\$2">/);
  assert.match(xml, /<table:table table:name="Two" [^>]*>.*<table:named-expressions><table:named-range table:name="Local" table:base-cell-address="\$&apos;Bob&apos;&apos;s&apos;.\$A\$1" [^>]*\/><\/table:named-expressions><\/table:table><table:named-expressions>/);
  assert.match(xml, /<\/table:table><table:named-expressions><table:named-range table:name="Total" table:base-cell-address="\$Two.\$B\$1" table:cell-range-address="\$Two.\$B\$1:\$Two.\$B\$4"\/><\/table:named-expressions><\/office:spreadsheet>/);
  assert.doesNotMatch(xml, /Rate/);
  assert.equal(texts['settings.xml'], ods.viewSettingsXml(document));
  assert.match(texts['settings.xml'], /config:name="Bob&apos;s"><config:config-item config:name="HorizontalSplitMode" config:type="short">0<\/config:config-item><config:config-item config:name="HorizontalSplitPosition" config:type="int">0<\/config:config-item><config:config-item config:name="PositionRight" config:type="int">0<\/config:config-item><config:config-item config:name="VerticalSplitMode" config:type="short">2<\/config:config-item><config:config-item config:name="VerticalSplitPosition" config:type="int">2<\/config:config-item><config:config-item config:name="PositionBottom" config:type="int">2<\/config:config-item><config:config-item config:name="ShowGrid" config:type="boolean">false</);
});

test('a formula name that is "=" and one reference is written as a named range; only other formula names warn', async () => {
  const document = workbook(sheet({ id: 's1', name: 'Razred 1A' }), sheet({ id: 's2', name: 'Summary' }));
  document.namedRanges = [
    { name: 'Quoted', sheetId: 's2', scope: 'workbook', formula: "='razred 1a'!$C$2:$E$13" },
    { name: 'Bare', sheetId: 's1', scope: 'worksheet', scopeSheetId: 's2', formula: ' = $C$2:$E$13 ' },
    { name: 'Cell', sheetId: 's2', scope: 'workbook', formula: '=Summary!B7' },
    { name: 'Twice', sheetId: 's1', scope: 'workbook', formula: '=$C$2:$E$13*2' },
    { name: 'Elsewhere', sheetId: 's1', scope: 'workbook', formula: '=Nowhere!A1' },
  ];
  const { xml } = await content(document);
  const written = (name, base, area) => `<table:named-range table:name="${name}" table:base-cell-address="${base}" table:cell-range-address="${area}"/>`;
  const razred = '$&apos;Razred 1A&apos;';
  assert.ok(xml.includes(written('Quoted', `${razred}.$C$2`, `${razred}.$C$2:${razred}.$E$13`)), xml);
  assert.ok(xml.includes(written('Cell', '$Summary.$B$7', '$Summary.$B$7:$Summary.$B$7')), xml);
  assert.match(xml, /<table:table table:name="Summary" [^>]*>.*<table:named-expressions><table:named-range table:name="Bare" table:base-cell-address="\$&apos;Razred 1A&apos;.\$C\$2" [^>]*\/><\/table:named-expressions><\/table:table>/);
  assert.doesNotMatch(xml, /Twice|Elsewhere/);
  assert.ok(ods.warningsFor(document, 'en').includes('2 named formula(s) cannot be converted to named ranges'));
});

test('page styles carry paper, margins, scaling, centring, printing and headers', () => {
  const styles = ods.pageStyleXml(
    {
      paperSize: 'Letter',
      orientation: 'landscape',
      margins: { left: 1, right: 'x', top: 20 },
      fitToPage: true,
      fitToWidth: 1,
      fitToHeight: 0,
      pageOrder: 'overThenDown',
      centerHorizontal: true,
      printGridlines: true,
      header: { left: '  ', center: 'Page &P <b>', right: 'x'.repeat(300) },
    },
    1,
  );
  assert.equal(styles.tableStyle, '<style:style style:name="ta2" style:family="table" style:master-page-name="mp2"><style:table-properties/></style:style>');
  assert.equal(
    styles.pageLayout,
    '<style:page-layout style:name="pm2"><style:page-layout-properties fo:page-width="27.94cm" fo:page-height="21.59cm" style:print-orientation="landscape" fo:margin-left="1.000in" fo:margin-right="0.700in" fo:margin-top="10.000in" fo:margin-bottom="0.750in" style:scale-to-X="1" style:scale-to-Y="0" style:print-page-order="ltr" style:table-centering="horizontal" style:print="charts drawings objects zero-values grid"/></style:page-layout>',
  );
  assert.equal(
    styles.masterPage,
    `<style:master-page style:name="mp2" style:page-layout-name="pm2"><style:header><style:region-center><text:p>Page <text:page-number text:select-page="current">1</text:page-number><text:s/>&lt;b&gt;</text:p></style:region-center><style:region-right><text:p>${'x'.repeat(255)}</text:p></style:region-right></style:header></style:master-page>`,
  );
  assert.match(ods.pageStyleXml({ scale: 1000, fitToPage: true, fitToWidth: 0, fitToHeight: 0 }, 0).pageLayout, /fo:page-width="21cm" fo:page-height="29.7cm" style:print-orientation="portrait".* style:scale-to="400%" style:print="charts drawings objects zero-values"\/>/);
});
