'use strict';
// Steps written from the form, duplicated and deleted with their references
// repaired; the ALL/ANY/NOT logic; capturing the workbook into the fields.
const test = require('node:test');
const assert = require('node:assert/strict');
const { parts, plain, validation, tableBridge } = require('../helpers/activity-author.js');

const { normalizeAuthorDefinition } = parts.definition;
const { addStep, duplicateStep, deleteStep, updateStep, flowSummary } = parts.steps;
const { composeCondition, decomposeCondition } = parts.logic;
const { buildCriterion, emptyFields, capture, fieldsOf } = parts.conditions;

const condition = { type: 'value', sheet: 'List1', cell: 'A1', equals: 1 };
const form = (extra) => ({ id: '', title: 'Unos podataka', instruction: '', hint: '', condition, feedback: {}, branch: { onComplete: 'next' }, ...extra });

test('a step without an id takes its title; adding it again gives "-2"', () => {
  let config = normalizeAuthorDefinition({});
  config = addStep(config, form());
  config = addStep(config, form());
  assert.deepEqual(plain(config.steps.map((step) => step.id)), ['unos-podataka', 'unos-podataka-2']);
  assert.equal(Object.hasOwn(config.steps[0], 'hint'), false);
  assert.equal(Object.hasOwn(config.steps[0], 'feedback'), false);
  // A copy of a loaded step with its id unchanged takes the title instead.
  config = addStep(config, form({ id: 'unos-podataka', title: 'Drugi' }), 'unos-podataka');
  assert.equal(config.steps[2].id, 'drugi');
  // Updating keeps the step's own id.
  config = updateStep(config, 0, form({ id: 'unos-podataka', title: 'Novi naslov' }));
  assert.equal(config.steps[0].id, 'unos-podataka');
});

test('feedback blocks and branching are written only when filled', () => {
  const step = addStep(normalizeAuthorDefinition({}), form({
    hint: 'Pogledaj A1',
    feedback: {
      onComplete: { type: 'text', title: ' Bravo ', message: 'Točno.' },
      onIncorrect: { type: 'audio', src: 'media:zvuk', autoplay: true, afterAttempts: '0' },
      onIdle: { type: 'none' },
    },
    branch: { onComplete: 'finish', incorrectAfter: '2', incorrectTarget: 'x', idleSeconds: '1,5', idleTarget: 'node:m' },
  })).steps[0];
  assert.deepEqual(plain(step.feedback), {
    onComplete: { type: 'text', title: 'Bravo', message: 'Točno.' },
    onIncorrect: { type: 'audio', src: 'media:zvuk', autoplay: true, afterAttempts: 1 },
  });
  assert.deepEqual(plain(step.flow), { onComplete: { target: 'finish' }, onIncorrect: { afterAttempts: 2, target: 'x' }, onIdle: { target: 'node:m' } });
  assert.deepEqual(plain(step.triggers), { idleAfterMs: 1500 });
  const bare = addStep(normalizeAuthorDefinition({}), form({ branch: { onComplete: 'next', incorrectAfter: 0, idleSeconds: 0 } })).steps[0];
  assert.deepEqual(plain(bare.flow), { onComplete: { target: 'next' } });
  assert.equal(Object.hasOwn(bare, 'triggers'), false);
});

test('duplicating inserts "-copy" after the original', () => {
  let config = normalizeAuthorDefinition({ steps: [{ id: 'a', condition }, { id: 'b', condition }] });
  config = duplicateStep(config, 0);
  config = duplicateStep(config, 0);
  assert.deepEqual(plain(config.steps.map((step) => step.id)), ['a', 'a-copy-2', 'a-copy', 'b']);
});

test('deleting a step repairs every reference to it', () => {
  const config = normalizeAuthorDefinition({
    flowStart: 'b',
    steps: [
      { id: 'a', condition, flow: { onComplete: { target: 'b' }, onIncorrect: { afterAttempts: 2, target: 'b' }, onIdle: { target: 'b' } } },
      { id: 'b', condition },
      { id: 'c', condition, flow: { onComplete: { target: 'finish' }, onIncorrect: { afterAttempts: 1, target: 'a' } } },
    ],
    flowNodes: [{ id: 'n', type: 'condition', conditionRef: 'b', trueTarget: 'b', falseTarget: 'c' }, { id: 'm', type: 'message', next: 'b' }],
  });
  const after = deleteStep(config, 1);
  assert.deepEqual(plain(after.steps[0].flow), { onComplete: { target: 'next' } });
  assert.deepEqual(plain(after.steps[1].flow), { onComplete: { target: 'finish' }, onIncorrect: { afterAttempts: 1, target: 'a' } });
  assert.deepEqual([after.flowNodes[0].conditionRef, after.flowNodes[0].trueTarget, after.flowNodes[0].falseTarget, after.flowNodes[1].next], ['a', 'finish', 'c', 'finish']);
  assert.equal(after.flowStart, 'a');
  assert.equal(deleteStep(after, 1).flowStart, 'a', 'a start that does not name the step stays');
  assert.equal(deleteStep(normalizeAuthorDefinition({ flowStart: 'a', steps: [{ id: 'a', condition }] }), 0).flowStart, 'finish');
});

