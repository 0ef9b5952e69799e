// The 24 conditional-format rule types, their defaults, and the rule record a
// dialog's settings make: checked in the order the dialog reports refusals.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_RULES = 200;
  const MAX_CELLS = 100000;
  const HEX_COLOR = /^#[0-9a-f]{6}$/i;

  // [type, group, operands]; numeric comparisons need numbers, rank types an item count.
  const RULE_TYPES = Object.freeze([
    ['greater', 'cell', 1], ['greaterOrEqual', 'cell', 1], ['less', 'cell', 1], ['lessOrEqual', 'cell', 1],
    ['equal', 'cell', 1], ['notEqual', 'cell', 1], ['between', 'cell', 2], ['notBetween', 'cell', 2],
    ['contains', 'cell', 1], ['notContains', 'cell', 1], ['beginsWith', 'cell', 1], ['endsWith', 'cell', 1],
    ['blank', 'cell', 0], ['nonblank', 'cell', 0],
    ['top', 'rank', 1], ['bottom', 'rank', 1], ['aboveAverage', 'rank', 0], ['belowAverage', 'rank', 0],
    ['duplicate', 'rank', 0], ['unique', 'rank', 0],
    ['formula', 'formula', 1],
    ['dataBar', 'visual', 0], ['colorScale', 'visual', 0], ['iconSet', 'visual', 0],
  ].map(([type, group, operands]) => Object.freeze({ type, group, operands })));
  const TYPE_BY_NAME = new Map(RULE_TYPES.map((entry) => [entry.type, entry]));
  const NUMERIC_TYPES = new Set(['greater', 'greaterOrEqual', 'less', 'lessOrEqual', 'equal', 'notEqual', 'between', 'notBetween']);
  const RANK_TYPES = new Set(['top', 'bottom']);

  const DEFAULTS = Object.freeze({ type: 'greater', rankCount: '10', textColor: '#9c0006', fillColor: '' });
  const DATA_BAR = Object.freeze({
    barColor: '#63c796', negativeColor: '#f8696b', axisColor: '#000000', direction: 'context',
    minLength: 10, maxLength: 90, showValue: true, gradient: true, border: false, axisPosition: 'automatic',
  });
  const COLOR_SCALE = Object.freeze({ minColor: '#f8696b', midColor: '#ffeb84', maxColor: '#63be7b' });
  const DIRECTIONS = new Set(['context', 'leftToRight', 'rightToLeft']);

  const colorOr = (value, fallback) => (typeof value === 'string' && HEX_COLOR.test(value) ? value.toLowerCase() : fallback);
  const text = (value) => (value === null || value === undefined ? '' : String(value).trim());

  // A length setting within 0..100; not a number gives `fallback`.
  function clampLength(value, fallback) {
    const number = text(value) === '' ? NaN : Number(value);
    return Number.isFinite(number) ? Math.min(100, Math.max(0, number)) : fallback;
  }

  function visualSettings(type, given, iconPresets) {
    const settings = given || {};
    if (type === 'dataBar') {
      const barColor = colorOr(settings.barColor, DATA_BAR.barColor);
      return {
        barColor,
        negativeColor: colorOr(settings.negativeColor, DATA_BAR.negativeColor),
        borderColor: barColor,
        axisColor: colorOr(settings.axisColor, DATA_BAR.axisColor),
        direction: DIRECTIONS.has(settings.direction) ? settings.direction : DATA_BAR.direction,
        minLength: clampLength(settings.minLength, 0),
        maxLength: clampLength(settings.maxLength, 100),
        showValue: settings.showValue !== false,
        gradient: settings.gradient !== false,
        border: settings.border === true,
        axisPosition: 'automatic',
      };
    }
    if (type === 'colorScale') {
      return {
        minColor: colorOr(settings.minColor, COLOR_SCALE.minColor),
        midColor: colorOr(settings.midColor, COLOR_SCALE.midColor),
        maxColor: colorOr(settings.maxColor, COLOR_SCALE.maxColor),
      };
    }
    if (type === 'iconSet') {
      const key = Object.prototype.hasOwnProperty.call(iconPresets, settings.iconSet) ? settings.iconSet : 'arrows';
      return { iconSet: key, excelIconSet: iconPresets[key].name, showIconOnly: settings.showIconOnly === true };
    }
    return null;
  }

  function ruleStyle(settings) {
    const style = { textColor: colorOr(settings.textColor, DEFAULTS.textColor) };
    const fill = colorOr(settings.fillColor, '');
    if (fill) style.fillColor = fill;
    if (settings.bold === true) style.bold = true;
    if (settings.italic === true) style.italic = true;
    return style;
  }

  // The refusal key for operands the type cannot take, or ''. Numbers are
  // read as the grid reads them (`readNumber`).
  function operandRefusal(type, value, value2, tools) {
    if (NUMERIC_TYPES.has(type)) {
      if (tools.readNumber(value) === null) return 'enterNumber';
      if (TYPE_BY_NAME.get(type).operands === 2 && tools.readNumber(value2) === null) return 'enterSecondNumber';
    }
    if (RANK_TYPES.has(type)) {
      const count = tools.readNumber(value);
      if (!Number.isInteger(count) || count < 1) return 'itemCountInteger';
    }
    if (type === 'formula') {
      if (text(value).charAt(0) !== '=') return 'formulaStart';
      const message = tools.syntaxError(text(value));
      if (message) return { message };
    }
    return '';
  }

  // An operand as the rule stores it: a number in the form every reader of
  // the rule takes ("2.5" for a typed "2,5"), anything else as typed.
  function storedOperand(type, value, readNumber) {
    if (!NUMERIC_TYPES.has(type) && !RANK_TYPES.has(type)) return value;
    const number = readNumber(value);
    return number === null ? value : String(number);
  }

  // settings: {ruleId, range (normalised, or null when the text did not parse), type, value, value2,
  // textColor, fillColor, bold, italic, stopIfTrue, visual}. Returns {rule, edited} or {refusal}:
  // a key of the page's tables or {message}.
  function buildConditionalRule(settings, rules, tools) {
    const range = settings.range;
    if (!range) return { refusal: 'invalidRangeMessage' };
    if ((range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1) > MAX_CELLS) return { refusal: 'conditionalFormattingLimitMessage' };
    const entry = TYPE_BY_NAME.get(settings.type);
    if (!entry) return { refusal: 'enterNumber' };
    const typed = entry.operands > 0 ? text(settings.value) : '';
    const typed2 = entry.operands > 1 ? text(settings.value2) : '';
    const refusal = operandRefusal(entry.type, typed, typed2, tools);
    if (refusal) return { refusal };
    const value = storedOperand(entry.type, typed, tools.readNumber);
    const value2 = storedOperand(entry.type, typed2, tools.readNumber);
    const edited = settings.ruleId ? rules.findIndex((rule) => rule && rule.id === settings.ruleId) : -1;
    if (edited < 0 && rules.length >= MAX_RULES) return { refusal: 'conditionalRuleLimit' };
    const visual = entry.group === 'visual' ? visualSettings(entry.type, settings.visual, tools.iconPresets) : null;
    if (visual && entry.type === 'dataBar' && visual.minLength > visual.maxLength) return { refusal: 'barLengths' };
    const rule = {
      id: edited >= 0 ? settings.ruleId : tools.newId(),
      range: { minRow: range.minRow, maxRow: range.maxRow, minCol: range.minCol, maxCol: range.maxCol },
      type: entry.type,
      value,
      value2,
      style: visual ? {} : ruleStyle(settings),
      visual,
      stopIfTrue: settings.stopIfTrue === true,
    };
    return { rule, edited };
  }

  parts.push(function installConditionalRuleTypes(app) {
    app.CONDITIONAL_RULE_TYPES = RULE_TYPES;
    app.CONDITIONAL_RULE_LIMITS = Object.freeze({ rules: MAX_RULES, cells: MAX_CELLS });
    app.conditionalDefaults = Object.freeze({ ...DEFAULTS, dataBar: DATA_BAR, colorScale: COLOR_SCALE });
    app.conditionalRuleType = (type) => TYPE_BY_NAME.get(type) || null;
    app.newConditionalRuleId = () => app.newRuleId('cf', 5);

    app.buildConditionalRule = (settings, rules) =>
      buildConditionalRule(settings, rules || [], {
        newId: app.newConditionalRuleId,
        syntaxError: app.engines.formula.formulaSyntaxError,
        readNumber: app.readTypedNumber,
        iconPresets: app.CONDITIONAL_ICON_PRESETS,
      });

    // The type's label followed by its operands: "Between 1 and 5", "Use a formula: =A1>0".
    app.ruleSummary = function (rule) {
      const entry = TYPE_BY_NAME.get(rule && rule.type);
      if (!entry) return String((rule && rule.type) || '');
      const label = app.ruleText(entry.type);
      if (entry.type === 'iconSet' && rule.visual) {
        const preset = app.CONDITIONAL_ICON_PRESETS[rule.visual.iconSet];
        return preset ? `${label}: ${preset.glyphs.join(' ')}` : label;
      }
      if (entry.operands === 0) return label;
      const value = text(rule.value);
      if (entry.operands === 2) return `${label} ${value} ${app.ruleText('fieldAnd').toLowerCase()} ${text(rule.value2)}`;
      return entry.type === 'formula' ? `${label}: ${value}` : `${label} ${value}`;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
