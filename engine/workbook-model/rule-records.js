// Workbook model: the auto-filter and the conditional-format and validation
// rules of a sheet as read from a document.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { readList, dropMistypedFields } = parts.recordFields;

  const MAX_RULES = 200;

  const CONDITIONAL_FORMAT_FIELDS = Object.freeze({
    id: 'text',
    type: 'text',
    value: 'textual',
    value2: 'textual',
    style: 'object',
    visual: 'objectOrNull',
    stopIfTrue: 'logical',
  });

  const VALIDATION_FIELDS = Object.freeze({
    id: 'text',
    type: 'text',
    operator: 'text',
    source: 'textual',
    values: 'list',
    formula1: 'textual',
    formula2: 'textual',
    allowBlank: 'logical',
    showDropdown: 'logical',
    showInputMessage: 'logical',
    inputTitle: 'text',
    inputMessage: 'text',
    showErrorMessage: 'logical',
    errorStyle: 'text',
    errorTitle: 'text',
    errorMessage: 'text',
    odfPreservedOnly: 'logical',
  });

  function readAutoFilter(value) {
    if (!g.isObject(value) || !g.isObject(value.range)) return null;
    return { range: g.normalizeRange(value.range), criteria: g.isObject(value.criteria) ? value.criteria : {} };
  }

  // A rule of a freshly copied document: it needs a range; fields of the
  // wrong type go, the rest of the rule stays.
  function ruleReader(schema) {
    return (raw) => {
      if (!g.isObject(raw) || !g.isObject(raw.range)) return null;
      const rule = dropMistypedFields(raw, schema);
      rule.range = g.normalizeRange(raw.range);
      if (Array.isArray(rule.values)) rule.values = rule.values.filter((item) => typeof item === 'string');
      return rule;
    };
  }

  const readConditionalFormats = (value) => readList(value, ruleReader(CONDITIONAL_FORMAT_FIELDS), MAX_RULES);
  const readDataValidations = (value) => readList(value, ruleReader(VALIDATION_FIELDS), MAX_RULES);

  parts.ruleRecords = Object.freeze({ MAX_RULES, readAutoFilter, readConditionalFormats, readDataValidations });
})(typeof globalThis !== 'undefined' ? globalThis : this);
