'use strict';
// Defined names without a page: validity, scopes, the in-use guard, the limits
// of the Define Name dialog's apply, LAMBDA parameters and going to a range.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const range = (minRow, minCol, maxRow = minRow, maxCol = minCol) => ({ minRow, maxRow, minCol, maxCol });

// A stand-in for the dialog's fields, which the apply reads by id.
function dialogFields(document) {
  const fields = {};
  for (const id of ['defineNameModalBody', 'defineNameModal', 'definedNameText', 'definedNameScope', 'definedNameRefersTo', 'definedNameDescription', 'definedNameError']) {
    const node = {
      id, value: '', textContent: '', hidden: false, children: [],
      classList: { add() {}, remove() {}, toggle() {}, contains: () => false },
      focus() {}, append(...nodes) { this.children.push(...nodes); }, replaceChildren(...nodes) { this.children = nodes; }, setAttribute() {},
    };
    fields[id] = node;
    document.elements.set(id, node);
  }
  document.createElement = (tag) => ({ tag, className: '', textContent: '', value: '', append() {}, setAttribute() {} });
  return fields;
}

function editor() {
  const made = createEditorApp();
  const fields = dialogFields(made.document);
  const { app } = made;
  const workbook = () => app.state.workbook;
  // Applies the dialog as a user would fill it in; returns [applied, error line].
  const define = ({ name, refersTo, scope = 'workbook', description = '' }, existing = null) => {
    app.showDefineName(existing);
    Object.assign(fields.definedNameText, { value: name });
    fields.definedNameScope.value = scope;
    fields.definedNameRefersTo.value = refersTo;
    fields.definedNameDescription.value = description;
    fields.definedNameError.textContent = '';
    return [app.applyDefinedName(), fields.definedNameError.textContent];
  };
  const named = (text) => workbook().namedRanges.find((item) => item.name === text);
  return { ...made, fields, workbook, define, named };
}

test('which texts make a valid name', () => {
  const { app } = editor();
  for (const name of ['Tax_rate', '_x', 'a.b', 'RC_1', 'Rate2024x', 'ABCD1', 'x'.repeat(80)]) assert.equal(app.validDefinedName(name), true, name);
  for (const name of ['1abc', 'R1C1', 'r', 'C', 'true', 'FALSE', 'A1', 'XFD1048576', 'R5', 'rc', 'x'.repeat(81), '', 'a b', 'é']) assert.equal(app.validDefinedName(name), false, name);
});

test('a refused name says why: characters outside A to Z, or the shape of a reference', () => {
  const { define, workbook } = editor();
  const characters = 'A name starts with a letter A to Z or an underscore, followed by letters A to Z, digits, underscores or full stops.';
  const reference = 'A name cannot be TRUE, FALSE or a cell reference such as A1, AB12, R or R1C1.';
  const cases = [
    ['Cijena_č', characters], ['Größe', characters], ['1abc', characters], ['a b', characters],
    ['AB12', reference], ['R2C3', reference], ['true', reference], ['c', reference],
    ['x'.repeat(81), 'Enter a valid, unique name.'],
  ];
  for (const [name, message] of cases) assert.deepEqual(define({ name, refersTo: '=1' }), [false, message], name);
  assert.equal(workbook().namedRanges.length, 0);
  const croatian = editor();
  croatian.app.state.language = 'hr';
  assert.deepEqual(croatian.define({ name: 'Cijena_č', refersTo: '=1' }),
    [false, 'Naziv počinje slovom od A do Z ili podvlakom, a nastavlja se slovima od A do Z, znamenkama, podvlakama ili točkama.']);
});

test('a worksheet name hides a workbook name of the same text on its own sheet only', () => {
  const { app, workbook, define } = editor();
  const second = workbook().addSheet('Sheet2');
  workbook().activateSheet(workbook().sheets[0].id);
  assert.deepEqual(define({ name: 'Rate', refersTo: '=0.2' }), [true, '']);
  assert.deepEqual(define({ name: 'RATE', refersTo: '=0.25', scope: 'worksheet' }), [true, '']);
  assert.deepEqual(define({ name: 'rate', refersTo: '=1' }), [false, 'Enter a valid, unique name.']);
  const [sheet1] = workbook().sheets;
  assert.equal(app.definedNameByName(' rate ', sheet1).formula, '=0.25');
  assert.equal(app.definedNameByName('rate', second).formula, '=0.2');
  assert.deepEqual(plain(app.availableDefinedNames(sheet1).map((item) => item.name)), ['RATE']);
  workbook().setRaw(sheet1, 0, 0, '=rate*2');
  workbook().setRaw(second, 0, 0, '=rate*2');
  assert.equal(app.state.calcEngine.evaluateCell(sheet1, 0, 0), 0.5);
  assert.equal(app.state.calcEngine.evaluateCell(second, 0, 0), 0.4);
});

