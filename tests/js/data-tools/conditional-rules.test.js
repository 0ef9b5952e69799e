'use strict';
// Conditional-format rules made and managed without a page: every rule type
// applied and matched, the dialog's refusals in order, the limits, Clear Rules
// splitting ranges, and the manager's reorder, duplicate and delete.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

const range = (minRow, minCol, maxRow = minRow, maxCol = minCol) => ({ minRow, maxRow, minCol, maxCol });

// A1:A6 holds 1, 5, 10, "apple", nothing, 5.
function editor() {
  const made = createEditorApp();
  const { app } = made;
  const sheet = () => app.state.workbook.activeSheet();
  [1, 5, 10, 'apple', null, 5].forEach((value, row) => {
    if (value !== null) app.state.workbook.setRaw(sheet(), row, 0, String(value));
  });
  const matched = () => [0, 1, 2, 3, 4, 5].filter((row) => {
    const effect = app.conditionalEffectsForCell(sheet(), row, 0);
    return effect.visual !== null || Object.keys(effect.style).length > 0;
  });
  const lastToast = () => (made.toasts.at(-1) || [''])[0];
  return { ...made, sheet, matched, lastToast };
}

const RULES = [
  ['greater', { value: '5' }, [2]],
  ['greaterOrEqual', { value: '5' }, [1, 2, 5]],
  ['less', { value: '5' }, [0]],
  ['lessOrEqual', { value: '5' }, [0, 1, 5]],
  ['equal', { value: '5' }, [1, 5]],
  ['notEqual', { value: '5' }, [0, 2, 3, 4]],
  ['between', { value: '10', value2: '5' }, [1, 2, 5]],
  ['notBetween', { value: '10', value2: '5' }, [0]],
  ['contains', { value: 'PP' }, [3]],
  ['notContains', { value: 'pp' }, [0, 1, 2, 4, 5]],
  ['beginsWith', { value: 'ap' }, [3]],
  ['endsWith', { value: 'LE' }, [3]],
  ['blank', {}, [4]],
  ['nonblank', {}, [0, 1, 2, 3, 5]],
  ['top', { value: '1' }, [2]],
  ['bottom', { value: '2' }, [0, 1, 5]],
  ['aboveAverage', {}, [2]],
  ['belowAverage', {}, [0, 1, 5]],
  ['duplicate', {}, [1, 5]],
  ['unique', {}, [0, 2, 3]],
  ['formula', { value: '=ISNUMBER(A1)' }, [0, 1, 2, 5]],
  ['dataBar', {}, [0, 1, 2, 5]],
  ['colorScale', {}, [0, 1, 2, 5]],
  ['iconSet', { visual: { iconSet: 'ratings5' } }, [0, 1, 2, 5]],
];

test('each of the 24 rule types, made through the dialog apply, matches its cells', () => {
  assert.equal(RULES.length, 24);
  for (const [type, settings, expected] of RULES) {
    const { app, sheet, matched } = editor();
    assert.equal(app.applyConditionalRule({ rangeText: 'A1:A6', type, fillColor: '#ffc7ce', ...settings }), true, type);
    assert.deepEqual(matched(), expected, type);
    const [rule] = sheet().conditionalFormats;
    assert.match(rule.id, /^cf-[0-9a-z]+-[0-9a-z]{5}$/);
    assert.equal(app.state.undoStack.at(-1).label, 'Conditional formatting');
    const visual = ['dataBar', 'colorScale', 'iconSet'].includes(type);
    assert.deepEqual(plain(rule.style), visual ? {} : { textColor: '#9c0006', fillColor: '#ffc7ce' }, type);
    assert.equal(rule.visual === null, !visual, type);
  }
});

test('operands a type does not take are stored empty, and the visual settings get their defaults', () => {
  const { app, sheet } = editor();
  app.applyConditionalRule({ rangeText: 'A1:A6', type: 'blank', value: '7', value2: '8', bold: true, fillColor: '' });
  app.applyConditionalRule({ rangeText: 'A1:A6', type: 'dataBar', value: '3', visual: { minLength: 'x', maxLength: '150', barColor: 'red' } });
  app.applyConditionalRule({ rangeText: 'A1:A6', type: 'iconSet', visual: { iconSet: 'flags' } });
  const [blank, bar, icons] = plain(sheet().conditionalFormats);
  assert.deepEqual([blank.value, blank.value2, blank.style], ['', '', { textColor: '#9c0006', bold: true }]);
  assert.deepEqual([bar.value, bar.visual.minLength, bar.visual.maxLength, bar.visual.barColor, bar.visual.borderColor], ['', 0, 100, '#63c796', '#63c796']);
  assert.deepEqual(icons.visual, { iconSet: 'flags', excelIconSet: '3Flags', showIconOnly: false });
  assert.deepEqual(plain(sheet().conditionalFormats.map(app.ruleSummary)), ['Blank cells', 'Data Bars', 'Icon Sets: ⚑ ⚑ ⚑']);
});

