'use strict';
// What each kind of filter criterion lets through, tested on values with the
// column figures and the cell details a criterion may ask for.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp } = require('../helpers/editor-app.js');

const { app } = createEditorApp();
// Wednesday 15 May 2024.
const TODAY = new Date(2024, 4, 15);
const SERIAL = (year, month, day) => (Date.UTC(year, month - 1, day) - Date.UTC(1899, 11, 30)) / 86400000;

function context(extra = {}) {
  return { collator: app.textCollator(), locale: 'en-GB', today: TODAY, format: undefined, style: () => ({}), icon: () => null, ...extra };
}
const passes = (criterion, value, extra) => app.filterCriterionMatches(criterion, value, context(extra));
const kept = (criterion, values, extra) => values.filter((value) => passes(criterion, value, { figures: app.filterColumnFigures(values), ...extra }));

test('value keys tell blanks, numbers, booleans and texts apart, keeping case', () => {
  const cases = [[undefined, 'blank:'], ['', 'blank:'], [null, 'blank:'], [0, 'number:0'], [2.5, 'number:2.5'], [true, 'boolean:1'], [false, 'boolean:0'], ['Apple', 'string:Apple'], ['10', 'string:10'], ['#DIV/0!', 'string:#DIV/0!']];
  for (const [value, key] of cases) assert.equal(app.filterValueKey(value), key, String(value));
});

test('a value list passes the listed keys; without a list every row passes', () => {
  const criterion = { type: 'values', allowed: ['number:10', 'blank:', 'string:Apple'] };
  assert.deepEqual([10, '', 'Apple', 'apple', '10', 9].map((value) => passes(criterion, value)), [true, true, true, false, false, false]);
  assert.equal(passes({ type: 'values' }, 'anything'), true);
});

test('conditions: order only between numbers, equality ignoring case and accents, texts in lower case', () => {
  const cases = [
    ['greater', '5', [6, 5, '7', 'seven', '', true], [true, false, true, false, false, false]],
    ['greaterEqual', '5', [5, 4.9], [true, false]],
    ['less', '5', [4, '', 'x'], [true, false, false]],
    ['lessEqual', '5,5', [5.5, 6], [true, false]],
    ['equal', 'apple', ['APPLE', 'Äpple', 'apples', ''], [true, true, false, false]],
    ['equal', '10', [10, '10.0', 'ten'], [true, true, false]],
    ['notEqual', 'apple', ['APPLE', 'pear'], [false, true]],
    ['contains', 'PP', ['apple', 'pear'], [true, false]],
    ['begins', 'ap', ['Apple', 'grape'], [true, false]],
    ['ends', 'LE', ['apple', 'lemon'], [true, false]],
    ['between', '1', ['anything'], [true]],
  ];
  for (const [operator, value, values, expected] of cases) {
    assert.deepEqual(values.map((cell) => passes({ type: 'condition', operator, value }, cell)), expected, `${operator} ${value}`);
  }
});

test('compound criteria join two conditions with AND or OR', () => {
  const first = { type: 'condition', operator: 'greater', value: '2' };
  const second = { type: 'condition', operator: 'less', value: '5' };
  assert.deepEqual([1, 3, 6].map((value) => passes({ type: 'compound', logic: 'and', first, second }, value)), [false, true, false]);
  assert.deepEqual([1, 3, 6].map((value) => passes({ type: 'compound', logic: 'or', first: { ...first, value: '5' }, second: { ...second, value: '2' } }, value)), [true, false, true]);
});

test('top and bottom: percent rounds up, items cap at the count, texts never pass, empty cells count as 0', () => {
  const numbers = Array.from({ length: 25 }, (_, index) => index + 1);
  assert.deepEqual(kept({ type: 'top10', top: true, percent: true, value: 10 }, numbers), [23, 24, 25]);
  assert.deepEqual(kept({ type: 'top10', top: true, value: 5 }, [3, 1, 2]), [3, 1, 2]);
  assert.deepEqual(kept({ type: 'top10', top: true, value: 2 }, [5, 'x', 9, 7]), [9, 7]);
  assert.deepEqual(kept({ type: 'top10', top: false, value: 2 }, [5, '', 9, 7]), [5, '']);
  assert.deepEqual(kept({ type: 'top10', top: true, percent: true, value: 500 }, [1, 2]), [1, 2]);
  assert.deepEqual(kept({ type: 'top10', top: true }, numbers), numbers.slice(15), 'no value reads as 10');
  assert.deepEqual(kept({ type: 'top10', top: true, value: 2 }, ['a', 'b']), []);
});

