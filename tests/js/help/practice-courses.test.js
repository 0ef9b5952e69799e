'use strict';
// Each practice course solved by following its own steps through the editor's
// commands: every step passes once done, and a fresh practice book fails the
// first checked step.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

async function practice(courseId) {
  const made = createEditorApp();
  const { app, page } = made;
  loadScripts(pageScripts('editor/assets/js/activity-validator.js', 'editor/assets/js/sheets-help'), undefined, page);
  const course = page.VemraFoliumHelpContent.courseById(courseId);
  const book = await app.startPracticeBook(course, 'Practice — course');
  assert.ok(book, 'the practice book starts');
  const { parseRange } = page.VemraActivityValidation;
  const session = { book, runs: new Map() };
  // Stands in for the panel's session: the what-if commands report their runs
  // through app.helpAnalysisEvent, as they do to the installed help.
  app.help = { analysisEvent: (kind, result) => session.runs.set(kind, { ...result }) };
  const at = (ref) => parseRange(ref);
  const does = {
    app,
    book,
    session,
    select(ref) {
      const range = at(ref);
      app.setRange({ row: range.minRow, col: range.minCol }, { row: range.maxRow, col: range.maxCol }, undefined, false);
    },
    type(ref, raw) {
      const range = at(ref);
      assert.equal(app.commitCellRaw(range.minRow, range.minCol, raw), true, `${ref} takes ${raw}`);
    },
    fill(source, target) {
      does.select(target);
      assert.ok(app.applyFill(at(source), at(target)), `fill ${source} to ${target}`);
    },
    goalSeek(target) {
      assert.equal(app.goalSeekOutcome({ setCell: 'B3', target, changingCell: 'B1' }).tone, 'success', `Goal Seek to ${target}`);
    },
    async dataTable(ref, rowInput, columnInput, replace = false) {
      does.select(ref);
      app.showDataTable();
      assert.equal((await app.dataTableOutcome({ rowInput, columnInput, replace })).tone, 'success', `Data Table over ${ref}`);
    },
    saveScenario(name, values) {
      app.rememberScenarioSheet(app.state.workbook.activeSheet());
      const rows = Object.entries(values).map(([address, text]) => ({ address, text, edited: true }));
      const saved = app.saveScenario({ id: '', name, rows });
      assert.equal(saved.tone, 'success', `scenario ${name}`);
      return saved.id;
    },
    // The field pane's own edits: its "Add to" list and its remove buttons.
    pivotAdd(caption, area) {
      const pane = app.state.pivotPane;
      const field = pane.captions.indexOf(caption);
      app.addPivotFieldToArea(app.state.pivotBuilderState, field, area, app.pivotFieldIsNumeric(pane.sample, field));
    },
    pivotRemove(area, caption) {
      const fields = app.state.pivotBuilderState;
      const field = app.state.pivotPane.captions.indexOf(caption);
      app.removePivotChip(fields, area, fields[area].findIndex((entry) => (typeof entry === 'number' ? entry : entry.field) === field));
    },
    async solve() {
      const outcome = await app.runSolverFor({
        objective: 'D2', variables: 'B2:C2', mode: 'max', target: '0', method: 'simplex', nonNegative: true,
        answer: false, sensitivity: false, sensitivityOption: false,
        constraints: [{ left: 'D3', relation: '<=', right: 'E3' }, { left: 'B2', relation: '<=', right: '6' }],
      });
      assert.equal(outcome.tone, 'success', outcome.text);
    },
  };
  const issue = (index) => page.VemraFoliumHelpParts.stepCheck.stepIssue(course.steps[index], session);
  return { ...made, course, book, does, issue, keys: keyboard(made) };
}

