'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const fonts = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-fonts.js')).VemraFonts;
const plain = (value) => JSON.parse(JSON.stringify(value));

test('the bundled catalogue holds 102 families in five categories', () => {
  assert.equal(fonts.BUNDLED.length, 102);
  assert.deepEqual(plain(fonts.BUNDLED[0]), { family: 'Inter', category: 'sans-serif' });
  const counts = {};
  for (const { category } of fonts.BUNDLED) counts[category] = (counts[category] || 0) + 1;
  assert.deepEqual(counts, { 'sans-serif': 44, display: 14, serif: 20, monospace: 10, handwriting: 14 });
  const categoryOf = (family) => fonts.BUNDLED.find((row) => row.family === family).category;
  assert.equal(categoryOf('Google Sans Code'), 'monospace');
  assert.equal(categoryOf('Cookie'), 'handwriting');
  assert.equal(categoryOf('DM Serif Display'), 'serif');
  assert.equal(categoryOf('Noto Sans Display'), 'sans-serif');
  assert.equal(new Set(fonts.BUNDLED.map((row) => row.family.toLowerCase())).size, 102);
});

test('unique cleans names, drops empties and keeps the first spelling', () => {
  assert.deepEqual(plain(fonts.unique([' "Inter" ', "'Lato'", 'inter', { family: 'Arial' }, '', '  ', null, 7, 'ARIAL'])), [
    'Inter', 'Lato', 'Arial',
  ]);
  assert.deepEqual(plain(fonts.unique('Inter')), []);
  assert.equal(fonts.preserveFamily('  "Fira Code" '), 'Fira Code');
  assert.equal(fonts.preserveFamily(' "" '), 'Inter');
  assert.equal(fonts.preserveFamily(undefined, 'Roboto'), 'Roboto');
  // A style holding a whole stack names its first family, the same family as its other spellings.
  assert.deepEqual(plain(fonts.unique(['"Courier New", monospace', 'courier new', " 'Lato' , serif"])), ['Courier New', 'Lato']);
  assert.equal(fonts.preserveFamily('"Fira Code", monospace'), 'Fira Code');
});

test('the catalogue lists bundled, document, system and missing families once each', () => {
  const rows = plain(fonts.buildCatalog({
    documentFonts: ['inter', 'Calibri', 'Wingdings'],
    systemFonts: ['DejaVu Sans', 'calibri'],
    missingFonts: ['Old Font', 'wingdings'],
  }));
  assert.equal(rows.length, 102 + 4);
  assert.deepEqual(rows[0], { family: 'Inter', bundled: true, system: false, document: true, missing: false });
  assert.deepEqual(rows.slice(102), [
    { family: 'Calibri', bundled: false, system: true, document: true, missing: false },
    { family: 'Wingdings', bundled: false, system: false, document: true, missing: true },
    { family: 'DejaVu Sans', bundled: false, system: true, document: false, missing: false },
    { family: 'Old Font', bundled: false, system: false, document: false, missing: true },
  ]);
  assert.ok(rows.slice(1, 102).every((row) => row.bundled && !row.missing && !row.document));
  assert.equal(fonts.buildCatalog().length, 102);
});

test('system fonts come from the platform facade, and nothing without one', async () => {
  assert.deepEqual(plain(await fonts.enumerateSystemFonts({})), []);
  assert.deepEqual(plain(await fonts.enumerateSystemFonts(null)), []);
  const listing = { fonts: { listSystemFonts: async () => ['Noto Sans', 'noto sans', '"Cantarell"'] } };
  assert.deepEqual(plain(await fonts.enumerateSystemFonts(listing)), ['Noto Sans', 'Cantarell']);
  const failing = { fonts: { listSystemFonts: async () => { throw new Error('denied'); } } };
  assert.deepEqual(plain(await fonts.enumerateSystemFonts(failing)), []);
});
