'use strict';
// Pictures, native shapes, text frames and chart objects in the written ODS.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadOdsInPage, readArchive, sheet, workbook } = require('./load-ods.js');
const { PNG_URL, range } = require('./feature-workbook.js');

const { ods, zip, chart: chartApi } = loadOdsInPage();
const plain = (value) => JSON.parse(JSON.stringify(value));

async function written(document) {
  const result = ods.build(document, 'en');
  const archive = await readArchive(zip, result.bytes);
  return { result, names: archive.names, ...archive.texts };
}

// A1:C6: header row Month/Sales/Costs, labels in column A, numbers below.
function dataSheet(fields = {}) {
  const cells = [[0, 0, { v: 'Month' }], [0, 1, { v: 'Sales' }], [0, 2, { v: 'Costs' }]];
  for (let row = 1; row <= 5; row++) cells.push([row, 0, { v: `M${row}` }], [row, 1, { v: row * 10 }], [row, 2, { f: '=B2/2', cached: row * 5 }]);
  return sheet({ id: 'data', name: 'Data', cells, ...fields });
}

const column = (fields = {}) => ({ id: 'chart-1', type: 'column', sourceSheetId: 'data', sourceRange: range(0, 0, 5, 2), ...fields });

test('a column chart with headers and labels is a linked chart object with a local table', async () => {
  const chart = column({ title: 'Sales', exportDataUrl: PNG_URL, anchor: { row: 1, col: 4 } });
  const built = chartApi.build(chart, dataSheet());
  assert.equal(built.linkedRange, 'Data.A1:Data.C6');
  assert.deepEqual([built.seriesCount, built.categoryCount], [2, 5]);
  assert.match(built.content, /<chart:chart [^>]*xlink:href="\.\."[^>]*chart:class="chart:bar"/);
  assert.match(built.content, /<style:chart-properties chart:three-dimensional="false" chart:vertical="false"\/>/);
  assert.match(built.content, /<chart:categories table:cell-range-address="Data.A2:Data.A6"\/>/);
  const series = [...built.content.matchAll(/chart:values-cell-range-address="([^"]+)" chart:label-cell-address="([^"]+)"/g)].map((m) => [m[1], m[2]]);
  assert.deepEqual(series, [['Data.B2:Data.B6', 'Data.B1:Data.B1'], ['Data.C2:Data.C6', 'Data.C1:Data.C1']]);
  const local = /<table:table table:name="local-table">(.*)<\/table:table>/.exec(built.content)[1];
  assert.equal((local.match(/<table:table-row>/g) || []).length, 6);
  assert.match(local, /<text:p>Categories<\/text:p>.*<text:p>Sales<\/text:p>.*<text:p>Costs<\/text:p>/);
  assert.match(local, /<text:p>M5<\/text:p><\/table:table-cell><table:table-cell office:value-type="float" office:value="50"><text:p>50<\/text:p><\/table:table-cell><table:table-cell office:value-type="float" office:value="25">/);

  const { result, names, 'content.xml': content, 'META-INF/manifest.xml': manifest } = await written(workbook(dataSheet({ charts: [chart] })));
  assert.deepEqual([...names].filter((name) => /^(Object|Pictures)/.test(name)), ['Object 1/content.xml', 'Object 1/styles.xml', 'Pictures/vemra-1.png']);
  assert.match(
    content,
    /<table:table-cell><draw:frame draw:name="Sales" svg:width="11.642cm" svg:height="7.408cm" text:anchor-type="paragraph" svg:x="0.000cm" svg:y="0.000cm" draw:z-index="0"><draw:object draw:notify-on-update-of-ranges="Data.A1:Data.C6" xlink:href=".\/Object 1" xlink:type="simple" xlink:show="embed" xlink:actuate="onLoad"\/><draw:image xlink:href="Pictures\/vemra-1.png" [^>]*\/><\/draw:frame><text:p\/><\/table:table-cell>/,
  );
  assert.match(manifest, /full-path="Object 1\/" manifest:media-type="application\/vnd.oasis.opendocument.chart"/);
  assert.match(manifest, /full-path="Pictures\/vemra-1.png" manifest:media-type="image\/png"/);
  assert.deepEqual(
    [result.editableCharts, result.linkedCharts, result.embeddedImages, result.chartSnapshots],
    [1, 1, 1, 0],
  );
  assert.deepEqual(plain(result.warnings), []);
});