test('above and below average count empty cells as 0', () => {
  assert.deepEqual(kept({ type: 'dynamic', dynamicType: 'aboveAverage' }, [10, '', 2, 'x']), [10]);
  assert.deepEqual(kept({ type: 'dynamic', dynamicType: 'belowAverage' }, [10, '', 2, 'x']), ['', 2]);
});

test('date periods around a Wednesday: weeks start on Monday, numbers need a date format, texts are read as typed', () => {
  const day = (year, month, date) => SERIAL(year, month, date);
  const cases = [
    ['today', [day(2024, 5, 15)], [day(2024, 5, 16)]],
    ['yesterday', [day(2024, 5, 14)], [day(2024, 5, 15)]],
    ['tomorrow', [day(2024, 5, 16)], [day(2024, 5, 14)]],
    ['thisWeek', [day(2024, 5, 13), day(2024, 5, 19)], [day(2024, 5, 12), day(2024, 5, 20)]],
    ['lastWeek', [day(2024, 5, 6), day(2024, 5, 12)], [day(2024, 5, 13)]],
    ['nextWeek', [day(2024, 5, 20), day(2024, 5, 26)], [day(2024, 5, 19)]],
    ['thisMonth', [day(2024, 5, 1), day(2024, 5, 31)], [day(2024, 4, 30)]],
    ['lastMonth', [day(2024, 4, 1)], [day(2024, 3, 31)]],
    ['nextMonth', [day(2024, 6, 30)], [day(2024, 7, 1)]],
    ['thisYear', [day(2024, 12, 31)], [day(2025, 1, 1)]],
    ['lastYear', [day(2023, 1, 1)], [day(2024, 1, 1)]],
    ['nextYear', [day(2025, 6, 1)], [day(2026, 1, 1)]],
    ['yearToDate', [day(2024, 1, 1), day(2024, 5, 15)], [day(2024, 5, 16), day(2023, 12, 31)]],
    ['Q2', [day(2024, 4, 1), day(2024, 6, 30)], [day(2024, 7, 1), day(2023, 5, 1)]],
    ['q4', [day(2024, 12, 1)], [day(2024, 9, 30)]],
    ['M5', [day(2024, 5, 2)], [day(2024, 6, 2)]],
    ['m12', [day(2024, 12, 2)], [day(2023, 12, 2)]],
  ];
  for (const [dynamicType, inside, outside] of cases) {
    const criterion = { type: 'dynamic', dynamicType };
    for (const value of inside) assert.equal(passes(criterion, value, { format: 'shortDate' }), true, `${dynamicType} keeps ${value}`);
    for (const value of outside) assert.equal(passes(criterion, value, { format: 'shortDate' }), false, `${dynamicType} hides ${value}`);
  }
  const today = { type: 'dynamic', dynamicType: 'today' };
  assert.equal(passes(today, day(2024, 5, 15) + 0.75, { format: 'dd.mm.yyyy hh:mm' }), true, 'a date code and a time of day');
  assert.equal(passes(today, day(2024, 5, 15)), false, 'a plain number is no date');
  assert.equal(passes(today, '2024-05-15'), true);
  assert.equal(passes(today, '15.5.2024'), true);
  assert.equal(passes(today, 'soon'), false);
  assert.equal(passes(today, ''), false);
  assert.equal(passes({ type: 'dynamic', dynamicType: 'someday' }, 'x'), true, 'an unknown type passes');
});

test('colours compare the effective colour in lower case; icons their band and set', () => {
  const fill = { type: 'color', colorType: 'fill', color: '#FFF2CC' };
  assert.equal(passes(fill, 'x', { style: () => ({ fillColor: '#fff2cc' }) }), true);
  assert.equal(passes(fill, 'x', { style: () => ({ textColor: '#fff2cc' }) }), false);
  assert.equal(passes({ type: 'color', colorType: 'font', color: '#c00000' }, 'x', { style: () => ({ textColor: '#C00000' }) }), true);
  const icon = { type: 'icon', iconSet: '3Arrows', iconId: 2 };
  assert.equal(passes(icon, 5, { icon: () => ({ band: 2, name: '3Arrows' }) }), true);
  assert.equal(passes(icon, 5, { icon: () => ({ band: 1, name: '3Arrows' }) }), false);
  assert.equal(passes(icon, 5, { icon: () => ({ band: 2, name: '3Flags' }) }), false);
  assert.equal(passes(icon, 5), false, 'a cell without an icon');
  assert.equal(passes({ type: 'icon' }, 5, { icon: () => ({ band: 0, name: '5Arrows' }) }), true);
  assert.equal(passes({ type: 'somethingElse' }, 'x'), true);
});
