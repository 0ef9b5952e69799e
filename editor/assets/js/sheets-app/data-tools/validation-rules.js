// Which data-validation rule covers a cell, the values a list rule allows, and
// whether a value may be stored there. Every path that writes values asks
// `valuePassesValidation`, with the calculation engine of the workbook it
// writes (the open one, or a trial copy).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const CLOCK_TIME = /^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$/;
  const SECONDS_PER_DAY = 86400;
  const NUMERIC_TYPES = new Set(['whole', 'decimal', 'date', 'time', 'textLength']);
  const ERROR_DEFAULTS = Object.freeze({ title: 'Error alert', message: 'The value is not allowed by data validation.' });

  const textOf = (raw) => (raw === null || raw === undefined ? '' : String(raw));
  const inside = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;

  // "h:mm" or "h:mm:ss" as a fraction of a day, or NaN.
  function clockFraction(text) {
    const match = CLOCK_TIME.exec(text.trim());
    if (!match) return NaN;
    const [hours, minutes, seconds] = [match[1], match[2], match[3] || '0'].map(Number);
    if (hours >= 24 || minutes >= 60 || seconds >= 60) return NaN;
    return (hours * 3600 + minutes * 60 + seconds) / SECONDS_PER_DAY;
  }

  function compareByOperator(operator, value, first, second) {
    if (!Number.isFinite(first)) return false;
    const low = Math.min(first, second);
    const high = Math.max(first, second);
    switch (operator || 'between') {
      case 'between':
        return Number.isFinite(second) && value >= low && value <= high;
      case 'notBetween':
        return Number.isFinite(second) && (value < low || value > high);
      case 'equal':
        return value === first;
      case 'notEqual':
        return value !== first;
      case 'greaterThan':
        return value > first;
      case 'lessThan':
        return value < first;
      case 'greaterThanOrEqual':
        return value >= first;
      case 'lessThanOrEqual':
        return value <= first;
      default:
        return false;
    }
  }

  // "Sheet!A1:B2" split into the sheet name (quotes undone) and the cell part, "$" removed.
  function splitRangeText(text) {
    const body = String(text).trim().replace(/^=/, '').trim();
    const bang = body.lastIndexOf('!');
    let sheetName = null;
    if (bang >= 0) {
      sheetName = body.slice(0, bang).trim();
      if (sheetName.length >= 2 && sheetName.startsWith("'") && sheetName.endsWith("'")) sheetName = sheetName.slice(1, -1).replace(/''/g, "'");
    }
    return { sheetName, cells: body.slice(bang + 1).replace(/\$/g, '').trim() };
  }

  parts.push(function installValidationRules(app) {
    const state = app.state;
    const model = app.engines.model;
    const formula = app.engines.formula;
    const plainNumber = (text) => (app.isPlainNumberText(text) ? Number(text.trim()) : NaN);

    // A custom formula's candidate: a plain decimal number, a logical, else the text.
    function formulaCandidate(text) {
      const number = plainNumber(text);
      if (Number.isFinite(number)) return number;
      const upper = text.trim().toUpperCase();
      if (upper === 'TRUE' || upper === 'FALSE') return upper === 'TRUE';
      return text;
    }

    app.clockTimeFraction = clockFraction;

    app.validationForCell = function (sheet, row, col) {
      const rules = (sheet && sheet.dataValidations) || [];
      for (let index = rules.length - 1; index >= 0; index -= 1) {
        const rule = rules[index];
        if (!rule || !rule.range || rule.odfPreservedOnly === true) continue;
        if (inside(model.normalizeRange(rule.range), row, col)) return rule;
      }
      return null;
    };

    // {sheet, range} a list source or bound names, or null; without a sheet name, the rule's own sheet.
    app.resolveValidationRange = function (text, sheet, workbook = state.workbook) {
      const { sheetName, cells } = splitRangeText(text);
      let target = sheet;
      if (sheetName !== null) {
        const wanted = sheetName.toLowerCase();
        target = workbook.sheets.find((entry) => entry.name.toLowerCase() === wanted) || null;
      }
      const range = target && cells ? app.ruleRangeOfText(cells) : null;
      return range ? { sheet: target, range } : null;
    };

    const workbookOf = (calc) => (calc && calc.workbook) || state.workbook;

    app.validationValues = function (rule, sheet, calc = state.calcEngine) {
      if (Array.isArray(rule.values) && rule.values.length) return rule.values.map(String);
      const source = typeof rule.formula1 === 'string' && rule.formula1 ? rule.formula1 : textOf(rule.source);
      if (source.trim().charAt(0) !== '=') return [];
      const found = app.resolveValidationRange(source, sheet, workbookOf(calc));
      if (!found) return [];
      const values = [];
      const { range } = found;
      for (let row = range.minRow; row <= range.maxRow; row += 1) {
        for (let col = range.minCol; col <= range.maxCol; col += 1) {
          const text = app.displayValue(found.sheet, row, col, undefined, calc);
          if (text !== '') values.push(text);
        }
      }
      return values;
    };

    // A context of the cell in which the cell itself reads as the candidate,
    // filled only when the candidate is not empty, in single and range reads.
    function candidateContext(calc, sheet, row, col, candidate) {
      const base = calc.namedFormulaContext(sheet, row, col);
      const reader = base.__reader;
      const empty = candidate === '';
      const isTested = (sheetName) => calc.singleSheet(reader, sheetName) === sheet;
      const indexIn = (start, end, sheetName) => {
        const top = Math.min(start.row, end.row);
        const left = Math.min(start.col, end.col);
        const bottom = Math.max(start.row, end.row);
        const right = Math.max(start.col, end.col);
        if (row < top || row > bottom || col < left || col > right || !isTested(sheetName)) return -1;
        return (row - top) * (right - left + 1) + (col - left);
      };
      return Object.assign({}, base, {
        getCellRaw(r, c, sheetName) {
          if (r === row && c === col && isTested(sheetName)) return empty ? null : { v: candidate };
          return base.getCellRaw.call(this, r, c, sheetName);
        },
        getCellValue(r, c, sheetName) {
          if (r === row && c === col && isTested(sheetName)) return candidate;
          return base.getCellValue.call(this, r, c, sheetName);
        },
        getDenseRangeValues(start, end, sheetName, options) {
          const list = base.getDenseRangeValues.call(this, start, end, sheetName, options);
          const index = indexIn(start, end, sheetName);
          if (index < 0 || !Array.isArray(list)) return list;
          const copy = list.slice();
          copy[index] = empty && options && options.distinguishBlank ? null : candidate;
          return copy;
        },
        getRangeValues(start, end, sheetName, options) {
          const index = indexIn(start, end, sheetName);
          if (index < 0) return base.getRangeValues.call(this, start, end, sheetName, options);
          const list = base.getDenseRangeValues.call(this, start, end, sheetName, { distinguishBlank: true });
          if (!Array.isArray(list)) return list;
          const copy = list.slice();
          copy[index] = empty ? null : candidate;
          const keepEmptyText = Boolean(options && options.preserveEmptyText);
          return copy.filter((value) => value !== null && value !== undefined && (keepEmptyText || value !== ''));
        },
        getRangeAggregate(start, end, sheetName, fold) {
          if (indexIn(start, end, sheetName) >= 0) return undefined;
          return base.getRangeAggregate.call(this, start, end, sheetName, fold);
        },
      });
    }

    // A rule formula moved from the rule range's top-left to the cell and evaluated there.
    function evaluateRuleFormula(rule, text, sheet, row, col, candidate, calc) {
      const written = text.charAt(0) === '=' ? text : `=${text}`;
      const range = model.normalizeRange(rule.range);
      const shifted = model.shiftFormulaForCopy(written, row - range.minRow, col - range.minCol);
      let value = formula.evaluateFormula(shifted, candidateContext(calc, sheet, row, col, candidate));
      if (formula.isArrayResult(value)) value = value.values[0];
      return value;
    }

    // A bound as a number: empty gives none, a numeric text its number, else its formula's finite result.
    function boundNumber(rule, bound, sheet, row, col, calc) {
      const text = textOf(bound).trim();
      if (text === '') return NaN;
      const number = plainNumber(text);
      if (Number.isFinite(number)) return number;
      const value = evaluateRuleFormula(rule, text, sheet, row, col, '', calc);
      return typeof value === 'number' && Number.isFinite(value) ? value : NaN;
    }

    // The number a typed value stands for: a finite number, else what the page reads the text as.
    function typedNumber(raw, text, accept) {
      if (typeof raw === 'number') return raw;
      const number = plainNumber(text);
      if (Number.isFinite(number)) return number;
      const parsed = model.parseRawInput(text);
      return parsed && typeof parsed.v === 'number' && accept(parsed) ? parsed.v : NaN;
    }

    function candidateNumber(type, raw, text) {
      if (type === 'textLength') return text.length;
      if (type === 'date') return typedNumber(raw, text, (parsed) => parsed.inferredNumFormat === 'shortDate');
      if (type === 'time') {
        const number = typedNumber(raw, text, () => false);
        return Number.isFinite(number) ? number : clockFraction(text);
      }
      return typedNumber(raw, text, (parsed) => !parsed.inferredNumFormat);
    }

    app.valuePassesValidation = function (sheet, row, col, raw, calc = state.calcEngine) {
      const rule = app.validationForCell(sheet, row, col);
      if (!rule) return true;
      const text = textOf(raw);
      if (text === '') return rule.allowBlank !== false;
      if (rule.type === 'list') return app.validationValues(rule, sheet, calc).includes(text);
      if (rule.type === 'custom') {
        const value = evaluateRuleFormula(rule, textOf(rule.formula1).trim(), sheet, row, col, formulaCandidate(text), calc);
        return app.formulaResultHolds(value, formula.isError);
      }
      if (!NUMERIC_TYPES.has(rule.type)) return true;
      const value = candidateNumber(rule.type, raw, text);
      if (!Number.isFinite(value) || (rule.type === 'whole' && !Number.isInteger(value))) return false;
      const first = boundNumber(rule, rule.formula1, sheet, row, col, calc);
      const second = boundNumber(rule, rule.formula2, sheet, row, col, calc);
      return compareByOperator(rule.operator, value, first, second);
    };

    app.validationErrorTexts = (rule) => ({
      title: (rule && rule.errorTitle) || app.t('errorAlert', ERROR_DEFAULTS.title),
      message: (rule && rule.errorMessage) || app.t('validationRejectedMessage', ERROR_DEFAULTS.message),
    });

    // Typed input and the list drop-down: a "stop" rule refuses the value with
    // the error notice; "warning" and "information" store it with their notice.
    app.checkCellValidation = function (sheet, row, col, raw) {
      if (app.valuePassesValidation(sheet, row, col, raw, state.calcEngine)) return true;
      const rule = app.validationForCell(sheet, row, col);
      const style = rule.errorStyle === 'warning' || rule.errorStyle === 'information' ? rule.errorStyle : 'stop';
      const { title, message } = app.validationErrorTexts(rule);
      if (style === 'stop') {
        app.optional('showValidationAlert', title, message, 'error', row, col);
        return false;
      }
      if (rule.showErrorMessage !== false) app.optional('showValidationAlert', title, message, style === 'warning' ? 'warning' : 'info', row, col);
      return true;
    };

    // The message of a "stop" rule that refuses an empty value in the ranges, or ''.
    app.emptyValueRefusal = function (sheets, ranges) {
      for (const sheet of sheets) {
        for (const rule of sheet.dataValidations || []) {
          if (!rule || !rule.range || rule.allowBlank !== false || (rule.errorStyle || 'stop') !== 'stop' || rule.odfPreservedOnly === true) continue;
          const area = model.normalizeRange(rule.range);
          for (const range of ranges) {
            if (!model.rangesOverlap(area, range)) continue;
            if (appliesSomewhere(sheet, rule, area, range)) return app.validationErrorTexts(rule).message;
          }
        }
      }
      return '';
    };

    // Whether the rule is the one that applies to some cell where its range meets `range`.
    function appliesSomewhere(sheet, rule, area, range) {
      for (let row = Math.max(area.minRow, range.minRow); row <= Math.min(area.maxRow, range.maxRow); row += 1) {
        for (let col = Math.max(area.minCol, range.minCol); col <= Math.min(area.maxCol, range.maxCol); col += 1) {
          if (app.validationForCell(sheet, row, col) === rule) return true;
        }
      }
      return false;
    }

    const listRuleAt = (sheet, row, col) => {
      const rule = app.validationForCell(sheet, row, col);
      return rule && rule.type === 'list' && rule.showDropdown !== false ? rule : null;
    };
    app.validationListRule = listRuleAt;
    app.validationDropdownShown = (sheet, row, col) => Boolean(listRuleAt(sheet, row, col));
    app.validationListAt = (row, col) => Boolean(listRuleAt(state.workbook.activeSheet(), row, col));
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
