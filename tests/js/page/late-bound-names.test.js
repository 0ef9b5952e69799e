'use strict';
// The editor's parts call one another by name when called, so a part that is
// not built yet leaves its callers silent. That also hides a misspelt name:
// every name called this way must be defined by some part, or be listed below
// as waiting for its feature. A feature that lands removes its names here.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { repoRoot } = require('../helpers/page-scripts.js');

const EDITOR_FOLDER = path.join(repoRoot, 'editor', 'assets', 'js', 'sheets-app');
// Members of the editor object that sheets-app.js itself creates.
const OWN_MEMBERS = ['root', 'document', 'engines', 'host', 'state', 'optional'];

// Names still waiting for the features that will define them.
const WAITING_FOR_FEATURES = [];

const NAME = '[A-Za-z_$][\\w$]*';
// Every way a part looks a member up when it runs instead of when it loads.
const LATE_CALLS = [
  new RegExp(`\\bapp\\.optional\\(\\s*'(${NAME})'`, 'g'),
  new RegExp(`typeof app\\.(${NAME})\\s*[!=]==\\s*'function'`, 'g'),
  new RegExp(`\\bneeds:\\s*'(${NAME})'`, 'g'),
];
const BINDER_LIST = /\bBINDERS\s*=\s*(?:Object\.freeze\()?\[([^\]]*)\]/g;
const DEFINITION = new RegExp(`\\bapp\\.(${NAME})\\s*=(?!=)`, 'g');

function editorSources() {
  const files = fs.readdirSync(EDITOR_FOLDER, { recursive: true }).filter((name) => name.endsWith('.js'));
  return [path.join(EDITOR_FOLDER, '..', 'sheets-app.js'), ...files.map((name) => path.join(EDITOR_FOLDER, name))]
    .map((file) => ({ file: path.relative(repoRoot, file), source: fs.readFileSync(file, 'utf8') }));
}

function lateBoundNames(sources) {
  const called = new Map();
  const note = (name, file) => called.set(name, called.get(name) || file);
  for (const { file, source } of sources) {
    for (const pattern of LATE_CALLS) for (const match of source.matchAll(pattern)) note(match[1], file);
    for (const match of source.matchAll(BINDER_LIST)) {
      for (const quoted of match[1].matchAll(new RegExp(`'(${NAME})'`, 'g'))) note(quoted[1], file);
    }
  }
  return called;
}

function definedNames(sources) {
  const defined = new Set(OWN_MEMBERS);
  for (const { source } of sources) for (const match of source.matchAll(DEFINITION)) defined.add(match[1]);
  return defined;
}

test('every name a part calls when it runs is defined by a part or waits for its feature', () => {
  const sources = editorSources();
  const called = lateBoundNames(sources);
  const defined = definedNames(sources);
  assert.ok(called.size > 100, `found ${called.size} late-bound names: the patterns no longer match the parts`);
  const undefinedNames = [...called.keys()].filter((name) => !defined.has(name));
  const unexpected = undefinedNames.filter((name) => !WAITING_FOR_FEATURES.includes(name));
  assert.deepEqual(unexpected.map((name) => `${name} (${called.get(name)})`), [], 'called but defined nowhere: misspelt, or a feature not listed as waiting');
  const arrived = WAITING_FOR_FEATURES.filter((name) => defined.has(name) || !called.has(name));
  assert.deepEqual(arrived, [], 'defined now or no longer called: remove from WAITING_FOR_FEATURES');
});

test('a misspelt name is caught', () => {
  const sources = [
    { file: 'a.js', source: "app.paintGrid = () => {}; app.optional('paintGird'); if (typeof app.paintGrid === 'function') {}" },
  ];
  const called = lateBoundNames(sources);
  const defined = definedNames(sources);
  assert.deepEqual([...called.keys()].filter((name) => !defined.has(name)), ['paintGird']);
});