// The keys as the grid and the cell editor take them: a character on the grid
// starts an edit, further characters go into the editor's field, and the
// editor's own keys (Tab, Enter) end the edit and move as they do in the page.
function keyboard({ app, page, document }) {
  // The grid takes keys only from its own elements, as the page's keyboard owner tells them.
  page.Element = page.Element || class Element {};
  const element = (id, fields) => Object.assign(new page.Element(), { id, ...fields });
  const classes = new Set(['hidden']);
  const grid = element('gridCanvas', { focus() {} });
  const field = element('cellEditor', {
    style: {}, value: '', listeners: {},
    classList: { add: (name) => classes.add(name), remove: (name) => classes.delete(name), toggle: (name, on) => (on ? classes.add(name) : classes.delete(name)) },
    setAttribute() {}, focus() {}, setSelectionRange() {},
    addEventListener(type, handler) { (this.listeners[type] = this.listeners[type] || []).push(handler); },
  });
  document.elements.set('gridCanvas', grid);
  document.elements.set('cellEditor', field);
  document.querySelector = () => null;
  app.bindCellEditor();
  function press(key, modifiers = {}) {
    const event = { key, target: app.state.editing ? field : grid, currentTarget: field, defaultPrevented: false, preventDefault() { this.defaultPrevented = true; }, stopPropagation() {}, ...modifiers };
    if (!app.state.editing) app.handleKeydown(event);
    else if ([...key].length === 1) field.value += key;
    else field.listeners.keydown.forEach((handler) => handler(event));
  }
  // Words are typed, names in braces are keys: 'Item{Tab}Units{Enter}', '{Shift+ArrowRight}'.
  return (script) => {
    for (const [, key, text] of script.matchAll(/\{([^}]+)\}|([^{]+)/g)) {
      if (text) [...text].forEach((character) => press(character));
      else press(key.replace(/^Shift\+/, ''), { shiftKey: key.startsWith('Shift+') });
    }
  };
}

// The course's steps done as a student does them, one function per checked step.
const SOLUTIONS = {
  entry: [
    (d) => { d.type('A1', 'Item'); d.type('B1', 'Units'); },
    (d) => { d.type('A2', 'Pens'); d.type('B2', '8'); },
    (d) => d.select('A1:B2'),
  ],
  formatting: [
    (d) => { d.select('A1:B1'); d.app.applyStyle({ bold: true }); },
    (d) => { d.select('B2:B4'); d.app.applyStyle({ numFormat: 'percent' }); },
    (d) => { d.select('A1:B1'); d.app.applyStyle({ align: 'center' }); },
  ],
  formulas: [
    (d) => d.type('B5', '=SUM(B2:B4)'),
    (d) => d.type('B6', '=COUNT(B2:B4)'),
    (d) => d.type('B2', '17'),
  ],
  references: [
    (d) => d.type('C2', '=B2*(1+F1)'),
    (d) => d.fill('C2', 'C2:C4'),
    (d) => { d.type('C2', '=B2*(1+$F$1)'); d.fill('C2', 'C2:C4'); },
  ],
  conditionalFormulas: [
    (d) => d.type('D2', '=IF(B2>=E1,"Free","Paid")'),
    (d) => d.type('E6', '=SUMIF(C2:C5,E2,B2:B5)'),
    (d) => d.type('B2', '55'),
  ],
  lookup: [
    (d) => d.type('B2', '=XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4)'),
    (d) => d.type('A2', 'P-999'),
    (d) => d.type('B2', '=XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4,"Nije pronađeno")'),
  ],
  formulaErrors: [
    (d) => d.type('C2', '=SUM(B2:B4)'),
    (d) => { d.select('B3'); d.app.applyStyle({ numFormat: 'general' }); d.type('B3', '8'); },
    (d) => d.type('C7', '=IF(B8=0,0,B7/B8)'),
  ],
  conditional: [
    (d) => { d.select('C2:C5'); assert.ok(d.app.applyConditionalRule({ rangeText: 'C2:C5', type: 'greater', value: '10', bold: true })); },
  ],
  sorting: [
    (d) => { d.select('A2:C5'); d.app.state.activeCell = { row: 1, col: 2 }; assert.ok(d.app.sortSelection(true)); },
  ],
  filtering: [
    (d) => {
      d.select('A1:C5');
      d.app.enableOrOpenFilter();
      assert.ok(d.app.setFilterCriterion({ kind: 'sheet', id: 'sheet' }, 1, { type: 'values', allowed: ['string:North'] }, 'Filter'));
    },
    (d) => assert.ok(d.app.clearFilter()),
  ],
  chart: [
    (d) => d.select('A1:B4'),
    (d) => {
      const range = d.app.parseChartRange('A1:B4');
      assert.equal(d.app.applyChartDraft({ rangeText: 'A1:B4', draft: d.app.newChartDraft(range) }), '');
    },
    (d) => {
      const chart = d.app.state.workbook.activeSheet().charts[0];
      assert.equal(d.app.applyChartDraft({ chartId: chart.id, rangeText: 'A1:B4', draft: { ...plain(chart), showTitle: true, title: 'Units by item' } }), '');
    },
  ],
  pivot: [
    (d) => d.select('A1:D5'),
    (d) => assert.ok(d.app.showPivotDialog()),
    (d) => { d.pivotRemove('rows', 'Region'); d.pivotAdd('Product', 'rows'); },
    (d) => d.pivotAdd('Region', 'columns'),
    (d) => { d.pivotRemove('values', 'Orders'); d.pivotAdd('Units', 'values'); },
    (d) => assert.ok(d.app.applyPivotDialog()),
  ],
  goalSeek: [
    (d) => d.goalSeek('120'),
    (d) => d.type('B2', '8'),
    (d) => d.goalSeek('200'),
  ],
  dataTable: [
    (d) => d.dataTable('A5:B8', '', 'B1'),
    (d) => d.dataTable('E5:H7', 'B1', 'B2'),
    (d) => d.type('E7', '7'),
    (d) => d.dataTable('E5:H7', 'B1', 'B2', true),
  ],
  scenario: [
    (d) => d.saveScenario('Base', { B1: '10', B2: '5' }),
    (d) => d.saveScenario('Growth', { B1: '16', B2: '6' }),
    (d) => assert.ok(d.app.compareScenarios('B4, B5').rows),
    (d) => {
      const growth = d.app.state.workbook.activeSheet().scenarios.find((scenario) => scenario.name === 'Growth');
      assert.equal(d.app.applyScenario(growth.id, false).tone, 'success');
    },
  ],
  solver: [
    (d) => d.solve(),
    (d) => d.type('E3', '8'),
    (d) => d.solve(),
  ],
  validation: [
    (d) => {
      d.select('B2:B5');
      assert.ok(d.app.applyDataValidation({ rangeText: 'B2:B5', type: 'whole', operator: 'between', formula1: '1', formula2: '5', errorStyle: 'stop' }));
    },
    (d) => d.type('B2', '5'),
  ],
};

