// Running the Solver: probes on a trial copy, the search in short slices so
// the window stays responsive (Stop keeps the best point found), and
// an accepted result written as one undo step with the asked-for reports.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LIMITS = Object.freeze({ simplex: 6000, nonlinear: 1600 });
  const MAX_NODES = 768;
  const TOLERANCE = 1e-6;

  const REASONS = Object.freeze({
    'non-linear-model': ['solverNonLinearModel', 'Simplex LP requires a linear objective and linear constraints.'],
    unbounded: ['solverUnbounded', 'The model is unbounded.'],
    infeasible: ['solverInfeasible', 'The constraints have no feasible solution.'],
    'node-limit': ['solverNodeLimit', 'The integer search node limit was reached.'],
    'non-finite-solution': ['solverNonFiniteSolution', 'The objective or a constraint returned a nonnumeric value during verification.'],
    'non-finite-objective': ['solverNonFiniteObjective', 'The objective or a constraint returned a nonnumeric value.'],
    'constraint-violation': ['solverConstraintViolation', 'The proposed values do not satisfy all constraints.'],
    'target-mismatch': ['solverTargetMismatch', 'The proposed values do not reach the target.'],
    'objective-mismatch': ['solverObjectiveMismatch', 'The recalculated objective differs from the proposed result.'],
  });
  const OTHER_REASON = ['solverNoSolution', 'No satisfactory solution found.'];

  parts.push(function installSolverRun(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const analysis = app.engines.analysis;
    // The run in progress or stopped with a best point; null otherwise.
    let current = null;

    app.solverReasonText = function (reason) {
      const [key, english] = REASONS[reason] || OTHER_REASON;
      return app.t(key, english);
    };

    const say = (text, tone = 'error') => {
      app.analysisStatus(byId('solverStatus'), text, tone);
      return { text, tone };
    };

    function showButtons(running, stopped) {
      const stop = byId('solverStop');
      const keep = byId('solverKeep');
      const solve = byId('solverSolve');
      if (stop) stop.hidden = !running;
      if (keep) keep.hidden = !stopped;
      if (solve) solve.disabled = running;
    }

    // The objective and constraint callbacks over the copy's variable cells.
    // Only the cells whose value changed are written: each write recalculates its dependants.
    function createProbes(trial, request) {
      let placed = null;
      const place = (values) => {
        const changed = request.cells.map((ref, index) => ({ ref, value: values[index] })).filter((input, index) => !placed || placed[index] !== input.value);
        if (!changed.length) return;
        app.writeScenarioInputs(trial.workbook, trial.sheet, changed);
        for (const { ref } of changed) trial.calc.invalidateCell(trial.sheet, ref.row, ref.col, { formulaChanged: false });
        placed = values.slice();
      };
      const read = (ref) => trial.calc.evaluateCell(trial.sheet, ref.row, ref.col);
      return {
        forget: () => {
          placed = null;
          trial.calc.invalidateAll();
        },
        evaluateObjective: (values) => {
          place(values);
          return read(request.model.objective);
        },
        evaluateConstraints: (values) => {
          place(values);
          return request.sides.map((side) => ({ lhs: read(side.lhs), rhs: side.rhs.kind === 'number' ? side.rhs.value : read(side.rhs.ref) }));
        },
      };
    }

    function startingValues(sheet, cells) {
      return cells.map((ref) => {
        const cell = state.workbook.getCell(sheet, ref.row, ref.col);
        return cell && typeof cell.v === 'number' ? cell.v : 0;
      });
    }

    function solverOptions(request, initial, probes) {
      const model = request.model;
      return {
        method: model.method,
        initial,
        mode: model.mode,
        target: model.target,
        nonNegative: model.nonNegative,
        variableTypes: request.types,
        constraints: request.sides.map((side) => ({ relation: side.relation })),
        evaluateObjective: probes.evaluateObjective,
        evaluateConstraints: probes.evaluateConstraints,
        maxIterations: LIMITS[model.method],
        maxNodes: MAX_NODES,
        tolerance: TOLERANCE,
        sensitivity: request.sensitivity,
      };
    }

    // Whether the workbook is still the one the run started from (no edit meanwhile).
    const documentUnchanged = (run) => state.workbook.captureDocument().sameText(run.document);

    function statusText(run, result, reports) {
      const pieces = [
        app.t('solverSolution', 'Solution'),
        `${app.analysisAddress(run.request.model.objective)} = ${app.significantText(result.objective)}`,
        result.method === 'simplex-lp' ? 'Simplex LP' : app.t('solverNonlinearStatus', 'Nonlinear'),
        `${result.iterations} iterations`,
      ];
      if (result.nodes > 1) pieces.push(`${result.nodes} nodes`);
      if (reports > 0) pieces.push(`${reports} ${app.t('solverReportCount', 'report(s)')}`);
      return pieces.join(' · ');
    }

    // Writes the values, stores the model and adds the reports as one step; the number of reports.
    function accept(run, result, withReports) {
      const sheet = state.workbook.sheetById(run.sheetId);
      const request = run.request;
      const report = { sheet, model: request.model, cells: request.cells, types: request.types, initial: run.initial, sides: request.sides, result };
      let reports = 0;
      app.mutateWorkbook('Solver', () => {
        app.writeScenarioInputs(state.workbook, sheet, request.cells.map((ref, index) => ({ ref, value: result.values[index] })));
        sheet.solverModel = request.model;
        state.workbook.touch();
        if (withReports && request.model.reports.answer && app.roomForSheets()) {
          app.createSolverAnswerReport(state.workbook, report);
          reports += 1;
        }
        if (withReports && request.sensitivity && result.sensitivity && app.roomForSheets()) {
          app.createSolverSensitivityReport(state.workbook, report);
          reports += 1;
        }
      });
      return reports;
    }

    function settle(run, result) {
      current = null;
      showButtons(false, false);
      if (!documentUnchanged(run)) return say(app.t('solverSheetChanged', 'The sheet changed during the run, so the result was discarded.'));
      let final = result;
      if (final.success) {
        run.probes.forget();
        final = analysis.verifySolution(run.options, result);
      }
      if (!final.success) return say(app.solverReasonText(final.reason));
      const reports = accept(run, final, true);
      app.analysisEvent('solver', {});
      return say(statusText(run, final, reports), 'success');
    }

    // A stopped run offers its best point when the search had a feasible one.
    function stopped(run, best) {
      const usable = best && Array.isArray(best.values) && Number.isFinite(best.objective) && best.feasible !== false;
      run.best = usable ? best : null;
      showButtons(false, usable);
      if (!usable) {
        current = null;
        return say(app.t('solverStoppedNone', 'Stopped before a feasible point was found.'), 'muted');
      }
      const where = `${app.analysisAddress(run.request.model.objective)} = ${app.significantText(best.objective)}`;
      return say(`${app.t('solverStopped', 'Stopped. Best point found')} · ${where}`, 'muted');
    }

    // The progress line: iterations (and nodes) so far and the best objective.
    function progressText(run, progress) {
      const pieces = [app.t('solverRunning', 'Solving…'), `${progress.iterations || 0} iterations`];
      if (progress.nodes > 1) pieces.push(`${progress.nodes} nodes`);
      const best = progress.best;
      if (best && Number.isFinite(best.objective)) pieces.push(`${app.analysisAddress(run.request.model.objective)} = ${app.significantText(best.objective)}`);
      return pieces.join(' · ');
    }

    // A run for the form's texts: a promise of the status line's { text, tone }
    // once it ends or stops, or of null when the dialog closed meanwhile.
    // sliceMs sets how long each slice of the search runs.
    app.runSolverFor = function (form, sliceMs) {
      if (current && !current.best) return Promise.resolve(null);
      const sheet = app.analysisSheet();
      if (!sheet) return Promise.resolve(say(app.t('analysisSingleSheet', 'Select a single worksheet for this command.')));
      const request = app.solverRequest(form, sheet);
      if (request.error) return Promise.resolve(say(request.error));
      // Report sheets are a change of the workbook's structure: refused before the run, not after it.
      if ((request.model.reports.answer || request.sensitivity) && app.workbookStructureLocked()) {
        return Promise.resolve(say(app.t('workbookStructureProtected', 'Workbook structure is protected.')));
      }
      const trial = app.createAnalysisTrial(sheet);
      const probes = createProbes(trial, request);
      const initial = startingValues(sheet, request.cells);
      const run = { sheetId: sheet.id, request, probes, initial, best: null, document: state.workbook.captureDocument() };
      run.options = solverOptions(request, initial, probes);
      current = run;
      showButtons(true, false);
      say(progressText(run, {}), 'muted');
      run.slices = app.runAnalysisSlices(analysis.solveSteps(run.options), {
        sliceMs,
        onProgress: (progress) => current === run && say(progressText(run, progress), 'muted'),
      });
      return run.slices.ended.then(
        (ended) => {
          if (current !== run) return null;
          return ended.done ? settle(run, ended.value) : stopped(run, ended.progress.best);
        },
        (error) => {
          if (current !== run) return null;
          current = null;
          showButtons(false, false);
          return say(app.workFailureText('solverFailed', error));
        },
      );
    };

    app.runSolver = () => app.runSolverFor(app.readSolverForm());

    app.stopSolver = function () {
      if (current && current.slices) current.slices.stop();
    };

    // Writes the best point of a stopped run, without reports.
    app.keepSolverBest = function () {
      const run = current;
      if (!run || !run.best) return false;
      current = null;
      showButtons(false, false);
      if (!documentUnchanged(run)) return say(app.t('solverSheetChanged', 'The sheet changed during the run, so the result was discarded.'));
      accept(run, run.best, false);
      app.analysisEvent('solver', {});
      return say(`${app.analysisAddress(run.request.model.objective)} = ${app.significantText(run.best.objective)}`, 'success');
    };

    app.showSolver = function () {
      const sheet = app.analysisSheet();
      const body = byId('solverModalBody');
      if (!body) return false;
      if (!sheet) {
        app.showToast(app.t('analysisSingleSheet', 'Select a single worksheet for this command.'), 'error');
        return false;
      }
      app.stopSolver();
      current = null;
      app.buildSolverForm(body, sheet);
      showButtons(false, false);
      app.openDataToolModal('solverModal');
      setTimeout(() => byId('solverObjective').focus(), 0);
      return true;
    };

    // Closing stops a run; nothing of it is written.
    app.closeSolver = function () {
      app.stopSolver();
      current = null;
      app.closeDataToolModal('solverModal');
    };

    app.bindSolver = function () {
      const modal = byId('solverModal');
      if (!modal) return;
      modal.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          app.closeSolver();
        }
      });
      for (const id of ['solverClose', 'solverCancel']) byId(id).addEventListener('click', () => app.closeSolver());
      byId('solverModalBody').addEventListener('change', () => app.syncSolverControls());
      byId('solverSolve').addEventListener('click', () => app.runSolver());
      byId('solverStop').addEventListener('click', () => app.stopSolver());
      byId('solverKeep').addEventListener('click', () => app.keepSolverBest());
      app.wireControl('solverButton', 'click', () => app.showSolver());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
