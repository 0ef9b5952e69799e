'use strict';
// The what-if tools in the composed editor without a page: Goal Seek's checks,
// result and undo step, Data Table runs, the Solver's form checks, its reason
// texts and the layout of its report sheets.
const test = require('node:test');
const assert = require('node:assert/strict');
const { plain } = require('../helpers/editor-app.js');
const { editor, selectRange, form } = require('./what-if-editor.js');

test('Goal Seek writes the input that reaches the target as one undo step and reports 10 significant digits', () => {
  const { app, value } = editor({ B1: 1, B3: '=B1*2' });
  const outcome = app.goalSeekOutcome({ setCell: 'b3', target: '10', changingCell: '$B$1' });
  assert.deepEqual(plain(outcome), { text: 'B1 = 5.000000000 · B3 = 10.00000000', tone: 'success' });
  assert.ok(Math.abs(value('B1') - 5) < 1e-9);
  assert.equal(app.state.undoStack.length, 1);
  assert.equal(app.state.undoStack[0].label, 'Goal Seek');
  app.undo();
  assert.equal(value('B1'), 1);
});

test('Goal Seek reads a percentage target and leaves the cell alone when it already fits', () => {
  const { app, value } = editor({ B1: 0.05, B3: '=B1*2' });
  const outcome = app.goalSeekOutcome({ setCell: 'B3', target: '10%', changingCell: 'B1' });
  assert.equal(outcome.tone, 'success');
  assert.equal(value('B1'), 0.05);
  assert.equal(app.state.undoStack.length, 0);
});

test('Goal Seek refusals, each with its message and nothing written', () => {
  const cases = [
    [{ B1: 1, B3: '=B1*2' }, { setCell: 'B3', target: 'ten', changingCell: 'B1' }, 'Check the cell addresses and enter a numeric target.'],
    [{ B1: 1, B3: '=B1*2' }, { setCell: 'B3:C4', target: '1', changingCell: 'B1' }, 'Check the cell addresses and enter a numeric target.'],
    [{ B1: 1, B3: 7 }, { setCell: 'B3', target: '10', changingCell: 'B1' }, 'The set cell must contain a formula.'],
    [{ B1: 'text', B3: '=LEN(B1)' }, { setCell: 'B3', target: '10', changingCell: 'B1' }, 'Choose a numeric or empty input cell outside formulas, merged cells, tables and spilled ranges.'],
    [{ A1: '=SEQUENCE(3)', B3: '=A2*2' }, { setCell: 'B3', target: '10', changingCell: 'A2' }, 'Choose a numeric or empty input cell outside formulas, merged cells, tables and spilled ranges.'],
    [{ B1: 1, B3: '=B1*B1' }, { setCell: 'B3', target: '-4', changingCell: 'B1' }, 'No numeric solution was found.'],
  ];
  for (const [cells, fields, text] of cases) {
    const { app } = editor(cells);
    const outcome = app.goalSeekOutcome(fields);
    assert.deepEqual(plain(outcome), { text, tone: 'error' }, JSON.stringify(fields));
    assert.equal(app.state.undoStack.length, 0);
  }
});

test('Goal Seek is refused on a protected sheet and on grouped sheets', () => {
  const { app, workbook, sheet } = editor({ B1: 1, B3: '=B1*2' });
  sheet.protected = true;
  assert.equal(app.goalSeekOutcome({ setCell: 'B3', target: '10', changingCell: 'B1' }).text, 'The worksheet is protected against cell edits.');
  sheet.protected = false;
  const other = workbook.addSheet('Two', { activate: false });
  app.state.groupedSheetIds = new Set([sheet.id, other.id]);
  assert.equal(app.goalSeekOutcome({ setCell: 'B3', target: '10', changingCell: 'B1' }).text, 'Select a single worksheet for this command.');
});

