// ODS writer: defined names that stand for ranges, as table:named-range.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { xmlText, cellAddress, rangeAddress, hasWholeBounds, isObject, listOf } = parts.xml;
  const { referenceSource } = parts.referenceSource;

  const hasFormulaText = (name) => typeof name.formula === 'string' && name.formula.trim() !== '';
  const sheetNamed = (sheets, name) => sheets.find((sheet) => isObject(sheet) && sheet.name === name);

  // {sheetId, range} of a name that stands for cells: a range name, or a
  // formula name that is "=" and one reference (without a sheet, its anchor
  // sheet's); null for any other name.
  function rangeOfName(entry, sheets) {
    if (!hasFormulaText(entry)) return hasWholeBounds(entry.range) ? { sheetId: entry.sheetId, range: entry.range } : null;
    const text = entry.formula.trim();
    if (!text.startsWith('=')) return null;
    const names = sheets.filter((sheet) => isObject(sheet) && typeof sheet.name === 'string').map((sheet) => sheet.name);
    const found = referenceSource(text.slice(1).trim(), names);
    if (!found) return null;
    const last = found.second || found.first;
    const range = { minRow: found.first.row - 1, maxRow: last.row - 1, minCol: found.first.col - 1, maxCol: last.col - 1 };
    return { sheetId: found.sheetName === undefined ? entry.sheetId : sheetNamed(sheets, found.sheetName).id, range };
  }

  function namedRangeXml(name, { sheetId, range }, sheets) {
    const sheet = sheets.find((candidate) => isObject(candidate) && candidate.id === sheetId) || sheets[0];
    const sheetName = isObject(sheet) && typeof sheet.name === 'string' && sheet.name ? sheet.name : 'Sheet1';
    return (
      `<table:named-range table:name="${xmlText(name)}"` +
      ` table:base-cell-address="${xmlText(cellAddress(sheetName, range.minRow, range.minCol))}"` +
      ` table:cell-range-address="${xmlText(rangeAddress(sheetName, range))}"/>`
    );
  }

  // { workbook: xml, bySheetId: Map(sheet id -> xml) }, each already wrapped
  // in table:named-expressions.
  function namedRangesXml(document) {
    const sheets = listOf(document.sheets);
    const workbook = [];
    const bySheet = new Map();
    for (const entry of listOf(document.namedRanges)) {
      if (!isObject(entry) || typeof entry.name !== 'string' || !entry.name) continue;
      const target = rangeOfName(entry, sheets);
      if (!target) continue;
      const xml = namedRangeXml(entry.name, target, sheets);
      if (entry.scope === 'worksheet') {
        const owner = entry.scopeSheetId || entry.sheetId;
        if (!bySheet.has(owner)) bySheet.set(owner, []);
        bySheet.get(owner).push(xml);
      } else workbook.push(xml);
    }
    const wrap = (list) => (list.length ? `<table:named-expressions>${list.join('')}</table:named-expressions>` : '');
    const bySheetId = new Map([...bySheet].map(([id, list]) => [id, wrap(list)]));
    return { workbook: wrap(workbook), bySheetId };
  }

  parts.namedRanges = Object.freeze({ namedRangesXml, rangeOfName });
})(typeof globalThis !== 'undefined' ? globalThis : this);
