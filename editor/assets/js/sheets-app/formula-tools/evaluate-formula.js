// Evaluate Formula: a modal walk through the evaluation trace of the active
// cell's formula, one step at a time, over a snapshot taken when it opens.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_STEPS = 500;
  const ARROW = '  →  ';
  const NONE = '—';

  parts.push(function installEvaluateFormula(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    // What the dialog shows besides the steps, kept from the moment it opened.
    let snapshot = null;

    // The formula itself, then each step as "expression  →  result", and a last line when the trace was cut.
    app.formulaEvaluationSteps = function (formula, trace) {
      const steps = [formula, ...trace.steps.map((step) => `${step.expression}${ARROW}${step.result}`)];
      if (trace.truncated) steps.push(app.t('evaluationTruncated'));
      return steps;
    };

    const auditCellLabel = (sheet, row, col) => `${sheet.name}!${app.cellAddress(row, col)}`;
    app.rangeLabel = (sheet, range) => `${sheet.name}!${app.rangeAddressText(app.engines.model.normalizeRange(range))}`;

    function precedentRows(sheet, row, col) {
      const found = state.calcEngine.precedentsForFormula(sheet, row, col);
      const cells = found.direct.map((cell) => [auditCellLabel(cell.sheet, cell.row, cell.col), app.displayValue(cell.sheet, cell.row, cell.col)]);
      const ranges = found.ranges.map(({ sheet: owner, range }) => {
        const count = (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);
        return [app.rangeLabel(owner, range), `${count} ${app.pluralText('cellCount', count)}`];
      });
      return [...cells, ...ranges];
    }

    app.showEvaluateFormula = function () {
      const sheet = state.workbook.activeSheet();
      const { row, col } = state.activeCell;
      const cell = state.workbook.getCell(sheet, row, col);
      if (!cell || !app.isFormulaText(cell.f)) {
        app.showToast(app.t('formulaAuditNoFormula'), 'info');
        return false;
      }
      const trace = state.calcEngine.traceFormula(sheet, row, col, { maxSteps: MAX_STEPS });
      if (!trace) return false;
      const result = trace.cellValue === undefined || trace.cellValue === null ? '' : app.displayTextOf(trace.cellValue, null);
      snapshot = { cell: auditCellLabel(sheet, row, col), formula: cell.f, result, precedents: precedentRows(sheet, row, col) };
      state.formulaEvaluationState = { sheetId: sheet.id, row, col, steps: app.formulaEvaluationSteps(cell.f, trace), index: 0 };
      app.renderEvaluateFormula();
      const modal = byId('evaluateFormulaModal');
      if (modal) modal.classList.remove('hidden');
      const next = byId('evaluateFormulaNext');
      if (next && !next.disabled) next.focus();
      else if (byId('evaluateFormulaDone')) byId('evaluateFormulaDone').focus();
      return true;
    };

    const element = (tag, className, text) => app.buildElement(tag, { className, text });

    function field(label, value, className = '') {
      return app.buildElement('div', { className: 'evaluate-field' }, [element('span', 'evaluate-label', label), element('span', `evaluate-value ${className}`.trim(), value)]);
    }

    function precedentList(rows) {
      if (!rows.length) return element('span', 'evaluate-value', NONE);
      return app.buildElement('div', { className: 'evaluate-precedents' }, rows.map(([label, value]) =>
        app.buildElement('div', { className: 'evaluate-precedent' }, [element('span', 'evaluate-precedent-cell', label), element('span', 'evaluate-precedent-value', value)])));
    }

    app.renderEvaluateFormula = function () {
      const body = byId('evaluateFormulaModalBody');
      const walk = state.formulaEvaluationState;
      if (!body || !walk || !snapshot) return;
      const last = walk.steps.length - 1;
      body.replaceChildren(
        field(app.t('cell'), snapshot.cell),
        field(app.t('formulaValue'), snapshot.formula, 'evaluate-formula-text'),
        field(app.t('result'), snapshot.result),
        app.buildElement('div', { className: 'evaluate-field' }, [element('span', 'evaluate-label', app.t('precedents')), precedentList(snapshot.precedents)]),
        app.buildElement('div', { className: 'evaluate-step-box' }, [
          app.buildElement('div', { className: 'evaluate-step-header' }, [
            element('span', 'evaluate-label', app.t('evaluationStep')),
            element('span', 'evaluate-step-counter', `${walk.index + 1} / ${walk.steps.length}`),
          ]),
          element('div', 'evaluate-step-text', walk.steps[walk.index]),
        ]),
      );
      const next = byId('evaluateFormulaNext');
      if (next) next.disabled = walk.index >= last;
    };

    app.nextFormulaEvaluation = function () {
      const walk = state.formulaEvaluationState;
      if (!walk || walk.index >= walk.steps.length - 1) return;
      walk.index += 1;
      app.renderEvaluateFormula();
      const next = byId('evaluateFormulaNext');
      if (next && next.disabled && byId('evaluateFormulaRestart')) byId('evaluateFormulaRestart').focus();
    };

    app.resetFormulaEvaluation = function () {
      const walk = state.formulaEvaluationState;
      if (!walk) return;
      walk.index = 0;
      app.renderEvaluateFormula();
    };

    app.closeEvaluateFormula = function () {
      state.formulaEvaluationState = null;
      snapshot = null;
      app.closeDataToolModal('evaluateFormulaModal');
    };

    let bound = false;
    app.bindEvaluateFormula = function () {
      const modal = byId('evaluateFormulaModal');
      if (bound || !modal) return;
      bound = true;
      app.wireControl('evaluateFormulaButton', 'click', () => app.showEvaluateFormula());
      app.wireControl('evaluateFormulaNext', 'click', () => app.nextFormulaEvaluation());
      app.wireControl('evaluateFormulaRestart', 'click', () => app.resetFormulaEvaluation());
      for (const id of ['evaluateFormulaDone', 'evaluateFormulaClose']) app.wireControl(id, 'click', () => app.closeEvaluateFormula());
      modal.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          app.closeEvaluateFormula();
        }
        event.stopPropagation();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
