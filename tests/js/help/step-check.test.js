'use strict';
// Checking practice steps: the order of the step's checks, the session rules
// around them (practice sheet, pivot issues, analysis runs) and the search.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const page = loadScripts(pageScripts('editor/assets/js/activity-validator.js', 'editor/assets/js/sheets-help'));
const { checkStep, stepIssue } = page.VemraFoliumHelpParts.stepCheck;
const { fold, searchTopics } = page.VemraFoliumHelpParts.search;
const content = page.VemraFoliumHelpContent;

// A bridge over a map of stored cells ("A1" -> record) and fixed answers.
function bridge({ cells = {}, values = {}, ...answers } = {}) {
  const { formatA1 } = page.VemraActivityValidation;
  return {
    cell: (sheet, row, col) => cells[formatA1(row, col)] || null,
    value: (sheet, row, col) => values[formatA1(row, col)] ?? (cells[formatA1(row, col)] || {}).v ?? '',
    rules: (kind) => (answers.rules || []).filter((rule) => rule.kind === kind),
    filter: () => answers.filter || null,
    scenarios: () => answers.scenarios || [],
    solverModel: () => answers.solverModel || null,
    charts: () => answers.charts || [],
    pivotBuilder: () => answers.builder || null,
    pivots: () => answers.pivots || [],
    selection: () => answers.selection || null,
  };
}

const TRUE = { type: 'cellValue', cell: 'A1', equals: 'yes' };
const FALSE = { type: 'cellValue', cell: 'A1', equals: 'no' };
const RULE = { kind: 'conditional', range: 'C2:C5', type: 'greater', value: 10, bold: true };
const withRule = (value) => bridge({ cells: { A1: { v: 'yes' } }, rules: [{ kind: 'conditional', range: 'C2:C5', type: 'greater', value, bold: true }] });

test('checkStep: each check in its order decides the step', () => {
  const cases = [
    ['an explanation passes', { explanation: true, condition: FALSE }, bridge(), true],
    ['a failing condition fails before the rule', { condition: FALSE, rule: RULE }, withRule('10'), false],
    ['the rule decides after a passing condition', { condition: TRUE, rule: { ...RULE, value: 11 } }, withRule('10'), false],
    ['"10" stored as text equals the number 10', { rule: RULE }, withRule('10'), true],
    ['an empty value does not equal 10', { rule: RULE }, withRule(''), false],
    ['the rule is decided before a failing near', { rule: RULE, near: { cell: 'B1', value: 3 } }, withRule(10), true],
    ['a condition alone passes', { condition: TRUE }, bridge({ cells: { A1: { v: 'yes' } } }), true],
    ['a condition passes before a chart is looked for', { condition: TRUE, chart: { type: 'column', range: 'A1:B4' } }, bridge({ cells: { A1: { v: 'yes' } } }), true],
    ['near within 1e-6', { near: { cell: 'B1', value: 24 } }, bridge({ values: { B1: 24.0000001 } }), true],
    ['near rejects a text', { near: { cell: 'B1', value: 24 } }, bridge({ values: { B1: '24' } }), false],
    ['a numeric cell must store a number', { numericCell: 'B3', condition: TRUE }, bridge({ cells: { A1: { v: 'yes' }, B3: { v: '8' } } }), false],
    ['a filter needs the same hidden rows', { filter: { range: 'A1:C5', hiddenRows: [2, 4], columns: [1] } }, bridge({ filter: { range: 'A1:C5', hiddenRows: [2], columns: [1] } }), false],
    ['a filter on the range with the same rows and columns', { filter: { range: 'A1:C5', hiddenRows: [2, 4], columns: [1] } }, bridge({ filter: { range: 'A1:C5', hiddenRows: [2, 4], columns: [1] } }), true],
  ];
  for (const [name, step, on, expected] of cases) assert.equal(checkStep(step, on), expected, name);
});

test('checkStep: a chart needs its type, exact range, headers, labels, column series and the title in any case', () => {
  const chart = { type: 'column', range: 'A1:B4', firstRowHeaders: true, firstColLabels: true, seriesByRows: false, title: ' units BY item ', showTitle: true };
  const step = { chart: { type: 'column', range: 'A1:B4', title: 'Units by item' } };
  assert.equal(checkStep(step, bridge({ charts: [chart] })), true);
  for (const change of [{ type: 'bar' }, { range: 'A1:B5' }, { seriesByRows: true }, { firstRowHeaders: false }, { showTitle: false }, { title: 'Units' }]) {
    assert.equal(checkStep(step, bridge({ charts: [{ ...chart, ...change }] })), false, JSON.stringify(change));
  }
});

test('checkStep: scenarios by name with exactly the expected inputs', () => {
  const step = { scenarios: [{ name: 'Growth', inputs: { B1: 16, B2: 6 } }] };
  const scenario = (inputs) => bridge({ scenarios: [{ name: 'growth', inputs }] });
  assert.equal(checkStep(step, scenario([{ ref: { row: 0, col: 1 }, value: 16 }, { ref: { row: 1, col: 1 }, value: 6 }])), true);
  assert.equal(checkStep(step, scenario([{ ref: { row: 0, col: 1 }, value: 16 }])), false);
  assert.equal(checkStep(step, scenario([{ ref: { row: 0, col: 1 }, value: 16 }, { ref: { row: 1, col: 1 }, value: 7 }])), false);
});