test('ALL and ANY need two criteria; NOT wraps one; groups come apart again', () => {
  const one = { criterion: condition, negated: false };
  const cases = [
    ['all', [], 'Za ALL dodajte barem dva kriterija u grupu.'],
    ['any', [one], 'ANY treba imati barem dva kriterija.'],
  ];
  for (const [logic, group, message] of cases) assert.throws(() => composeCondition(logic, condition, group), { message });
  assert.deepEqual(plain(composeCondition('not', condition, [])), { type: 'not', condition });
  const all = composeCondition('all', condition, [one, { criterion: { type: 'sheetCount', expected: 2 }, negated: true }]);
  assert.deepEqual(plain(all), { type: 'all', conditions: [condition, { type: 'not', condition: { type: 'sheetCount', expected: 2 } }] });
  const apart = decomposeCondition(all);
  assert.equal(apart.logic, 'all');
  assert.deepEqual(plain(apart.group.map((member) => member.negated)), [false, true]);
});

test('criteria are built from the fields with the active sheet when none is typed', () => {
  const build = (type, extra) => plain(buildCriterion({ ...emptyFields(type), ...extra }, 'Aktivni'));
  assert.deepEqual(build('formulaResult', { cell: 'B2', expected: '007', tolerance: '0' }), { type: 'formulaResult', sheet: 'Aktivni', cell: 'B2', expected: 7 });
  assert.deepEqual(build('value', { sheet: 'L', expected: 'abc' }), { type: 'value', sheet: 'L', cell: 'A1', equals: 'abc' });
  assert.deepEqual(build('rangeValues', { range: 'A1:A2', expected: '[1,2]', tolerance: '0,5' }), { type: 'rangeValues', sheet: 'Aktivni', range: 'A1:A2', expected: [1, 2], evaluated: true, tolerance: 0.5 });
  assert.deepEqual(build('style', { styleKeys: ['bold', 'fontSize'], style: { bold: true } }), { type: 'style', sheet: 'Aktivni', cell: 'A1', style: { bold: true, fontSize: 11 } });
  assert.deepEqual(build('chartExists', { chartType: '', title: 'T' }), { type: 'chartExists', sheet: 'Aktivni', title: 'T' });
  assert.deepEqual(build('sheetCount', { count: '0' }), { type: 'sheetCount', expected: 1 });
  assert.throws(() => build('formula', { accept: ' \n ' }), { message: 'Unesite barem jednu prihvatljivu formulu.' });
  assert.throws(() => build('rangeValues', { expected: '{}' }), { message: 'Očekivane vrijednosti raspona moraju biti ispravan JSON niz.' });
  const formula = { type: 'formula', sheet: 'L', cell: 'C3', accept: ['=A1+1', '=A1+2'], ignoreAbsoluteMarkers: true, separatorInsensitive: false };
  assert.deepEqual(build('formula', fieldsOf(formula)), formula);
});

test('capturing reads the selection and the cell by type', () => {
  const selection = { range: { minRow: 0, maxRow: 1, minCol: 1, maxCol: 1 }, activeCell: { row: 0, col: 1 }, sheetName: 'List1' };
  const cells = { 'List1!B1': { v: 2, f: '=A1*2', s: { bold: true, fill: '#FF0000' } }, 'List1!B2': { v: 'x', computed: 'x' } };
  const workbook = { sheets: [{ name: 'List1', charts: [], tables: [{ name: 'Tablica1' }] }, { name: 'List2' }], definedNames: [] };
  const bridge = tableBridge(cells, workbook, selection);
  const captured = (type, extra) => capture({ ...emptyFields(type), ...extra }, bridge, validation);
  const formula = captured('formula', { accept: '=A1*2' });
  assert.equal(formula.message, 'Snimljeno trenutno stanje: List1!B1:B2.');
  assert.deepEqual([formula.fields.cell, formula.fields.range, formula.fields.accept], ['B1', 'B1:B2', '=A1*2']);
  assert.equal(captured('rangeValues').fields.expected, JSON.stringify([[2], ['x']], null, 2));
  assert.deepEqual(plain(captured('style', { styleKeys: ['bold', 'fillColor', 'italic', 'fontSize', 'numFormat', 'align'] }).fields.style), { bold: true, fillColor: '#ff0000', italic: false, fontSize: 11, numFormat: 'general', align: null });
  assert.equal(captured('sheetCount').fields.count, '2');
  assert.equal(captured('tableExists').fields.name, 'Tablica1');
  assert.throws(() => captured('chartExists'), { message: 'Na aktivnom listu nema grafikona koji se može snimiti.' });
  assert.throws(() => captured('namedRangeExists'), { message: 'Radna knjiga nema imenovani raspon koji se može snimiti.' });
  const empty = tableBridge({}, workbook, { ...selection, activeCell: { row: 4, col: 0 } });
  assert.throws(() => capture(emptyFields('formula'), empty, validation), { message: 'Ćelija A5 trenutačno nema formulu.' });
});

test('the flow summary names targets, missing ones with "?"', () => {
  const config = normalizeAuthorDefinition({
    steps: [
      { id: 'a', title: 'Prvi', condition, flow: { onComplete: { target: 'node:m' }, onIncorrect: { afterAttempts: 2, target: 'zz' }, onIdle: { target: 'finish' } }, triggers: { idleAfterMs: 4000 } },
      { id: 'b', title: 'Drugi', condition },
    ],
    flowNodes: [{ id: 'm', type: 'message', title: 'Poruka' }],
  });
  assert.deepEqual(plain(flowSummary(config)), ['1. Prvi  ✓ 💬 Poruka  ✕ nakon 2 → ? zz  ◷ 4 s → Završi', '2. Drugi  ✓ Sljedeći korak po redoslijedu']);
});