for (const [courseId, steps] of Object.entries(SOLUTIONS)) {
  test(`the ${courseId} course: a fresh book fails its first check and each step done passes`, async () => {
    const { course, does, issue, toasts } = await practice(courseId);
    assert.equal(steps.length, course.steps.length - 1, 'one solution per checked step');
    assert.equal(issue(0), '', 'the explanation passes');
    assert.notEqual(issue(1), '', 'an untouched practice book fails the first check');
    for (const [index, step] of steps.entries()) {
      await step(does);
      assert.equal(issue(index + 1), '', `step ${index + 1} passes once done`);
    }
    assert.deepEqual(toasts, []);
  });
}

test('the references course refuses the fixed reference before C2:C4 use $F$1', async () => {
  const { does, issue } = await practice('references');
  does.type('C2', '=B2*(1+F1)');
  does.fill('C2', 'C2:C4');
  assert.equal(issue(2), '');
  assert.equal(issue(3), 'retry');
});

// The program reads "," between arguments only: a formula with ";" shows
// #VALUE! and never passes; where ";" is its only fault, the student is told.
test('the IF and SUMIF course names ";" typed for "," and passes the formula written with commas', async () => {
  const { does, issue, book } = await practice('conditionalFormulas');
  const cases = [
    [1, 'D2', '=if(b2>=e1;"Free";"Paid")', 'formulaSeparator'],
    [1, 'D2', '=IF(B2>E1;"Free";"Paid")', 'retry'],
    [1, 'D2', '=IF(B2>=E1,"Free","Paid")', ''],
    [2, 'E6', '=SUMIF(C2:C5;E2;B2:B5)', 'formulaSeparator'],
    [2, 'E6', '=SUMIF(C2:C5,E2,B2:B5)', ''],
  ];
  for (const [step, ref, formula, expected] of cases) {
    does.type(ref, formula);
    assert.equal(issue(step), expected, formula);
  }
  assert.equal(book.bridge.value('', 1, 3), 'Paid');
});

