// Desktop host object part: what an XLSX copy leaves out of a workbook. The
// host's XLSX writer keeps sheet names, cell values, formulas, defined names
// it can write (with their descriptions), a few style keys and the title,
// property texts and creation time; everything else is named here, so the
// user is asked before saving one and the save is known to be incomplete.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});
  const features = root.VemraWorkbookFeatures;

  // Sheet lists of the workbook document that an XLSX copy does not carry, by the feature they hold.
  const SHEET_LISTS = Object.freeze([
    ['merges', 'merges'],
    ['conditionalFormats', 'conditionalFormats'],
    ['tables', 'tables'],
    ['charts', 'charts'],
    ['sparklines', 'sparklines'],
    ['pivots', 'pivotTables'],
    ['pivotControls', 'pivotTables'],
    ['comments', 'comments'],
    ['dataValidations', 'validation'],
    ['colWidths', 'sizes'],
    ['rowHeights', 'sizes'],
    ['rowGroups', 'outline'],
    ['colGroups', 'outline'],
    ['hiddenCols', 'hidden'],
    ['hiddenRows', 'hidden'],
  ]);
  const KEPT_STYLE_KEYS = new Set(['textColor', 'fillColor', 'bold', 'italic', 'fontSize', 'fontFamily', 'numFormat', 'wrap', 'wrapText']);
  const LOST_NUMBER_FORMATS = new Set(['currency', 'accounting', 'fraction', 'custom']);
  // Defined names the file format accepts; the native writer leaves the others out.
  const WRITABLE_NAME = /^[A-Za-z_][A-Za-z0-9_.]{0,254}$/;
  const NOT_A_NAME = /^(?:TRUE|FALSE|R\d*C\d*|R\d*|C\d*|[A-Za-z]{1,3}\d{1,7})$/i;

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const nonEmpty = (value) => (Array.isArray(value) ? value.length > 0 : isObject(value) && Object.keys(value).length > 0);
  const listOf = (value) => (Array.isArray(value) ? value : []);

  function frozen(sheet) {
    const freeze = isObject(sheet.freeze) ? sheet.freeze : {};
    return Number(freeze.rows) > 0 || Number(freeze.cols) > 0;
  }

  function styleLoses(style) {
    if (!isObject(style)) return false;
    if (Object.keys(style).some((key) => !KEPT_STYLE_KEYS.has(key))) return true;
    return LOST_NUMBER_FORMATS.has(String(style.numFormat || '').toLowerCase());
  }

  function addCellFeatures(found, cells) {
    for (const triple of listOf(cells)) {
      const record = Array.isArray(triple) && isObject(triple[2]) ? triple[2] : null;
      if (!record) continue;
      found.add('formatting', styleLoses(record.s));
      found.add('hyperlinks', typeof record.link === 'string' && record.link !== '');
    }
  }

  function addSheetFeatures(found, sheet) {
    if (!isObject(sheet)) return;
    found.add('hidden', sheet.hidden === true);
    found.add('protection', sheet.protected === true);
    found.add('filters', Boolean(sheet.autoFilter));
    found.add('view', frozen(sheet) || sheet.showGridlines === false || Boolean(sheet.tabColor));
    for (const [list, feature] of SHEET_LISTS) found.add(feature, nonEmpty(sheet[list]));
    for (const object of listOf(sheet.objects)) found.add(features.objectFeature(object));
    found.add('pageSetup', features.pageSetupChanged(sheet));
    found.add('whatIf', features.holdsWhatIf(sheet));
    addCellFeatures(found, sheet.cells);
  }

  const nameLost = (entry) => !isObject(entry) || typeof entry.name !== 'string' || !WRITABLE_NAME.test(entry.name) || NOT_A_NAME.test(entry.name);

  // The features of `document` an XLSX copy leaves out, in the order they are named.
  function xlsxLostFeatures(document) {
    const found = features.featureSet();
    if (!isObject(document)) return found.list();
    found.add('names', listOf(document.namedRanges).some(nameLost));
    found.add('protection', features.structureProtected(document));
    for (const sheet of listOf(document.sheets)) addSheetFeatures(found, sheet);
    return found.list();
  }

  parts.xlsxLimitations = Object.freeze({ xlsxLostFeatures });
})(typeof globalThis !== 'undefined' ? globalThis : this);
