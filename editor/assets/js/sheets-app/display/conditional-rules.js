// Which conditional-format rules a cell matches, and the effect they give it:
// a merged style patch and at most one visual (data bar, colour scale, icon).
// Rule statistics are kept per rule until the workbook changes; effects per
// cell until the next paint.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const VISUAL_TYPES = new Set(['dataBar', 'colorScale', 'iconSet']);
  const DEFAULT_RANK_COUNT = 10;
  const NO_EFFECT = Object.freeze({ style: Object.freeze({}), visual: null });

  const isBlank = (text) => String(text).trim() === '';

  // A rule value as text: numbers and logical values as the page writes them.
  function valueText(value) {
    if (value === null || value === undefined) return '';
    if (typeof value === 'boolean') return value ? 'TRUE' : 'FALSE';
    return String(value);
  }

  // A value as a finite number (numeric texts and logical values too), else NaN.
  function numberOf(value, text) {
    if (typeof value === 'number') return value;
    if (typeof value === 'boolean') return value ? 1 : 0;
    if (isBlank(text)) return NaN;
    const number = Number(text);
    return Number.isFinite(number) ? number : NaN;
  }

  function countKey(value, text, locale) {
    if (text === '') return '';
    if (typeof value === 'number' && Number.isFinite(value)) return 'n:' + value;
    if (typeof value === 'boolean') return 'b:' + (value ? 1 : 0);
    return 't:' + text.toLocaleLowerCase(locale);
  }

  // Counts by key and the sorted numeric list of a rule's values.
  function ruleStatistics(values, locale) {
    const counts = new Map();
    const numbers = [];
    for (const value of values) {
      const text = valueText(value);
      const key = countKey(value, text, locale);
      if (key) counts.set(key, (counts.get(key) || 0) + 1);
      const number = numberOf(value, text);
      if (Number.isFinite(number)) numbers.push(number);
    }
    numbers.sort((a, b) => a - b);
    const count = numbers.length;
    const sum = numbers.reduce((total, number) => total + number, 0);
    return {
      counts,
      numbers,
      min: count ? numbers[0] : 0,
      max: count ? numbers[count - 1] : 0,
      average: count ? sum / count : 0,
      median: count ? numbers[Math.floor((count - 1) / 2)] : 0,
    };
  }

  // Truthiness of a rule formula's result.
  function isTruthy(value, isError) {
    if (typeof value === 'boolean') return value;
    if (typeof value === 'number') return Number.isFinite(value) && value !== 0;
    if (typeof value === 'string') {
      if (isError(value) || isBlank(value)) return false;
      const upper = value.trim().toUpperCase();
      return upper !== 'FALSE' && upper !== '0';
    }
    return false;
  }

  // Whether value v (text t) matches a rule; `context` supplies the statistics,
  // the locale and the formula test.
  function ruleMatches(rule, v, t, context) {
    const target = valueText(rule.value);
    const second = valueText(rule.value2);
    const number = numberOf(v, t);
    const numeric = Number.isFinite(number);
    const targetNumber = isBlank(target) ? NaN : Number(target);
    const pair = numeric && Number.isFinite(targetNumber);
    const lower = (text) => text.toLocaleLowerCase(context.locale);
    switch (rule.type) {
      case 'blank':
        return t.trim() === '';
      case 'nonblank':
        return t.trim() !== '';
      case 'contains':
        return lower(t).includes(lower(target));
      case 'notContains':
        return !lower(t).includes(lower(target));
      case 'beginsWith':
        return lower(t).startsWith(lower(target));
      case 'endsWith':
        return lower(t).endsWith(lower(target));
      case 'formula':
        return target.charAt(0) === '=' && context.formulaHolds(target);
      case 'duplicate':
      case 'unique': {
        const key = countKey(v, t, context.locale);
        if (!key) return false;
        const count = context.stats().counts.get(key) || 0;
        return rule.type === 'duplicate' ? count > 1 : count === 1;
      }
      case 'aboveAverage':
        return numeric && number > context.stats().average;
      case 'belowAverage':
        return numeric && number < context.stats().average;
      case 'top':
      case 'bottom': {
        const list = numeric ? context.stats().numbers : [];
        if (!list.length) return false;
        const wanted = Math.trunc(Number(target)) || DEFAULT_RANK_COUNT;
        const n = Math.min(list.length, Math.max(1, wanted));
        return rule.type === 'top' ? number >= list[list.length - n] : number <= list[n - 1];
      }
      case 'dataBar':
      case 'colorScale':
      case 'iconSet':
        return numeric;
      case 'greater':
        return pair && number > targetNumber;
      case 'greaterOrEqual':
        return pair && number >= targetNumber;
      case 'less':
        return pair && number < targetNumber;
      case 'lessOrEqual':
        return pair && number <= targetNumber;
      case 'between':
      case 'notBetween': {
        const secondNumber = isBlank(second) ? NaN : Number(second);
        if (!pair || !Number.isFinite(secondNumber)) return false;
        const inside = number >= Math.min(targetNumber, secondNumber) && number <= Math.max(targetNumber, secondNumber);
        return rule.type === 'between' ? inside : !inside;
      }
      case 'equal':
      case 'notEqual': {
        const same = pair ? number === targetNumber : t.localeCompare(target, context.locale, { sensitivity: 'base' }) === 0;
        return rule.type === 'equal' ? same : !same;
      }
      default:
        return false;
    }
  }

  parts.push(function installConditionalRules(app) {
    const state = app.state;
    const model = app.engines.model;
    const formula = app.engines.formula;
    const locale = () => (app.localeTag ? app.localeTag() : 'en-GB');

    // The rule's range cut to where values can be: stored cells and the arrays their formulas spill.
    function filledPart(sheet, range) {
      const used = state.workbook.usedRange(sheet);
      if (!sheet.cells.size) return null;
      const bounds = Object.assign({}, used);
      const engine = state.calcEngine;
      if (typeof engine.spillRangeForAnchor === 'function') {
        for (const [cellKey, cell] of sheet.cells) {
          if (!cell || typeof cell.f !== 'string') continue;
          const [row, col] = cellKey.split(':').map(Number);
          const spill = engine.spillRangeForAnchor(sheet, row, col);
          if (!spill) continue;
          bounds.maxRow = Math.max(bounds.maxRow, spill.maxRow);
          bounds.maxCol = Math.max(bounds.maxCol, spill.maxCol);
        }
      }
      const area = {
        minRow: Math.max(range.minRow, bounds.minRow),
        maxRow: Math.min(range.maxRow, bounds.maxRow),
        minCol: Math.max(range.minCol, bounds.minCol),
        maxCol: Math.min(range.maxCol, bounds.maxCol),
      };
      return area.minRow <= area.maxRow && area.minCol <= area.maxCol ? area : null;
    }

    app.conditionalRuleStats = function (sheet, rule) {
      const cacheKey = `${sheet.id}|${rule.id}`;
      let stats = state.conditionalStatsCache.get(cacheKey);
      if (stats) return stats;
      const values = [];
      const area = filledPart(sheet, model.normalizeRange(rule.range));
      if (area) {
        for (let row = area.minRow; row <= area.maxRow; row += 1) {
          for (let col = area.minCol; col <= area.maxCol; col += 1) values.push(app.cellRuleValue(sheet, row, col));
        }
      }
      stats = ruleStatistics(values, locale());
      state.conditionalStatsCache.set(cacheKey, stats);
      return stats;
    };

    // A rule formula, written for the range's top-left cell, shifted to the cell and evaluated there.
    function formulaHolds(sheet, rule, range, row, col, text) {
      const shifted = model.shiftFormulaForCopy(text, row - range.minRow, col - range.minCol);
      const context = state.calcEngine.namedFormulaContext(sheet, row, col);
      let value = formula.evaluateFormula(shifted, context);
      if (formula.isArrayResult(value)) value = value.values[0];
      return isTruthy(value, formula.isError);
    }

    app.formulaResultHolds = isTruthy;

    // A rule's range checked and ordered once, not once per painted cell; the
    // stored bounds are compared each time, so a range changed in place is
    // normalised again.
    const normalizedRanges = new WeakMap();
    const BOUNDS = ['minRow', 'maxRow', 'minCol', 'maxCol'];
    function ruleRange(rule) {
      const given = rule.range;
      if (typeof given !== 'object') return model.normalizeRange(given);
      const known = normalizedRanges.get(given);
      if (known && BOUNDS.every((key) => known.given[key] === given[key])) return known.range;
      const range = model.normalizeRange(given);
      normalizedRanges.set(given, { given: { minRow: given.minRow, maxRow: given.maxRow, minCol: given.minCol, maxCol: given.maxCol }, range });
      return range;
    }

    app.conditionalEffectsForCell = function (sheet, row, col, cell) {
      const rules = sheet.conditionalFormats || [];
      if (!rules.length) return NO_EFFECT;
      const cacheKey = `${sheet.id}|${row}|${col}`;
      const cached = state.conditionalCellEffectCache.get(cacheKey);
      if (cached) return cached;
      const effect = { style: {}, visual: null };
      const value = app.cellRuleValue(sheet, row, col, cell);
      const text = valueText(value);
      const patches = [];
      for (const rule of rules) {
        if (!rule || !rule.range || rule.odfPreservedOnly === true) continue;
        const range = ruleRange(rule);
        if (row < range.minRow || row > range.maxRow || col < range.minCol || col > range.maxCol) continue;
        const context = {
          locale: locale(),
          stats: () => app.conditionalRuleStats(sheet, rule),
          formulaHolds: (target) => formulaHolds(sheet, rule, range, row, col, target),
        };
        if (!ruleMatches(rule, value, text, context)) continue;
        if (VISUAL_TYPES.has(rule.type)) {
          if (!effect.visual) effect.visual = app.conditionalVisualForRule(rule, numberOf(value, text), context.stats());
        } else if (rule.style && typeof rule.style === 'object') {
          patches.push(rule.style);
        }
        if (rule.stopIfTrue === true) break;
      }
      // An earlier rule's keys win over a later one's.
      for (let index = patches.length - 1; index >= 0; index -= 1) Object.assign(effect.style, patches[index]);
      state.conditionalCellEffectCache.set(cacheKey, effect);
      return effect;
    };

    app.defineSmokeMembers({
      conditionalEffect(row, col) {
        const sheet = state.workbook.activeSheet();
        return app.smokeCopy(app.conditionalEffectsForCell(sheet, app.smokeIndex(row), app.smokeIndex(col)));
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
