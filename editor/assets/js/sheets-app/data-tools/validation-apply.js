// Data validation written to a sheet: the rule the dialog's settings make,
// and the region replacement that cuts the new range out of every rule
// before appending it (Clear Validation runs it without a new rule).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_LIST_VALUES = 500;
  const PREVIEW_CELLS = 2000;
  const PREVIEW_VALUES = 5;
  const TWO_BOUNDS = new Set(['between', 'notBetween']);
  const OPERATORS = new Set(['between', 'notBetween', 'equal', 'notEqual', 'greaterThan', 'lessThan', 'greaterThanOrEqual', 'lessThanOrEqual']);
  const ERROR_STYLES = new Set(['stop', 'warning', 'information']);

  const text = (value) => (value === null || value === undefined ? '' : String(value));

  // The items of a typed list: trimmed, empty ones and repeats dropped, at most 500.
  function listItems(source) {
    const items = [];
    for (const piece of text(source).split(',')) {
      const item = piece.trim();
      if (item && !items.includes(item)) items.push(item);
      if (items.length === MAX_LIST_VALUES) break;
    }
    return items;
  }

  // Rules with `cut` taken out: untouched rules stay, each piece of a cut rule
  // becomes a rule with a new id, its formula bounds moved with its top-left.
  function replaceRegion(rules, cut, added, tools) {
    const result = [];
    for (const rule of rules || []) {
      if (!rule || !rule.range || !tools.overlaps(rule.range, cut)) {
        if (rule) result.push(rule);
        continue;
      }
      for (const piece of tools.subtract(rule.range, cut)) result.push(validationRuleAt(rule, piece, tools));
    }
    if (added) result.push(added);
    return result;
  }

  // A deep copy of a rule over `piece`, a part of its range, with a new id;
  // its bounds (not a list's) move with the piece's top-left cell.
  function validationRuleAt(rule, piece, tools) {
    const copy = JSON.parse(JSON.stringify(rule));
    copy.range = piece;
    copy.id = tools.newId(6);
    const rows = piece.minRow - rule.range.minRow;
    const cols = piece.minCol - rule.range.minCol;
    if (rule.type !== 'list' && (rows || cols)) {
      for (const key of ['formula1', 'formula2']) copy[key] = shiftBound(copy[key], rows, cols, tools);
    }
    return copy;
  }

  function shiftBound(bound, rows, cols, { isNumber, shiftFormula }) {
    const value = text(bound).trim();
    if (!value || isNumber(value)) return bound;
    if (value.charAt(0) === '=') return shiftFormula(value, rows, cols);
    return shiftFormula(`=${value}`, rows, cols).slice(1);
  }

  parts.push(function installValidationApply(app) {
    const state = app.state;
    const model = app.engines.model;

    const regionTools = {
      overlaps: (a, b) => model.rangesOverlap(model.normalizeRange(a), b),
      subtract: (range, cut) => app.subtractRange(model.normalizeRange(range), cut),
      shiftFormula: model.shiftFormulaForCopy,
      newId: (length) => app.newRuleId('dv', length),
      isNumber: app.isPlainNumberText,
    };

    // A bound typed as a number, a date or a time (read as the grid reads
    // them: "2,5" too), as its number in plain text; others as typed.
    function storedBound(type, bound) {
      const value = text(bound).trim();
      if (!value || value.charAt(0) === '=' || app.isPlainNumberText(value)) return value;
      const fraction = type === 'time' ? app.clockTimeFraction(value) : NaN;
      if (Number.isFinite(fraction)) return String(fraction);
      const number = app.readTypedNumber(value);
      return number === null ? value : String(number);
    }

    // {rule} or {refusal: text}; settings as the dialog's fields give them.
    app.buildValidationRule = function (settings, sheet, range) {
      const type = text(settings.type);
      const rule = {
        id: '',
        range: { ...range },
        type,
        operator: OPERATORS.has(settings.operator) ? settings.operator : 'between',
        allowBlank: settings.allowBlank !== false,
        showDropdown: settings.showDropdown !== false,
        showInputMessage: settings.showInputMessage !== false,
        inputTitle: text(settings.inputTitle),
        inputMessage: text(settings.inputMessage),
        showErrorMessage: true,
        errorStyle: ERROR_STYLES.has(settings.errorStyle) ? settings.errorStyle : 'stop',
        errorTitle: text(settings.errorTitle),
        errorMessage: text(settings.errorMessage),
      };
      if (type === 'list') {
        const source = text(settings.source).trim();
        if (!source) return { refusal: app.ruleText('enterListSource') };
        if (source.charAt(0) === '=') {
          if (!app.resolveValidationRange(source, sheet)) return { refusal: app.ruleText('invalidListSource') };
          return { rule: { ...rule, source, formula1: source } };
        }
        const values = listItems(source);
        if (!values.length) return { refusal: app.ruleText('listNeedsValue') };
        return { rule: { ...rule, source, values } };
      }
      const first = text(settings.formula1).trim();
      if (type === 'custom') {
        if (!first) return { refusal: app.ruleText('enterValidationFormula') };
        const written = first.charAt(0) === '=' ? first : `=${first}`;
        const syntax = app.engines.formula.formulaSyntaxError(written);
        return syntax ? { refusal: syntax } : { rule: { ...rule, formula1: written } };
      }
      if (!first) return { refusal: app.ruleText('enterCriterion') };
      const second = text(settings.formula2).trim();
      if (TWO_BOUNDS.has(rule.operator) && !second) return { refusal: app.ruleText('enterSecondCriterion') };
      return { rule: { ...rule, formula1: storedBound(type, first), formula2: TWO_BOUNDS.has(rule.operator) ? storedBound(type, second) : '' } };
    };

    // The rules with every range cut out; null when no rule meets them.
    function clearedRules(rules, ranges) {
      if (!ranges.some((cut) => (rules || []).some((rule) => rule && rule.range && regionTools.overlaps(rule.range, cut)))) return null;
      return ranges.reduce((kept, cut) => replaceRegion(kept, cut, null, regionTools), rules);
    }

    app.applyDataValidation = function (settings) {
      if (!app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const range = app.ruleRangeOfText(settings.rangeText);
      const built = range ? app.buildValidationRule(settings, sheet, range) : { refusal: app.t('invalidRangeMessage') };
      if (built.refusal) {
        app.showToast(built.refusal, 'error');
        return false;
      }
      // The active cell's rule lends its id only when the new range cuts it, so no other rule keeps it.
      const current = app.validationForCell(sheet, state.activeCell.row, state.activeCell.col);
      const replaces = current && current.id && regionTools.overlaps(current.range, range);
      built.rule.id = replaces ? current.id : regionTools.newId(4);
      return app.mutateWorkbook('Data validation', () => {
        sheet.dataValidations = replaceRegion(sheet.dataValidations, range, built.rule, regionTools);
        state.workbook.touch();
      });
    };

    // The sheet's rules with the ranges cut out, as Clear Validation and Clear All leave them; false when none met them.
    app.clearValidationRegions = function (sheet, ranges) {
      const rules = clearedRules(sheet.dataValidations, ranges);
      if (!rules) return false;
      sheet.dataValidations = rules;
      return true;
    };

    app.clearDataValidation = function () {
      if (!app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const rules = clearedRules(sheet.dataValidations, app.selectedRanges());
      if (!rules) return false;
      return app.mutateWorkbook('Clear data validation', () => {
        sheet.dataValidations = rules;
        state.workbook.touch();
      });
    };

    // The line under a list source: what it offers, or why it offers nothing.
    app.listSourcePreview = function (source, sheet = state.workbook.activeSheet()) {
      const typed = text(source).trim();
      if (!typed) return '';
      let values;
      if (typed.charAt(0) === '=') {
        const found = app.resolveValidationRange(typed, sheet);
        if (!found) return app.ruleText('previewUnresolved');
        const { range } = found;
        if ((range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1) > PREVIEW_CELLS) return app.ruleText('previewLarge');
        values = app.validationValues({ formula1: typed }, sheet);
      } else {
        values = listItems(typed);
      }
      const first = values.slice(0, PREVIEW_VALUES).join(' · ');
      const more = values.length > PREVIEW_VALUES ? ' …' : '';
      return `${values.length}${app.ruleText('previewValues')}${values.length ? ` — ${first}${more}` : ''}`;
    };

    app.validationListItems = listItems;
    app.replaceValidationRegion = (rules, cut, added) => replaceRegion(rules, cut, added, regionTools);
    app.validationRuleAt = (rule, piece) => validationRuleAt(rule, piece, regionTools);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