test('Data Table with two inputs fills the result area with constants; a second run needs the replace option', async () => {
  const { app, value } = editor({ A1: '=B10*B11', B1: 2, C1: 3, A2: 10, A3: 20, A4: 30, B10: 1, B11: 1 });
  selectRange(app, 'A1', 'C4');
  assert.deepEqual(plain(await app.dataTableOutcome({ rowInput: 'B10', columnInput: 'b11', replace: false })), { text: 'Data table calculated.', tone: 'success', done: true });
  assert.deepEqual([value('B2'), value('C2'), value('B4'), value('C4')], [20, 30, 60, 90]);
  assert.equal(value('B10'), 1);
  assert.equal(app.state.undoStack.at(-1).label, 'Data Table');
  selectRange(app, 'A1', 'C4');
  assert.equal((await app.dataTableOutcome({ rowInput: 'B10', columnInput: 'B11', replace: false })).text, 'The result area contains values. Select Replace data in the result area to continue.');
  assert.equal((await app.dataTableOutcome({ rowInput: 'B10', columnInput: 'B11', replace: true })).tone, 'success');
});

test('Data Table with one input evaluates each formula header; earlier results never feed the formulas', async () => {
  const { app, value } = editor({ B1: '=B10+SUM(B2:B4)', A2: 1, A3: 2, A4: 3, B2: 100, B10: 0 });
  selectRange(app, 'A1', 'B4');
  assert.equal((await app.dataTableOutcome({ rowInput: '', columnInput: 'B10', replace: true })).tone, 'success');
  assert.deepEqual([value('B2'), value('B3'), value('B4')], [1, 2, 3]);
});

test('Data Table refusals leave the sheet unchanged', async () => {
  const base = { A1: '=B10*2', B1: 1, C1: 2, A2: 1, A3: 2, B10: 0, B11: 0 };
  const cases = [
    [base, ['A1', 'C3'], { rowInput: '', columnInput: '' }, 'Enter one or two distinct input cell addresses outside the selected range.'],
    [base, ['A1', 'C3'], { rowInput: 'B10', columnInput: 'b10' }, 'Enter one or two distinct input cell addresses outside the selected range.'],
    [base, ['A1', 'C3'], { rowInput: 'B2', columnInput: '' }, 'Enter one or two distinct input cell addresses outside the selected range.'],
    [base, ['A1', 'C3'], { rowInput: 'B10', columnInput: 'zz' }, 'Enter one or two distinct input cell addresses outside the selected range.'],
    [base, ['A1', 'AO41'], { rowInput: 'B10', columnInput: 'B11' }, 'Select an area with at most 1,000 result cells.'],
    [{ ...base, B10: '=1' }, ['A1', 'C3'], { rowInput: 'B10', columnInput: 'B11' }, 'Input cells must accept values. Choose cells outside formula results, merged cells and structured tables.'],
    [{ ...base, A1: 5 }, ['A1', 'C3'], { rowInput: 'B10', columnInput: 'B11' }, 'Place a formula in each required formula header.'],
    [{ ...base, C1: '' }, ['A1', 'C3'], { rowInput: 'B10', columnInput: 'B11' }, 'Fill every input header with a value that can be read.'],
    [{ ...base, A1: '=SEQUENCE(B10+2)' }, ['A1', 'C3'], { rowInput: 'B10', columnInput: 'B11' }, 'The formulas could not be evaluated as single-cell results.'],
  ];
  for (const [cells, [first, last], inputs, text] of cases) {
    const { app, workbook } = editor(cells);
    const before = JSON.stringify(workbook.toJSON().sheets);
    selectRange(app, first, last);
    assert.deepEqual(plain(await app.dataTableOutcome({ ...inputs, replace: true })), { text, tone: 'error' }, JSON.stringify(inputs));
    assert.equal(JSON.stringify(workbook.toJSON().sheets), before);
  }
});

test('Data Table needs a range of at least two rows and two columns', () => {
  const { app, toasts } = editor({});
  selectRange(app, 'A1', 'A5');
  assert.deepEqual(plain(toasts.at(-1)), ['Select one rectangular range with headers and space for results on a single sheet.', 'error']);
});

