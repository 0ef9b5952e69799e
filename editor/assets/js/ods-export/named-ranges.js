// ODS writer: defined names that stand for ranges, as table:named-range.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { xmlText, cellAddress, rangeAddress, hasWholeBounds, isObject, listOf } = parts.xml;

  const hasFormulaText = (name) => typeof name.formula === 'string' && name.formula.trim() !== '';

  function namedRangeXml(entry, sheets) {
    const sheet = sheets.find((candidate) => isObject(candidate) && candidate.id === entry.sheetId) || sheets[0];
    const sheetName = isObject(sheet) && typeof sheet.name === 'string' && sheet.name ? sheet.name : 'Sheet1';
    const range = entry.range;
    return (
      `<table:named-range table:name="${xmlText(entry.name)}"` +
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
      if (hasFormulaText(entry) || !hasWholeBounds(entry.range)) continue;
      const xml = namedRangeXml(entry, sheets);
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

  parts.namedRanges = Object.freeze({ namedRangesXml });
})(typeof globalThis !== 'undefined' ? globalThis : this);