test('without a header row the chart is unlinked and numbers its series', async () => {
  const chart = column({ firstRowHeaders: false, type: 'bar' });
  assert.equal(chartApi.linkInfo(chart, dataSheet()), null);
  assert.equal(chartApi.linkInfo(column({ firstColLabels: false }), dataSheet()), null);
  assert.equal(chartApi.linkInfo(column(), { ...dataSheet(), name: ' ' }), null);
  const data = chartApi.tableData(chart, dataSheet());
  assert.deepEqual(plain(data.series.map((series) => series.name)), ['Series 1', 'Series 2']);
  assert.deepEqual(plain(data.categories), ['Month', 'M1', 'M2', 'M3', 'M4', 'M5']);
  assert.equal(data.series[0].values[0], null);
  const built = chartApi.build(chart, dataSheet());
  assert.equal(built.linkedRange, null);
  assert.match(built.content, /xlink:href="\."/);
  assert.match(built.content, /chart:vertical="true"/);
  assert.match(built.content, /table:cell-range-address="local-table.\$A\$1:.\$C\$7"/);
  assert.match(built.content, /<chart:categories table:cell-range-address="local-table.\$A\$2:.\$A\$7"\/>/);
  assert.match(built.content, /chart:values-cell-range-address="local-table.\$C\$2:.\$C\$7" chart:label-cell-address="local-table.\$C\$1"/);
  // The chart's own table: categories as its header column, series names as its header row.
  const table = /<table:table table:name="local-table">(.*)<\/table:table>/.exec(built.content)[1];
  assert.match(
    table,
    /^<table:table-header-columns><table:table-column\/><\/table:table-header-columns><table:table-columns><table:table-column table:number-columns-repeated="2"\/><\/table:table-columns><table:table-header-rows><table:table-row><table:table-cell office:value-type="string"><text:p>Categories<\/text:p><\/table:table-cell><table:table-cell office:value-type="string"><text:p>Series 1<\/text:p><\/table:table-cell><table:table-cell office:value-type="string"><text:p>Series 2<\/text:p><\/table:table-cell><\/table:table-row><\/table:table-header-rows><table:table-rows><table:table-row><table:table-cell office:value-type="string"><text:p>Month<\/text:p><\/table:table-cell>/,
  );
  assert.equal((table.match(/<table:table-row>/g) || []).length, 7);
  assert.match(table, /<table:table-row><table:table-cell office:value-type="string"><text:p>M5<\/text:p><\/table:table-cell><table:table-cell office:value-type="float" office:value="50"><text:p>50<\/text:p><\/table:table-cell><table:table-cell office:value-type="float" office:value="25"><text:p>25<\/text:p><\/table:table-cell><\/table:table-row><\/table:table-rows>$/);
  const document = workbook(dataSheet({ charts: [chart] }));
  assert.deepEqual(plain(ods.warningsFor(document, 'en')), ['Data: 1 editable chart(s) contain an embedded data snapshot (not linked to source cells)']);
});

