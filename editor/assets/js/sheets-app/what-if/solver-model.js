// Reading the Solver form into a model: the checks in the order the student
// meets them, the variables row by row, their types and the constraint sides.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_VARIABLES = 16;
  const WHOLE = new Set(['int', 'bin']);

  const inside = (outer, inner) =>
    inner.minRow >= outer.minRow && inner.maxRow <= outer.maxRow && inner.minCol >= outer.minCol && inner.maxCol <= outer.maxCol;

  parts.push(function installSolverModel(app) {
    const state = app.state;

    const refused = (key, english) => ({ error: app.t(key, english) });

    function readVariables(sheet, range) {
      const cells = app.analysisCells(range);
      if (cells.length < 1 || cells.length > MAX_VARIABLES) return refused('solverVariableCount', 'Solver supports 1–16 variable cells.');
      state.calcEngine.ensureDynamicSpills(sheet);
      for (const ref of cells) {
        if (app.isFormulaCell(sheet, ref) || app.isTextFormatted(sheet, ref) || state.calcEngine.spillInfoAt(sheet, ref.row, ref.col)) {
          return refused('solverVariableFormula', 'Choose numeric or empty variable cells outside formula results.');
        }
        const cell = state.workbook.getCell(sheet, ref.row, ref.col);
        const value = cell ? cell.v : undefined;
        if (value !== undefined && value !== null && value !== '' && typeof value !== 'number') {
          return refused('solverVariableNumbers', 'Variable cells must contain numbers or be empty.');
        }
      }
      return { cells };
    }

    // The constraints to store and the variable types they force.
    function readConstraints(rows, variables, cells) {
      const types = cells.map(() => 'continuous');
      const constraints = [];
      const typeAt = (ref) => cells.findIndex((cell) => cell.row === ref.row && cell.col === ref.col);
      for (const row of rows) {
        const left = String(row.left || '').trim();
        const right = String(row.right || '').trim();
        const whole = WHOLE.has(row.relation);
        if (!whole && left === '' && (right === '' || app.readTypedNumber(right) === 0)) continue;
        if (whole) {
          const range = app.analysisRangeRef(left);
          if (!range) return refused('solverWholeLeft', 'For int/bin, enter a variable cell or range.');
          if (!inside(variables, range)) return refused('solverWholeInside', 'An int/bin constraint must be inside the variable-cell range.');
          for (const ref of app.analysisCells(range)) {
            const index = typeAt(ref);
            if (row.relation === 'bin') types[index] = 'binary';
            else if (types[index] !== 'binary') types[index] = 'integer';
          }
          constraints.push({ relation: row.relation, range });
          continue;
        }
        const lhs = app.analysisCellRef(left);
        const number = app.readTypedNumber(right);
        const cell = number === null ? app.analysisCellRef(right) : null;
        if (!lhs || (number === null && !cell)) return refused('solverCheckConstraints', 'Check the constraints.');
        constraints.push({ relation: row.relation, lhs, rhs: number === null ? { kind: 'cell', ref: cell } : { kind: 'number', value: number } });
      }
      return { types, constraints };
    }

    // The form read and checked: { error } or the request a run needs.
    app.solverRequest = function (form, sheet) {
      const objective = app.analysisCellRef(form.objective);
      const variables = app.analysisRangeRef(form.variables);
      const target = form.mode === 'value' ? app.readTypedNumber(form.target) : 0;
      if (!objective || !variables || target === null) return refused('solverCheckCells', 'Check the objective and variable cells.');
      if (!app.isFormulaCell(sheet, objective)) return refused('solverObjectiveFormula', 'The objective cell must contain a formula.');
      const read = readVariables(sheet, variables);
      if (read.error) return read;
      const limits = readConstraints(form.constraints, variables, read.cells);
      if (limits.error) return limits;
      const method = form.method === 'simplex' ? 'simplex' : 'nonlinear';
      if (method === 'nonlinear' && limits.types.some((type) => type !== 'continuous')) {
        return refused('solverWholeMethod', 'Integer and binary variables require Simplex LP.');
      }
      if (app.analysisCellsLocked(sheet)) return refused('tableProtected', 'The worksheet is protected against cell edits.');
      const model = {
        objective,
        variables,
        mode: form.mode,
        target,
        method,
        nonNegative: form.nonNegative,
        reports: { answer: form.answer, sensitivity: form.sensitivityOption },
        constraints: limits.constraints,
      };
      return { model, cells: read.cells, types: limits.types, sensitivity: form.sensitivity, sides: limits.constraints.filter((entry) => !WHOLE.has(entry.relation)) };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
