// ODS writer: a sheet's AutoFilter as a database range. Criteria expand into
// alternative branches of conditions; a column that cannot be expressed is
// left out and reported rather than approximated.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { xmlText, rangeAddress, hasWholeBounds, isObject, listOf } = parts.xml;

  const MAX_BRANCHES = 8;
  const MAX_LEAVES = 32;
  const MAX_VALUE = 1024;
  const MAX_ALLOWED = 500;
  const MAX_TOP = 100000;
  const OPERATORS = { equal: '=', notEqual: '!=', greater: '>', greaterEqual: '>=', less: '<', lessEqual: '<=' };
  const PLAIN_NUMBER = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)$/;
  const STRING_ITEM = 'string:';

  const isPlainNumber = (text) => PLAIN_NUMBER.test(String(text).trim());

  // One condition element for the field, or null when the criterion cannot be written.
  function conditionXml(criterion, field) {
    const head = (operator, type, value) =>
      `table:field-number="${field}" table:operator="${xmlText(operator)}" table:data-type="${type}" table:value="${xmlText(value)}"`;
    if (criterion.type === 'condition') {
      const operator = OPERATORS[criterion.operator];
      const value = criterion.value === undefined || criterion.value === null ? '' : String(criterion.value);
      if (!operator || !value.trim() || value.length > MAX_VALUE) return null;
      return `<table:filter-condition ${head(operator, isPlainNumber(value) ? 'number' : 'text', value)}/>`;
    }
    if (criterion.type === 'top10') {
      const amount = Number(criterion.value);
      if (!Number.isFinite(amount) || amount <= 0 || amount > MAX_TOP) return null;
      const percent = criterion.percent === true;
      const operator = `${criterion.top === false ? 'bottom' : 'top'} ${percent ? 'percent' : 'values'}`;
      return `<table:filter-condition ${head(operator, 'number', percent ? Math.min(amount, 100) : Math.floor(amount))}/>`;
    }
    if (criterion.type === 'values') {
      const allowed = criterion.allowed;
      if (!Array.isArray(allowed) || allowed.length < 1 || allowed.length > MAX_ALLOWED) return null;
      if (!allowed.every((item) => typeof item === 'string' && item.startsWith(STRING_ITEM) && item.length <= MAX_VALUE)) return null;
      const values = allowed.map((item) => item.slice(STRING_ITEM.length));
      const items = values.map((value) => `<table:filter-set-item table:value="${xmlText(value)}"/>`).join('');
      return `<table:filter-condition ${head('=', 'text', values[0])}>${items}</table:filter-condition>`;
    }
    return null;
  }

  // A criterion as alternative clauses, each a list of conditions; null when not writable.
  function clausesOf(criterion, field) {
    if (!isObject(criterion)) return null;
    if (criterion.type === 'compound') {
      const first = clausesOf(criterion.first, field);
      const second = clausesOf(criterion.second, field);
      if (!first || !second) return null;
      if (criterion.logic === 'or') return first.length + second.length <= MAX_BRANCHES ? first.concat(second) : null;
      if (criterion.logic !== 'and' || first.length * second.length > MAX_BRANCHES) return null;
      return first.flatMap((left) => second.map((right) => left.concat(right)));
    }
    const condition = conditionXml(criterion, field);
    return condition ? [[condition]] : null;
  }

  function branchXml(branch) {
    return branch.length === 1 ? branch[0] : `<table:filter-and>${branch.join('')}</table:filter-and>`;
  }

  // { xml, unsupported } for the sheet's AutoFilter, or null without a valid one.
  function filterSpec(sheet) {
    const filter = isObject(sheet) ? sheet.autoFilter : null;
    if (!isObject(filter) || !hasWholeBounds(filter.range)) return null;
    const range = filter.range;
    const criteria = isObject(filter.criteria) ? filter.criteria : {};
    // A cleared column may be stored as null: it filters nothing.
    const columns = Object.keys(criteria)
      .filter((key) => criteria[key] !== null && criteria[key] !== undefined)
      .map((key) => ({ key, col: Number(key) }))
      .sort((a, b) => a.col - b.col || 0);
    let branches = [[]];
    const unsupported = [];
    for (const { key, col } of columns) {
      const inside = Number.isInteger(col) && col >= range.minCol && col <= range.maxCol;
      const clauses = inside ? clausesOf(criteria[key], col - range.minCol) : null;
      if (!clauses || clauses.length * branches.length > MAX_BRANCHES) {
        unsupported.push(col);
        continue;
      }
      const next = branches.flatMap((branch) => clauses.map((clause) => branch.concat(clause)));
      if (next.reduce((sum, branch) => sum + branch.length, 0) > MAX_LEAVES) {
        unsupported.push(col);
        continue;
      }
      branches = next;
    }
    const used = branches.filter((branch) => branch.length);
    let body = '';
    if (used.length === 1) body = branchXml(used[0]);
    else if (used.length > 1) body = `<table:filter-or>${used.map(branchXml).join('')}</table:filter-or>`;
    return { xml: body ? `<table:filter>${body}</table:filter>` : '', unsupported };
  }

  // One database range per sheet with a valid AutoFilter, '' when none.
  function databaseRangesXml(sheets) {
    let xml = '';
    listOf(sheets).forEach((sheet, position) => {
      const spec = filterSpec(sheet);
      if (!spec) return;
      const name = typeof sheet.name === 'string' && sheet.name ? sheet.name : 'Sheet1';
      xml +=
        `<table:database-range table:name="_vemra_filter_${position + 1}" table:target-range-address="${xmlText(rangeAddress(name, sheet.autoFilter.range))}"` +
        ` table:display-filter-buttons="true" table:contains-header="true">${spec.xml}</table:database-range>`;
    });
    return xml ? `<table:database-ranges>${xml}</table:database-ranges>` : '';
  }

  parts.filter = Object.freeze({ filterSpec, databaseRangesXml, isPlainNumber, MAX_BRANCHES, MAX_LEAVES });
})(typeof globalThis !== 'undefined' ? globalThis : this);
