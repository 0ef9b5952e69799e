'use strict';
// AutoFilters, validations and conditional formats in the written ODS, and
// the warnings naming what could not be written.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadOdsInPage, readArchive, sheet, workbook } = require('./load-ods.js');
const { range } = require('./feature-workbook.js');

const { ods, zip } = loadOdsInPage();
const plain = (value) => JSON.parse(JSON.stringify(value));
const filtered = (criteria, filterRange = range(0, 0, 20, 9)) => sheet({ autoFilter: { range: filterRange, criteria } });
const values = (...items) => ({ type: 'values', allowed: items.map((item) => `string:${item}`) });
const condition = (operator, value) => ({ type: 'condition', operator, value });
const or = (first, second) => ({ type: 'compound', logic: 'or', first, second });
const and = (first, second) => ({ type: 'compound', logic: 'and', first, second });

async function texts(document) {
  const result = ods.build(document, 'en');
  return { result, ...(await readArchive(zip, result.bytes)).texts };
}

test('filter columns expand into or-branches of and-conditions', () => {
  const spec = ods.filterSpec(filtered({ 2: condition('greater', '5'), 0: or(values('a'), values('b', 'c')) }));
  assert.deepEqual(plain(spec.unsupported), []);
  assert.equal(
    spec.xml,
    '<table:filter><table:filter-or>' +
      '<table:filter-and><table:filter-condition table:field-number="0" table:operator="=" table:data-type="text" table:value="a"><table:filter-set-item table:value="a"/></table:filter-condition>' +
      '<table:filter-condition table:field-number="2" table:operator="&gt;" table:data-type="number" table:value="5"/></table:filter-and>' +
      '<table:filter-and><table:filter-condition table:field-number="0" table:operator="=" table:data-type="text" table:value="b"><table:filter-set-item table:value="b"/><table:filter-set-item table:value="c"/></table:filter-condition>' +
      '<table:filter-condition table:field-number="2" table:operator="&gt;" table:data-type="number" table:value="5"/></table:filter-and>' +
      '</table:filter-or></table:filter>',
  );
});

test('filter limits: 8 branches, 32 leaves, and criteria that cannot be written', () => {
  const two = or(condition('equal', 'x'), condition('equal', 'y'));
  const cases = [
    // 2 x 2 x 2 = 8 branches fit; a fourth two-way column would need 16.
    { criteria: { 0: two, 1: two, 2: two, 3: two }, unsupported: [3], branches: 8 },
    // Four-condition and-branches: 8 branches x 4 = 32 leaves fit; a fifth condition (40) does not, nor a sixth.
    {
      criteria: { 0: two, 1: two, 2: two, 3: condition('less', '1'), 4: condition('less', '2'), 5: condition('less', '3') },
      unsupported: [4, 5],
      branches: 8,
    },
    { criteria: { 1: { type: 'values', allowed: ['string:a', 7] } }, unsupported: [1], branches: 0 },
    { criteria: { 1: condition('equal', '  ') }, unsupported: [1], branches: 0 },
    { criteria: { 1: condition('equal', 'x'.repeat(1025)) }, unsupported: [1], branches: 0 },
    { criteria: { 1: { type: 'compound', logic: 'xor', first: two, second: two } }, unsupported: [1], branches: 0 },
    { criteria: { 12: condition('equal', 'x'), 3: null }, unsupported: [12], branches: 0 },
    { criteria: { 1: { type: 'color', color: '#ff0000' } }, unsupported: [1], branches: 0 },
  ];
  for (const { criteria, unsupported, branches } of cases) {
    const spec = ods.filterSpec(filtered(criteria));
    assert.deepEqual(plain(spec.unsupported), unsupported, JSON.stringify(criteria).slice(0, 80));
    const written = (spec.xml.match(/<table:filter-and>/g) || []).length;
    assert.equal(written, branches);
  }
  // Leaves: 8 branches of 4 conditions written, 32 in all.
  const spec = ods.filterSpec(filtered(cases[1].criteria));
  assert.equal((spec.xml.match(/<table:filter-condition /g) || []).length, 32);
  assert.equal(ods.filterSpec(filtered({ 1: two }, range(0, 0, 5, -1))), null);
  assert.equal(ods.filterSpec(sheet()), null);
});