test('Solver form checks, in order, with their messages', () => {
  const cells = { A1: 1, B1: 2, C1: '=A1+B1', D1: 'x', E1: '=3' };
  const cases = [
    [{ objective: 'C1:D1' }, 'Check the objective and variable cells.'],
    [{ mode: 'value', target: 'abc' }, 'Check the objective and variable cells.'],
    [{ objective: 'A1' }, 'The objective cell must contain a formula.'],
    [{ variables: 'A2:Q2' }, 'Solver supports 1–16 variable cells.'],
    [{ variables: 'A1:E1', objective: 'F9' }, 'The objective cell must contain a formula.'],
    [{ variables: 'D1' }, 'Variable cells must contain numbers or be empty.'],
    [{ variables: 'E1' }, 'Choose numeric or empty variable cells outside formula results.'],
    [{ constraints: [{ left: '', relation: 'int', right: '' }] }, 'For int/bin, enter a variable cell or range.'],
    [{ constraints: [{ left: 'A1:C1', relation: 'int', right: '' }] }, 'An int/bin constraint must be inside the variable-cell range.'],
    [{ constraints: [{ left: 'A1', relation: '<=', right: 'lots' }] }, 'Check the constraints.'],
    [{ method: 'nonlinear', constraints: [{ left: 'B1', relation: 'bin', right: '' }] }, 'Integer and binary variables require Simplex LP.'],
  ];
  for (const [fields, text] of cases) {
    const { app, sheet } = editor(cells);
    assert.equal(app.solverRequest(form(fields), sheet).error, text, JSON.stringify(fields));
  }
});

test('Solver form: bin wins over int, empty rows are skipped, right sides read as typed numbers or cells', () => {
  const { app, sheet } = editor({ A1: 1, B1: 2, C1: '=A1+B1' });
  const request = app.solverRequest(form({
    constraints: [
      { left: 'A1:B1', relation: 'int', right: '' },
      { left: 'B1', relation: 'bin', right: '' },
      { left: '', relation: '<=', right: '0' },
      { left: 'C1', relation: '<=', right: ' 12.5 ' },
      { left: 'A1', relation: '>=', right: 'b1' },
      { left: 'B1', relation: '<=', right: '2,5' },
    ],
  }), sheet);
  assert.deepEqual(plain(request.types), ['integer', 'binary']);
  assert.deepEqual(plain(request.sides.map((side) => side.rhs)), [{ kind: 'number', value: 12.5 }, { kind: 'cell', ref: { row: 0, col: 1 } }, { kind: 'number', value: 2.5 }]);
  assert.equal(request.model.constraints.length, 5);
});

test('every engine reason has its message; others read as no satisfactory solution', () => {
  const { app } = editor({});
  const table = {
    'non-linear-model': 'Simplex LP requires a linear objective and linear constraints.',
    unbounded: 'The model is unbounded.',
    infeasible: 'The constraints have no feasible solution.',
    'node-limit': 'The integer search node limit was reached.',
    'non-finite-solution': 'The objective or a constraint returned a nonnumeric value during verification.',
    'non-finite-objective': 'The objective or a constraint returned a nonnumeric value.',
    'constraint-violation': 'The proposed values do not satisfy all constraints.',
    'target-mismatch': 'The proposed values do not reach the target.',
    'objective-mismatch': 'The recalculated objective differs from the proposed result.',
    'iteration-limit': 'No satisfactory solution found.',
    canceled: 'No satisfactory solution found.',
  };
  for (const [reason, text] of Object.entries(table)) assert.equal(app.solverReasonText(reason), text, reason);
  app.state.language = 'hr';
  assert.equal(app.solverReasonText('unbounded'), 'Model je neograničen.');
});

// max 3x + 2y with x + y <= 4 and x <= 3: x = 3, y = 1, objective 11.
function solvedReportRun() {
  const made = editor({ A1: 0, B1: 0, C1: '=3*A1+2*B1', D1: '=A1+B1' });
  const { app, sheet } = made;
  const request = app.solverRequest(form({
    sensitivity: true,
    constraints: [{ left: 'D1', relation: '<=', right: '4' }, { left: 'A1', relation: '<=', right: '3' }],
  }), sheet);
  const read = (ref, values) => {
    const trial = new app.engines.model.WorkbookModel(made.workbook.toJSON());
    const trialSheet = trial.sheetById(sheet.id);
    values.forEach((value, index) => trial.setRaw(trialSheet, 0, index, value));
    return new app.engines.calculation.CalculationEngine(trial).evaluateCell(trialSheet, ref.row, ref.col);
  };
  const options = {
    method: 'simplex', initial: [0, 0], mode: 'max', nonNegative: true, variableTypes: request.types,
    constraints: request.sides.map((side) => ({ relation: side.relation })), sensitivity: true, tolerance: 1e-6,
    evaluateObjective: (values) => read({ row: 0, col: 2 }, values),
    evaluateConstraints: (values) => request.sides.map((side) => ({ lhs: read(side.lhs, values), rhs: side.rhs.value })),
  };
  const result = app.engines.analysis.solve(options);
  return { ...made, run: { sheet, model: request.model, cells: request.cells, types: request.types, initial: [0, 0], sides: request.sides, result } };
}

