'use strict';
// The editor's parts call one another by name when called, so a part that is
// not built yet leaves its callers silent. That also hides a misspelt name:
// every name a part reads from the editor object (directly, through
// app.optional, in a list of names it walks, or named by markup) must be
// defined by some part, or be listed below as waiting for its feature. A
// feature that lands removes its names here. Two parts defining the same
// name is a clash: the later one silently replaces the earlier.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { repoRoot, pageScriptOrder } = require('../helpers/page-scripts.js');

const EDITOR_FOLDER = path.join(repoRoot, 'editor', 'assets', 'js', 'sheets-app');
const MARKUP_FOLDER = path.join(repoRoot, 'editor');
// Members of the editor object that sheets-app.js itself creates.
const OWN_MEMBERS = ['root', 'document', 'engines', 'host', 'state', 'optional'];

// Names still waiting for the features that will define them.
const WAITING_FOR_FEATURES = [];

// Lookups by a computed name whose names come from elsewhere: app.optional
// itself, and the two that read `needs` (wireControl's option, markup's data-needs).
const NAME_DISPATCHERS = [
  { file: 'editor/assets/js/sheets-app.js', lookup: 'app[name]' },
  { file: 'editor/assets/js/sheets-app/ribbon/floating-menus.js', lookup: 'app[item.getAttribute(NEEDS)]' },
  { file: 'editor/assets/js/sheets-app/ribbon/command-wiring.js', lookup: 'app[wired.get(control)]' },
];