test('a chart object has the gridlines and colours the sheet paints', () => {
  const valueAxis = (built) => /<chart:axis chart:dimension="y" chart:name="primary-y">(.*?)<\/chart:axis>/.exec(built.content)[1];
  const fillOf = (built, style) => new RegExp(`style:name="${style}" style:family="chart"><style:graphic-properties draw:fill="solid" draw:fill-color="(#[0-9a-f]{6})"`).exec(built.content)[1];
  // Gridlines are shown unless switched off, on the value axis.
  for (const [label, fields, shown] of [['a new column chart', {}, true], ['a line chart', { type: 'line' }, true], ['switched off', { showGridlines: false }, false]]) {
    const built = chartApi.build(column(fields), dataSheet());
    assert.equal(valueAxis(built), shown ? '<chart:grid chart:class="major" chart:style-name="grid"/>' : '', label);
    assert.equal(/style:name="grid"/.test(built.content), shown, `${label}: grid style`);
  }
  // The style's palette, and a series' own colour before it.
  const coloured = chartApi.build(column({ chartStyleId: 1, seriesColors: [null, '#AA2211'] }), dataSheet());
  assert.deepEqual([fillOf(coloured, 'series1'), fillOf(coloured, 'series2')], ['#13875a', '#aa2211']);
  // A pie's slices by category, its series styled as its first slice.
  const pie = chartApi.build(column({ type: 'pie', chartStyleId: 1, sourceRange: range(0, 0, 5, 1) }), dataSheet());
  assert.doesNotMatch(pie.content, /<chart:axis|<chart:grid/);
  assert.deepEqual([1, 2, 3, 4, 5].map((n) => fillOf(pie, `point${n}`)), ['#13875a', '#3178b5', '#d98324', '#c64e5b', '#7c5cc4']);
  assert.equal(fillOf(pie, 'series1'), '#13875a');
  assert.match(pie.content, /<chart:series [^>]*chart:style-name="series1"[^>]*>(<chart:data-point chart:style-name="point\d"\/>){5}<\/chart:series>/);
});

test('rows orientation swaps series and categories', () => {
  const link = chartApi.linkInfo(column({ dataOrientation: 'rows' }), dataSheet());
  assert.equal(link.categories, 'Data.B1:Data.C1');
  assert.deepEqual(plain(link.series[0]), { values: 'Data.B2:Data.C2', label: 'Data.A2:Data.A2' });
  assert.equal(link.series.length, 5);
  assert.equal(chartApi.linkInfo(column(), { ...dataSheet(), name: 'Q1 sales' }).range, "'Q1 sales'.A1:'Q1 sales'.C6");
});

test('the chart-object subset', () => {
  const wide = (cols) => sheet({ cells: Array.from({ length: cols }, (_, col) => [1, col, { v: col }]) });
  const tall = (rows) => sheet({ cells: Array.from({ length: rows }, (_, row) => [row, 1, { v: row }]) });
  const cases = [
    ['column over A1:C6', column(), dataSheet(), true],
    ['stacked', column({ stackMode: 'stacked' }), dataSheet(), false],
    ['scatter', column({ type: 'scatter' }), dataSheet(), false],
    ['pie over two series', column({ type: 'pie' }), dataSheet(), false],
    ['pie over one series', column({ type: 'pie', sourceRange: range(0, 0, 5, 1) }), dataSheet(), true],
    ['doughnut over two series', column({ type: 'doughnut' }), dataSheet(), false],
    ['secondary axis', column({ secondaryAxisSeries: [1] }), dataSheet(), false],
    ['per-series source', column({ seriesSourceRefs: [{}] }), dataSheet(), false],
    ['per-series type', column({ seriesTypes: ['column', 'line'] }), dataSheet(), false],
    ['one row', column({ sourceRange: range(0, 0, 0, 2) }), dataSheet(), false],
    ['no numbers', column(), sheet({ cells: [[1, 1, { v: 'x' }]] }), false],
    ['16 value columns', column({ sourceRange: range(0, 0, 1, 16) }), wide(17), true],
    ['17 value columns', column({ sourceRange: range(0, 0, 1, 17) }), wide(18), false],
    ['302 rows', column({ sourceRange: range(0, 0, 301, 1) }), tall(302), true],
    ['303 rows', column({ sourceRange: range(0, 0, 302, 1) }), tall(303), false],
    ['over 6,000 cells', column({ sourceRange: range(0, 0, 300, 19), dataOrientation: 'rows' }), tall(301), false],
    ['fractional bounds', column({ sourceRange: { minRow: 0, minCol: 0, maxRow: 5.5, maxCol: 2 } }), dataSheet(), false],
  ];
  for (const [label, chart, source, expected] of cases) assert.equal(chartApi.canEdit(chart, source), expected, label);
});