const rowTexts = (workbook, sheet, row, count) =>
  Array.from({ length: count }, (_, col) => {
    const cell = workbook.getCell(sheet, row, col);
    return cell ? cell.v : null;
  });

test('the Answer Report: title, objective, variables, constraints with slack and status, header fill and widths', () => {
  const { app, workbook, sheet, run } = solvedReportRun();
  assert.equal(run.result.success, true);
  const report = app.createSolverAnswerReport(workbook, run);
  assert.equal(report.name, 'Answer Report');
  assert.equal(workbook.activeSheet(), sheet);
  assert.deepEqual(plain(workbook.getCell(report, 0, 0)), { v: 'Solver Answer Report', s: { bold: true, fontSize: 16 } });
  assert.deepEqual(plain(rowTexts(workbook, report, 1, 2)), ['Source worksheet', 'Sheet1']);
  assert.deepEqual(plain(rowTexts(workbook, report, 2, 2)), ['Method', 'Simplex LP']);
  assert.deepEqual(plain(rowTexts(workbook, report, 5, 3)), ['Cell', 'Formula', 'Final Value']);
  assert.deepEqual(plain(workbook.getCell(report, 5, 0).s), { bold: true, fillColor: '#eaf7f1' });
  assert.deepEqual(plain(rowTexts(workbook, report, 6, 3)), ['Sheet1!C1', '=3*A1+2*B1', 11]);
  assert.deepEqual(plain(rowTexts(workbook, report, 10, 4)), ['Sheet1!A1', 0, 3, 'continuous']);
  assert.deepEqual(plain(rowTexts(workbook, report, 11, 4)), ['Sheet1!B1', 0, 1, 'continuous']);
  assert.equal(workbook.getCell(report, 13, 0).v, 'Constraints');
  assert.deepEqual(plain(rowTexts(workbook, report, 14, 6)), ['Cell', 'Relation', 'R.H. Side', 'Final Value', 'Slack', 'Status']);
  assert.deepEqual(plain(rowTexts(workbook, report, 15, 6)), ['Sheet1!D1', '<=', 4, 4, 0, 'Binding']);
  assert.deepEqual(plain(rowTexts(workbook, report, 16, 6)), ['Sheet1!A1', '<=', 3, 3, 0, 'Binding']);
  assert.deepEqual([0, 1, 2, 3, 4, 5].map((col) => report.colWidths.get(col)), [170, 220, 130, 120, 120, 120]);
  assert.equal(app.createSolverAnswerReport(workbook, run).name, 'Answer Report 2');
});

test('the Sensitivity Report lists marginal values, a missing bound as a dash, and its note', () => {
  const { app, workbook, run } = solvedReportRun();
  app.state.language = 'hr';
  const report = app.createSolverSensitivityReport(workbook, run);
  assert.equal(report.name, 'Sensitivity Report');
  assert.equal(workbook.getCell(report, 0, 0).v, 'Solverov izvještaj o osjetljivosti');
  assert.deepEqual(plain(rowTexts(workbook, report, 4, 6)), ['Ćelija', 'Konačna vrijednost', 'Reduced Cost', 'Koeficijent cilja', 'Donja granica', 'Gornja granica']);
  const first = rowTexts(workbook, report, 5, 6);
  assert.deepEqual(plain([first[0], first[1], first[3], first[4], first[5]]), ['Sheet1!A1', 3, 3, 0, '—']);
  assert.equal(workbook.getCell(report, 7, 0).v, 'Ograničenja');
  assert.deepEqual(plain(rowTexts(workbook, report, 9, 6)).filter((_, index) => index !== 2), ['Sheet1!D1', 4, 4, 0, 'Aktivno']);
  assert.ok(Math.abs(workbook.getCell(report, 9, 2).v - 2) < 1e-6);
  assert.equal(workbook.getCell(report, 12, 0).v, 'Napomena');
  assert.deepEqual([0, 5].map((col) => report.colWidths.get(col)), [190, 130]);
});