test('filter conditions: numbers, text and top/bottom amounts', () => {
  const cases = [
    [condition('notEqual', '-.5'), 'table:operator="!=" table:data-type="number" table:value="-.5"'],
    [condition('lessEqual', '1e3'), 'table:operator="&lt;=" table:data-type="text" table:value="1e3"'],
    [{ type: 'top10', top: true, percent: true, value: 150 }, 'table:operator="top percent" table:data-type="number" table:value="100"'],
    [{ type: 'top10', top: false, value: 7.9 }, 'table:operator="bottom values" table:data-type="number" table:value="7"'],
  ];
  for (const [criterion, attrs] of cases) {
    assert.equal(ods.filterSpec(filtered({ 0: criterion })).xml, `<table:filter><table:filter-condition table:field-number="0" ${attrs}/></table:filter>`);
  }
  assert.deepEqual(plain(ods.filterSpec(filtered({ 0: { type: 'top10', value: 100001 } })).unsupported), [0]);
});

test('the AutoFilter is a database range after the tables', async () => {
  const document = workbook(sheet({ name: 'Sales', autoFilter: { range: range(0, 1, 9, 3), criteria: { 2: condition('equal', 'x') } } }));
  const { 'content.xml': xml } = await texts(document);
  assert.match(
    xml,
    /<\/table:table><table:database-ranges><table:database-range table:name="_vemra_filter_1" table:target-range-address="\$Sales\.\$B\$1:\$Sales\.\$D\$10" table:display-filter-buttons="true" table:contains-header="true"><table:filter><table:filter-condition table:field-number="1" /,
  );
});

function validated(rules, extraSheets = []) {
  return workbook(sheet({ name: 'Form', dataValidations: rules }), ...extraSheets);
}

test('validation conditions in OpenFormula', async () => {
  const lists = sheet({ id: 'lists', name: 'Lists' });
  const at = range(0, 0, 0, 0);
  const cases = [
    [{ type: 'list', source: '=Lists!$A$1:$A$9' }, "of:cell-content-is-in-list([$'Lists'.$A$1:.$A$9])"],
    [{ type: 'list', source: "='lists'!b2" }, "of:cell-content-is-in-list([$'Lists'.B2])"],
    [{ type: 'list', source: '=$C$1:$C$4' }, 'of:cell-content-is-in-list([.$C$1:.$C$4])'],
    [{ type: 'list', source: ' Yes, No,,"Maybe" ' }, 'of:cell-content-is-in-list("Yes";"No";"""Maybe""")'],
    [{ type: 'list', values: ['A', ' B '], source: 'ignored' }, 'of:cell-content-is-in-list("A";"B")'],
    [{ type: 'whole', operator: 'between', formula1: '1', formula2: '10' }, 'of:cell-content-is-whole-number() and cell-content-is-between(1,10)'],
    [{ type: 'decimal', operator: 'greaterThanOrEqual', formula1: '-2.5' }, 'of:cell-content-is-decimal-number() and cell-content()>=-2.5'],
    [{ type: 'date', operator: 'lessThan', formula1: '=TODAY()' }, 'of:cell-content-is-date() and cell-content()<TODAY()'],
    [{ type: 'textLength', operator: 'notBetween', formula1: '2', formula2: '=B1' }, 'of:cell-content-text-length-is-not-between(2,[.B1])'],
    [{ type: 'custom', formula1: '=A1>0' }, 'of:is-true-formula([.A1]>0)'],
  ];
  for (const [rule, expected] of cases) {
    const { 'content.xml': xml } = await texts(validated([{ range: at, ...rule }], [lists]));
    const written = /table:condition="([^"]*)"/.exec(xml);
    assert.ok(written, JSON.stringify(rule));
    assert.equal(written[1].replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&apos;/g, "'"), expected);
  }
  const unwritable = [
    { type: 'list', source: '=Missing!$A$1:$A$9' },
    { type: 'list', source: '=Lists!A5:A1' },
    { type: 'list', source: '=Lists!A1:Lists!A9' },
    { type: 'list', values: Array.from({ length: 501 }, (_, i) => `v${i}`) },
    { type: 'whole', operator: 'between', formula1: '1' },
    { type: 'whole', operator: 'equal', formula1: '1e5' },
    { type: 'any' },
  ];
  for (const rule of unwritable) {
    const document = validated([{ range: at, ...rule }], [lists]);
    const { 'content.xml': xml } = await texts(document);
    assert.doesNotMatch(xml, /content-validation/, JSON.stringify(rule).slice(0, 60));
    assert.deepEqual(plain(ods.warningsFor(document, 'en')), ['Form: complex or large data validation rules']);
  }
});