test('charts that cannot be objects become their snapshot, or are dropped and counted', async () => {
  const document = workbook(
    dataSheet({
      charts: [
        column({ id: 'c1', stackMode: 'stacked', exportDataUrl: PNG_URL }),
        column({ id: 'c2', type: 'scatter', exportDataUrl: 'data:image/svg+xml;base64,PHN2Zy8+' }),
        column({ id: 'c3', type: 'scatter' }),
      ],
    }),
  );
  const { result, names, 'content.xml': content } = await written(document);
  assert.deepEqual([...names].filter((name) => /^(Object|Pictures)/.test(name)), ['Pictures/vemra-1.png']);
  assert.match(content, /<draw:frame draw:name="Chart" svg:width="4.763cm" svg:height="2.646cm"[^>]*><draw:image xlink:href="Pictures\/vemra-1.png"/);
  assert.deepEqual([result.editableCharts, result.chartSnapshots, result.embeddedImages], [0, 1, 1]);
  assert.deepEqual(plain(result.warnings), ['Data: 1 advanced chart(s) exported as static images, 2 chart(s) could not be rendered for export']);
});

test('drawings sit in their anchor cell in stacking order, pictures numbered across the workbook', async () => {
  const picture = (name, zIndex, anchor) => ({ type: 'image', name, dataUrl: PNG_URL, zIndex, anchor });
  const document = workbook(
    sheet({
      objects: [
        picture('three', 3, { row: 1, col: 1 }),
        picture('one', 1, { row: 1, col: 1 }),
        picture('two', 2, { row: 1, col: 1 }),
        picture('svg', 0, { row: 0, col: 0 }),
        { type: 'image', name: 'gif', dataUrl: 'DATA:IMAGE/GIF;BASE64,R0lGODlhAQABAAAAACw=', anchor: { row: 100001, col: 0 } },
      ],
    }),
    sheet({ id: 'two', name: 'Two', objects: [{ type: 'qr', dataUrl: 'data:image/JPEG;base64,/9j/2w==', width: 5000, height: 1, anchor: { offsetX: -5, offsetY: 2.5 } }] }),
  );
  document.sheets[0].objects[3].dataUrl = 'data:image/svg+xml;base64,PHN2Zy8+';
  const { names, 'content.xml': content, result } = await written(document);
  const order = [...content.matchAll(/draw:name="([^"]+)"/g)].map((m) => m[1]);
  assert.deepEqual(order, ['one', 'two', 'three', 'qr']);
  assert.deepEqual([...names].filter((name) => name.startsWith('Pictures/')), ['Pictures/vemra-1.png', 'Pictures/vemra-2.png', 'Pictures/vemra-3.png', 'Pictures/vemra-4.jpg']);
  assert.match(content, /<draw:frame draw:name="qr" svg:width="79.375cm" svg:height="0.529cm" text:anchor-type="paragraph" svg:x="0.000cm" svg:y="0.066cm" draw:z-index="0"><draw:image xlink:href="Pictures\/vemra-4.jpg"/);
  assert.equal(result.embeddedImages, 4);
  assert.deepEqual(plain(result.warnings), ['Sheet1: 1 unsupported drawing object(s)']);
});

