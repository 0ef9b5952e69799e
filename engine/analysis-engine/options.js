// Reading the options of goal seek and the solver: numeric options with their
// defaults and ranges, start values, bounds, variable types and constraints.
(function (root) {
  'use strict';
  const parts = root.VemraAnalysisEngineParts || (root.VemraAnalysisEngineParts = {});

  const MAX_VARIABLES = 32;
  // Where the nonlinear search stops a variable that has no bound of its own.
  const HIDDEN_BOUND = 1e9;

  function isFiniteNumber(value) {
    return typeof value === 'number' && Number.isFinite(value);
  }

  // A numeric option: 0, a non-number or a non-finite number takes the default;
  // counts are truncated first; the result is clamped to [min, max].
  function numericOption(value, fallback, min, max = Infinity, integer = false) {
    if (!isFiniteNumber(value) || value === 0) return fallback;
    const read = integer ? Math.trunc(value) : value;
    return Math.min(max, Math.max(min, read));
  }

  // A tolerance read by its size: 0 or not a number takes the default.
  function toleranceOption(value, fallback, min) {
    return Math.max(min, Math.abs(numericOption(value, fallback, -Infinity)));
  }

  function clamp(value, lower, upper) {
    return Math.min(upper, Math.max(lower, value));
  }

  function listItem(list, index) {
    return Array.isArray(list) ? list[index] : undefined;
  }

  function variableType(options, index) {
    const type = listItem(options.variableTypes, index);
    return type === 'integer' || type === 'binary' ? type : 'continuous';
  }

  // The bounds a variable declares: its own finite bounds, a lower bound of 0
  // with nonNegative or for a binary variable, an upper bound of 1 for a binary
  // one; null where there is none.
  function declaredBounds(options, index) {
    const ownLower = listItem(options.lower, index);
    const ownUpper = listItem(options.upper, index);
    const binary = variableType(options, index) === 'binary';
    let lower = null;
    if (isFiniteNumber(ownLower)) lower = ownLower;
    else if (options.nonNegative === true || binary) lower = 0;
    let upper = null;
    if (isFiniteNumber(ownUpper)) upper = ownUpper;
    else if (binary) upper = 1;
    return { lower, upper };
  }

  function relationOf(constraint) {
    const relation = constraint !== null && typeof constraint === 'object' ? constraint.relation : undefined;
    return relation === undefined || relation === null ? '=' : relation;
  }

  function readConstraints(options) {
    if (!Array.isArray(options.constraints)) return [];
    return options.constraints.map((constraint) => ({
      relation: relationOf(constraint),
      rhs: constraint !== null && typeof constraint === 'object' ? constraint.rhs : undefined,
    }));
  }

  function readMode(mode) {
    return mode === 'max' || mode === 'value' ? mode : 'min';
  }

  // The target of mode "value": missing reads as 0; anything else must be a
  // finite number (null when it is not).
  function readTarget(target) {
    if (target === undefined || target === null) return 0;
    return isFiniteNumber(target) ? target : null;
  }

  // The settings both solver methods share; null `failure` when the options
  // can be solved at all.
  function readSolverSettings(options) {
    const source = options !== null && typeof options === 'object' ? options : {};
    const settings = { options: source, failure: null };
    if (typeof source.evaluateObjective !== 'function') {
      settings.failure = 'invalid-objective';
      return settings;
    }
    const initial = source.initial;
    if (!Array.isArray(initial) || initial.length < 1 || initial.length > MAX_VARIABLES) {
      settings.failure = 'invalid-variables';
      return settings;
    }
    settings.count = initial.length;
    settings.initial = initial.map((value) => (isFiniteNumber(value) ? value : 0));
    settings.mode = readMode(source.mode);
    settings.target = readTarget(source.target);
    if (settings.mode === 'value' && settings.target === null) settings.failure = 'invalid-target';
    settings.constraints = readConstraints(source);
    settings.types = settings.initial.map((_, index) => variableType(source, index));
    settings.bounds = settings.initial.map((_, index) => declaredBounds(source, index));
    return settings;
  }

  parts.options = Object.freeze({
    HIDDEN_BOUND,
    isFiniteNumber,
    numericOption,
    toleranceOption,
    clamp,
    listItem,
    readSolverSettings,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