test('validation messages, names and the 40,000-cell budget', async () => {
  const rules = [
    { range: range(0, 0, 29999, 0), type: 'whole', operator: 'greaterThan', formula1: '0', allowBlank: false, showInputMessage: true, inputTitle: 'Hint', inputMessage: 'Positive', errorStyle: 'warning', errorMessage: 'No' },
    { range: range(0, 1, 29999, 1), type: 'whole', operator: 'greaterThan', formula1: '0' },
    { range: range(0, 2, 4, 2), type: 'list', source: 'a,b', showDropdown: false },
    { range: range(2, 2, 2, 2), type: 'list', source: 'c', showInputMessage: 'yes', inputMessage: 'ignored', showErrorMessage: false, errorMessage: 'hidden' },
  ];
  const document = validated(rules);
  const { 'content.xml': xml } = await texts(document);
  const written = xml.match(/<table:content-validation .*?<\/table:content-validation>/g);
  assert.equal(written.length, 3);
  assert.equal(
    written[0],
    '<table:content-validation table:name="val1_1" table:condition="of:cell-content-is-whole-number() and cell-content()&gt;0" table:allow-empty-cell="false" table:display-list="no" table:base-cell-address="$Form.$A$1">' +
      '<table:help-message table:display="true" table:title="Hint"><text:p>Positive</text:p></table:help-message>' +
      '<table:error-message table:display="true" table:message-type="warning"><text:p>No</text:p></table:error-message></table:content-validation>',
  );
  // The second rule would bring the sheet to 60,000 cells: skipped, the smaller ones after it still fit.
  assert.match(written[1], /table:name="val1_2" table:condition="of:cell-content-is-in-list\(&quot;a&quot;;&quot;b&quot;\)" .*table:display-list="no"/);
  assert.match(written[2], /table:name="val1_3".*table:display-list="unsorted"/);
  assert.doesNotMatch(written[2], /message/);
  assert.ok(xml.indexOf('</table:content-validations>') < xml.indexOf('<table:table '));
  // C3 is covered by both later rules: the later one wins; column B is not validated.
  const firstRow = /<table:table-row[^>]*>(.*?)<\/table:table-row>/.exec(xml)[1];
  assert.match(firstRow, /^<table:table-cell table:content-validation-name="val1_1"\/?>.*?<table:table-cell\/><table:table-cell table:content-validation-name="val1_2"/);
  const thirdRow = xml.match(/<table:table-row[^>]*>(.*?)<\/table:table-row>/g)[2];
  assert.match(thirdRow, /content-validation-name="val1_3"/);
  assert.deepEqual(plain(ods.warningsFor(document, 'en')), ['Form: complex or large data validation rules']);
});