test('native shapes with graphic styles', async () => {
  const at = { row: 0, col: 0, offsetX: 10, offsetY: 20 };
  const document = workbook(
    sheet({
      objects: [
        { type: 'shape', shape: 'RoundRect', fillColor: '#AABBCC', lineWidth: 12, lineColor: 'red', text: 'Box', anchor: at, zIndex: 1 },
        { type: 'shape', shape: 'circle', fillType: 'none', fillColor: '#AABBCC', lineWidth: 0, anchor: at, zIndex: 2 },
        { type: 'shape', shapeType: 'arrow-up', lineStyle: 'dotted', textColor: '#112233', fontSize: 16, bold: true, textAlign: 'center', anchor: at, zIndex: 3, width: 10 },
        { type: 'line', lineKind: 'arrow', lineWidth: 3, lineStyle: 'dash', width: 50, height: -20, anchor: at, zIndex: 4 },
        { type: 'shape', shape: 'rectangle', fillColor: '#aabbcc', lineWidth: 8, text: 'Same style', anchor: at, zIndex: 5 },
        { type: 'shape', shape: 'cloud', anchor: at, zIndex: 6 },
        { type: 'line', lineKind: 'connector', anchor: at, zIndex: 7 },
      ],
    }),
  );
  const { content } = { content: (await written(document))['content.xml'] };
  const drawings = /<table:table-cell>(.*)<text:p\/><\/table:table-cell>/.exec(content)[1];
  const place = 'text:anchor-type="paragraph" svg:x="0.265cm" svg:y="0.529cm"';
  assert.equal(
    drawings,
    `<draw:rect draw:name="shape" draw:style-name="gr1" ${place} draw:z-index="1" svg:width="4.763cm" svg:height="2.381cm" draw:corner-radius="0.18cm"><text:p>Box</text:p></draw:rect>` +
      `<draw:ellipse draw:name="shape" draw:style-name="gr2" ${place} draw:z-index="2" svg:width="4.763cm" svg:height="2.381cm"></draw:ellipse>` +
      `<draw:polygon draw:name="shape" draw:style-name="gr3" ${place} draw:z-index="3" svg:width="0.397cm" svg:height="2.381cm" svg:viewBox="0 0 100 100" draw:points="50,0 100,40 75,40 75,100 25,100 25,40 0,40"></draw:polygon>` +
      // Through the middle of its box (at least 20 px high), from 2 % to 96 % of its length, as the sheet draws it.
      `<draw:line draw:name="line" draw:style-name="gr4" ${place} draw:z-index="4" svg:x1="0.291cm" svg:y1="0.794cm" svg:x2="1.535cm" svg:y2="0.794cm"/>` +
      `<draw:rect draw:name="shape" draw:style-name="gr1" ${place} draw:z-index="5" svg:width="4.763cm" svg:height="2.381cm"><text:p>Same style</text:p></draw:rect>`,
  );
  const style = (name) => new RegExp(`<style:style style:name="${name}" style:family="graphic">(.*?)</style:style>`).exec(content)[1];
  const text = (size, color, extra = '') => `<style:text-properties fo:font-family="Inter" fo:font-size="${size}"${extra} fo:color="${color}"/>`;
  // An invalid line colour is drawn in the default one, a width past 8 px at 8 px.
  assert.equal(style('gr1'), `<style:graphic-properties draw:fill="solid" draw:fill-color="#aabbcc" draw:stroke="solid" svg:stroke-color="#13875a" svg:stroke-width="0.212cm"/>${text('9pt', '#17202a')}`);
  assert.equal(style('gr2'), `<style:graphic-properties draw:fill="none" draw:stroke="none"/>${text('9pt', '#17202a')}`);
  assert.equal(
    style('gr3'),
    `<style:graphic-properties draw:fill="solid" draw:fill-color="#e7f4ee" draw:stroke="dash" svg:stroke-color="#13875a" svg:stroke-width="0.053cm" draw:stroke-dash="VemraDot"/><style:paragraph-properties fo:text-align="center"/>${text('12pt', '#112233', ' fo:font-weight="bold"')}`,
  );
  assert.equal(
    style('gr4'),
    '<style:graphic-properties draw:fill="none" draw:stroke="dash" svg:stroke-color="#33413b" svg:stroke-width="0.079cm" draw:stroke-dash="VemraDash" draw:marker-end="VemraArrow" draw:marker-end-width="0.318cm" draw:marker-end-center="false"/>',
  );
  assert.doesNotMatch(content, /gr5/);
  assert.deepEqual(plain(ods.warningsFor(document, 'en')), ['Sheet1: 2 unsupported drawing object(s)']);
});

