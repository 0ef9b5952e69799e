// The Solver's Answer and Sensitivity report sheets, added after the others
// without leaving the source sheet. Labels follow the interface language; the
// sheet names stay English so a workbook reads the same everywhere.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const HEADER_FILL = '#eaf7f1';
  const ANSWER_WIDTHS = [170, 220, 130, 120, 120, 120];
  const SENSITIVITY_WIDTHS = [190, 150, 150, 150, 130, 130];
  const NO_BOUND = '—';
  // Tall enough for the 16 point title.
  const TITLE_ROW_HEIGHT = 28;
  const NOTE = 'This report shows local LP marginal values (Reduced Cost and Shadow Price); Allowable Increase/Decrease ranges are not calculated yet.';

  // English label: [Croatian, Slovenian].
  const LABELS = Object.freeze({
    'Solver Answer Report': ['Solverov izvještaj o rješenju', 'Poročilo reševalnika o rešitvi'],
    'Solver Sensitivity Report': ['Solverov izvještaj o osjetljivosti', 'Poročilo reševalnika o občutljivosti'],
    'Source worksheet': ['Izvorni radni list', 'Izvorni delovni list'],
    Method: ['Metoda', 'Metoda'],
    Nonlinear: ['Nelinearno', 'Nelinearno'],
    'Simplex LP': ['Simplex LP', 'Simplex LP'],
    'Objective Cell': ['Ciljna ćelija', 'Ciljna celica'],
    Cell: ['Ćelija', 'Celica'],
    Formula: ['Formula', 'Formula'],
    'Final Value': ['Konačna vrijednost', 'Končna vrednost'],
    'Variable Cells': ['Promjenjive ćelije', 'Spremenljive celice'],
    'Original Value': ['Početna vrijednost', 'Začetna vrednost'],
    Type: ['Vrsta', 'Vrsta'],
    Constraints: ['Ograničenja', 'Omejitve'],
    Constraint: ['Ograničenje', 'Omejitev'],
    Relation: ['Odnos', 'Relacija'],
    'R.H. Side': ['Desna strana', 'Desna stran'],
    Slack: ['Razlika', 'Razlika'],
    Status: ['Stanje', 'Stanje'],
    Binding: ['Aktivno', 'Vezavno'],
    'Not Binding': ['Neaktivno', 'Nevezavno'],
    'Reduced Cost': ['Reduced Cost', 'Reduced Cost'],
    'Shadow Price': ['Shadow Price', 'Shadow Price'],
    'Objective Coefficient': ['Koeficijent cilja', 'Koeficient cilja'],
    'Lower Bound': ['Donja granica', 'Spodnja meja'],
    'Upper Bound': ['Gornja granica', 'Zgornja meja'],
    Note: ['Napomena', 'Opomba'],
    [NOTE]: [
      'Ovaj izvještaj prikazuje lokalne LP granične vrijednosti (Reduced Cost i Shadow Price); rasponi dopuštenog povećanja i smanjenja još se ne računaju.',
      'To poročilo prikazuje lokalne mejne vrednosti LP (Reduced Cost in Shadow Price); razponi dovoljenega povečanja in zmanjšanja še niso izračunani.',
    ],
  });
  const LANGUAGE_INDEX = Object.freeze({ hr: 0, sl: 1 });

  // The slack of a verified constraint, never negative, tiny values as 0.
  function answerSlack(relation, lhs, rhs) {
    let slack = Math.abs(lhs - rhs);
    if (relation === '<=') slack = rhs - lhs;
    else if (relation === '>=') slack = lhs - rhs;
    return Math.abs(slack) < 1e-9 ? 0 : Math.max(0, slack);
  }

  const isBinding = (lhs, rhs) => Math.abs(lhs - rhs) <= 1e-6 * Math.max(1, Math.abs(rhs));

  parts.push(function installSolverReports(app) {
    const state = app.state;

    const label = (english) => {
      const index = LANGUAGE_INDEX[state.language];
      return index === undefined || !LABELS[english] ? english : LABELS[english][index];
    };

    // Writes rows of values from `row` on: a value, or { v, s } for a styled cell.
    function writeRows(workbook, sheet, row, rows) {
      rows.forEach((values, offset) => {
        values.forEach((value, col) => {
          if (value === undefined || value === null || value === '') return;
          const record = value !== null && typeof value === 'object' ? value : { v: value };
          workbook.setCellObject(sheet, row + offset, col, record);
        });
      });
      return row + rows.length;
    }

    const bold = (text) => ({ v: text, s: { bold: true } });
    const header = (texts) => texts.map((text) => ({ v: label(text), s: { bold: true, fillColor: HEADER_FILL } }));
    const title = (text) => ({ v: label(text), s: { bold: true, fontSize: 16 } });
    const methodText = (result) => label(result.method === 'simplex-lp' ? 'Simplex LP' : 'Nonlinear');

    function reportSheet(workbook, name, widths) {
      const sheet = workbook.addSheet(name, { activate: false });
      widths.forEach((width, col) => workbook.setColumnWidth(sheet, col, width));
      workbook.setRowHeight(sheet, 0, TITLE_ROW_HEIGHT);
      return sheet;
    }

    const reportCellLabel = (sheet, ref) => `${sheet.name}!${app.analysisAddress(ref)}`;

    // run: { sheet, model, cells, types, initial, sides, result } with the verified result.
    app.createSolverAnswerReport = function (workbook, run) {
      const sheet = reportSheet(workbook, 'Answer Report', ANSWER_WIDTHS);
      const objective = workbook.getCell(run.sheet, run.model.objective.row, run.model.objective.col);
      const row = writeRows(workbook, sheet, 0, [
        [title('Solver Answer Report')],
        [label('Source worksheet'), run.sheet.name],
        [label('Method'), methodText(run.result)],
        [],
        [bold(label('Objective Cell'))],
        header(['Cell', 'Formula', 'Final Value']),
        [reportCellLabel(run.sheet, run.model.objective), objective ? objective.f : '', run.result.objective],
        [],
        [bold(label('Variable Cells'))],
        header(['Cell', 'Original Value', 'Final Value', 'Type']),
        ...run.cells.map((ref, index) => [reportCellLabel(run.sheet, ref), run.initial[index], run.result.values[index], run.types[index]]),
      ]);
      if (!run.sides.length) return sheet;
      const verified = run.result.verifiedConstraints || [];
      writeRows(workbook, sheet, row + 1, [
        [bold(label('Constraints'))],
        header(['Cell', 'Relation', 'R.H. Side', 'Final Value', 'Slack', 'Status']),
        ...run.sides.map((side, index) => {
          const { lhs, rhs } = verified[index];
          return [reportCellLabel(run.sheet, side.lhs), side.relation, rhs, lhs, answerSlack(side.relation, lhs, rhs), label(isBinding(lhs, rhs) ? 'Binding' : 'Not Binding')];
        }),
      ]);
      return sheet;
    };

    app.createSolverSensitivityReport = function (workbook, run) {
      const sheet = reportSheet(workbook, 'Sensitivity Report', SENSITIVITY_WIDTHS);
      const report = run.result.sensitivity;
      const verified = run.result.verifiedConstraints || [];
      const bound = (value) => (value === null || value === undefined ? NO_BOUND : value);
      const row = writeRows(workbook, sheet, 0, [
        [title('Solver Sensitivity Report')],
        [label('Source worksheet'), run.sheet.name],
        [],
        [bold(label('Variable Cells'))],
        header(['Cell', 'Final Value', 'Reduced Cost', 'Objective Coefficient', 'Lower Bound', 'Upper Bound']),
        ...report.variables.map((entry, index) => [
          reportCellLabel(run.sheet, run.cells[index]), entry.finalValue, entry.reducedCost, entry.objectiveCoefficient, bound(entry.lowerBound), bound(entry.upperBound),
        ]),
        [bold(label('Constraints'))],
        header(['Cell', 'Final Value', 'Shadow Price', 'R.H. Side', 'Slack', 'Status']),
        ...report.constraints.map((entry, index) => {
          const side = run.sides[index];
          const checked = verified[index];
          return [
            side ? reportCellLabel(run.sheet, side.lhs) : `${label('Constraint')} ${index + 1}`,
            checked ? checked.lhs : '',
            entry.shadowPrice,
            checked ? checked.rhs : entry.rhs,
            entry.slack,
            label(entry.binding ? 'Binding' : 'Not Binding'),
          ];
        }),
      ]);
      writeRows(workbook, sheet, row + 1, [[bold(label('Note'))], [label(NOTE)]]);
      return sheet;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
