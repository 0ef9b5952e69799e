// Workbook model: the in-memory workbook and the only writer of its document.
// Needs the plain-data helpers and the chart runtime, which normalises every
// chart the model holds.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports) {
    if (!root.VemraPlainData) require('../editor/assets/js/vemra-suitex/vemra-plain-data.js');
    if (!root.VemraCharts) require('../editor/assets/js/vemra-suitex/vemra-charts.js');
    const loaded = root.VemraWorkbookModelParts && root.VemraWorkbookModelParts.structureMethods;
    if (!loaded) {
      for (const part of [
        'grid',
        'cell-map',
        'raw-input',
        'page-layout',
        'formula-scanner',
        'formula-shapes',
        'axis-shift',
        'formula-rewriters',
        'sheet-references',
        'workbook-formulas',
        'record-fields',
        'table-records',
        'chart-records',
        'name-records',
        'rule-records',
        'pivot-records',
        'sparkline-records',
        'item-records',
        'what-if-records',
        'workbook-limits',
        'shift-sheet-records',
        'shift-linked-records',
        'sheet-document',
        'workbook-document',
        'document-text',
        'workbook-methods',
        'sheet-methods',
        'cell-methods',
        'table-cells',
        'table-methods',
        'table-column-methods',
        'table-layout-methods',
        'chart-methods',
        'sparkline-methods',
        'pivot-methods',
        'annotation-methods',
        'scenario-methods',
        'view-methods',
        'duplicate-sheet',
        'structure-methods',
      ]) {
        require(`./workbook-model/${part}.js`);
      }
    }
  }
  const api = factory(root);
  root.VemraWorkbookModel = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';
  if (!root.VemraCharts || typeof root.VemraCharts.normalizeWorksheetChart !== 'function') {
    throw new Error('Vemra Charts runtime is required.');
  }
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const sd = parts.sheetDocument;
  const refs = parts.sheetReferences;
  const rewriters = parts.formulaRewriters;
  const layout = parts.pageLayout;

  class WorkbookModel {
    // `handedOver`: see readDocument.
    constructor(data = null, handedOver = false) {
      if (data === null || data === undefined) this.reset();
      else this.load(data, handedOver);
    }
  }
  Object.assign(
    WorkbookModel.prototype,
    parts.workbookMethods,
    parts.sheetMethods,
    parts.cellMethods,
    parts.tableMethods,
    parts.tableColumnMethods,
    parts.tableLayoutMethods,
    parts.chartMethods,
    parts.sparklineMethods,
    parts.pivotMethods,
    parts.annotationMethods,
    parts.scenarioMethods,
    parts.viewMethods,
    parts.duplicateSheetMethods,
    parts.structureMethods
  );

  return Object.freeze({
    WorkbookModel,
    MAX_ROWS: g.MAX_ROWS,
    MAX_COLS: g.MAX_COLS,
    DEFAULT_COL_WIDTH: sd.DEFAULT_COL_WIDTH,
    DEFAULT_ROW_HEIGHT: sd.DEFAULT_ROW_HEIGHT,
    MAX_ROW_HEIGHT: sd.ROW_HEIGHT_LIMITS.max,
    OFF_GRID_MESSAGES: parts.offGridMessages,
    DOCUMENT_SLICE_CELLS: parts.documentText.SLICE_CELLS,
    MAX_SCENARIOS: 32,
    MAX_SCENARIO_INPUTS: 32,
    MAX_SCENARIO_NAME: 80,
    MAX_SCENARIO_VALUE: 32767,
    MAX_SHEETS: parts.workbookLimits.MAX_SHEETS,
    MAX_FORMULA_LENGTH: parts.workbookLimits.MAX_FORMULA_LENGTH,
    MAX_TEXT_LENGTH: parts.workbookLimits.MAX_TEXT_LENGTH,
    MAX_CELLS: parts.workbookLimits.MAX_CELLS,
    MAX_SHEET_NAME: parts.workbookLimits.MAX_SHEET_NAME,
    SHEET_LIST_LIMITS: parts.workbookLimits.SHEET_LIST_LIMITS,
    NAME_LIMITS: parts.nameRecords.NAME_LIMITS,
    MAX_COMMENT_TEXT: parts.itemRecords.MAX_COMMENT_TEXT,
    PROPERTY_LIMITS: parts.workbookDocument.PROPERTY_LIMITS,
    LIMIT_MESSAGES: parts.workbookLimits.MESSAGES,
    columnLetters: parts.formulaScanner.columnLetters,
    sheetNameInFormula: parts.formulaScanner.sheetToken,
    formulaTooLong: parts.workbookLimits.formulaTooLong,
    cellRecordRefusal: parts.workbookLimits.cellRecordRefusal,
    sheetNameRefusal: parts.workbookLimits.sheetNameRefusal,
    sheetNameHasForbiddenText: parts.workbookLimits.sheetNameHasForbiddenText,
    conformSheetNames: parts.workbookLimits.conformSheetNames,
    normalizeRange: g.normalizeRange,
    rangesOverlap: g.rangesOverlap,
    parseRawInput: parts.rawInput.parseRawInput,
    cellHasContent: parts.tableCells.hasContent,
    key: g.key,
    defaultPageLayout: layout.defaultPageLayout,
    normalizePageLayout: layout.normalizePageLayout,
    adjustFormulaForStructure: rewriters.adjustFormulaForStructure,
    adjustFormulaForMove: rewriters.adjustFormulaForMove,
    adjustMovedFormulaAcrossSheets: rewriters.adjustMovedFormulaAcrossSheets,
    transposeRangeForMove: rewriters.transposeRangeForMove,
    moveCriteriaColumns: parts.moveCriteriaColumns,
    shiftFormulaForCopy: rewriters.shiftFormulaForCopy,
    renameSheetReferences: refs.renameSheetReferences,
    renameTableReferences: refs.renameTableReferences,
    renameStructuredColumnReferences: refs.renameStructuredColumnReferences,
    replaceStructuredReferences: refs.replaceStructuredReferences,
    anchorReferences: refs.anchorReferences,
  });
});