test('the formula errors course sums 17 while B3 holds the text 8', async () => {
  const { does, issue, book } = await practice('formulaErrors');
  does.type('C2', '=SUM(B2:B4)');
  assert.equal(book.bridge.value('', 1, 2), 17);
  assert.equal(plain(book.bridge.cell('', 2, 1)).v, '8');
  assert.equal(issue(2), 'retry');
});

test('the authorship course follows the signed file through save, reopen and review', async () => {
  const { book, issue, app } = await practice('authorship');
  const file = { projectId: 'p-1', contentSha256: 'abc', signed: true };
  assert.equal(issue(1), 'saveSigned');
  book.recordFile('saved', { ...file, signed: false });
  assert.equal(issue(1), 'saveSigned', 'an unsigned save does not count');
  book.recordFile('saved', file);
  assert.equal(issue(1), '');
  book.recordFile('reviewed', file);
  assert.equal(issue(3), 'reviewSigned', 'evidence viewed before reopening does not count');
  book.recordFile('reopened', { ...file, contentSha256: 'other' });
  assert.equal(issue(2), 'reopenSigned', 'another file does not count');
  book.recordFile('reopened', file);
  book.recordFile('reviewed', { ...file, dirty: false });
  assert.equal(issue(2), '');
  assert.equal(issue(3), '');
  app.commitCellRaw(5, 5, 'changed');
  assert.equal(issue(3), 'reviewSigned', 'unsaved changes undo the reviewed mark');
});

test('leaving the practice sheet asks to return; another workbook ends the practice book', async () => {
  const { app, book, does, issue } = await practice('lookup');
  does.type('B2', '=XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4)');
  const prices = app.state.workbook.sheets[1];
  app.switchSheet(prices.id);
  assert.equal(issue(1), 'returnSheet');
  assert.equal(book.isCurrent(), true);
  app.loadWorkbookData(new app.engines.model.WorkbookModel().toJSON(), '', null, null);
  assert.equal(book.isCurrent(), false);
});

test('a what-if step wants its own run: results entered by hand, or a run with other cells, do not pass', async () => {
  const { does, issue } = await practice('goalSeek');
  does.type('B1', '24');
  assert.equal(issue(1), 'retry', 'B1 typed in, no Goal Seek run');
  does.type('B1', '10');
  assert.equal(does.app.goalSeekOutcome({ setCell: 'B3', target: '120', changingCell: 'B2' }).tone, 'success');
  assert.equal(issue(1), 'retry', 'a run changing B2');
});

test('the data table course fails while E7 changed but the table was not run again', async () => {
  const { does, issue } = await practice('dataTable');
  await does.dataTable('E5:H7', 'B1', 'B2');
  does.type('E7', '7');
  assert.equal(issue(4), 'retry');
});

test('the pivot course counts the field pane only while it is open on the practice sheet', async () => {
  const { app, does, issue } = await practice('pivot');
  assert.equal(issue(2), 'builder');
  does.select('A1:D4');
  assert.ok(app.showPivotDialog());
  assert.equal(issue(2), 'range', 'a pane over part of the table');
  app.closePivotDialog();
  does.select('A1:D5');
  assert.ok(app.showPivotDialog());
  assert.equal(issue(2), '');
  app.closePivotDialog();
  assert.equal(issue(2), 'builder', 'the fields left behind by a closed pane do not count');
  const other = app.state.workbook.addSheet('Copy');
  app.switchSheet(other.id);
  [[0, 0, 'Region'], [0, 1, 'Units'], [1, 0, 'North'], [1, 1, 5]].forEach(([row, col, raw]) => app.state.workbook.setRaw(other, row, col, raw));
  app.setRange({ row: 0, col: 0 }, { row: 4, col: 3 });
  assert.ok(app.showPivotDialog());
  assert.equal(issue(2), 'builder', 'a pane over another sheet');
});

