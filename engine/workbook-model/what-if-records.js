// Workbook model: a sheet's solver model and scenarios, normalised on load
// and, for scenarios, on every save.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { listOf, readList, oneOf, isCellPoint, cellPoint } = parts.recordFields;

  const MAX_CONSTRAINTS = 100;
  const MAX_SCENARIOS = 32;
  const MAX_SCENARIO_INPUTS = 32;
  const MAX_SCENARIO_NAME = 80;
  const MAX_SCENARIO_ID = 100;
  const MAX_SCENARIO_VALUE = 32767;
  const COMPARISONS = ['<=', '=', '>='];

  function readRightSide(value) {
    if (!g.isObject(value)) return null;
    if (value.kind === 'cell') return isCellPoint(value.ref) ? { kind: 'cell', ref: cellPoint(value.ref) } : null;
    if (value.kind === 'number') return Number.isFinite(value.value) ? { kind: 'number', value: value.value } : null;
    return null;
  }

  function readConstraint(raw) {
    if (!g.isObject(raw)) return null;
    if (raw.relation === 'int' || raw.relation === 'bin') {
      return g.isObject(raw.range) ? { relation: raw.relation, range: g.normalizeRange(raw.range) } : null;
    }
    if (!COMPARISONS.includes(raw.relation) || !isCellPoint(raw.lhs)) return null;
    const rhs = readRightSide(raw.rhs);
    return rhs ? { relation: raw.relation, lhs: cellPoint(raw.lhs), rhs } : null;
  }

  function readSolverModel(raw) {
    if (!g.isObject(raw) || !isCellPoint(raw.objective) || !g.isObject(raw.variables)) return null;
    const reports = g.isObject(raw.reports) ? raw.reports : {};
    return {
      objective: cellPoint(raw.objective),
      variables: g.normalizeRange(raw.variables),
      mode: oneOf(raw.mode, ['max', 'min', 'value'], 'max'),
      target: Number.isFinite(raw.target) ? raw.target : 0,
      method: oneOf(raw.method, ['simplex', 'nonlinear'], 'nonlinear'),
      nonNegative: raw.nonNegative !== false,
      reports: { answer: reports.answer === true, sensitivity: reports.sensitivity === true },
      constraints: readList(raw.constraints, readConstraint, MAX_CONSTRAINTS),
    };
  }

  // An input value as kept, or undefined when it makes the scenario invalid.
  function inputValue(value) {
    if (typeof value === 'string') return value.slice(0, MAX_SCENARIO_VALUE);
    if (value === null || typeof value === 'boolean' || (typeof value === 'number' && Number.isFinite(value))) return value;
    return undefined;
  }

  function readInputs(value) {
    const inputs = listOf(value);
    if (!inputs.length || inputs.length > MAX_SCENARIO_INPUTS) return null;
    const used = new Set();
    const result = [];
    for (const input of inputs) {
      if (!g.isObject(input)) return null;
      const kept = inputValue(input.value);
      if (kept === undefined) return null;
      let ref = null;
      if (input.ref !== null) {
        if (!isCellPoint(input.ref) || used.has(g.key(input.ref.row, input.ref.col))) return null;
        used.add(g.key(input.ref.row, input.ref.col));
        ref = cellPoint(input.ref);
      }
      result.push({ ref, value: kept });
    }
    return result;
  }

  // The scenarios that hold, in order, at most 32; names and ids unique.
  function normalizeScenarios(value) {
    const ids = new Set();
    const names = new Set();
    const result = [];
    for (const raw of listOf(value)) {
      if (result.length >= MAX_SCENARIOS) break;
      if (!g.isObject(raw)) continue;
      const id = g.text(raw.id, MAX_SCENARIO_ID);
      const name = g.text(raw.name).trim().slice(0, MAX_SCENARIO_NAME);
      if (!id || !name || ids.has(id) || names.has(name.toLowerCase())) continue;
      const inputs = readInputs(raw.inputs);
      if (!inputs) continue;
      ids.add(id);
      names.add(name.toLowerCase());
      result.push({ id, name, inputs });
    }
    return result;
  }

  parts.whatIfRecords = Object.freeze({ MAX_SCENARIOS, readSolverModel, normalizeScenarios });
})(typeof globalThis !== 'undefined' ? globalThis : this);