test('the dialog refuses in order, with the workbook unchanged', () => {
  const cases = [
    [{ rangeText: 'A1:', type: 'greater', value: 'x' }, 'Invalid range.'],
    [{ rangeText: 'A1:A100001', type: 'greater', value: 'x' }, 'Conditional formatting is limited to 100,000 cells per rule.'],
    [{ rangeText: 'A1:A5', type: 'greater', value: 'abc' }, 'Enter a numeric value.'],
    [{ rangeText: 'A1:A5', type: 'equal', value: '' }, 'Enter a numeric value.'],
    [{ rangeText: 'A1:A5', type: 'notBetween', value: '1', value2: '' }, 'Enter the second numeric value.'],
    [{ rangeText: 'A1:A5', type: 'top', value: '2.5' }, 'Item count must be a positive integer.'],
    [{ rangeText: 'A1:A5', type: 'bottom', value: '0' }, 'Item count must be a positive integer.'],
    [{ rangeText: 'A1:A5', type: 'formula', value: 'A1>0' }, 'Formula must start with =.'],
    [{ rangeText: 'A1:A5', type: 'formula', value: '=SUM(A1' }, 'Unclosed function call'],
    [{ rangeText: 'A1:A5', type: 'dataBar', visual: { minLength: '60', maxLength: '50' } }, 'Minimum length cannot exceed maximum length.'],
  ];
  for (const [settings, message] of cases) {
    const { app, sheet, lastToast } = editor();
    assert.equal(app.applyConditionalRule(settings), false, message);
    assert.equal(lastToast(), message);
    assert.equal((sheet().conditionalFormats || []).length, 0);
    assert.equal(app.state.undoStack.length, 0);
  }
  const { app } = editor();
  assert.equal(app.applyConditionalRule({ rangeText: 'A1:J10000', type: 'greater', value: '1' }), true, '100,000 cells are allowed');
});

// A1:A6 hold 1, 5, 10, "apple", nothing, 5.
test('numeric operands read as the grid reads typed numbers and are stored in plain form', () => {
  const cases = [
    ['greater', { value: '7,5' }, [2], ['7.5', '']],
    ['between', { value: '0,5', value2: '5,5' }, [0, 1, 5], ['0.5', '5.5']],
    ['lessOrEqual', { value: '1.000,5' }, [0, 1, 2, 5], ['1000.5', '']],
    ['top', { value: '2' }, [1, 2, 5], ['2', '']],
  ];
  for (const [type, settings, expected, stored] of cases) {
    const { app, sheet, matched } = editor();
    assert.equal(app.applyConditionalRule({ rangeText: 'A1:A6', type, fillColor: '#ffc7ce', ...settings }), true, type);
    assert.deepEqual(matched(), expected, type);
    assert.deepEqual([sheet().conditionalFormats[0].value, sheet().conditionalFormats[0].value2], stored, type);
  }
});

test('a 201st rule is refused; editing one of 200 keeps its id and place', () => {
  const { app, sheet, lastToast } = editor();
  sheet().conditionalFormats = Array.from({ length: 200 }, (unused, index) => ({ id: `cf-${index}`, range: range(0, 0), type: 'blank', value: '', value2: '', style: {}, visual: null, stopIfTrue: false }));
  assert.equal(app.applyConditionalRule({ rangeText: 'A1', type: 'nonblank' }), false);
  assert.equal(lastToast(), 'This sheet already has 200 conditional formatting rules.');
  assert.equal(app.applyConditionalRule({ ruleId: 'cf-7', rangeText: 'A1:A6', type: 'greater', value: '4' }), true);
  assert.equal(sheet().conditionalFormats.length, 200);
  assert.deepEqual(plain(sheet().conditionalFormats[7]).type, 'greater');
  assert.equal(sheet().conditionalFormats[7].id, 'cf-7');
  assert.equal(app.state.undoStack.at(-1).label, 'Edit conditional formatting');
  app.undo();
  assert.equal(sheet().conditionalFormats[7].type, 'blank');
});

