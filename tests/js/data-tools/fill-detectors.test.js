'use strict';
// The fill detectors: text dates, numbered labels, date serials and fill lists,
// and the stored user lists read back defensively.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { repoRoot } = require('../helpers/page-scripts.js');

const smart = require(path.join(repoRoot, 'editor/assets/js/zep-smart-fill.js'));
const lists = require(path.join(repoRoot, 'editor/assets/js/zep-custom-lists.js'));

// The values after the seeds: indices seeds.length .. seeds.length + count - 1.
const continued = (pattern, seeds, count) => Array.from({ length: count }, (_, index) => pattern.at(seeds.length + index));

test('text dates continue by days or by calendar months, keeping their style', () => {
  const cases = [
    [['31.1.2024', '29.2.2024'], ['31.3.2024', '30.4.2024']],
    [['2024-01-31'], ['2024-02-01', '2024-02-02']],
    [['31.01.2024.', '29.02.2024.'], ['31.03.2024.', '30.04.2024.']],
    [['1.1.2024', '8.1.2024'], ['15.1.2024', '22.1.2024']],
    [['2023-12-31', '2024-01-31'], ['2024-02-29', '2024-03-31']],
  ];
  for (const [seeds, expected] of cases) {
    const pattern = smart.detect(seeds);
    assert.equal(pattern.kind, 'date', seeds.join());
    assert.deepEqual(continued(pattern, seeds, expected.length), expected, seeds.join());
  }
  assert.equal(smart.detect(['2024-01-31']).at(-31), '2023-12-31');
});

test('dates that keep no step, mixed styles and impossible days give no date pattern', () => {
  for (const seeds of [['1.1.2024', '3.1.2024', '4.1.2024'], ['2024-01-01', '2.1.2024'], ['2024-01-01', '2024-01-01'], ['1.1.2024.', '2.1.2024'], ['30.2.2024'], ['1.1.99']]) {
    const pattern = smart.detect(seeds);
    assert.ok(pattern === null || pattern.kind !== 'date', seeds.join());
  }
  assert.equal(smart.parseDate('29.2.2023'), null);
  assert.deepEqual(smart.parseDate('5.03.2024.'), { year: 2024, month: 3, day: 5, style: 'dotted', dayWidth: 1, monthWidth: 2, trailingDot: true });
  assert.equal(smart.detect(['31.12.9998']).at(2), '02.01.9999');
  assert.equal(smart.detect(['31.12.9998']).at(400), null);
});

test('numbered labels keep their prefix and zero padding and stop below zero', () => {
  const cases = [
    [['Item9', 'Item10'], ['Item11', 'Item12']],
    [['Q01'], ['Q02', 'Q03']],
    [['Room 10', 'Room 8'], ['Room 6', 'Room 4']],
  ];
  for (const [seeds, expected] of cases) assert.deepEqual(continued(smart.detect(seeds), seeds, 2), expected, seeds.join());
  assert.equal(smart.detect(['Week1']).at(-1), 'Week0');
  assert.equal(smart.detect(['Week1']).at(-2), null);
  for (const seeds of [['Item1', 'Part2'], ['Item1', 'Item1'], ['12'], ['Item'], [5], ['A1', NaN]]) assert.equal(smart.detect(seeds), null, String(seeds));
  assert.equal(smart.detect(Array.from({ length: 101 }, (_, index) => `N${index}`)), null);
});

test('date serials follow the calendar: one month after 31 January is the last of February', () => {
  const january = 45292; // 1 January 2024
  const months = smart.detectSerialDates([january, january + 31]);
  assert.equal(months.kind, 'date-serial');
  assert.deepEqual([months.at(2), months.at(3)], [45352, 45383]); // 1 March, 1 April
  assert.deepEqual(continued(smart.detectSerialDates([45322]), [45322], 2), [45323, 45324]);
  assert.equal(smart.detectSerialDates([45322, 45322 + 29]).at(2), 45322 + 29 + 31); // 31.1 → 29.2 → 31.3
  assert.equal(smart.detectSerialDates([1.5]), null);
  assert.equal(smart.detectSerialDates([2958465]), null);
  assert.equal(smart.detectSerialDates([2]).at(-2), null);
});

