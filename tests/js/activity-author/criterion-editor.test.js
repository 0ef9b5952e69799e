'use strict';
// The step form's condition part over a small document: a loaded condition is
// written back unchanged until the instructor changes it, a criterion the
// form cannot show stays as written and says so, an ALL/ANY step is its group
// alone, and a criterion can be taken out of a group.
const test = require('node:test');
const assert = require('node:assert/strict');
const { page, parts, plain, validation, tableBridge } = require('../helpers/activity-author.js');
const { createDocument } = require('../helpers/fake-dom.js');

const { text } = page.VemraActivityEngineParts.texts;

function editor() {
  const doc = createDocument();
  const statuses = [];
  const session = {
    controls: parts.formControls.createControls(doc),
    activeSheetName: () => 'List1',
    status: (message, isError) => statuses.push([message, Boolean(isError)]),
    bridge: tableBridge({ 'List1!A1': { v: 7 } }),
    validation,
  };
  const made = parts.criterionEditor.createCriterionEditor(session);
  doc.body.appendChild(made.node);
  const all = (tag) => [...made.node.descendants()].filter((node) => node.tagName === tag);
  const labelled = (label) => {
    const wrap = all('LABEL').find((node) => node.children[0] && node.children[0].textContent === label);
    assert.ok(wrap, `a field ${label}`);
    return wrap.children[1];
  };
  const ui = {
    statuses,
    condition: () => plain(made.condition()),
    load: (condition) => made.setCondition(condition),
    type: (value, label) => {
      const control = labelled(label);
      control.value = value;
      control.dispatch(control.tagName === 'SELECT' ? 'change' : 'input');
    },
    press: (label) => {
      const button = all('BUTTON').find((node) => node.textContent === label);
      assert.ok(button, `a button ${label}`);
      button.click();
    },
    member: (index) => all('LI')[index].click(),
    members: () => all('LI').map((node) => node.textContent),
    keptNote: () => all('P').some((node) => node.textContent === text('criterionKept')),
    typeLocked: () => labelled('Kriterij').disabled,
    capture: () => made.capture(),
  };
  return ui;
}

// Conditions the form cannot show in full: each comes back exactly as loaded.
const UNSHOWABLE = [
  ['a value compared with letter case, untrimmed', { type: 'cellValue', sheet: 'List1', cell: 'B2', equals: 'Pens', caseSensitive: true, trim: false }],
  ['a computed value', { type: 'cellValue', sheet: 'List1', cell: 'B2', equals: 10, evaluated: true }],
  ['a sheet found by its name', { type: 'sheetExists', name: 'Podaci' }],
  ['a sheet that must not exist', { type: 'sheetExists', sheet: 'Podaci', exists: false }],
  ['a selected cell', { type: 'selection', sheet: 'List1', cell: 'C3' }],
  ['a formula given as equals', { type: 'cellFormula', sheet: 'List1', cell: 'B5', equals: '=SUM(B2:B4)' }],
  ['a style under another key name', { type: 'cellStyle', sheet: 'List1', cell: 'A1', style: { fill: '#ffffff' } }],
  ['an expected text that reads as a number', { type: 'value', sheet: 'List1', cell: 'A1', equals: '10' }],
  ['a double negation', { type: 'not', condition: { type: 'not', condition: { type: 'value', sheet: 'List1', cell: 'A1', equals: 1 } } }],
];

test('a loaded condition the form cannot show is written back unchanged, and the form says so', () => {
  for (const [name, condition] of UNSHOWABLE) {
    const form = editor();
    form.load(condition);
    assert.deepEqual(form.condition(), condition, name);
    assert.equal(form.keptNote(), true, `${name}: shown as kept`);
    assert.equal(form.typeLocked(), true, `${name}: its type is not offered for change`);
  }
});

test('changing the logic around a kept criterion keeps the criterion; capturing into it is refused', () => {
  const form = editor();
  const kept = UNSHOWABLE[0][1];
  form.load(kept);
  form.type('not', 'Logika uvjeta');
  assert.deepEqual(form.condition(), { type: 'not', condition: kept });
  assert.throws(() => form.capture(), { message: text('criterionLocked') });
});

