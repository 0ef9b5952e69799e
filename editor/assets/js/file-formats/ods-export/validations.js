// ODS writer: data validation rules as content validations with OpenFormula
// conditions, within a per-sheet budget of covered cells.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { xmlText, paragraphXml, quotedSheetName, cellAddress, hasWholeBounds, isObject, listOf } = parts.xml;
  const { ofFormula } = parts.ofFormula;
  const { referenceSource } = parts.referenceSource;

  const MAX_EXPANDED_VALIDATION_CELLS = 40000;
  const MAX_LIST_ITEMS = 500;
  const NUMBER_BOUND = /^-?(?:\d+(?:\.\d*)?|\.\d+)$/;
  const TYPE_TESTS = {
    whole: 'cell-content-is-whole-number()',
    decimal: 'cell-content-is-decimal-number()',
    date: 'cell-content-is-date()',
    time: 'cell-content-is-time()',
    textLength: '',
  };
  const OPERATORS = { equal: '=', notEqual: '!=', greaterThan: '>', lessThan: '<', greaterThanOrEqual: '>=', lessThanOrEqual: '<=' };
  const ERROR_STYLES = new Set(['stop', 'warning', 'information']);

  const cellCount = (range) => (range.maxRow - range.minRow + 1) * (range.maxCol - range.minCol + 1);

  // "[$'Lists'.$A$1:.$A$9]"-style address of a range source, or null.
  function listRangeAddress(source, sheetNames) {
    const found = referenceSource(source, sheetNames);
    if (!found) return null;
    const qualifier = found.sheetName === undefined ? '.' : `$${quotedSheetName(found.sheetName)}.`;
    return `[${qualifier}${found.first.text}${found.second ? `:.${found.second.text}` : ''}]`;
  }

  function listItems(rule) {
    const given = Array.isArray(rule.values) && rule.values.length ? rule.values : String(rule.source ?? '').split(',');
    return given.map((item) => String(item).trim()).filter(Boolean);
  }

  // The formula text of a bound without "of:=", or null.
  function boundText(value) {
    if (value === undefined || value === null) return null;
    const text = String(value).trim();
    if (NUMBER_BOUND.test(text)) return text;
    if (!text.startsWith('=')) return null;
    const formula = ofFormula(text);
    return formula ? formula.replace(/^of:=/, '') : null;
  }

  // The "of:" condition of a rule, or null when it cannot be written.
  function validationCondition(rule, sheetNames) {
    if (!isObject(rule) || !hasWholeBounds(rule.range)) return null;
    if (rule.type === 'list') {
      const source = typeof rule.source === 'string' ? rule.source.trim() : '';
      if (source.startsWith('=')) {
        const address = listRangeAddress(source.slice(1).trim(), sheetNames);
        return address ? `of:cell-content-is-in-list(${address})` : null;
      }
      const items = listItems(rule);
      if (items.length < 1 || items.length > MAX_LIST_ITEMS) return null;
      return `of:cell-content-is-in-list(${items.map((item) => `"${item.replace(/"/g, '""')}"`).join(';')})`;
    }
    if (rule.type === 'custom') {
      const formula = typeof rule.formula1 === 'string' ? ofFormula(rule.formula1.trim().startsWith('=') ? rule.formula1.trim() : `=${rule.formula1.trim()}`) : null;
      return formula ? `of:is-true-formula(${formula.replace(/^of:=/, '')})` : null;
    }
    if (!Object.prototype.hasOwnProperty.call(TYPE_TESTS, rule.type)) return null;
    const subject = rule.type === 'textLength' ? 'cell-content-text-length' : 'cell-content';
    const first = boundText(rule.formula1);
    if (first === null) return null;
    let test;
    if (rule.operator === 'between' || rule.operator === 'notBetween') {
      const second = boundText(rule.formula2);
      if (second === null) return null;
      test = `${subject === 'cell-content' ? 'cell-content-is' : 'cell-content-text-length-is'}${rule.operator === 'between' ? '-between' : '-not-between'}(${first},${second})`;
    } else {
      const operator = OPERATORS[rule.operator];
      if (!operator) return null;
      test = `${subject}()${operator}${first}`;
    }
    const typeTest = TYPE_TESTS[rule.type];
    return `of:${typeTest ? `${typeTest} and ` : ''}${test}`;
  }

  function messageXml(element, title, message, extra) {
    const titleAttr = title ? ` table:title="${xmlText(title)}"` : '';
    return `<table:${element} table:display="true"${titleAttr}${extra}>${message ? paragraphXml(message) : ''}</table:${element}>`;
  }

  function ruleXml(rule, name, condition, sheetName) {
    const base = cellAddress(sheetName, rule.range.minRow, rule.range.minCol);
    const list = rule.type === 'list';
    let xml =
      `<table:content-validation table:name="${name}" table:condition="${xmlText(condition)}" table:allow-empty-cell="${rule.allowBlank === false ? 'false' : 'true'}"` +
      ` table:display-list="${list && rule.showDropdown !== false ? 'unsorted' : 'no'}" table:base-cell-address="${xmlText(base)}">`;
    const text = (value) => (typeof value === 'string' ? value : '');
    const inputTitle = text(rule.inputTitle);
    const inputMessage = text(rule.inputMessage);
    if (rule.showInputMessage === true && (inputTitle || inputMessage)) xml += messageXml('help-message', inputTitle, inputMessage, '');
    // Written even without texts of its own: readers accept any input into a
    // cell whose rule has no error alert.
    if (rule.showErrorMessage !== false) {
      const type = ERROR_STYLES.has(rule.errorStyle) ? rule.errorStyle : 'stop';
      xml += messageXml('error-message', text(rule.errorTitle), text(rule.errorMessage), ` table:message-type="${type}"`);
    }
    return `${xml}</table:content-validation>`;
  }

  // The sheet's written rules: { xml, areas ([{ range, name }] in rule order, a
  // later one winning where they overlap) }.
  function sheetValidations(sheet, position, sheetNames) {
    const sheetName = typeof sheet.name === 'string' && sheet.name ? sheet.name : 'Sheet1';
    const areas = [];
    let xml = '';
    let total = 0;
    let written = 0;
    for (const rule of listOf(sheet.dataValidations)) {
      const condition = validationCondition(rule, sheetNames);
      const size = condition ? cellCount(rule.range) : 0;
      if (!condition || total + size > MAX_EXPANDED_VALIDATION_CELLS) continue;
      total += size;
      const name = `val${position + 1}_${++written}`;
      xml += ruleXml(rule, name, condition, sheetName);
      areas.push({ range: rule.range, name });
    }
    return { xml, areas };
  }

  // Whether the rules need the "complex or large" warning.
  function validationsNeedWarning(sheet, sheetNames) {
    let covered = 0;
    for (const rule of listOf(sheet.dataValidations)) {
      if (isObject(rule) && hasWholeBounds(rule.range)) covered += cellCount(rule.range);
      if (!validationCondition(rule, sheetNames)) return true;
    }
    return covered > MAX_EXPANDED_VALIDATION_CELLS;
  }

  parts.validations = Object.freeze({ validationCondition, sheetValidations, validationsNeedWarning, MAX_EXPANDED_VALIDATION_CELLS });
})(typeof globalThis !== 'undefined' ? globalThis : this);