test('the in-use guard: delete and rename refused, case, reference and description changes allowed', () => {
  const { app, workbook, define, named, toasts } = editor();
  const [sheet1] = workbook().sheets;
  define({ name: 'Rate', refersTo: 'B1' });
  define({ name: 'Unused', refersTo: 'B2' });
  workbook().setRaw(sheet1, 4, 4, '=Rate*2');
  assert.equal(app.definedNameIsInUse(named('Rate')), true);
  assert.equal(app.definedNameIsInUse(named('Unused')), false);
  const inUse = 'This name is still in use. Update its references before renaming, changing its scope, or deleting it.';
  assert.equal(app.deleteDefinedName(named('Rate')), false);
  assert.equal(toasts.at(-1)[0], inUse);
  assert.deepEqual(define({ name: 'Tax', refersTo: 'B1' }, named('Rate')), [false, inUse]);
  assert.deepEqual(define({ name: 'Rate', refersTo: 'B1', scope: 'worksheet' }, named('Rate')), [false, inUse]);
  assert.deepEqual(define({ name: 'RATE', refersTo: 'C3', description: 'x'.repeat(300) }, named('Rate')), [true, '']);
  assert.deepEqual(plain(named('RATE').range), range(2, 2));
  assert.equal(named('RATE').description.length, 255);
  assert.equal(workbook().getCell(sheet1, 4, 4).f, '=Rate*2');
  assert.equal(app.deleteDefinedName(named('Unused')), true);
  assert.deepEqual(plain(app.state.undoStack.map((step) => step.label)), ['Define name', 'Define name', 'Edit defined name', 'Delete named range']);
});

test('a name used by another name, by a rule or by a calculated column is in use where it resolves', () => {
  const { app, workbook, define, named } = editor();
  const [sheet1] = workbook().sheets;
  const second = workbook().addSheet('Sheet2');
  workbook().activateSheet(sheet1.id);
  define({ name: 'Base', refersTo: '=10' });
  define({ name: 'Double', refersTo: '=Base*2' });
  assert.equal(app.definedNameIsInUse(named('Base')), true);
  define({ name: 'Local', refersTo: '=1', scope: 'worksheet' });
  second.conditionalFormats = [{ range: range(0, 0), type: 'formula', value: '=Local>0' }];
  assert.equal(app.definedNameIsInUse(named('Local')), false, 'Sheet2 does not see the Sheet1 name');
  sheet1.dataValidations = [{ range: range(0, 0), type: 'custom', formula1: '=A1<Local' }];
  assert.equal(app.definedNameIsInUse(named('Local')), true);
  define({ name: 'Other', refersTo: '=3' });
  sheet1.tables = [{ name: 'T', range: range(0, 0, 3, 1), calculatedColumns: { 1: { formula: '=Other+1', sourceRow: 1, exceptions: [] } } }];
  assert.equal(app.definedNameIsInUse(named('Other')), true);
});

test('refusals of the apply: invalid text or reference, a bare "=", a long formula, a vanished name, the 500-name limit', () => {
  const { app, workbook, define } = editor();
  const invalid = 'Enter a valid, unique name.';
  assert.deepEqual(define({ name: 'A1', refersTo: 'B1' }), [false, 'A name cannot be TRUE, FALSE or a cell reference such as A1, AB12, R or R1C1.']);
  for (const fields of [{ name: 'ok', refersTo: 'nowhere' }, { name: 'ok', refersTo: ' = ' }, { name: 'ok', refersTo: `=${'1+'.repeat(16383)}1` }]) {
    assert.deepEqual(define(fields), [false, invalid], fields.refersTo.slice(0, 10));
  }
  assert.deepEqual(define({ name: 'ok', refersTo: `=${'1+'.repeat(16382)}1` }), [true, '']);
  const gone = { ...workbook().namedRanges[0] };
  assert.deepEqual(define({ name: 'ok', refersTo: '=1' }, gone), [false, invalid]);
  for (let index = workbook().namedRanges.length; index < 500; index += 1) workbook().namedRanges.push({ id: `n${index}`, name: `n${index}`, sheetId: workbook().sheets[0].id, scope: 'workbook', description: '', formula: '=1' });
  assert.deepEqual(define({ name: 'last', refersTo: '=1' }), [false, 'There are already 500 defined names in this workbook.']);
  assert.equal(workbook().namedRanges.length, 500);
});