test('a Simplex LP run writes the optimum, stores the model and adds both reports as one undo step', async () => {
  const { app, value, workbook } = editor({ A1: 0, B1: 0, C1: '=3*A1+2*B1', D1: '=A1+B1' });
  const outcome = await app.runSolverFor(form({
    answer: true, sensitivity: true, sensitivityOption: true,
    constraints: [{ left: 'D1', relation: '<=', right: '4' }, { left: 'A1', relation: '<=', right: '3' }],
  }));
  assert.equal(outcome.tone, 'success');
  assert.match(outcome.text, /^Solution · C1 = 11\.00000000 · Simplex LP · \d+ iterations · 2 report\(s\)$/);
  const current = app.state.workbook;
  assert.deepEqual(plain(current.sheets.map((sheet) => sheet.name)), ['Sheet1', 'Answer Report', 'Sensitivity Report']);
  assert.equal(current.activeSheet().name, 'Sheet1');
  assert.equal(current.activeSheet().solverModel.method, 'simplex');
  assert.deepEqual([value('A1'), value('B1')], [3, 1]);
  assert.equal(app.state.undoStack.length, 1);
  assert.equal(app.state.undoStack[0].label, 'Solver');
  app.undo();
  assert.equal(app.state.workbook.sheets.length, 1);
  assert.notEqual(app.state.workbook, workbook);
});

test('a run asking for reports is refused while the workbook structure is protected; without reports it runs', async () => {
  const { app, value } = editor({ A1: 0, B1: 0, C1: '=3*A1+2*B1', D1: '=A1+B1' });
  app.state.workbook.properties.protectStructure = true;
  const constraints = [{ left: 'D1', relation: '<=', right: '4' }, { left: 'A1', relation: '<=', right: '3' }];
  const refused = await app.runSolverFor(form({ answer: true, constraints }));
  assert.equal(refused.text, 'Workbook structure is protected.');
  assert.deepEqual([app.state.workbook.sheets.length, app.state.undoStack.length, value('A1')], [1, 0, 0]);
  const solved = await app.runSolverFor(form({ constraints }));
  assert.equal(solved.tone, 'success', solved.text);
  assert.deepEqual([app.state.workbook.sheets.length, value('A1'), value('B1')], [1, 3, 1]);
});

test('a model without a feasible point leaves the workbook unchanged', async () => {
  const { app } = editor({ A1: 0, C1: '=A1' });
  const before = JSON.stringify(app.state.workbook.toJSON());
  const outcome = await app.runSolverFor(form({ variables: 'A1', constraints: [{ left: 'A1', relation: '>=', right: '5' }, { left: 'A1', relation: '<=', right: '2' }] }));
  assert.deepEqual(plain(outcome), { text: 'The constraints have no feasible solution.', tone: 'error' });
  assert.equal(JSON.stringify(app.state.workbook.toJSON()), before);
});

test('a nonlinear run in slices reaches the minimum; a run whose sheet changed meanwhile is discarded', async () => {
  const { app, value } = editor({ A1: 0, B1: 0, C1: '=(A1-3)^2+(B1+1)^2+2' });
  const outcome = await app.runSolverFor(form({ mode: 'min', method: 'nonlinear', nonNegative: false }));
  assert.equal(outcome.tone, 'success', outcome.text);
  assert.ok(Math.abs(value('A1') - 3) < 1e-3 && Math.abs(value('B1') + 1) < 1e-3);
  const edited = editor({ A1: 0, B1: 0, C1: '=(A1-3)^2+(B1+1)^2+2' });
  const running = edited.app.runSolverFor(form({ mode: 'min', method: 'nonlinear', nonNegative: false }));
  edited.workbook.setRaw(edited.sheet, 5, 5, 'typed meanwhile');
  assert.equal((await running).text, 'The sheet changed during the run, so the result was discarded.');
  assert.deepEqual([edited.value('A1'), edited.value('B1')], [0, 0]);
});
