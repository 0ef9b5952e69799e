// Workbook model: the sheet record, and its reading from and writing to a sheet document.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { defaultPageLayout, normalizePageLayout } = parts.pageLayout;
  const { readCharts } = parts.chartRecords;
  const { readAutoFilter, readConditionalFormats, readDataValidations } = parts.ruleRecords;
  const { readTables } = parts.tableRecords;
  const { readSparklines } = parts.sparklineRecords;
  const { readPivots, readControls } = parts.pivotRecords;
  const { readObjects, readComments, readGroups } = parts.itemRecords;
  const { readSolverModel, normalizeScenarios } = parts.whatIfRecords;
  const { CellMap } = parts.cellMap;

  const DEFAULT_COL_WIDTH = 96;
  const DEFAULT_ROW_HEIGHT = 22;
  const DIMENSION_TOLERANCE = 0.01;
  const COL_WIDTH_LIMITS = Object.freeze({ min: 28, max: 480, fallback: DEFAULT_COL_WIDTH });
  const ROW_HEIGHT_LIMITS = Object.freeze({ min: 16, max: 546, fallback: DEFAULT_ROW_HEIGHT });
  const TAB_COLOR = /^#[0-9a-f]{6}$/i;

  // The sheet's lists of features, empty.
  const emptyFeatureLists = () => ({
    conditionalFormats: [],
    dataValidations: [],
    tables: [],
    charts: [],
    sparklines: [],
    pivots: [],
    pivotControls: [],
    objects: [],
    comments: [],
    rowGroups: [],
    colGroups: [],
  });
  const FEATURE_LISTS = Object.freeze(Object.keys(emptyFeatureLists()));

  // Made in one literal: a sheet given its members one by one past a dozen
  // becomes a hash table in V8, and every read of its cells, id or name a
  // lookup there.
  function makeSheet(name, id = g.newId('sheet')) {
    return {
      id,
      name: typeof name === 'string' && name ? name : 'Sheet',
      cells: new CellMap(),
      colWidths: new Map(),
      rowHeights: new Map(),
      hiddenCols: new Set(),
      hiddenRows: new Set(),
      filteredRows: new Set(),
      merges: [],
      freeze: { rows: 0, cols: 0 },
      autoFilter: null,
      ...emptyFeatureLists(),
      protected: false,
      protection: null,
      hidden: false,
      tabColor: '',
      showGridlines: true,
      pageLayout: defaultPageLayout(),
      solverModel: null,
      scenarios: [],
    };
  }

  // A dimension clamped to its limits; 0 and non-numbers give the default.
  function dimension(value, limits) {
    const number = g.numberOf(value);
    if (!Number.isFinite(number) || number === 0) return limits.fallback;
    return g.clamp(number, limits.min, limits.max);
  }

  const isDefaultDimension = (value, limits) => Math.abs(value - limits.fallback) < DIMENSION_TOLERANCE;

  const tabColor = (value) => (typeof value === 'string' && TAB_COLOR.test(value) ? value.toLowerCase() : '');
  const freezeOf = (value) => ({ rows: g.gridIndex(value.rows, g.LAST_ROW), cols: g.gridIndex(value.cols, g.LAST_COL) });
  const { listOf } = parts.recordFields;

  function readDimensions(value, count, limits) {
    const result = new Map();
    for (const entry of listOf(value)) {
      if (!Array.isArray(entry) || !g.isIndex(entry[0], count) || !Number.isFinite(entry[1])) continue;
      const size = dimension(entry[1], limits);
      if (isDefaultDimension(size, limits)) result.delete(entry[0]);
      else result.set(entry[0], size);
    }
    return result;
  }

  const readIndexes = (value, count) => new Set(listOf(value).filter((index) => g.isIndex(index, count)));

  // Indexed reads: a destructuring per cell costs the engine an iterator each.
  const usableCellList = (entry) => Array.isArray(entry) && g.inGrid(entry[0], entry[1]) && g.isObject(entry[2]);

  // The document's cell lists [row, col, record] become the map's entries.
  function readCells(value) {
    const cells = new CellMap();
    cells.adoptCellLists(listOf(value), usableCellList);
    return cells;
  }

  function isMultiCell(range) {
    return range.minRow !== range.maxRow || range.minCol !== range.maxCol;
  }

  // Reads one sheet document of a freshly copied workbook document; it takes
  // ownership of the document's records, so nothing is copied again here.
  // Table names cleaned on the way are added to `renamedTables` as [old, new].
  function readSheet(doc, position, id, renamedTables = []) {
    const source = g.isObject(doc) ? doc : {};
    const name = g.text(source.name, g.MAX_TEXT_LENGTH) || `Sheet${position + 1}`;
    const sheet = makeSheet(name, id);
    sheet.protected = source.protected === true;
    sheet.protection = g.isObject(source.protection) ? source.protection : null;
    sheet.hidden = source.hidden === true;
    sheet.tabColor = tabColor(source.tabColor);
    sheet.showGridlines = source.showGridlines !== false;
    sheet.pageLayout = normalizePageLayout(source.pageLayout);
    sheet.cells = readCells(source.cells);
    sheet.colWidths = readDimensions(source.colWidths, g.MAX_COLS, COL_WIDTH_LIMITS);
    sheet.rowHeights = readDimensions(source.rowHeights, g.MAX_ROWS, ROW_HEIGHT_LIMITS);
    sheet.hiddenCols = readIndexes(source.hiddenCols, g.MAX_COLS);
    sheet.hiddenRows = readIndexes(source.hiddenRows, g.MAX_ROWS);
    sheet.filteredRows = readIndexes(source.filteredRows, g.MAX_ROWS);
    sheet.merges = listOf(source.merges).map(g.normalizeRange).filter(isMultiCell);
    if (g.isObject(source.freeze)) sheet.freeze = freezeOf(source.freeze);
    sheet.autoFilter = readAutoFilter(source.autoFilter);
    sheet.conditionalFormats = readConditionalFormats(source.conditionalFormats);
    sheet.dataValidations = readDataValidations(source.dataValidations);
    sheet.tables = readTables(source.tables, renamedTables);
    sheet.charts = readCharts(source.charts, sheet.id);
    sheet.sparklines = readSparklines(source.sparklines, sheet.id);
    sheet.pivots = readPivots(source.pivots, sheet.id);
    sheet.pivotControls = readControls(source.pivotControls);
    sheet.objects = readObjects(source.objects);
    sheet.comments = readComments(source.comments);
    sheet.rowGroups = readGroups(source.rowGroups, 'row');
    sheet.colGroups = readGroups(source.colGroups, 'col');
    sheet.solverModel = readSolverModel(source.solverModel);
    sheet.scenarios = normalizeScenarios(source.scenarios);
    return sheet;
  }

  function cellEntries(cells) {
    const entries = [];
    cells.forEachCell((row, col, record) => entries.push([row, col, record]));
    return entries;
  }

  // The members of a sheet document before and after its cells, each run in its
  // fixed key order; they share the model's records.
  function sheetMembers(sheet) {
    const before = {
      id: sheet.id,
      name: sheet.name,
      protected: sheet.protected === true,
      protection: g.isObject(sheet.protection) ? sheet.protection : null,
      hidden: sheet.hidden === true,
      tabColor: sheet.tabColor || '',
      showGridlines: sheet.showGridlines !== false,
      pageLayout: sheet.pageLayout || defaultPageLayout(),
    };
    const after = {
      colWidths: [...sheet.colWidths],
      rowHeights: [...sheet.rowHeights],
      hiddenCols: [...sheet.hiddenCols],
      hiddenRows: [...sheet.hiddenRows],
      filteredRows: [...sheet.filteredRows],
      merges: sheet.merges,
      freeze: sheet.freeze,
      autoFilter: sheet.autoFilter || null,
    };
    for (const list of FEATURE_LISTS) after[list] = sheet[list] || [];
    after.solverModel = sheet.solverModel || null;
    if (Array.isArray(sheet.scenarios) && sheet.scenarios.length) after.scenarios = sheet.scenarios;
    return { before, after };
  }

  // The sheet document in its fixed key order; it shares the model's records,
  // so callers copy it (or turn it into text) before handing it out.
  function writeSheet(sheet) {
    const { before, after } = sheetMembers(sheet);
    return { ...before, cells: cellEntries(sheet.cells), ...after };
  }

  parts.sheetDocument = Object.freeze({
    DEFAULT_COL_WIDTH,
    DEFAULT_ROW_HEIGHT,
    COL_WIDTH_LIMITS,
    ROW_HEIGHT_LIMITS,
    makeSheet,
    dimension,
    isDefaultDimension,
    tabColor,
    freezeOf,
    readSheet,
    sheetMembers,
    writeSheet,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
