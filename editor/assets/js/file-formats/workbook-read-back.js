// What this editor reads back from an XLSX or ODS file: each sheet's name and
// cells, of a cell its value, its formula and the few number formats the
// import turns into hints, and the workbook's defined names; nothing else.
// `readBack` is the workbook such an open gives, `leftOut` names the rest. A save in those
// formats is complete only when `leftOut` is empty, and the questions before
// the save and before closing name what it holds.
(function (root) {
  'use strict';

  const features = root.VemraWorkbookFeatures;

  const hint = (on, as, looksAlike = true) => Object.freeze({ on: Object.freeze(on), as, looksAlike });
  // The number formats the import gives back as a hint: on what the cell
  // holds, as which format, and whether that shows the same (a short date does
  // as a date; a long date does not).
  const HINTS = Object.freeze({
    text: hint(['text'], 'text'),
    date: hint(['number', 'formula'], 'date'),
    shortDate: hint(['number', 'formula'], 'date'),
    longDate: hint(['number', 'formula'], 'date', false),
    dateTime: hint(['number', 'formula'], 'dateTime'),
    time: hint(['number', 'formula'], 'time'),
  });
  const DEFAULT_NUMBER_FORMAT = 'general';

  // The sheet members an import leaves at their defaults, by the feature they
  // hold; `objects` are named by their kind.
  const SHEET_FEATURES = Object.freeze({
    protected: 'protection',
    protection: 'protection',
    hidden: 'hidden',
    tabColor: 'view',
    showGridlines: 'view',
    pageLayout: 'pageSetup',
    colWidths: 'sizes',
    rowHeights: 'sizes',
    hiddenCols: 'hidden',
    hiddenRows: 'hidden',
    filteredRows: 'filters',
    merges: 'merges',
    freeze: 'view',
    autoFilter: 'filters',
    conditionalFormats: 'conditionalFormats',
    dataValidations: 'validation',
    tables: 'tables',
    charts: 'charts',
    sparklines: 'sparklines',
    pivots: 'pivotTables',
    pivotControls: 'pivotTables',
    objects: null,
    comments: 'comments',
    rowGroups: 'outline',
    colGroups: 'outline',
    solverModel: 'whatIf',
    scenarios: 'whatIf',
  });
  // What an import brings back of a sheet (a new id, which holds no work).
  const READ_SHEET_MEMBERS = Object.freeze(['id', 'name', 'cells']);

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const listOf = (value) => (Array.isArray(value) ? value : []);
  const isNumber = (value) => typeof value === 'number' && Number.isFinite(value);

  // What a cell record holds, as the hints tell it apart.
  function holding(record) {
    if (typeof record.f === 'string' && record.f !== '') return 'formula';
    if (typeof record.v === 'string' && record.v !== '') return 'text';
    if (isNumber(record.v)) return 'number';
    if (typeof record.v === 'boolean') return 'logical';
    return '';
  }

  // The record an import gives back for `record`, or null when it gives none;
  // every text comes back marked as text.
  function readBackCell(record) {
    if (!isObject(record)) return null;
    const kind = holding(record);
    if (!kind) return null;
    const back = kind === 'formula' ? { f: record.f } : { v: record.v };
    const format = isObject(record.s) ? record.s.numFormat : undefined;
    if (kind === 'text') back.s = { numFormat: 'text' };
    else if (hintGiven(format, kind)) back.s = { numFormat: HINTS[format].as };
    return back;
  }

  const hintGiven = (format, kind) => Object.prototype.hasOwnProperty.call(HINTS, format) && HINTS[format].on.includes(kind);

  // Whether the style of a record holding `kind` has more than the hint the import gives back.
  function styleLeftOut(style, kind) {
    if (!isObject(style)) return false;
    for (const [key, value] of Object.entries(style)) {
      if (value === null || value === undefined || value === '') continue;
      if (key !== 'numFormat') return true;
      if (value !== DEFAULT_NUMBER_FORMAT && !(hintGiven(value, kind) && HINTS[value].looksAlike)) return true;
    }
    return false;
  }

  function addCellFeatures(found, cells) {
    for (const entry of listOf(cells)) {
      const record = Array.isArray(entry) && isObject(entry[2]) ? entry[2] : null;
      if (!record) continue;
      found.add('hyperlinks', typeof record.link === 'string' && record.link !== '');
      found.add('formatting', styleLeftOut(record.s, holding(record)));
    }
  }

  let defaultSheet = null;
  // A sheet as an import leaves it: the model's own defaults for every member.
  function importedSheetDefaults() {
    if (!defaultSheet) defaultSheet = new root.VemraWorkbookModel.WorkbookModel({ sheets: [{ name: 'Sheet1', cells: [] }] }).toJSON().sheets[0];
    return defaultSheet;
  }

  function addSheetFeatures(found, sheet) {
    if (!isObject(sheet)) return;
    for (const [member, feature] of Object.entries(SHEET_FEATURES)) {
      // A member the sheet lacks reads back as its default.
      if (!Object.prototype.hasOwnProperty.call(sheet, member) || features.sameContent(sheet[member], importedSheetDefaults()[member])) continue;
      if (feature) found.add(feature);
      else for (const object of listOf(sheet[member])) found.add(features.objectFeature(object));
    }
    addCellFeatures(found, sheet.cells);
  }

  const namesOf = (document) => listOf(isObject(document) ? document.namedRanges : null).filter(isObject);

  const structureLocked = (document) => features.structureProtected(document) || (isObject(document.properties) && document.properties.protectStructure === true);

  // The parts of `document` (a workbook document) that an XLSX or ODS file
  // of it does not bring back into this editor, in the order they are named.
  function leftOut(document) {
    const found = features.featureSet();
    if (!isObject(document)) return found.list();
    found.add('protection', structureLocked(document));
    found.add('properties', features.holdsPropertiesBesides(document));
    for (const sheet of listOf(document.sheets)) addSheetFeatures(found, sheet);
    return found.list();
  }

  // The workbook document an XLSX or ODS file of `document` opens as here
  // (before the model fills in its defaults): sheet names, read-back cells and
  // defined names (a sheet keeps its id only for the names that point at it).
  function readBack(document) {
    const sheets = listOf(isObject(document) ? document.sheets : null).map((sheet) => {
      const cells = [];
      for (const entry of listOf(isObject(sheet) ? sheet.cells : null)) {
        const back = Array.isArray(entry) ? readBackCell(entry[2]) : null;
        if (back) cells.push([entry[0], entry[1], back]);
      }
      return { id: isObject(sheet) ? sheet.id : undefined, name: isObject(sheet) ? sheet.name : '', cells };
    });
    const namedRanges = namesOf(document).map(({ id, ...name }) => name);
    return { sheets, namedRanges };
  }

  root.VemraWorkbookReadBack = Object.freeze({ HINTS, SHEET_FEATURES, READ_SHEET_MEMBERS, readBack, leftOut });
})(typeof globalThis !== 'undefined' ? globalThis : this);
