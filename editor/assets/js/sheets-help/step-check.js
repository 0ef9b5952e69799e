// Checking a practice step against the practice workbook: the step's own
// checks (`checkStep`) and, around them, the session's rules (`stepIssue`):
// file progress, the practice sheet being active, pivot state and analysis runs.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpParts || (root.VemraFoliumHelpParts = {});
  const NEAR = 1e-6;

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const validation = () => root.VemraActivityValidation;

  function ask(bridge, member, ...args) {
    if (!bridge || typeof bridge[member] !== 'function') return undefined;
    try {
      return bridge[member](...args);
    } catch {
      return undefined;
    }
  }

  const listOf = (value) => (Array.isArray(value) ? value : []);
  const sameText = (a, b) => String(a ?? '').trim().toLowerCase() === String(b ?? '').trim().toLowerCase();

  // Numbers compare as numbers ("10" equals 10), lists element by element,
  // anything else as text. An empty value never equals a number.
  function sameValue(actual, expected) {
    if (Array.isArray(expected)) {
      return Array.isArray(actual) && actual.length === expected.length && expected.every((item, index) => sameValue(actual[index], item));
    }
    if (isObject(expected)) {
      return isObject(actual) && Object.keys(expected).every((key) => sameValue(actual[key], expected[key]));
    }
    if (typeof expected === 'number') {
      if (actual === null || actual === undefined || String(actual).trim() === '') return false;
      return Number(actual) === expected;
    }
    if (typeof expected === 'boolean') return actual === expected;
    return String(actual ?? '') === String(expected ?? '');
  }

  function scenariosMatch(expected, actual) {
    const scenarios = listOf(actual);
    return expected.every((wanted) => {
      const found = scenarios.find((scenario) => isObject(scenario) && sameText(scenario.name, wanted.name));
      if (!found) return false;
      const inputs = listOf(found.inputs);
      const cells = Object.entries(wanted.inputs || {});
      if (inputs.length !== cells.length) return false;
      return cells.every(([ref, value]) => {
        const at = validation().parseA1(ref);
        const input = inputs.find((entry) => isObject(entry) && isObject(entry.ref) && at && entry.ref.row === at.row && entry.ref.col === at.col);
        return Boolean(input) && sameValue(input.value, value);
      });
    });
  }

  const samePoint = (point, ref) => {
    const at = validation().parseA1(ref);
    return isObject(point) && at !== null && point.row === at.row && point.col === at.col;
  };
  const sameRange = (range, ref) => {
    const wanted = validation().parseRange(ref);
    return isObject(range) && wanted !== null && ['minRow', 'maxRow', 'minCol', 'maxCol'].every((key) => range[key] === wanted[key]);
  };

  // The course's model: maximise D2 over B2:C2, non-negative, linear, with
  // exactly D3 <= E3 and B2 <= 6.
  function solverMatches(model) {
    if (!isObject(model)) return false;
    const constraints = listOf(model.constraints);
    const hours = (c) => c.relation === '<=' && samePoint(c.lhs, 'D3') && isObject(c.rhs) && c.rhs.kind === 'cell' && samePoint(c.rhs.ref, 'E3');
    const limit = (c) => c.relation === '<=' && samePoint(c.lhs, 'B2') && isObject(c.rhs) && c.rhs.kind === 'number' && c.rhs.value === 6;
    return model.method === 'simplex' && model.mode === 'max' && model.nonNegative === true
      && samePoint(model.objective, 'D2') && sameRange(model.variables, 'B2:C2')
      && constraints.length === 2 && constraints.some(hours) && constraints.some(limit);
  }

  function ruleMatches(expected, bridge) {
    const { kind, range, ...properties } = expected;
    return listOf(ask(bridge, 'rules', kind)).some((rule) => isObject(rule) && rule.range === range
      && Object.entries(properties).every(([key, value]) => sameValue(rule[key], value)));
  }

  function filterMatches(expected, bridge) {
    const filter = ask(bridge, 'filter');
    return isObject(filter) && filter.range === expected.range
      && sameValue(listOf(filter.hiddenRows), expected.hiddenRows) && sameValue(listOf(filter.columns), expected.columns);
  }

  function nearMatches(expected, bridge) {
    const at = validation().parseA1(expected.cell);
    const value = at ? ask(bridge, 'value', '', at.row, at.col) : undefined;
    return typeof value === 'number' && Number.isFinite(value) && Math.abs(value - expected.value) <= NEAR;
  }

  function chartMatches(expected, bridge) {
    return listOf(ask(bridge, 'charts')).some((chart) => isObject(chart)
      && chart.type === expected.type && chart.range === expected.range
      && chart.firstRowHeaders === true && chart.firstColLabels === true && chart.seriesByRows !== true
      && (expected.title === undefined || (chart.showTitle !== false && sameText(chart.title, expected.title))));
  }

  function numericCell(ref, bridge) {
    const at = validation().parseA1(ref);
    const cell = at ? ask(bridge, 'cell', '', at.row, at.col) : null;
    return isObject(cell) && typeof cell.v === 'number' && Number.isFinite(cell.v);
  }

  // The feedback key of a pivot step, "" when it passes.
  function pivotIssue(step, bridge) {
    const expected = step.pivot;
    const withOutput = Array.isArray(expected.output);
    const rows = withOutput ? expected.output.length : 0;
    const columns = withOutput && rows ? expected.output[0].length : 0;
    const candidates = withOutput ? listOf(ask(bridge, 'pivots', rows, columns)) : [ask(bridge, 'pivotBuilder')].filter(isObject);
    const matches = candidates.filter((pivot) => isObject(pivot) && pivot.sourceRange === expected.range);
    if (!matches.length) return candidates.length ? 'range' : withOutput ? 'needOutput' : 'builder';
    const issues = matches.map((pivot) => {
      if (expected.rows && !sameValue(listOf(pivot.rows), expected.rows)) return 'needRows';
      if (expected.columns && !sameValue(listOf(pivot.columns), expected.columns)) return 'needColumns';
      if (expected.values && !sameValue(listOf(pivot.values), expected.values)) return 'needValues';
      if (!withOutput) return '';
      if (pivot.onNewSheet !== true) return 'needOutput';
      if (pivot.grandTotals === false || pivot.filtered === true || !sameValue(pivot.output, expected.output)) return 'needTotals';
      return '';
    });
    return issues.includes('') ? '' : issues[0];
  }

  function checkStep(step, bridge) {
    if (!isObject(step)) return false;
    if (step.explanation) return true;
    if (step.condition && !validation().validateCondition(step.condition, bridge).ok) return false;
    if (step.scenarios && !scenariosMatch(step.scenarios, ask(bridge, 'scenarios'))) return false;
    if (step.solver && !solverMatches(ask(bridge, 'solverModel'))) return false;
    if (step.numericCell && !numericCell(step.numericCell, bridge)) return false;
    if (step.rule) return ruleMatches(step.rule, bridge);
    if (step.filter) return filterMatches(step.filter, bridge);
    if (step.near) return nearMatches(step.near, bridge);
    if (step.condition) return true;
    if (step.pivot) return pivotIssue(step, bridge) === '';
    if (step.chart) return chartMatches(step.chart, bridge);
    // A step made only of the checks above passed them all; an analysis step's
    // run is checked by the session before.
    return Boolean(step.scenarios || step.solver || step.numericCell || step.analysis);
  }

  // The key of a failed step's first cause whose check fails: the step names
  // its likely mistakes in order (a value in the wrong cell before a wrong
  // value), so the message says what went wrong rather than the general hint.
  function failedCause(step, bridge) {
    const found = listOf(step.causes).find((cause) => isObject(cause) && !validation().validateCondition(cause.condition, bridge).ok);
    return found ? found.key : '';
  }

  // The feedback key of a step in a session, "" when it passes. `session`
  // gives the practice book and the newest analysis run of each kind.
  function stepIssue(step, session) {
    const book = session.book;
    if (step.explanation) return '';
    if (step.file) return book.fileProgress && book.fileProgress(step.file) ? '' : step.retry || 'retry';
    if (!step.pivot && !book.onSheet()) return 'returnSheet';
    if (step.pivot) return pivotIssue(step, book.bridge);
    if (step.analysis) {
      const { kind, ...fields } = step.analysis;
      const run = session.runs.get(kind);
      if (!run || !Object.entries(fields).every(([key, value]) => sameValue(run[key], value))) return 'retry';
    }
    if (checkStep(step, book.bridge)) return '';
    // A formula whose only fault is ";" for "," is told so, before any other cause.
    const separator = step.condition && validation().failedFor(validation().validateCondition(step.condition, book.bridge), 'formula_separator');
    return (separator ? 'formulaSeparator' : '') || failedCause(step, book.bridge) || step.retry || 'retry';
  }

  parts.stepCheck = Object.freeze({ checkStep, stepIssue, pivotIssue, sameValue });
})(typeof globalThis !== 'undefined' ? globalThis : this);
