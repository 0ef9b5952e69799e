'use strict';
// Display texts of cell values: the general rule, the named number formats in
// each display locale, spilled arrays and the status-bar summary.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createDisplayApp, fillCells } = require('../helpers/display-app.js');

const SERIAL_EPOCH = Date.UTC(1899, 11, 30);
const fromSerial = (serial) => new Date(SERIAL_EPOCH + Math.round(serial * 86400000));

test('the general rule writes numbers as the grid shows them', () => {
  const app = createDisplayApp();
  const cases = [
    [0.1 + 0.2, '0.3'],
    [1 / 3, '0.333333333333'],
    [123456789012, '1.234568e+11'],
    [100000000000, '1e+11'],
    [150000000000, '1.500000e+11'],
    [0.00000001, '1e-8'],
    [5e-7, '5e-7'],
    [12345678901, '12345678901'],
    [-42, '-42'],
    [-0.00000002, '-2e-8'],
    [0, '0'],
  ];
  for (const [value, text] of cases) assert.equal(app.generalNumberText(value), text, String(value));
});

test('each number format reads as the locale writes it', () => {
  for (const locale of ['en-GB', 'hr-HR', 'sl-SI']) {
    const app = createDisplayApp({ locale });
    const number = (decimals) => new Intl.NumberFormat(locale, { minimumFractionDigits: decimals, maximumFractionDigits: decimals });
    const utc = (options) => new Intl.DateTimeFormat(locale, Object.assign({ timeZone: 'UTC' }, options));
    const cases = [
      [1234.5, { numFormat: 'number', decimals: 0 }, number(0).format(1234.5)],
      [1234.5, { numFormat: 'number' }, number(2).format(1234.5)],
      [0.256, { numFormat: 'percent', decimals: 1 }, new Intl.NumberFormat(locale, { style: 'percent', minimumFractionDigits: 1, maximumFractionDigits: 1 }).format(0.256)],
      [1234.5, { numFormat: 'scientific', decimals: 2 }, '1.23E+3'],
      [0.000123, { numFormat: 'scientific', decimals: 1 }, '1.2E-4'],
      [1234.5, { numFormat: 'text' }, '1234.5'],
      [45292, { numFormat: 'shortDate' }, utc({ dateStyle: 'short' }).format(fromSerial(45292))],
      [45292, { numFormat: 'date' }, utc({ dateStyle: 'short' }).format(fromSerial(45292))],
      [45292, { numFormat: 'longDate' }, utc({ dateStyle: 'long' }).format(fromSerial(45292))],
      [0.5 + 1 / 86400, { numFormat: 'time' }, utc({ hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23' }).format(fromSerial(0.5 + 1 / 86400))],
      [45292.75, { numFormat: 'dateTime' }, utc({ day: '2-digit', month: '2-digit', year: 'numeric', hour: '2-digit', minute: '2-digit', hourCycle: 'h23' }).format(fromSerial(45292.75))],
      [0, { numFormat: 'boolean' }, 'FALSE'],
      [-3, { numFormat: 'boolean' }, 'TRUE'],
      [1e12, { numFormat: 'shortDate' }, '1000000000000'],
      [1234.5, { numFormat: 'number', decimals: 99 }, number(10).format(1234.5)],
      [1234.5, { numFormat: 'nonsense' }, '1234.5'],
      [1234.5, { numFormat: 'currency' }, '1234.5'],
    ];
    for (const [value, style, text] of cases) assert.equal(app.formatDisplayNumber(value, style), text, `${locale} ${JSON.stringify(style)}`);
  }
  assert.equal(createDisplayApp({ locale: 'en-GB' }).formatDisplayNumber(45292, { numFormat: 'shortDate' }), '01/01/2024');
});

test('currency formats go through the currency module when the page has one', () => {
  const calls = [];
  const VemraCurrency = { format: (...args) => (calls.push(args), 'formatted') };
  const app = createDisplayApp({ locale: 'hr-HR', globals: { VemraCurrency } });
  assert.equal(app.formatDisplayNumber(5, { numFormat: 'accounting' }), 'formatted');
  assert.deepEqual(calls[0].slice(2), ['hr-HR', 'accounting']);
});

test('display texts of values, formulas and spilled arrays', () => {
  const app = createDisplayApp();
  const sheet = fillCells(app, { A1: '=1/0', A2: 'TRUE', A3: 'plain text', A4: '=SEQUENCE(3)', B1: '=2+3' });
  const { workbook } = app.state;
  workbook.applyStyle(sheet, { minRow: 3, maxRow: 3, minCol: 0, maxCol: 0 }, { numFormat: 'percent', decimals: 0, bold: true });
  app.state.calcEngine.invalidateAll();
  const shown = (row, col, showFormulas) => app.displayValue(sheet, row, col, undefined, undefined, showFormulas);
  assert.equal(shown(0, 0), '#DIV/0!');
  assert.equal(shown(1, 0), 'TRUE');
  assert.equal(shown(2, 0), 'plain text');
  assert.equal(shown(0, 1), '5');
  assert.equal(shown(0, 1, true), '=2+3');
  assert.equal(shown(9, 9), '');
  // A spill child shows its value with the anchor's style, never a formula.
  assert.equal(shown(5, 0), '300%');
  assert.equal(shown(5, 0, true), '300%');
  const child = app.displayCellObject(sheet, 5, 0);
  assert.deepEqual(JSON.parse(JSON.stringify(child)), { v: 3, spill: true, spillAnchor: { row: 3, col: 0 }, s: { numFormat: 'percent', decimals: 0, bold: true } });
  child.s.bold = false;
  assert.equal(workbook.getCell(sheet, 3, 0).s.bold, true, 'the transient style is a copy');
  assert.ok(app.spillChildAt(sheet, 4, 0));
  assert.equal(app.spillChildAt(sheet, 3, 0), null, 'the anchor is no child');
  assert.equal(app.cellRuleValue(sheet, 6, 0), '');
  assert.equal(app.cellRuleValue(sheet, 4, 0), 2);
});

test('a kept number text gives way to a new value, format, sheet or language', () => {
  const app = createDisplayApp();
  const sheet = fillCells(app, { A1: '1234.5', B1: '=A1*2' });
  const { workbook } = app.state;
  const other = workbook.addSheet('Other');
  workbook.setRaw(other, 0, 0, '7');
  const shown = (at = sheet) => app.displayValue(at, 0, 0);
  const formula = () => app.displayValue(sheet, 0, 1);
  const format = (style) => workbook.applyStyle(sheet, { minRow: 0, maxRow: 0, minCol: 0, maxCol: 1 }, style);
  const croatian = new Intl.NumberFormat('hr-HR', { minimumFractionDigits: 3, maximumFractionDigits: 3 });
  const changes = [
    ['first read', () => {}, '1234.5', '2469'],
    ['a new value, and the formula reading it', () => (workbook.setRaw(sheet, 0, 0, '-2'), app.state.calcEngine.invalidateAll()), '-2', '-4'],
    ['a number format', () => format({ numFormat: 'number', decimals: 1 }), '-2.0', '-4.0'],
    ['other decimals', () => format({ decimals: 3 }), '-2.000', '-4.000'],
    ['another language', () => (app.localeTag = () => 'hr-HR'), croatian.format(-2), croatian.format(-4)],
  ];
  for (const [change, apply, text, doubled] of changes) {
    apply();
    assert.equal(shown(), text, change);
    assert.equal(formula(), doubled, change);
    assert.equal(shown(other), '7', `${change}: the same cell of another sheet`);
  }
});

test('the status bar counts and sums what the selected ranges hold', () => {
  const app = createDisplayApp();
  const sheet = fillCells(app, { A1: '2', A2: 'x', C1: '=0.1+0.2', C2: '=A1*10', E5: 'words' });
  const select = (ranges) => {
    app.state.selection = { start: ranges[0][0], end: ranges[0][1], anchor: ranges[0][0] };
    app.state.extraSelections = ranges.slice(1).map(([start, end]) => ({ start, end, anchor: start }));
    return app.statusTexts();
  };
  assert.deepEqual({ ...select([[{ row: 0, col: 0 }, { row: 2, col: 0 }]]) }, { selection: 'A1:A3', aggregate: 'Count: 2   Sum: 2', ready: 'Ready', evidence: '' });
  assert.equal(select([[{ row: 0, col: 0 }, { row: 9, col: 4 }], [{ row: 0, col: 2 }, { row: 1, col: 2 }]]).aggregate, 'Count: 5   Sum: 22.3');
  assert.equal(select([[{ row: 4, col: 4 }, { row: 4, col: 4 }]]).aggregate, 'Count: 1');
  // Overlapping ranges smaller than the stored cells count each cell once.
  assert.equal(select([[{ row: 0, col: 0 }, { row: 1, col: 0 }], [{ row: 0, col: 0 }, { row: 0, col: 0 }]]).aggregate, 'Count: 2   Sum: 2');
  assert.equal(select([[{ row: 7, col: 7 }, { row: 8, col: 8 }]]).aggregate, '');
  const whole = select([[{ row: 0, col: 2 }, { row: 1048575, col: 2 }], [{ row: 0, col: 0 }, { row: 0, col: 16383 }]]);
  assert.deepEqual([whole.selection, whole.aggregate], ['C:C, 1:1', 'Count: 3   Sum: 22.3']);

  // A change of the workbook is seen by the next summary.
  select([[{ row: 0, col: 0 }, { row: 2, col: 0 }]]);
  app.state.workbook.setRaw(sheet, 2, 0, '5');
  app.state.workbook.modifiedAt = 'later';
  app.state.calcEngine.invalidateAll();
  assert.equal(app.statusTexts().aggregate, 'Count: 3   Sum: 7');
  sheet.protected = true;
  app.state.language = 'hr';
  assert.equal(app.statusTexts().ready, 'Zaštićeno');
});
