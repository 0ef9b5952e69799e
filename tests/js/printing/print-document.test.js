'use strict';
// The print document: header and footer codes, cells as displayed (escaped,
// colours checked), merges cut by page edges, floating items on every page
// they overlap, and one named @page per printed sheet.
const test = require('node:test');
const assert = require('node:assert/strict');
const { plain } = require('../helpers/editor-app.js');
const { printEditor: editor } = require('../helpers/print-editor.js');

const NOW = new Date(2026, 2, 7, 9, 5);
const values = { page: 3, total: 5, sheetName: 'Q<1>', title: 'Budget', path: '', now: NOW };
const attribute = (text) => text.replace(/'/g, '&#39;');
const span = (style, text) => (style ? `<span style="${attribute(style)}">${text}</span>` : `<span>${text}</span>`);

test('header and footer codes', () => {
  const { app } = editor();
  const cases = [
    ['Page &P of &N', span('', 'Page 3 of 5')],
    ['&&P and &&', span('', '&amp;P and &amp;')],
    ['&p/&n &a', span('', '3/5 Q&lt;1&gt;')],
    ['&F &Z', span('', 'Budget Budget')],
    ['&D &T', span('', '07.03.2026 09:05')],
    ['&Bbold&B plain', span('font-weight:700', 'bold') + span('', ' plain')],
    ['&"Courier New,Bold"&14x', span("font-weight:700;font-family:'Courier New';font-size:14pt", 'x')],
    ['&K00FF00green', span('color:#00ff00', 'green')],
    ['&Uu&Ee&Ud', span('text-decoration:underline', 'u') + span('text-decoration:underline double', 'e') + span('', 'd')],
    ['&S&Xs&Yy', span('font-size:75%;vertical-align:super;text-decoration:line-through', 's') + span('font-size:75%;vertical-align:sub;text-decoration:line-through', 'y')],
    ['&2a&999b', span('font-size:5pt', 'a') + span('font-size:72pt', 'b')],
    ['&Gx &Q &K12 &', span('', 'x &amp;Q &amp;K12 &amp;')],
  ];
  for (const [code, expected] of cases) assert.equal(app.headerFooterHtml(code, values), expected, code);
  // A font name can not close its quoted CSS value or open markup.
  const hostile = app.headerFooterHtml('&"A\';}<b>,Bold"x', values);
  assert.doesNotMatch(hostile, /<b>|';}/);
  assert.equal(app.headerFooterHtml('&F &Z', { ...values, title: '', path: '/home/s/b.vemra' }), span('', 'Book1 /home/s/b.vemra'));
});

test('cell text, sheet names and header texts are escaped; colours and fonts are checked before CSS', () => {
  const { app, workbook, sheet, layout } = editor();
  sheet.name = '<img src=x onerror=alert(1)>';
  app.state.printScope = 'active';
  workbook.setRaw(sheet, 0, 0, '<script>alert(1)</script>');
  workbook.setCellObject(sheet, 0, 1, { v: 'x', s: { textColor: 'red;background:url(http://x)', fillColor: '#00ff00', fontFamily: "A';}</style><b>" } });
  layout({ header: { center: '<b>&A</b>' } });
  const html = app.buildPrintDocument();
  assert.doesNotMatch(html, /<script|<img|<b>|url\(/);
  assert.match(html, /&lt;script&gt;alert\(1\)&lt;\/script&gt;/);
  assert.match(html, /&lt;b&gt;&lt;img src=x onerror=alert\(1\)&gt;&lt;\/b&gt;/);
  assert.match(html, /background:#00ff00/);
  assert.equal((html.match(/<\/style>/g) || []).length, 1, 'only the document stylesheet closes a style element');
});

// Attribute values as an HTML parser reads them: character references decode,
// the legacy ones without their semicolon too.
function attributeValues(html, name) {
  const decode = (text) =>
    text
      .replace(/&#x([0-9a-f]+);?/gi, (_, hex) => String.fromCodePoint(parseInt(hex, 16)))
      .replace(/&#(\d+);?/g, (_, digits) => String.fromCodePoint(Number(digits)))
      .replace(/&(amp|quot|lt|gt|apos);?/g, (_, entity) => ({ amp: '&', quot: '"', lt: '<', gt: '>', apos: "'" })[entity]);
  return [...html.matchAll(new RegExp(`\\s${name}="([^"]*)"`, 'g'))].map((match) => ({ raw: match[1], decoded: decode(match[1]) }));
}

test('font names reach a style only when they are plain names, and every attribute value is escaped', () => {
  const { app, workbook, sheet, layout } = editor();
  const hostile = [
    "X&#39;;position:fixed;inset:0&#59 background:red",
    "Y&#39&#59position:fixed",
    'Z";position:fixed;"',
    "W';background:url(x)",
    'A'.repeat(81),
  ];
  hostile.forEach((fontFamily, row) => workbook.setCellObject(sheet, row, 0, { v: `r${row}`, s: { fontFamily } }));
  workbook.setCellObject(sheet, 5, 0, { v: 'plain', s: { fontFamily: 'Courier New, DejaVu_Sans-Mono' } });
  layout({ header: { left: '&"X&#39;;position:fixed&#59 top:0,Bold"left', center: "&\"Q';position:fixed\"mid", right: '&"Liberation Serif,Italic"right' } });
  const html = app.buildPrintDocument();
  const styles = attributeValues(html, 'style');
  assert.ok(styles.length > 10);
  for (const { decoded } of styles) assert.doesNotMatch(decoded, /position|url\(|background:red|inset/, decoded);
  const families = styles.map(({ decoded }) => /font-family:([^;]*)/.exec(decoded)).filter(Boolean).map((match) => match[1]);
  assert.deepEqual(families.sort(), ["'Courier New', 'DejaVu_Sans-Mono'", "'Liberation Serif'"]);
  assert.equal(app.printFontFamily('B'.repeat(80)), `'${'B'.repeat(80)}'`);
  assert.equal(app.printFontFamily('B'.repeat(81)), '');
  // Whatever an attribute holds, an ampersand in it is one of the escaper's own references.
  for (const name of ['style', 'class', 'data-sheet-id', 'src', 'fill', 'stroke', 'd']) {
    for (const { raw } of attributeValues(html, name)) assert.doesNotMatch(raw, /&(?!amp;|quot;|lt;|gt;|#39;)/, `${name}: ${raw}`);
  }
});

test('a merge started on the previous page shows at its first visible cell with the spans cut to the page', () => {
  const { app, workbook, sheet, layout } = editor();
  layout({ printAreas: [{ minRow: 0, minCol: 0, maxRow: 59, maxCol: 1 }], rowBreaks: [30] });
  workbook.setRaw(sheet, 28, 0, 'merged top-left');
  workbook.mergeRange(sheet, { minRow: 28, minCol: 0, maxRow: 33, maxCol: 1 });
  const spec = app.buildPrintPages();
  const secondPage = app.printPageHtml(spec, spec.pages[1], { unit: 96, sparklines: new Map() });
  assert.match(secondPage, /<td rowspan="4" colspan="2"[^>]*><span class="print-cell-text">merged top-left<\/span><\/td><\/tr>/);
  const firstRow = secondPage.split('<tr')[1];
  assert.equal((firstRow.match(/<td/g) || []).length, 1, 'the covered cells are left out');
  const firstPage = app.printPageHtml(spec, spec.pages[0], { unit: 96, sparklines: new Map() });
  assert.match(firstPage, /<td rowspan="2" colspan="2"/);
});

test('with headings each page starts with the letters and numbers of its printed indices, titles included', () => {
  const { app, workbook, sheet, layout } = editor();
  workbook.setRaw(sheet, 0, 0, 'title');
  workbook.setRaw(sheet, 79, 2, 'end');
  layout({ printHeadings: true, repeatRows: { start: 0, end: 0 }, repeatCols: { start: 0, end: 0 } });
  const spec = app.buildPrintPages();
  const second = app.printPageHtml(spec, spec.pages[1], { unit: 96, sparklines: new Map() });
  const headingRow = second.slice(second.indexOf('<tr'), second.indexOf('</tr>'));
  assert.deepEqual([...headingRow.matchAll(/print-col-heading">([A-Z]*)</g)].map((match) => match[1]), ['', 'A', 'B', 'C']);
  const rowNumbers = [...second.matchAll(/print-row-heading">(\d+)</g)].map((match) => Number(match[1]));
  assert.deepEqual(rowNumbers.slice(0, 2), [1, spec.pages[1].rows.start + 1]);
});

test('a chart across two pages is drawn, clipped, on both; one that misses a page is not', () => {
  const { app, workbook, sheet } = editor();
  const drawn = [];
  app.printChartDataUrl = (chart, onSheet) => {
    drawn.push([chart.id, onSheet.id]);
    return 'data:image/png;base64,iVBORw0KGgo=';
  };
  workbook.setRaw(sheet, 0, 0, 'a');
  workbook.setRaw(sheet, 0, 11, 'b');
  sheet.charts.push({ id: 'wide', anchor: { row: 1, col: 4, offsetX: 0, offsetY: 0 }, width: 300, height: 100, zIndex: 2 });
  sheet.charts.push({ id: 'left', anchor: { row: 1, col: 0, offsetX: 0, offsetY: 0 }, width: 100, height: 100, zIndex: 0 });
  const html = app.buildPrintDocument();
  const pages = html.split('<section').slice(1);
  assert.equal(pages.length, 2);
  assert.equal((pages[0].match(/print-floating-item/g) || []).length, 2);
  assert.match(pages[0], /left:384px;top:22px;width:300px;height:100px;z-index:14/);
  assert.match(pages[1], /left:-192px;top:22px;width:300px;height:100px;z-index:14/, 'the part past the page edge is clipped by the layer');
  assert.equal((pages[1].match(/print-floating-item/g) || []).length, 1);
  assert.deepEqual(plain(drawn.map(([id]) => id)), ['wide', 'left', 'wide']);
});

test('two printed sheets get two named @page rules on the first sheet\'s paper and pages numbered across both', () => {
  const { app, workbook, sheet, layout } = editor();
  const second = workbook.addSheet('Two', { activate: false });
  workbook.setRaw(sheet, 0, 0, 'one');
  workbook.setRaw(second, 0, 0, 'two');
  workbook.setPageLayout(second, { orientation: 'landscape', footer: { center: 'Page &P of &N' } });
  layout({ footer: { center: 'Page &P of &N' } });
  app.state.printScope = 'workbook';
  const html = app.buildPrintDocument();
  assert.match(html, /@page vemraSheet1\{size:8.2677in 11.6929in;margin:0\}/);
  assert.match(html, /@page vemraSheet2\{size:8.2677in 11.6929in;margin:0\}/, 'one job prints on one paper: the landscape sheet is laid out on the first sheet\'s');
  const specs = app.buildPrintWorkbookSpecs();
  assert.deepEqual(plain(specs.map((spec) => [spec.paper.orientation, spec.onOtherPaper, spec.paperWidth])), [['portrait', false, 8.2677], ['portrait', true, 8.2677]]);
  assert.equal(app.buildPrintPages(second).paper.orientation, 'landscape', 'alone, the sheet prints on its own paper');
  assert.deepEqual([...html.matchAll(/page:(vemraSheet\d)/g)].map((match) => match[1]), ['vemraSheet1', 'vemraSheet2']);
  assert.deepEqual([...html.matchAll(/>(Page \d of \d)</g)].map((match) => match[1]), ['Page 1 of 2', 'Page 2 of 2']);
  assert.match(html, /^<!doctype html><html><head><meta charset="utf-8"><style>/);
});

test('data bars, icon sets and colour scales print with the cell', () => {
  const { app, workbook, sheet } = editor();
  [-5, 0, 10].forEach((value, row) => workbook.setRaw(sheet, row, 0, String(value)));
  [1, 2, 3].forEach((value, row) => workbook.setRaw(sheet, row, 1, String(value)));
  sheet.conditionalFormats.push({ type: 'dataBar', range: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 0 }, visual: { barColor: '#638ec6' } });
  sheet.conditionalFormats.push({ type: 'iconSet', range: { minRow: 0, maxRow: 2, minCol: 1, maxCol: 1 }, visual: { iconSet: 'arrows3', showIconOnly: true } });
  app.state.calcEngine.invalidateAll();
  const html = app.buildPrintDocument();
  assert.match(html, /class="print-cf-bar" style="left:0%;width:33.33%;background:#638ec6"/);
  assert.match(html, /class="print-cf-zero" style="left:33.33%"/);
  assert.equal((html.match(/print-cf-icon/g) || []).length - 1, 3, 'one icon per cell besides the stylesheet rule');
  assert.doesNotMatch(html.slice(html.indexOf('<body>')), /<span class="print-cell-text">[123]</, 'icon-only cells hide their value');
});

test('sparklines print as SVG from their series when the sparkline feature is present', () => {
  const { app, workbook, sheet } = editor();
  workbook.setRaw(sheet, 0, 0, '1');
  sheet.sparklines.push({ type: 'column', items: [{ location: { row: 0, col: 1 } }], seriesColor: '#13875a', negativeColor: '#d64b45', showNegative: true, emptyCells: 'zero' });
  app.sparklineSeries = () => ({ values: [2, -1, null, 4] });
  app.sparklineScale = () => null;
  const html = app.buildPrintDocument();
  assert.equal((html.match(/<rect /g) || []).length, 4, 'a missing value counts as 0 and still gets its minimal bar');
  assert.match(html, /fill="#d64b45"/);
});