test('a rule kept only for the document is never applied', () => {
  const { sheet, matched } = editor();
  sheet().conditionalFormats = [{ id: 'cf-odf', range: range(0, 0, 5, 0), type: 'nonblank', value: '', value2: '', style: { fillColor: '#ff0000' }, visual: null, odfPreservedOnly: true }];
  assert.deepEqual(matched(), []);
});

test('Clear Rules from the middle of a range leaves four rules; formula pieces move with their top-left', () => {
  const { app, sheet } = editor();
  sheet().conditionalFormats = [
    { id: 'cf-a', range: range(0, 0, 2, 2), type: 'formula', value: '=A1>0', value2: '', style: { bold: true }, visual: null, stopIfTrue: false },
    { id: 'cf-far', range: range(10, 10), type: 'blank', value: '', value2: '', style: {}, visual: null, stopIfTrue: false },
  ];
  app.selectStructureArea(range(1, 1), { row: 1, col: 1 });
  assert.equal(app.clearConditionalRules(), true);
  const rules = plain(sheet().conditionalFormats);
  assert.deepEqual(rules.map((rule) => [rule.range, rule.value]), [
    [range(0, 0, 0, 2), '=A1>0'],
    [range(2, 0, 2, 2), '=A3>0'],
    [range(1, 0), '=A2>0'],
    [range(1, 2), '=C2>0'],
    [range(10, 10), ''],
  ]);
  assert.equal(rules[0].id, 'cf-a');
  for (const rule of rules.slice(1, 4)) assert.match(rule.id, /^cf-a-part-[0-9a-z]+-[123]$/);
  assert.equal(app.state.undoStack.at(-1).label, 'Clear conditional formatting');
  app.selectStructureArea(range(20, 20), { row: 20, col: 20 });
  assert.equal(app.clearConditionalRules(), false, 'no rule meets the selection');
  assert.equal(app.state.undoStack.length, 1);
});

test('the manager moves, duplicates and deletes rules, each one undo step', () => {
  const { app, sheet } = editor();
  for (const value of ['1', '2', '3']) app.applyConditionalRule({ rangeText: 'A1:A6', type: 'greater', value });
  const order = () => plain(sheet().conditionalFormats.map((rule) => rule.value));
  const ids = sheet().conditionalFormats.map((rule) => rule.id);
  assert.equal(app.moveConditionalRule(ids[2], -1), true);
  assert.deepEqual(order(), ['1', '3', '2']);
  assert.equal(app.moveConditionalRule(ids[1], 1), false, 'the last rule cannot move down');
  assert.equal(app.duplicateConditionalRule(ids[0]), true);
  assert.deepEqual(order(), ['1', '1', '3', '2']);
  assert.notEqual(sheet().conditionalFormats[1].id, ids[0]);
  assert.equal(app.deleteConditionalRule(ids[2]), true);
  assert.deepEqual(order(), ['1', '1', '2']);
  assert.deepEqual(plain(app.state.undoStack.slice(-3).map((step) => step.label)), Array(3).fill('Manage conditional formatting'));
  app.undo();
  assert.deepEqual(order(), ['1', '1', '3', '2']);
});

test('the manager shows the rules of its scope whose summary or range holds the search text', () => {
  const { app } = editor();
  const rules = [
    { id: 'a', range: range(0, 0, 9, 0), type: 'greater', value: '5' },
    { id: 'b', range: range(0, 3, 4, 3), type: 'contains', value: 'Apple' },
    { id: 'c', range: range(20, 0), type: 'blank' },
  ];
  const shown = (scope, search) =>
    plain(app
      .conditionalVisibleRules(rules, {
        scope,
        search,
        selection: [range(2, 0, 2, 3)],
        overlaps: app.engines.model.rangesOverlap,
        summary: app.ruleSummary,
        rangeLabel: app.smartRangeLabel,
        lower: (text) => text.toLowerCase(),
      })
      .map(({ rule, index }) => `${rule.id}${index + 1}`));
  assert.deepEqual(shown('sheet', ''), ['a1', 'b2', 'c3']);
  assert.deepEqual(shown('selection', ''), ['a1', 'b2']);
  assert.deepEqual(shown('sheet', 'APPLE'), ['b2']);
  assert.deepEqual(shown('sheet', 'a21'), ['c3']);
  assert.deepEqual(shown('selection', 'blank'), []);
});
