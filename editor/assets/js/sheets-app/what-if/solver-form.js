// The Solver dialog's form: built from the sheet's stored model (or from the
// active cell), its controls kept consistent, and read back as plain texts.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const RELATIONS = [['<=', '≤'], ['=', '='], ['>=', '≥'], ['int', 'int'], ['bin', 'bin']];
  const WHOLE = new Set(['int', 'bin']);

  parts.push(function installSolverForm(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const build = (tag, options, children) => app.buildElement(tag, options, children);
    const textField = (id, value = '') =>
      build('input', { className: 'text-field', attributes: { id, type: 'text', spellcheck: 'false', autocomplete: 'off' }, properties: { value } });

    function checkbox(id, label, checked) {
      const box = build('input', { attributes: { id, type: 'checkbox' }, properties: { checked } });
      return build('label', { className: 'data-tool-check' }, [box, build('span', { text: label })]);
    }

    function radio(name, value, label, checked) {
      const input = build('input', { attributes: { type: 'radio', name, value }, properties: { checked } });
      return build('label', { className: 'data-tool-check' }, [input, build('span', { text: label })]);
    }

    // A stored right side as text: an address or the number.
    function rightText(rhs) {
      if (!rhs) return '0';
      return rhs.kind === 'cell' ? app.analysisAddress(rhs.ref) : String(rhs.value);
    }

    function constraintRow(stored) {
      const relation = stored ? stored.relation : '<=';
      const whole = WHOLE.has(relation);
      let left = '';
      if (stored) left = whole ? app.analysisRangeText(stored.range) : app.analysisAddress(stored.lhs);
      const leftField = build('input', { className: 'text-field solver-left', attributes: { type: 'text', 'aria-label': app.t('solverConstraintLeft', 'Cell reference') }, properties: { value: left } });
      const operator = app.buildChoice(RELATIONS, relation, { 'aria-label': app.t('solverConstraintOperator', 'Relation') });
      operator.classList.add('solver-operator');
      const right = build('input', {
        className: 'text-field solver-right',
        attributes: { type: 'text', 'aria-label': app.t('solverConstraintRight', 'Constraint') },
        properties: { value: whole ? '' : rightText(stored && stored.rhs) },
      });
      right.dataset.kept = whole ? '0' : right.value;
      const remove = build('button', { className: 'dialog-button solver-remove', text: '×', attributes: { type: 'button', title: app.t('solverRemoveConstraint', 'Remove constraint'), 'aria-label': app.t('solverRemoveConstraint', 'Remove constraint') } });
      const row = build('div', { className: 'solver-constraint' }, [leftField, operator, right, remove]);
      operator.addEventListener('change', () => {
        if (WHOLE.has(operator.value)) {
          if (!right.disabled) right.dataset.kept = right.value;
          right.value = '';
          byId('solverMethod').value = 'simplex';
        } else if (right.disabled) right.value = right.dataset.kept;
        app.syncSolverControls();
      });
      remove.addEventListener('click', () => {
        row.remove();
        if (!byId('solverConstraints').children.length) app.addSolverConstraint();
        app.syncSolverControls();
      });
      return row;
    }

    app.addSolverConstraint = function (stored = null) {
      const list = byId('solverConstraints');
      if (!list) return null;
      const row = constraintRow(stored);
      list.append(row);
      app.syncSolverControls();
      return row;
    };

    // The model the form opens with: the stored one, or the active cell's defaults.
    function openingModel(sheet) {
      if (sheet.solverModel) return sheet.solverModel;
      const active = state.activeCell;
      const left = app.analysisInputFor(active);
      return {
        objective: { row: active.row, col: active.col },
        variables: { minRow: left.row, maxRow: left.row, minCol: left.col, maxCol: left.col },
        mode: 'max', target: 0, method: 'nonlinear', nonNegative: true,
        reports: { answer: false, sensitivity: false }, constraints: [],
      };
    }

    app.buildSolverForm = function (body, sheet) {
      const stored = openingModel(sheet);
      const modes = build('div', { className: 'analysis-choices', attributes: { role: 'radiogroup', 'aria-label': app.t('solverObjectiveMode', 'To') } }, [
        radio('solverMode', 'max', app.t('maximize', 'Max'), stored.mode === 'max'),
        radio('solverMode', 'min', app.t('minimize', 'Min'), stored.mode === 'min'),
        radio('solverMode', 'value', app.t('valueOf', 'Value of'), stored.mode === 'value'),
        textField('solverTarget', String(stored.target)),
      ]);
      const method = app.buildChoice([['nonlinear', app.t('nonlinearMethod', 'Nonlinear')], ['simplex', app.t('simplexLP', 'Simplex LP')]], stored.method, { id: 'solverMethod' });
      const options = build('details', { className: 'analysis-options', attributes: { id: 'solverOptions' } }, [
        build('summary', { text: app.t('solverOptionalSettings', 'Optional settings') }),
        checkbox('solverNonNegative', app.t('nonNegative', 'Make unconstrained variables non-negative'), stored.nonNegative !== false),
        checkbox('solverAnswerReport', app.t('answerReport', 'Answer report'), stored.reports.answer),
        checkbox('solverSensitivityReport', app.t('sensitivityReport', 'Sensitivity report'), stored.reports.sensitivity),
      ]);
      const addButton = build('button', { className: 'dialog-button', text: app.t('solverAddConstraint', 'Add constraint'), attributes: { type: 'button', id: 'solverAddConstraint' } });
      body.replaceChildren(
        app.buildLabelledField(app.t('setObjective', 'Set objective'), textField('solverObjective', app.analysisAddress(stored.objective))),
        app.buildLabelledField(app.t('solverObjectiveMode', 'To'), modes),
        app.buildLabelledField(app.t('changingVariableCells', 'By changing variable cells'), textField('solverVariables', app.analysisRangeText(stored.variables))),
        build('div', { className: 'data-tool-field solver-constraint-field' }, [
          build('span', { text: app.t('constraints', 'Subject to the constraints') }),
          build('div', { className: 'solver-constraint-block' }, [build('div', { className: 'solver-constraints', attributes: { id: 'solverConstraints' } }), addButton]),
        ]),
        app.buildLabelledField(app.t('solvingMethod', 'Solving method'), method),
        options,
        build('div', { attributes: { id: 'solverStatus', role: 'status' } }),
      );
      for (const constraint of stored.constraints) app.addSolverConstraint(constraint);
      if (!stored.constraints.length) app.addSolverConstraint();
      if (stored.constraints.some((constraint) => WHOLE.has(constraint.relation))) method.value = 'simplex';
      addButton.addEventListener('click', () => app.addSolverConstraint());
      app.analysisStatus(byId('solverStatus'), '');
      app.syncSolverControls();
    };

    const chosenMode = () => {
      const chosen = doc.querySelector('input[name="solverMode"]:checked');
      return chosen ? chosen.value : 'max';
    };

    const constraintRows = () => [...byId('solverConstraints').children];

    app.syncSolverControls = function () {
      const target = byId('solverTarget');
      if (!target) return;
      const mode = chosenMode();
      target.hidden = mode !== 'value';
      target.disabled = mode !== 'value';
      for (const row of constraintRows()) {
        const whole = WHOLE.has(row.querySelector('.solver-operator').value);
        row.querySelector('.solver-right').disabled = whole;
      }
      const rows = constraintRows();
      for (const row of rows) row.querySelector('.solver-remove').disabled = rows.length === 1;
      const hasWhole = rows.some((row) => WHOLE.has(row.querySelector('.solver-operator').value));
      const sensitivity = byId('solverSensitivityReport');
      const allowed = byId('solverMethod').value === 'simplex' && !hasWhole && mode !== 'value';
      sensitivity.disabled = !allowed;
      const label = sensitivity.closest('label');
      if (allowed) label.removeAttribute('title');
      else label.title = app.t('solverSensitivityUnavailable', 'Sensitivity Report is available for continuous Simplex LP.');
    };

    // The form as texts and flags, the way the model is read from it.
    app.readSolverForm = function () {
      const sensitivity = byId('solverSensitivityReport');
      return {
        objective: byId('solverObjective').value,
        variables: byId('solverVariables').value,
        mode: chosenMode(),
        target: byId('solverTarget').value,
        method: byId('solverMethod').value,
        nonNegative: byId('solverNonNegative').checked,
        answer: byId('solverAnswerReport').checked,
        sensitivity: sensitivity.checked && !sensitivity.disabled,
        sensitivityOption: sensitivity.checked,
        constraints: constraintRows().map((row) => ({
          left: row.querySelector('.solver-left').value,
          relation: row.querySelector('.solver-operator').value,
          right: row.querySelector('.solver-right').value,
        })),
      };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