test('lists continue cyclically in either direction, the built-in case following the first seed', () => {
  const cases = [
    [['MON'], ['TUE', 'WED']],
    [['Sunday'], ['Monday', 'Tuesday']],
    [['March', 'February'], ['January', 'December']],
    [['siječanj'], ['veljača', 'ožujak']],
    [['Siječanj'], ['Veljača', 'Ožujak']],
    [['mAr'], ['Apr', 'May']],
  ];
  for (const [seeds, expected] of cases) assert.deepEqual(continued(lists.detect(seeds, [], 'en'), seeds, 2), expected, seeds.join());
  assert.equal(lists.detect(['mon', 'wed'], [], 'en'), null);
  assert.equal(lists.detect(['', 'Tue'], [], 'en'), null);
});

test('user lists come before the built-ins and keep their own case; the interface language goes first', () => {
  const user = [{ id: 'custom:0', name: 'Colours', entries: ['Red', 'Green', 'Blue'], builtin: false }, { id: 'custom:1', name: 'Days', entries: ['mon', 'tue', 'fun'], builtin: false }];
  assert.deepEqual(continued(lists.detect(['BLUE'], user, 'en'), ['BLUE'], 2), ['Red', 'Green']);
  assert.equal(lists.detect(['MON'], user, 'en').at(2), 'fun');
  assert.equal(lists.detect(['pon'], [], 'hr').at(1), 'uto');
  assert.equal(lists.detect(['pon'], [], 'sl').at(1), 'tor');
});

test('the twelve built-ins in their order, and normalize', () => {
  assert.deepEqual(lists.builtIns.map((list) => list.id), [
    'builtin:en:days:0', 'builtin:en:days:1', 'builtin:hr:days:0', 'builtin:hr:days:1', 'builtin:sl:days:0', 'builtin:sl:days:1',
    'builtin:en:months:0', 'builtin:en:months:1', 'builtin:hr:months:0', 'builtin:hr:months:1', 'builtin:sl:months:0', 'builtin:sl:months:1',
  ]);
  assert.equal(lists.builtIns[3].name, 'HR · Short days');
  assert.ok(lists.builtIns.every((list) => Object.isFrozen(list) && list.builtin));
  assert.deepEqual(lists.normalize([' a ', '', 'b']), ['a', 'b']);
  for (const entries of [['a'], ['a', 'A'], ['a', 'x'.repeat(101)], Array.from({ length: 101 }, (_, index) => `e${index}`), ['a', 3], 'ab']) {
    assert.equal(lists.normalize(entries), null, String(entries).slice(0, 40));
  }
});

function memoryStorage(initial) {
  const data = new Map(initial === undefined ? [] : [[lists.STORAGE_KEY, initial]]);
  return { data, getItem: (key) => (data.has(key) ? data.get(key) : null), setItem: (key, value) => data.set(key, String(value)) };
}

test('stored lists are read defensively: damaged entries dropped with a warning, an unreadable store gives none', (t) => {
  const warnings = t.mock.method(console, 'warn', () => {});
  const stored = JSON.stringify([
    { name: 'Colours', entries: ['Red', 'Green', 'Blue'] },
    { entries: ['North', 'South', 'East', 'West'] },
    { name: 7, entries: ['a', 'b'] },
    { name: 'x'.repeat(81), entries: ['a', 'b'] },
    { name: 'Dupes', entries: ['a', 'A'] },
    'text',
    { name: 'Last', entries: ['x', 'y'] },
  ]);
  const loaded = lists.load(memoryStorage(stored));
  assert.deepEqual(loaded.map((list) => [list.id, list.name]), [['custom:0', 'Colours'], ['custom:1', 'North · South · East'], ['custom:2', 'Last']]);
  assert.equal(warnings.mock.callCount(), 4);
  for (const text of ['{not json', '{"a":1}', 'null']) assert.deepEqual(lists.load(memoryStorage(text)), []);
  assert.deepEqual(lists.load({ getItem() { throw new Error('denied'); } }), []);
  const many = JSON.stringify(Array.from({ length: 120 }, (_, index) => ({ entries: [`a${index}`, `b${index}`] })));
  assert.equal(lists.load(memoryStorage(many)).length, 100);
});

test('saving writes the user lists only, cut to their limits', () => {
  const storage = memoryStorage();
  const saved = lists.save(storage, [lists.builtIns[0], { name: 'n'.repeat(90), entries: ['a', 'b'] }, { name: 'bad', entries: ['a'] }, { entries: ['x', 'y', 'z', 'w'] }]);
  assert.equal(saved, true);
  assert.deepEqual(JSON.parse(storage.data.get(lists.STORAGE_KEY)), [{ name: 'n'.repeat(80), entries: ['a', 'b'] }, { name: 'x · y · z', entries: ['x', 'y', 'z', 'w'] }]);
  assert.equal(lists.save({ setItem() { throw new Error('full'); } }, []), false);
});
