// Workbook model: the workbook's defined names as read from a document.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { readList, idOf } = parts.recordFields;

  const MAX_NAMES = 500;
  const MAX_NAME_LENGTH = 80;
  const MAX_DESCRIPTION = 255;
  const MAX_NAME_FORMULA = 32767;

  function readName(raw, sheetIds, firstSheetId) {
    if (!g.isObject(raw)) return null;
    const name = g.text(raw.name, MAX_NAME_LENGTH);
    if (!name) return null;
    const sheetId = g.text(raw.sheetId) || firstSheetId;
    if (!sheetIds.has(sheetId)) return null;
    const record = { id: idOf(raw.id, 'name'), name, sheetId, scope: raw.scope === 'worksheet' ? 'worksheet' : 'workbook' };
    if (record.scope === 'worksheet') {
      record.scopeSheetId = g.text(raw.scopeSheetId) || sheetId;
      if (!sheetIds.has(record.scopeSheetId)) return null;
    }
    record.description = g.text(raw.description, MAX_DESCRIPTION);
    if (typeof raw.formula === 'string' && raw.formula.trim()[0] === '=') record.formula = raw.formula.slice(0, MAX_NAME_FORMULA);
    else if (g.isObject(raw.range)) record.range = g.normalizeRange(raw.range);
    else return null;
    return record;
  }

  // Names read by their rules; a repeat of a kept name in the same scope
  // (ignoring case) is dropped, so a reference always finds one.
  function readNamedRanges(value, sheets) {
    const sheetIds = new Set(sheets.map((sheet) => sheet.id));
    const firstSheetId = sheets.length ? sheets[0].id : '';
    const seen = new Set();
    return readList(
      value,
      (raw) => {
        const record = readName(raw, sheetIds, firstSheetId);
        if (!record) return null;
        const scopeKey = `${record.scope === 'worksheet' ? record.scopeSheetId : ''}|${record.name.toLowerCase()}`;
        if (seen.has(scopeKey)) return null;
        seen.add(scopeKey);
        return record;
      },
      MAX_NAMES
    );
  }

  // What a document's names may hold; what loading keeps of longer ones.
  const NAME_LIMITS = Object.freeze({ count: MAX_NAMES, name: MAX_NAME_LENGTH, description: MAX_DESCRIPTION, formula: MAX_NAME_FORMULA });

  parts.nameRecords = Object.freeze({ NAME_LIMITS, readNamedRanges });
})(typeof globalThis !== 'undefined' ? globalThis : this);
