'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts } = require('../helpers/page-scripts.js');

const SCHEMA = 'editor/assets/js/vemra-suitex/vemra-kovena-schema.js';
const schema = loadScripts([SCHEMA]).VemraKovenaSchema;
const NEWER = 'Vemra Tallomy project was created by a newer version of Vemra Kovena (format 2; supported 1).';
const plain = (value) => JSON.parse(JSON.stringify(value));
const INVALID_VERSION = 'Invalid Vemra Tallomy project version.';

test('loads as a frozen page global and through require, with frozen descriptors', () => {
  assert.ok(Object.isFrozen(schema));
  assert.deepEqual(Object.keys(schema).sort(), ['DESCRIPTORS', 'VERSION', 'describe', 'migrate', 'normalize']);
  assert.equal(schema.VERSION, '1.0.0');
  assert.ok(Object.isFrozen(schema.DESCRIPTORS) && Object.isFrozen(schema.DESCRIPTORS.tallomy));
  assert.equal(require('../../../' + SCHEMA).VERSION, '1.0.0');
});

test('the application key is matched in lower case, own keys only', () => {
  const descriptor = schema.describe('tallomy');
  assert.deepEqual({ ...descriptor }, {
    app: 'Vemra Tallomy',
    schema: 'vemra.tallomy.workbook',
    projectType: '',
    versionField: 'formatVersion',
    currentVersion: 1,
  });
  assert.equal(schema.describe('Tallomy'), descriptor);
  assert.equal(schema.describe('TALLOMY'), descriptor);
  for (const key of ['Folium', 'constructor', '__proto__', 'hasOwnProperty', 'toString', '']) {
    assert.throws(() => schema.describe(key), { message: 'Unknown Vemra Kovena schema: ' + key });
    assert.throws(() => schema.migrate(key, {}), { message: 'Unknown Vemra Kovena schema: ' + key });
  }
});

test('a document without schema or version comes back stamped, not migrated', () => {
  const input = { title: 'Book1', sheets: [{ id: 'sheet-1', name: 'Sheet1', cells: [[0, 0, { v: 1.5 }]] }] };
  const before = JSON.stringify(input);
  const result = schema.migrate('tallomy', input);
  assert.equal(result.fromVersion, 1);
  assert.equal(result.toVersion, 1);
  assert.equal(result.migrated, false);
  assert.deepEqual(plain(result.steps), []);
  assert.equal(result.descriptor, schema.describe('tallomy'));
  assert.deepEqual(plain(result.content), { ...input, schema: 'vemra.tallomy.workbook', formatVersion: 1 });
  assert.equal(JSON.stringify(input), before, 'the input is unchanged');
  result.content.sheets[0].cells[0][2].v = 2;
  assert.equal(input.sheets[0].cells[0][2].v, 1.5, 'the answer is a deep copy');
});

test('normalize answers the migrated copy and leaves its input alone', () => {
  const input = { schema: 'vemra.tallomy.workbook', formatVersion: '1', title: 'T' };
  const normalized = schema.normalize('Tallomy', input);
  assert.deepEqual(plain(normalized), { schema: 'vemra.tallomy.workbook', formatVersion: 1, title: 'T' });
  assert.notEqual(normalized, input);
  assert.equal(input.formatVersion, '1');
});

test('content handed over comes back stamped as a copy would, its own keys left alone', () => {
  const input = JSON.parse('{"title":"Book1","formatVersion":"1","__proto__":{"v":1},"sheets":[{"cells":[[0,0,{"v":1.5}]]}]}');
  const copied = schema.migrate('tallomy', JSON.parse(JSON.stringify(input))).content;
  const handed = schema.migrate('tallomy', input, true).content;
  assert.deepEqual(plain(handed), plain(copied));
  assert.deepEqual(Object.keys(handed), Object.keys(copied));
  assert.ok(Object.hasOwn(handed, '__proto__') && handed.v === undefined, 'a "__proto__" key stays a key');
  assert.deepEqual(plain(input), { title: 'Book1', formatVersion: '1', ['__proto__']: { v: 1 }, sheets: [{ cells: [[0, 0, { v: 1.5 }]] }] });
  assert.equal(schema.normalize('tallomy', input, true).formatVersion, 1);
  assert.equal(input.formatVersion, '1');
});

test('format versions', () => {
  const accepted = [[undefined, 1], [null, 1], ['', 1], [1, 1], ['1', 1], [' 1 ', 1], [1.0, 1]];
  for (const [formatVersion, found] of accepted) {
    assert.equal(schema.migrate('tallomy', { formatVersion }).fromVersion, found, JSON.stringify(formatVersion));
  }
  const invalid = [0, -1, 1.5, '0', '-1', '1.5', 'one', '0x1', '1e0', true, [1], {}, NaN, Infinity];
  for (const formatVersion of invalid) {
    assert.throws(() => schema.migrate('tallomy', { formatVersion }), { message: INVALID_VERSION }, String(formatVersion));
  }
  for (const formatVersion of [2, '2']) {
    assert.throws(() => schema.normalize('tallomy', { formatVersion }), { message: NEWER });
  }
  assert.throws(() => schema.normalize('tallomy', { formatVersion: 17 }), {
    message: 'Vemra Tallomy project was created by a newer version of Vemra Kovena (format 17; supported 1).',
  });
});

test('content of another kind is refused', () => {
  const cases = [
    [[], 'Vemra Tallomy project content is invalid.'],
    [null, 'Vemra Tallomy project content is invalid.'],
    ['{"title":"x"}', 'Vemra Tallomy project content is invalid.'],
    [42, 'Vemra Tallomy project content is invalid.'],
    [{ schema: 'vemra.folium.document' }, 'Unsupported Vemra Tallomy content schema.'],
    [{ schema: 'vemra.tallomy.workbook ' }, 'Unsupported Vemra Tallomy content schema.'],
    [{ schema: 7 }, 'Unsupported Vemra Tallomy content schema.'],
    // The schema is checked before the version.
    [{ schema: 'other', formatVersion: 9 }, 'Unsupported Vemra Tallomy content schema.'],
  ];
  for (const [content, message] of cases) {
    assert.throws(() => schema.migrate('tallomy', content), { message }, JSON.stringify(content));
  }
  assert.equal(schema.normalize('tallomy', { schema: '' }).schema, 'vemra.tallomy.workbook');
  assert.equal(schema.normalize('tallomy', { schema: null }).schema, 'vemra.tallomy.workbook');
});

test('only the document\'s own fields are read', () => {
  const inherited = Object.create({ schema: 'other.schema', formatVersion: 9 });
  inherited.title = 'Own';
  assert.deepEqual(plain(schema.normalize('tallomy', inherited)), {
    title: 'Own',
    schema: 'vemra.tallomy.workbook',
    formatVersion: 1,
  });
});