test('the pivot course refuses a created table that is not the one asked for', async () => {
  const wrong = [
    ['on the practice sheet', (d) => { d.app.state.pivotPane.destination = 'current'; }, 'needOutput'],
    ['without grand totals', (d) => { d.app.state.pivotPane.grandTotals = false; }, 'needTotals'],
    ['counting the units', (d) => { d.app.state.pivotBuilderState.values[0].aggregate = 'count'; }, 'needValues'],
    ['rows and columns swapped', (d) => { d.pivotAdd('Product', 'columns'); d.pivotAdd('Region', 'rows'); }, 'needRows'],
    ['another field in the columns', (d) => d.pivotAdd('Orders', 'columns'), 'needColumns'],
    ['filtered to one number of orders', (d) => {
      d.pivotAdd('Orders', 'filters');
      d.app.state.pivotBuilderState.filters[0].allowed = [2];
    }, 'needTotals'],
  ];
  for (const [name, spoil, expected] of wrong) {
    const { does, issue, toasts } = await practice('pivot');
    for (const step of SOLUTIONS.pivot.slice(0, -1)) step(does);
    spoil(does);
    assert.ok(does.app.applyPivotDialog(), name);
    assert.equal(issue(6), expected, name);
    assert.deepEqual(toasts, [], name);
  }
});

test('the data entry course done with the real keys: Enter moves down from B1 to B2, so row 2 starts with a click on A2', async () => {
  const { app, does, issue, keys } = await practice('entry');
  does.select('A1');
  keys('Item{Tab}Units{Enter}');
  assert.equal(issue(1), '');
  assert.deepEqual(plain(app.state.activeCell), { row: 1, col: 1 }, 'B2 is active after the headings');
  does.select('A2');
  keys('Pens{Tab}8{Enter}');
  assert.equal(issue(2), '');
  does.select('A1');
  keys('{Shift+ArrowRight}{Shift+ArrowDown}');
  assert.equal(issue(3), '');
});

test('a data entry row that fails names its cause: the wrong cell before the wrong value', async () => {
  const cases = [
    ['typed on from B2 without a click on A2', (d) => d.keys('Pens{Tab}8{Enter}'), 'pensInA2'],
    ['Pens in A2, B2 left empty', (d) => { d.does.select('A2'); d.keys('Pens{Enter}'); }, 'eightInB2'],
    ['Pens in A2, 9 in B2', (d) => { d.does.select('A2'); d.keys('Pens{Tab}9{Enter}'); }, 'eightInB2'],
    ['8 in B2 stored as text', (d) => {
      d.does.select('B2');
      d.app.applyStyle({ numFormat: 'text' });
      d.does.select('A2');
      d.keys('Pens{Tab}8{Enter}');
    }, 'retry'],
  ];
  for (const [name, act, expected] of cases) {
    const made = await practice('entry');
    made.does.select('A1');
    made.keys('Item{Tab}Units{Enter}');
    act(made);
    assert.equal(made.issue(2), expected, name);
  }
});

test('every key the help texts tell a student to press is one the grid acts on', () => {
  const { app, page } = createEditorApp();
  loadScripts(pageScripts('editor/assets/js/sheets-help-content'), undefined, page);
  const texts = page.VemraFoliumHelpContentParts.texts;
  const KEYS = { tab: 'Tab', enter: 'Enter', right: 'ArrowRight', left: 'ArrowLeft', up: 'ArrowUp', down: 'ArrowDown' };
  const events = new Map();
  // Shortcuts are written alike in every language; the plain keys are read from the English texts.
  for (const lang of ['en', 'hr', 'sl']) {
    for (const [shortcut, letter] of JSON.stringify(texts[lang]).matchAll(/\bCtrl\+(\w)\b/g)) events.set(shortcut, { key: letter.toLowerCase(), ctrlKey: true });
  }
  for (const [, key] of JSON.stringify(texts.en).matchAll(/\bpress (?:the )?(Tab|Enter|Right|Left|Up|Down)\b/g)) events.set(key, { key: KEYS[key.toLowerCase()] });
  assert.ok(events.has('Tab') && events.has('Enter'), 'the texts are read');
  for (const [named, event] of events) assert.notEqual(app.gridKeyAction(event, {}), null, `${named} does something in the grid`);
});