test('conditional formats: value rules with styles, and the visual kinds', async () => {
  const document = workbook(
    sheet({
      name: 'My Sheet',
      conditionalFormats: [
        { range: range(0, 0, 4, 1), type: 'greater', value: ' 5 ', style: { fillColor: '#FFC7CE', bold: true } },
        { range: range(0, 0, 4, 1), type: 'lessOrEqual', value: '-1.5', style: { fillColor: '#ffc7ce', bold: true } },
        { range: range(0, 2, 4, 2), type: 'colorScale', visual: { minColor: '#0000FF', midColor: 'red' } },
        { range: range(0, 3, 4, 3), type: 'dataBar', visual: { showValue: false, minLength: 0, maxLength: 100, axisPosition: 'middle', negativeColor: '#FF0000' } },
        { range: range(0, 4, 4, 4), type: 'iconSet', visual: { iconSet: 'ratings5', showIconOnly: true, thresholds: [{ type: 'min' }, { type: 'num', value: 3 }, { type: 'percentile', value: 60 }] } },
      ],
    }),
  );
  const { 'content.xml': xml, 'styles.xml': styles } = await texts(document);
  const formats = /<calcext:conditional-formats>(.*)<\/calcext:conditional-formats><\/table:table>/.exec(xml)[1].match(/<calcext:conditional-format .*?<\/calcext:conditional-format>/g);
  assert.deepEqual(formats, [
    `<calcext:conditional-format calcext:target-range-address="&apos;My Sheet&apos;.A1:&apos;My Sheet&apos;.B5"><calcext:condition calcext:apply-style-name="ConditionalStyle_1" calcext:value="&gt;5" calcext:base-cell-address="&apos;My Sheet&apos;.A1"/></calcext:conditional-format>`,
    `<calcext:conditional-format calcext:target-range-address="&apos;My Sheet&apos;.A1:&apos;My Sheet&apos;.B5"><calcext:condition calcext:apply-style-name="ConditionalStyle_1" calcext:value="&lt;=-1.5" calcext:base-cell-address="&apos;My Sheet&apos;.A1"/></calcext:conditional-format>`,
    `<calcext:conditional-format calcext:target-range-address="&apos;My Sheet&apos;.C1:&apos;My Sheet&apos;.C5"><calcext:color-scale><calcext:color-scale-entry calcext:value="0" calcext:type="minimum" calcext:color="#0000ff"/><calcext:color-scale-entry calcext:value="50" calcext:type="percentile" calcext:color="#ffeb84"/><calcext:color-scale-entry calcext:value="0" calcext:type="maximum" calcext:color="#63be7b"/></calcext:color-scale></calcext:conditional-format>`,
    `<calcext:conditional-format calcext:target-range-address="&apos;My Sheet&apos;.D1:&apos;My Sheet&apos;.D5"><calcext:data-bar calcext:show-value="false" calcext:min-length="0" calcext:max-length="100" calcext:negative-color="#ff0000" calcext:axis-position="middle" calcext:positive-color="#63c796" calcext:axis-color="#000000"><calcext:formatting-entry calcext:value="0" calcext:type="minimum"/><calcext:formatting-entry calcext:value="0" calcext:type="maximum"/></calcext:data-bar></calcext:conditional-format>`,
    `<calcext:conditional-format calcext:target-range-address="&apos;My Sheet&apos;.E1:&apos;My Sheet&apos;.E5"><calcext:icon-set calcext:icon-set-type="5Rating"><calcext:formatting-entry calcext:show-value="false" calcext:value="0" calcext:type="minimum"/><calcext:formatting-entry calcext:show-value="false" calcext:value="3" calcext:type="value"/><calcext:formatting-entry calcext:show-value="false" calcext:value="60" calcext:type="percentile"/><calcext:formatting-entry calcext:show-value="false" calcext:value="60" calcext:type="percent"/><calcext:formatting-entry calcext:show-value="false" calcext:value="80" calcext:type="percent"/></calcext:icon-set></calcext:conditional-format>`,
  ]);
  assert.match(
    styles,
    /<office:styles>.*<style:style style:name="ConditionalStyle_1" style:family="table-cell" style:parent-style-name="Default"><style:table-cell-properties fo:background-color="#ffc7ce"\/><style:text-properties fo:font-weight="bold"\/><\/style:style><\/office:styles>/,
  );
  assert.doesNotMatch(styles, /ConditionalStyle_2/);
  assert.deepEqual(plain(ods.warningsFor(document, 'en')), [
    'My Sheet: conditional formatting uses a LibreOffice-compatible extension (other ODS editors may differ)',
  ]);
});

test('conditional rules outside the subset are left out and named', () => {
  const visual = (type, settings) => ods.supportedVisualConditional({ type, visual: settings });
  assert.equal(visual('dataBar', { minLength: 60, maxLength: 40 }), null);
  assert.equal(visual('dataBar', { axisPosition: 'left' }), null);
  assert.equal(visual('iconSet', { thresholds: [{ type: 'formula', value: 1 }] }), null);
  assert.equal(visual('iconSet', { thresholds: [{ type: 'num', value: 'x' }] }), null);
  assert.equal(visual('iconSet', { iconSet: 'odd', excelIconSet: '3Flags' }).set, '3Flags');
  assert.equal(visual('iconSet', { iconSet: 'odd', excelIconSet: '9Stars' }).set, '3Arrows');
  assert.equal(ods.supportedVisualConditional({ type: 'greater', value: '5' }), null);
  const document = workbook(
    sheet({
      name: 'CF',
      conditionalFormats: [
        { range: range(0, 0, 1, 1), type: 'greater', value: '5', style: { underline: true } },
        { range: range(0, 0, 1, 1), type: 'dataBar', visual: { gradient: false } },
        { range: range(0, 0, 1, 1), type: 'equal', value: 'abc', style: { bold: true }, stopIfTrue: true },
      ],
    }),
  );
  assert.deepEqual(plain(ods.warningsFor(document, 'en')), [
    'CF: conditional-format rule(s) with unsupported type or values, conditional formatting uses a LibreOffice-compatible extension (other ODS editors may differ), some visual conditional-format options cannot be preserved exactly (such as gradient, border or reverse order), conditional-format stop-if-true behavior',
  ]);
});