test('text frames: padding, alignment and a safe subset of their markup', async () => {
  const frame = (fields) => ({ type: 'text', anchor: { row: 0, col: 0 }, ...fields });
  const document = workbook(
    sheet({
      objects: [
        frame({ text: 'Plain\nsecond  line' }),
        frame({ html: '<p><b>Bold</b></p>', padding: 100, verticalAlign: 'center' }),
        frame({
          html: '<div>a<script>alert(1)</script><span style="color:#FF0000; font-size:16px; font-family:\'Noto Sans\'">red</span><br>b&#0;&amp;&#x263A;</div><p></p><p><u>u</u><iframe src="x"></iframe></p><img src="x">',
        }),
      ],
    }),
  );
  const content = (await written(document))['content.xml'];
  const boxes = [...content.matchAll(/<draw:text-box>(.*?)<\/draw:text-box>/g)].map((m) => m[1]);
  assert.deepEqual(boxes, [
    '<text:p>Plain<text:line-break/>second <text:s/>line</text:p>',
    '<text:p><text:span text:style-name="rt1">Bold</text:span></text:p>',
    '<text:p>a<text:span text:style-name="rt2">red</text:span><text:line-break/>b&amp;☺</text:p><text:p></text:p><text:p><text:span text:style-name="rt3">u</text:span></text:p>',
  ]);
  assert.match(content, /<style:style style:name="rt1" style:family="text"><style:text-properties fo:font-weight="bold"\/><\/style:style>/);
  assert.match(content, /<style:style style:name="rt2" style:family="text"><style:text-properties fo:font-family="Noto Sans" fo:font-size="12pt" fo:color="#ff0000"\/><\/style:style>/);
  assert.match(content, /style:name="gr1" style:family="graphic"><style:graphic-properties [^>]*draw:textarea-vertical-align="top" fo:padding-left="0.185cm" fo:padding-right="0.185cm" fo:padding-top="0.185cm" fo:padding-bottom="0.185cm"\/>/);
  assert.match(content, /style:name="gr2" style:family="graphic"><style:graphic-properties [^>]*draw:textarea-vertical-align="middle" fo:padding-left="1.270cm"/);
  assert.doesNotMatch(content, /alert|iframe/);
  assert.deepEqual(plain(ods.warningsFor(document, 'en')), ['Sheet1: embedded media and complex HTML within text frames are not exported']);
});

// A turned drawing turns about its centre: readers turn the box about its
// corner, then move that corner to where the turn about the centre puts it.
test('a turned shape keeps its centre, and a turned line turns its ends about the centre of its box', async () => {
  const at = { row: 0, col: 0, offsetX: 96, offsetY: 48 };
  const document = workbook(
    sheet({
      objects: [
        { type: 'shape', shape: 'rectangle', anchor: at, width: 192, height: 96, rotation: 90, zIndex: 1 },
        { type: 'shape', shape: 'rectangle', anchor: at, width: 192, height: 96, rotation: 450, zIndex: 2 },
        { type: 'line', anchor: at, width: 192, height: 0.0001, rotation: 90, zIndex: 3 },
      ],
    }),
  );
  const content = (await written(document))['content.xml'];
  // Centre (192, 96) px; the corner (96, 48) turned a quarter clockwise about it lands at (240, 0).
  const turned = 'draw:transform="rotate (-1.570796) translate (6.350cm 0.000cm)"';
  assert.match(content, new RegExp(`<draw:rect [^>]*text:anchor-type="paragraph" ${turned.replace(/[()]/g, '\\$&')} draw:z-index="1"`));
  assert.match(content, new RegExp(`<draw:rect [^>]*${turned.replace(/[()]/g, '\\$&')} draw:z-index="2"`), 'a turn past a whole one is the same turn');
  // The line the sheet draws through the middle of its 20 px box, from (99.84, 58) to (280.32, 58), turned about (192, 58).
  assert.match(content, /<draw:line [^>]*svg:x1="5\.080cm" svg:y1="-0\.904cm" svg:x2="5\.080cm" svg:y2="3\.871cm"\/>/);
});