const NAME = '[A-Za-z_$][\\w$]*';
const QUOTED_NAME = new RegExp(`'(${NAME})'`, 'g');
// Every way a part names a member it looks up when it runs.
const LATE_CALLS = [
  new RegExp(`\\bapp\\.optional\\(\\s*'(${NAME})'`, 'g'),
  new RegExp(`typeof app\\.(${NAME})\\s*[!=]==\\s*'function'`, 'g'),
  new RegExp(`\\bneeds:\\s*'(${NAME})'`, 'g'),
];
// A member read or called directly (an assignment to it is a definition).
const DIRECT_USE = new RegExp(`\\bapp\\.(${NAME})\\b(?!\\s*=(?!=))`, 'g');
const DEFINITION = new RegExp(`\\bapp\\.(${NAME})\\s*=(?!=)`, 'g');
const ASSIGNED_OBJECT = /\bObject\.assign\(\s*app\s*,\s*\{/g;
// A lookup by a computed name: app.optional(variable, ...) or app[expression].
const COMPUTED_LOOKUP = new RegExp(`\\bapp\\.optional\\(\\s*(?=[A-Za-z_$])|\\bapp\\[`, 'g');
const NAME_LOOP = new RegExp(`\\bfor\\s*\\(\\s*const\\s+(${NAME})\\s+of\\s+(\\[[^\\]]*\\]|${NAME})\\s*\\)\\s*`, 'g');
const MARKUP_NEEDS = new RegExp(`\\bdata-needs="(${NAME})"`, 'g');

function readSources(files) {
  return files.map((file) => ({ file: path.relative(repoRoot, file), source: fs.readFileSync(file, 'utf8') }));
}

// The editor's part files, and the parts that live elsewhere (with their
// file format).
function editorSources() {
  const files = fs.readdirSync(EDITOR_FOLDER, { recursive: true }).filter((name) => name.endsWith('.js'));
  const folder = `${path.relative(repoRoot, EDITOR_FOLDER)}/`;
  const elsewhere = pageScriptOrder().filter(
    (file) => !file.startsWith(folder) && file !== 'editor/assets/js/sheets-app.js' && fs.readFileSync(path.join(repoRoot, file), 'utf8').includes('root.VemraSheetsAppParts')
  );
  return readSources([path.join(EDITOR_FOLDER, '..', 'sheets-app.js'), ...files.map((name) => path.join(EDITOR_FOLDER, name)), ...elsewhere.map((file) => path.join(repoRoot, file))]);
}

function markupSources() {
  const files = fs.readdirSync(MARKUP_FOLDER, { recursive: true }).filter((name) => name.endsWith('.html'));
  return readSources(files.map((name) => path.join(MARKUP_FOLDER, name)));
}

// The index just past the bracket that closes the one at `open`.
function closingIndex(source, open) {
  const pairs = { '{': '}', '[': ']', '(': ')' };
  const stack = [];
  for (let index = open; index < source.length; index += 1) {
    const char = source[index];
    if (pairs[char]) stack.push(pairs[char]);
    else if (char === stack[stack.length - 1]) {
      stack.pop();
      if (!stack.length) return index + 1;
    }
  }
  return source.length;
}

// The keys of an object literal's top level: `name`, `name: value`, `name() {}`.
function objectKeys(body) {
  const keys = [];
  let depth = 0;
  let start = 0;
  const entries = [];
  for (let index = 0; index < body.length; index += 1) {
    const char = body[index];
    if ('{[('.includes(char)) depth += 1;
    else if ('}])'.includes(char)) depth -= 1;
    else if (char === ',' && depth === 0) {
      entries.push(body.slice(start, index));
      start = index + 1;
    }
  }
  entries.push(body.slice(start));
  for (const entry of entries) {
    const key = entry.trim().match(new RegExp(`^(?:async\\s+)?(${NAME})\\s*(?:$|[:(])`));
    if (key) keys.push(key[1]);
  }
  return keys;
}

// The names a list holds: an array literal, or a constant naming one in the same file.
function listNames(source, list) {
  let literal = list;
  if (!list.startsWith('[')) {
    const constant = source.match(new RegExp(`\\bconst\\s+${list}\\s*=\\s*(?:Object\\.freeze\\()?(\\[[^\\]]*\\])`));
    if (!constant) return null;
    literal = constant[1];
  }
  return [...literal.matchAll(QUOTED_NAME)].map((match) => match[1]);
}

// The loops over a list of names whose body looks each name up: {names, from, to}.
function nameLoops(source) {
  const loops = [];
  for (const match of source.matchAll(NAME_LOOP)) {
    const bodyStart = match.index + match[0].length;
    const bodyEnd = source[bodyStart] === '{' ? closingIndex(source, bodyStart) : source.indexOf(';', bodyStart) + 1;
    const body = source.slice(bodyStart, bodyEnd);
    const variable = match[1];
    if (!new RegExp(`\\bapp\\.optional\\(\\s*${variable}\\b|\\bapp\\[${variable}\\]`).test(body)) continue;
    loops.push({ names: listNames(source, match[2]), list: match[2], from: bodyStart, to: bodyEnd });
  }
  return loops;
}

function lineOf(source, index) {
  return source.slice(0, index).split('\n').length;
}

// Name → the first place that uses it; `unread` lists computed lookups whose names the test cannot read.
function lateBoundNames(sources, markup = []) {
  const called = new Map();
  const unread = [];
  const note = (name, file) => called.set(name, called.get(name) || file);
  for (const { file, source } of sources) {
    for (const pattern of [...LATE_CALLS, DIRECT_USE]) for (const match of source.matchAll(pattern)) note(match[1], file);
    const loops = nameLoops(source);
    for (const loop of loops) {
      if (loop.names) for (const name of loop.names) note(name, file);
      else unread.push(`${file}:${lineOf(source, loop.from)} walks ${loop.list}, which is not a list of names in that file`);
    }
    for (const match of source.matchAll(COMPUTED_LOOKUP)) {
      if (loops.some((loop) => match.index >= loop.from && match.index < loop.to)) continue;
      const lookup = source.slice(match.index, closingIndex(source, match.index + match[0].length - 1));
      if (NAME_DISPATCHERS.some((dispatcher) => dispatcher.file === file && lookup === dispatcher.lookup)) continue;
      unread.push(`${file}:${lineOf(source, match.index)} ${lookup}`);
    }
  }
  for (const { file, source } of markup) for (const match of source.matchAll(MARKUP_NEEDS)) note(match[1], file);
  return { called, unread };
}

// Name → the files defining it.
function definitions(sources) {
  const defined = new Map(OWN_MEMBERS.map((name) => [name, ['editor/assets/js/sheets-app.js']]));
  const add = (name, file) => defined.set(name, [...(defined.get(name) || []), file]);
  for (const { file, source } of sources) {
    for (const match of source.matchAll(DEFINITION)) add(match[1], file);
    for (const match of source.matchAll(ASSIGNED_OBJECT)) {
      const open = match.index + match[0].length - 1;
      for (const name of objectKeys(source.slice(open + 1, closingIndex(source, open) - 1))) add(name, file);
    }
  }
  return defined;
}

// Names defined more than once, unless the later definition reads the earlier
// one first to wrap it (`const direct = app.name;`).
function clashingDefinitions(sources, defined) {
  const wraps = (file, name) => new RegExp(`=\\s*app\\.${name}\\s*;`).test(sources.find((item) => item.file === file).source);
  return [...defined]
    .filter(([name, files]) => files.length > 1 && !files.slice(1).every((file) => wraps(file, name)))
    .map(([name, files]) => `${name} (${files.join(', ')})`);
}

test('every name a part uses when it runs is defined by a part or waits for its feature', () => {
  const sources = editorSources();
  const { called, unread } = lateBoundNames(sources, markupSources());
  const defined = definitions(sources);
  assert.ok(called.size > 1000, `found ${called.size} late-bound names: the patterns no longer match the parts`);
  assert.deepEqual(unread, [], 'a lookup by a computed name whose names the test cannot read');
  const undefinedNames = [...called.keys()].filter((name) => !defined.has(name));
  const unexpected = undefinedNames.filter((name) => !WAITING_FOR_FEATURES.includes(name));
  assert.deepEqual(unexpected.map((name) => `${name} (${called.get(name)})`), [], 'used but defined nowhere: misspelt, or a feature not listed as waiting');
  const arrived = WAITING_FOR_FEATURES.filter((name) => defined.has(name) || !called.has(name));
  assert.deepEqual(arrived, [], 'defined now or no longer called: remove from WAITING_FOR_FEATURES');
});

test('no two parts define the same name unless the later one wraps the earlier', () => {
  const sources = editorSources();
  assert.deepEqual(clashingDefinitions(sources, definitions(sources)), []);
});

test('a misspelt name is caught wherever it is used', () => {
  const defining = "app.paintGrid = () => {}; app.wireControl = () => {}; Object.assign(app, { closeMenu, openMenu() {}, size: 2 });";
  const cases = [
    { use: "app.optional('paintGird');", missing: ['paintGird'] },
    { use: "if (typeof app.paintGird === 'function') {}", missing: ['paintGird'] },
    { use: "app.wireControl(button, 'click', run, { needs: 'paintGird' });", missing: ['paintGird'] },
    { use: 'app.paintGird(ctx);', missing: ['paintGird'] },
    { use: 'app.paintGrid(ctx); app.closeMenu(); app.openMenu(); return app.size;', missing: [] },
    { use: "for (const name of ['closeMenu', 'closeMneu']) app.optional(name);", missing: ['closeMneu'] },
    { use: "const BINDERS = Object.freeze(['openMenu', 'bindMneu']);\nfor (const name of BINDERS) app[name]();", missing: ['bindMneu'] },
    {
      use: "const SURFACES = ['closeMenu', 'closePanle'];\nfunction close() {\n  for (const name of SURFACES) {\n    app.optional(name);\n  }\n}",
      missing: ['closePanle'],
    },
  ];
  for (const { use, missing } of cases) {
    const sources = [{ file: 'a.js', source: defining }, { file: 'b.js', source: use }];
    const { called, unread } = lateBoundNames(sources);
    const defined = definitions(sources);
    assert.deepEqual(unread, [], use);
    assert.deepEqual([...called.keys()].filter((name) => !defined.has(name)), missing, use);
  }
  const markup = [{ file: 'page.html', source: '<button data-needs="paintGird">Paint</button>' }];
  const { called } = lateBoundNames([{ file: 'a.js', source: defining }], markup);
  assert.equal(called.get('paintGird'), 'page.html');
});

test('a lookup by a name the test cannot read is reported', () => {
  const cases = [
    'function run(name) { return app.optional(name); }',
    'function run(names) { for (const name of names) app[name](); }',
    "const handler = app['paint' + kind];",
  ];
  for (const source of cases) {
    const { unread } = lateBoundNames([{ file: 'a.js', source }]);
    assert.equal(unread.length, 1, source);
  }
});

test('a second definition of a name clashes unless it wraps the first', () => {
  const first = { file: 'a.js', source: 'app.cellLabel = (sheet, row, col) => `${sheet.name}!${row}:${col}`;' };
  const clash = { file: 'b.js', source: 'app.cellLabel = (sheetId, cell) => cell.address;' };
  const wrap = { file: 'c.js', source: 'const direct = app.cellLabel;\napp.cellLabel = (...args) => direct(...args);' };
  assert.deepEqual(clashingDefinitions([first, clash], definitions([first, clash])), ['cellLabel (a.js, b.js)']);
  assert.deepEqual(clashingDefinitions([first, wrap], definitions([first, wrap])), []);
});