test('a group keeps its members as written while one of them is edited', () => {
  const form = editor();
  const strict = { type: 'cellValue', sheet: 'List1', cell: 'A1', equals: 'Da', caseSensitive: true };
  const plainValue = { type: 'cellValue', sheet: 'List1', cell: 'A2', equals: 5 };
  form.load({ type: 'all', conditions: [strict, plainValue] });
  form.member(1);
  assert.equal(form.keptNote(), false, 'a criterion the form shows is editable');
  form.type('6', 'Očekivano');
  form.press('Ažuriraj odabrani kriterij');
  assert.deepEqual(form.condition(), { type: 'all', conditions: [strict, { type: 'cellValue', sheet: 'List1', cell: 'A2', equals: 6 }] });
});

test('a criterion written under another type name keeps that name when edited', () => {
  const form = editor();
  form.load({ type: 'cellResult', sheet: 'Budžet', cell: 'B5', equals: 730 });
  form.type('731', 'Očekivano');
  assert.deepEqual(form.condition(), { type: 'cellResult', sheet: 'Budžet', cell: 'B5', equals: 731 });
  form.load({ type: 'cellFormula', sheet: 'Budžet', cell: 'B5', accept: ['=SUM(B2:B4)'] });
  form.type('B6', 'Ćelija');
  assert.deepEqual(form.condition(), { type: 'cellFormula', sheet: 'Budžet', cell: 'B6', accept: ['=SUM(B2:B4)'], ignoreAbsoluteMarkers: false, separatorInsensitive: true });
});

test('"Replace the criterion" turns a kept criterion into form fields the instructor edits', () => {
  const form = editor();
  form.load({ type: 'sheetExists', name: 'Podaci' });
  form.press(text('criterionReplace'));
  assert.deepEqual(form.statuses.pop(), [text('criterionReplaced'), false]);
  assert.equal(form.keptNote(), false);
  form.type('Podaci', 'List');
  assert.deepEqual(form.condition(), { type: 'sheetExists', sheet: 'Podaci' });
});

test('an ALL or ANY step is its group: the fields of a criterion not yet added do not refuse it', () => {
  for (const logic of ['all', 'any']) {
    const form = editor();
    form.load(null);
    form.type(logic, 'Logika uvjeta');
    form.type('value', 'Kriterij');
    form.type('A1', 'Ćelija');
    form.type('7', 'Očekivano');
    form.press('Dodaj kriterij u grupu');
    form.type('B1', 'Ćelija');
    form.press('Dodaj kriterij u grupu');
    form.press('Novi kriterij');
    form.type('formula', 'Kriterij');
    const expected = { type: logic, conditions: [{ type: 'value', sheet: 'List1', cell: 'A1', equals: 7 }, { type: 'value', sheet: 'List1', cell: 'B1', equals: 7 }] };
    assert.deepEqual(form.condition(), expected, `${logic}: an empty formula criterion in the fields does not count`);
  }
});

test('a criterion is removed from a group; the group then needs two again', () => {
  const form = editor();
  const member = (cell) => ({ type: 'value', sheet: 'List1', cell, equals: 1 });
  form.load({ type: 'any', conditions: [member('A1'), member('A2'), member('A3')] });
  form.member(1);
  form.press(text('removeMember'));
  assert.deepEqual(form.statuses.pop(), [text('memberRemoved'), false]);
  assert.equal(form.members().length, 2);
  assert.deepEqual(form.condition(), { type: 'any', conditions: [member('A1'), member('A3')] });
  form.member(0);
  form.press(text('removeMember'));
  assert.throws(() => form.condition(), { message: 'ANY treba imati barem dva kriterija.' });
  form.press(text('removeMember'));
  assert.deepEqual(form.statuses.pop(), [text('chooseMember'), true]);
});

test('a formula criterion without its switches keeps the strict $ check, untouched or edited', () => {
  const form = editor();
  const condition = { type: 'formula', sheet: 'List1', cell: 'B5', accept: ['=SUM($B$2:B4)'] };
  form.load(condition);
  assert.equal(form.keptNote(), false);
  assert.deepEqual(form.condition(), condition);
  form.type('B6', 'Ćelija');
  assert.equal(form.condition().ignoreAbsoluteMarkers, false, 'the form reads a missing switch as the check does');
});