test('warnings keep their order: formula warnings first, then each sheet, then named formulas', () => {
  const document = workbook(
    sheet({
      name: 'Main',
      cells: [[0, 0, { f: '=XLOOKUP(1,B1:B2,C1:C2)', cached: 3 }], [1, 0, { v: 5, s: { numFormat: 'accounting' } }]],
      sparklines: [{}],
      dataValidations: [{ range: range(0, 0, 0, 0), type: 'any' }],
      tables: [{}],
      autoFilter: { range: range(0, 0, 5, 1), criteria: { 0: { type: 'color' }, 1: condition('equal', 'x'), 7: condition('equal', 'y') } },
      protected: true,
      objects: [{ type: 'line', lineKind: 'connector' }, { type: 'text', html: '<p>a<img src="x.png"></p>' }],
    }),
    sheet({ id: 'two', name: '', cells: [[0, 0, { f: '=SORT(A2:A3)' }]], colGroups: [{}] }),
  );
  document.namedRanges = [{ name: 'A', formula: '=1' }, { name: 'B', formula: '=2' }];
  assert.deepEqual(plain(ods.warningsFor(document, 'hr')), [
    'Main: 1 formula izvezeno kao fiksni rezultati. U izvezenoj datoteci neće se ponovno izračunavati.',
    'Sheet: 1 formula s nepodržanom sintaksom i bez dostupnog rezultata izvezeno je kao tekst formule.',
    'Main: sparklines, complex or large data validation rules, Accounting number format is approximated with the ODS currency format (alignment and zero dash may differ), structured table behavior (cells are preserved), 2 unsupported active filter criterion/criteria (range, buttons and supported conditions are preserved), sheet protection, 1 unsupported drawing object(s), embedded media and complex HTML within text frames are not exported',
    'Sheet: row/column outline groups',
    '2 named formula(s) cannot be converted to named ranges',
  ]);
});

// Every cell and range address the writer puts in an attribute names its
// sheet the same way: plain when it is letters, digits and "_" only (not
// beginning with a digit), else quoted with inner apostrophes doubled.
test('every address quotes the sheet name when the name needs it', async () => {
  const cases = [
    ['Data_2', 'Data_2'],
    ['Q1.2024', "'Q1.2024'"],
    ['2024', "'2024'"],
    ['My Sheet', "'My Sheet'"],
    ["Bob's", "'Bob''s'"],
    ['Plaće', "'Plaće'"],
  ];
  const sheets = cases.map(([name], index) =>
    sheet({
      id: `s${index}`,
      name,
      cells: [[0, 0, { v: 'Month' }], [0, 1, { v: 'Sales' }], [1, 0, { v: 'Jan' }], [1, 1, { v: 4 }], [2, 0, { v: 'Feb' }], [2, 1, { v: 9 }]],
      autoFilter: { range: range(0, 0, 2, 1) },
      dataValidations: [{ range: range(1, 1, 2, 1), type: 'whole', operator: 'greaterThan', formula1: '0' }],
      conditionalFormats: [{ range: range(1, 1, 2, 1), type: 'greater', value: '5', style: { bold: true } }],
      charts: [{ id: `chart-${index}`, type: 'column', sourceSheetId: `s${index}`, sourceRange: range(0, 0, 2, 1), anchor: { row: 4, col: 0 } }],
      pageLayout: { printArea: range(0, 0, 2, 1) },
    }),
  );
  const document = workbook(...sheets);
  document.namedRanges = sheets.map((entry, index) => ({ name: `Sales${index}`, sheetId: entry.id, range: range(1, 1, 2, 1) }));
  const archive = await texts(document);
  const attributes = [...archive['content.xml'].matchAll(/(?:address|print-ranges|notify-on-update-of-ranges)="([^"]+)"/g)].map((m) => m[1]);
  const charts = Object.keys(archive).filter((name) => /^Object \d+\/content\.xml$/.test(name));
  for (const name of charts) attributes.push(...[...archive[name].matchAll(/(?:address)="([^"]+)"/g)].map((m) => m[1]).filter((text) => !text.startsWith('local-table')));
  // The sheet of every cell part of every address, as written.
  const CELL_PART = /\$?('(?:[^']|'')*'|[^.'\s:$]+)\.\$?[A-Z]+\$?\d+/g;
  const sheetParts = attributes.flatMap((text) => [...text.replace(/&apos;/g, "'").matchAll(CELL_PART)].map((m) => m[1]));
  const written = new Set(cases.map(([, form]) => form));
  for (const part of sheetParts) assert.ok(written.has(part), `an address names the sheet as ${part}`);
  for (const [name, form] of cases) {
    // The filter's and the validation's, the format's range and base, the name's range and base, the print range, the chart's ranges and its frame.
    assert.ok(sheetParts.filter((part) => part === form).length >= 14, `${name} written as ${form}`);
  }
  assert.equal(charts.length, cases.length);
});