test('checkStep: the Solver model must be the course model', () => {
  const model = {
    method: 'simplex', mode: 'max', nonNegative: true, objective: { row: 1, col: 3 }, variables: { minRow: 1, maxRow: 1, minCol: 1, maxCol: 2 },
    constraints: [
      { relation: '<=', lhs: { row: 2, col: 3 }, rhs: { kind: 'cell', ref: { row: 2, col: 4 } } },
      { relation: '<=', lhs: { row: 1, col: 1 }, rhs: { kind: 'number', value: 6 } },
    ],
  };
  const step = { solver: true };
  assert.equal(checkStep(step, bridge({ solverModel: model })), true);
  const changes = [
    { method: 'nonlinear' }, { mode: 'min' }, { nonNegative: false }, { objective: { row: 2, col: 3 } },
    { constraints: model.constraints.slice(0, 1) },
    { constraints: [...model.constraints, { relation: '>=', lhs: { row: 1, col: 2 }, rhs: { kind: 'number', value: 0 } }] },
    { constraints: [model.constraints[0], { relation: '<=', lhs: { row: 1, col: 1 }, rhs: { kind: 'number', value: 5 } }] },
  ];
  for (const change of changes) assert.equal(checkStep(step, bridge({ solverModel: { ...model, ...change } })), false, JSON.stringify(change));
});

test('stepIssue: every checked step but pivot and file steps asks to return to the practice sheet', () => {
  const book = { onSheet: () => false, bridge: bridge(), fileProgress: () => false };
  for (const course of content.courses) {
    for (const step of course.steps.slice(1)) {
      const issue = stepIssue(step, { book, runs: new Map() });
      if (step.pivot || step.file) assert.notEqual(issue, 'returnSheet', course.id);
      else assert.equal(issue, 'returnSheet', course.id);
    }
  }
});

test('stepIssue: file steps, analysis runs and the pivot issues', () => {
  const book = (answers, progress = () => false) => ({ onSheet: () => true, bridge: bridge(answers), fileProgress: progress });
  const session = (answers, runs = [], progress) => ({ book: book(answers, progress), runs: new Map(runs) });
  assert.equal(stepIssue({ file: 'saved', retry: 'saveSigned' }, session({})), 'saveSigned');
  assert.equal(stepIssue({ file: 'saved', retry: 'saveSigned' }, session({}, [], (stage) => stage === 'saved')), '');

  const seek = { analysis: { kind: 'goalSeek', objective: 'B3', input: 'B1', target: 120 }, near: { cell: 'B1', value: 24 } };
  const values = { values: { B1: 24 } };
  assert.equal(stepIssue(seek, session(values)), 'retry');
  assert.equal(stepIssue(seek, session(values, [['goalSeek', { objective: 'B3', input: 'B1', target: 200 }]])), 'retry');
  assert.equal(stepIssue(seek, session(values, [['goalSeek', { objective: 'B3', input: 'B1', target: 120 }]])), '');
  const compare = { analysis: { kind: 'scenarioCompare', outputs: ['B4', 'B5'] } };
  assert.equal(stepIssue(compare, session({}, [['scenarioCompare', { outputs: ['B4'] }]])), 'retry');

  const pivot = content.courseById('pivot').steps;
  const fields = { sourceRange: 'A1:D5', rows: [1], columns: [0], values: [{ field: 3, aggregate: 'sum' }] };
  const output = pivot[6].pivot.output;
  const done = { ...fields, onNewSheet: true, grandTotals: true, filtered: false, output };
  const cases = [
    [pivot[2], {}, 'builder'],
    [pivot[2], { builder: { ...fields, sourceRange: 'A1:D4' } }, 'range'],
    [pivot[2], { builder: { sourceRange: 'A1:D5', rows: [], columns: [], values: [] } }, ''],
    [pivot[3], { builder: { ...fields, rows: [0] } }, 'needRows'],
    [pivot[4], { builder: { ...fields, columns: [] } }, 'needColumns'],
    [pivot[5], { builder: { ...fields, values: [{ field: 3, aggregate: 'count' }] } }, 'needValues'],
    [pivot[6], {}, 'needOutput'],
    [pivot[6], { pivots: [{ ...done, onNewSheet: false }] }, 'needOutput'],
    [pivot[6], { pivots: [{ ...done, filtered: true }] }, 'needTotals'],
    [pivot[6], { pivots: [{ ...done, output: null }] }, 'needTotals'],
    [pivot[6], { pivots: [{ ...done, rows: [0] }, done] }, ''],
  ];
  for (const [step, answers, expected] of cases) {
    const offSheet = { book: { ...book(answers), onSheet: () => false }, runs: new Map() };
    assert.equal(stepIssue(step, offSheet), expected, JSON.stringify(answers).slice(0, 80));
  }
});

test('search folds case and accents, "đ" as "d", and needs every word', () => {
  assert.equal(fold('Ćelija ĐAK Šuma'), 'celija dak suma');
  const texts = content.locale('hr');
  const found = (query) => searchTopics(texts, content.writtenGroups, query).flatMap((group) => group.topics);
  assert.ok(found('pronadeno').includes('lookup'), 'a word typed without its "đ" finds the topic');
  assert.ok(found('CELIJA').includes('entry'), 'upper case without the accent');
  assert.deepEqual(JSON.parse(JSON.stringify(found('dijeljenje nulom'))), ['formulaErrors']);
  assert.deepEqual(JSON.parse(JSON.stringify(found('nulom xyzzy'))), []);
  assert.equal(found('').length, 23);
});
