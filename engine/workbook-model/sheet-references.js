// Workbook model: rewriting sheet, table and table-column names in formula text.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { REF_ERROR, sheetToken, spanToken, writeCell } = parts.formulaScanner;
  const { rewriteFormula } = parts.formulaShapes;

  const isName = (value) => typeof value === 'string' && value !== '';

  // The sheets a 3-D span still covers when `deleted` goes, from the tab
  // order before the deletion; null when it covers none or the order is unknown.
  function spanWithout(sheets, deleted, sheetNames) {
    const order = Array.isArray(sheetNames) ? sheetNames.filter(isName) : [];
    const position = (name) => order.findIndex((entry) => g.sameName(entry, name));
    const first = position(sheets[0]);
    const last = position(sheets[1]);
    if (first < 0 || last < 0) return null;
    const step = first <= last ? 1 : -1;
    const kept = [];
    for (let i = first; i !== last + step; i += step) if (!g.sameName(order[i], deleted)) kept.push(order[i]);
    return kept.length ? [kept[0], kept[kept.length - 1]] : null;
  }

  // The new qualifier text of a 3-D span, or null when it is lost; undefined
  // when `rename` changes neither end.
  function renamedSpan(sheets, rename, sheetNames) {
    const renamed = sheets.map(rename);
    if (renamed.every((name) => name === undefined)) return undefined;
    const deleted = renamed.indexOf(null);
    const names = deleted >= 0 ? spanWithout(sheets, sheets[deleted], sheetNames) : sheets.map((name, at) => renamed[at] ?? name);
    if (!names) return null;
    return g.sameName(names[0], names[1]) ? `${sheetToken(names[0])}!` : `${spanToken(names[0], names[1])}!`;
  }

  // Rewrites every sheet qualifier of the formula's references in one pass:
  // `rename(name)` answers a sheet's new name, null when it was deleted, or
  // undefined when it stays. A deleted sheet's references become "#REF!", and
  // 3-D spans that end on it shrink to the sheets left (given `sheetNames`,
  // the tab order before the deletion) or become "#REF!".
  // `wholeNames`: a quoted span whose whole text a renamed sheet bore
  // ('a:b' for a sheet named so) names that sheet.
  function renameQualifiers(formula, rename, sheetNames, wholeNames = false) {
    return rewriteFormula(formula, (found) => {
      if (found.kind !== 'reference' || !found.sheet) return undefined;
      const { sheets } = found.sheet;
      const whole = wholeNames && sheets.length === 2 ? rename(sheets.join(':')) : undefined;
      let first;
      if (typeof whole === 'string') {
        first = `${sheetToken(whole)}!`;
      } else if (sheets.length === 2) {
        first = renamedSpan(sheets, rename, sheetNames);
        if (first === undefined) return undefined;
        if (first === null) return REF_ERROR;
      } else {
        const name = rename(sheets[0]);
        if (name === undefined) return undefined;
        if (name === null) return REF_ERROR;
        first = `${sheetToken(name)}!`;
      }
      let text = first + found.start.text;
      if (found.end) {
        const second = found.endSheet;
        const secondName = second && second.sheets.length === 1 ? rename(second.sheets[0]) : undefined;
        const secondText = typeof secondName === 'string' ? `${sheetToken(secondName)}!` : second ? second.text : '';
        text += `:${secondText}${found.end.text}`;
      }
      return text;
    });
  }

  // `newName` null: the sheet was deleted (see renameQualifiers).
  function renameSheetReferences(formula, oldName, newName, options = {}) {
    if (!isName(oldName) || (newName !== null && !isName(newName))) return formula;
    const sheetNames = g.isObject(options) ? options.sheetNames : undefined;
    return renameQualifiers(formula, (name) => (g.sameName(name, oldName) ? newName : undefined), sheetNames);
  }

  // The references to every sheet `renames` holds (old name in lower case →
  // new name) renamed, in one pass however many sheets were renamed.
  function renameManySheetReferences(formula, renames) {
    if (!(renames instanceof Map) || renames.size === 0) return formula;
    return renameQualifiers(formula, (name) => renames.get(name.toLowerCase()), undefined, true);
  }

  function renameTableReferences(formula, oldName, newName) {
    if (!isName(oldName) || !isName(newName)) return formula;
    return rewriteFormula(formula, (found) =>
      found.kind === 'structured' && found.table && g.sameName(found.table, oldName) ? newName + found.spec : undefined
    );
  }

  const isColumn = (item, oldName) => item.trim()[0] !== '#' && g.sameName(item.trim(), oldName);

  // The specifier with every column item naming the old column renamed:
  // [Old], [@Old], [[#Totals],[Old]], [[Old]:[Other]], [@[Old]] and so on.
  function renameInSpecifier(spec, oldName, newName) {
    if (spec.length < 2 || spec[spec.length - 1] !== ']') return spec;
    const body = spec.slice(1, -1);
    if (!body.includes('[')) {
      const local = body[0] === '@';
      const item = local ? body.slice(1) : body;
      return isColumn(item, oldName) ? `[${local ? '@' : ''}${newName}]` : spec;
    }
    let result = '';
    let depth = 0;
    let itemStart = -1;
    for (let i = 0; i < body.length; i += 1) {
      const ch = body[i];
      if (ch === '[' && depth++ === 0) itemStart = i;
      else if (ch === ']' && depth > 0 && --depth === 0) {
        const item = body.slice(itemStart + 1, i);
        result += isColumn(item, oldName) ? `[${newName}]` : `[${item}]`;
        continue;
      }
      if (depth === 0) result += ch;
    }
    return depth === 0 ? `[${result}]` : spec;
  }

  // Structured references to a renamed column of `tableName`; with
  // `localAllowed`, also those without a table name ([@Old]), meant for
  // formulas inside that table.
  function renameStructuredColumnReferences(formula, tableName, oldName, newName, localAllowed = false) {
    if (!isName(tableName) || !isName(oldName) || !isName(newName)) return formula;
    return rewriteFormula(formula, (found) => {
      if (found.kind !== 'structured') return undefined;
      if (found.table ? !g.sameName(found.table, tableName) : localAllowed !== true) return undefined;
      return found.table + renameInSpecifier(found.spec, oldName, newName);
    });
  }

  const absolute = (cell) => writeCell({ row: cell.row, col: cell.col, rowAbs: true, colAbs: true });

  // Every structured reference replaced by what `replace(table, spec)`
  // answers for it: {sheetName, area}, written as that range with absolute
  // cells (qualified when sheetName is given); a text written as it is; or
  // undefined to keep the reference.
  function replaceStructuredReferences(formula, replace) {
    return rewriteFormula(formula, (found) => {
      if (found.kind !== 'structured') return undefined;
      const target = replace(found.table, found.spec);
      if (!g.isObject(target)) return target;
      const { minRow, minCol, maxRow, maxCol } = target.area;
      const qualifier = isName(target.sheetName) ? `${sheetToken(target.sheetName)}!` : '';
      const first = absolute({ row: minRow, col: minCol });
      return minRow === maxRow && minCol === maxCol ? qualifier + first : `${qualifier}${first}:${absolute({ row: maxRow, col: maxCol })}`;
    });
  }

  // Every A1 reference made absolute, and qualified with `sheetName` when it
  // names no sheet: the formula then means the same wherever it is read.
  function anchorReferences(formula, sheetName) {
    if (!isName(sheetName)) return formula;
    const qualifier = `${sheetToken(sheetName)}!`;
    return rewriteFormula(formula, (found) => {
      if (found.kind !== 'reference') return undefined;
      const first = (found.sheet ? found.sheet.text : qualifier) + absolute(found.start);
      return found.end ? `${first}:${found.endSheet ? found.endSheet.text : ''}${absolute(found.end)}` : first;
    });
  }

  parts.sheetReferences = Object.freeze({
    replaceStructuredReferences,
    anchorReferences,
    renameSheetReferences,
    renameManySheetReferences,
    renameTableReferences,
    renameStructuredColumnReferences,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