test('a kept text may stay invalid; a new record carries its id, anchor and scope sheet', () => {
  const { app, workbook, define, named } = editor();
  const [sheet1] = workbook().sheets;
  workbook().namedRanges.push({ id: 'name-old', name: 'R2D2', sheetId: sheet1.id, scope: 'workbook', description: '', formula: '=1' });
  assert.deepEqual(define({ name: 'R2D2', refersTo: '=2' }, named('R2D2')), [true, '']);
  app.setRange({ row: 1, col: 1 }, { row: 3, col: 2 }, undefined, false);
  app.showDefineName(null);
  assert.equal(app.document.getElementById('definedNameRefersTo').value, 'B2:C4');
  define({ name: 'Area', refersTo: '$B$2:$C$4', scope: 'worksheet' });
  const area = plain(named('Area'));
  assert.match(area.id, /^name-[0-9a-z]+-[0-9a-z]{5}$/);
  assert.deepEqual({ ...area, id: '' }, { id: '', name: 'Area', sheetId: sheet1.id, scope: 'worksheet', scopeSheetId: sheet1.id, description: '', range: range(1, 1, 3, 2) });
});

test('"=" and one reference, as the Name Manager shows a range name, makes a range name on that sheet', () => {
  const { app, workbook, define, named } = editor();
  const marks = workbook().addSheet('Razred 1A', { activate: false });
  const [sheet1] = workbook().sheets;
  const cases = [
    ["='Razred 1A'!$C$2:$E$13", marks.id, range(1, 2, 12, 4)],
    ['=razred 1a!C2:E13', marks.id, range(1, 2, 12, 4)],
    ['=$C$2:$E$13', sheet1.id, range(1, 2, 12, 4)],
    ['= Sheet1!B7', sheet1.id, range(6, 1)],
  ];
  cases.forEach(([refersTo, sheetId, area], i) => {
    assert.deepEqual(define({ name: `Area_${i}`, refersTo, scope: 'worksheet' }), [true, ''], refersTo);
    const record = plain(named(`Area_${i}`));
    assert.deepEqual([record.sheetId, record.scopeSheetId, record.range, record.formula], [sheetId, sheet1.id, area, undefined], refersTo);
  });
  // Anything else after "=" stays a formula, a missing sheet included.
  for (const [i, refersTo] of ['=$C$2:$E$13*2', '=Nowhere!A1:B2', '=SUM(A1:B2)', '=A1:B2 C3', '=Rate'].entries()) {
    define({ name: `Formula_${i}`, refersTo });
    assert.deepEqual([named(`Formula_${i}`).formula, named(`Formula_${i}`).range], [refersTo, undefined], refersTo);
  }
});

test('LAMBDA parameters and what formula assistance offers', () => {
  const { app, define } = editor();
  const cases = [
    ['=LAMBDA(x, y, x+y)', ['x', 'y']],
    [' = lambda (\n a,\n "b,c",\n IF(a>1, {1,2}, a)\n) ', ['a']],
    ['=LAMBDA(x)', []],
    ['=SUM(1,2)', []],
  ];
  for (const [formula, parameters] of cases) assert.deepEqual(plain(app.lambdaParameters({ formula })), parameters, formula);
  assert.deepEqual(plain(app.lambdaParameters({ range: range(0, 0) })), []);
  define({ name: 'AddUp', refersTo: '=LAMBDA(x, y, x+y)', description: 'Adds two numbers' });
  define({ name: 'Scale', refersTo: '=2', scope: 'worksheet' });
  assert.deepEqual(plain(app.definedNameSuggestions()), [
    { kind: 'name', name: 'Scale', insert: 'Scale', signature: 'Scale()', note: 'Worksheet: Sheet1' },
    { kind: 'lambda', name: 'AddUp', insert: 'AddUp(', signature: 'AddUp(x, y)', note: 'Adds two numbers' },
  ]);
});

test('going to a range name activates its sheet; a hidden sheet refuses', () => {
  const { app, workbook, define, named, toasts } = editor();
  const second = workbook().addSheet('Data');
  define({ name: 'Table1Area', refersTo: 'C5:D9' });
  named('Table1Area').sheetId = second.id;
  assert.equal(app.goToDefinedName(named('Table1Area')), true);
  assert.equal(workbook().activeSheet(), second);
  assert.deepEqual(plain(app.normalizeSelection()), range(4, 2, 8, 3));
  assert.deepEqual(plain(app.state.activeCell), { row: 4, col: 2 });
  assert.equal(app.definedNameForRange(range(4, 2, 8, 3)), 'Table1Area');
  app.switchSheet(workbook().sheets[0].id);
  second.hidden = true;
  assert.equal(app.goToDefinedName(named('Table1Area')), false);
  assert.equal(toasts.at(-1)[0], 'The named range is on a hidden sheet. Show the sheet before going to the range.');
  assert.equal(app.goToNameBoxText('table1area'), false);
  assert.equal(app.goToNameBoxText('B7'), true);
});
