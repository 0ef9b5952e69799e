// The editor's state for the life of the page: the open workbook, the view, the
// gestures and dialogs in progress. Features read and change it directly
// through app.state; loading a workbook resets what belongs to the document.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const COLUMN_COUNT = root.VemraWorkbookModel.MAX_COLS;
  const ROW_COUNT = root.VemraWorkbookModel.MAX_ROWS;

  function cellPoint(row, col) {
    return { row, col };
  }

  // Changes the model makes by itself (table columns, totals) reach the
  // calculation engine: a range drops what it feeds, no range drops everything.
  function followModelChanges(workbook, calcEngine) {
    workbook.onCellsChanged = (sheet, range) => {
      if (sheet && range) calcEngine.invalidateRange(sheet, range);
      else calcEngine.invalidateAll();
    };
  }

  function createEditorState(engines) {
    const workbook = new engines.model.WorkbookModel();
    const calcEngine = new engines.calculation.CalculationEngine(workbook);
    followModelChanges(workbook, calcEngine);
    return {
      // Document and language.
      workbook,
      calcEngine,
      workbookFormatState: null,
      filePath: '',
      language: 'en',

      // Selection and view.
      selection: { start: cellPoint(0, 0), end: cellPoint(0, 0), anchor: cellPoint(0, 0) },
      extraSelections: [],
      activeCell: cellPoint(0, 0),
      groupedSheetIds: new Set(),
      groupSheetAnchorId: null,
      defaultSheetZoom: 100,
      zoom: 1,
      // Cumulative left and top offsets of every column and row of the active sheet.
      colOffsets: new Float64Array(COLUMN_COUNT + 1),
      rowOffsets: new Float64Array(ROW_COUNT + 1),
      renderScheduled: false,
      showFormulas: false,
      showHeadings: true,
      showFormulaBar: true,
      lightSheetInDarkMode: false,
      pageBreakPreviewMode: false,
      printScope: 'active',
      printSelectedSheetIds: new Set(),
      sheetGridA11y: null,

      // Editing, history and pointer gestures.
      editing: false,
      editorOriginal: '',
      editorOriginalRowHeight: null,
      formulaBarOriginal: '',
      formulaReferenceDrag: null,
      formulaReferencePreview: null,
      formatPainterStyle: null,
      undoStack: [],
      redoStack: [],
      historyPosition: 0,
      savedHistoryPosition: 0,
      savedStateDetached: false,
      dragSelecting: false,
      dragAnchor: null,
      rangeDragPointer: null,
      rangeDragScrollFrame: 0,
      rangeDragScrollLast: 0,
      moveDragState: null,
      resizeState: null,
      fillDragState: null,
      lastCopy: null,

      // Dialogs, panels and menus in progress.
      promptResolve: null,
      findMatches: [],
      findIndex: -1,
      findMode: 'find',
      filterPanelColumn: null,
      filterValueCatalog: [],
      filterPanelSource: null,
      conditionalEditingId: null,
      lastValidationMessageCell: '',
      tableEditingId: null,
      tableDialogSheet: null,
      pivotDialogSource: null,
      pivotDialogEditing: null,
      pivotPane: null,
      pivotBuilderState: { rows: [], columns: [], values: [], filters: [] },
      pivotDraggedField: null,
      activePivotControlId: null,
      pivotControlDragState: null,
      pivotControlDialogType: 'slicer',
      pivotControlDialogPivotId: '',
      pivotControlDialogEditingId: '',
      formulaAuditOverlay: null,
      formulaEvaluationState: null,
      watchedCells: [],
      selectedWatchKey: '',
      chartEditingId: null,
      chartDialogSourcePivotId: null,
      activeChartId: null,
      chartQuickMenuId: null,
      chartQuickSelectedPoint: null,
      chartQuickSelectedElement: '',
      chartFormatPanelOpen: false,
      chartDragState: null,
      sparklineEditingId: null,
      activeObjectId: null,
      selectedObjectIds: new Set(),
      objectDragState: null,
      pictureCropEditId: null,
      sheetCropInteractionController: null,
      textFrameEditState: null,
      pendingShapeKind: null,
      sheetShapeDrawState: null,
      pendingPrimitiveDraw: null,
      sheetPrimitiveDrawState: null,
      commentEditor: null,
      protectionEditor: null,
      headerContextKind: null,
      sheetColorTargetId: null,
      sheetsContextualRibbonController: null,
      sheetsFontPicker: null,
      sheetsFontPickerSelect: null,
      sheetsSymbolPicker: null,
      sheetsSystemFonts: [],
      conditionalStatsCache: new Map(),
      conditionalCellEffectCache: new Map(),
    };
  }

  parts.push(function installEditorState(app) {
    const state = app.state;
    Object.assign(state, createEditorState(app.engines));

    // Makes a workbook model the open one: the calculation engine follows it and
    // the selection starts again at A1; features reset their own memories.
    app.installWorkbook = function (workbook) {
      app.optional('keepCroppedPictureParts', workbook);
      state.workbook = workbook;
      state.calcEngine.setWorkbook(workbook);
      followModelChanges(workbook, state.calcEngine);
      state.selection = { start: cellPoint(0, 0), end: cellPoint(0, 0), anchor: cellPoint(0, 0) };
      state.extraSelections = [];
      state.activeCell = cellPoint(0, 0);
      state.groupedSheetIds = new Set();
      state.groupSheetAnchorId = null;
      state.printScope = 'active';
      state.printSelectedSheetIds = new Set();
      app.optional('resetSheetViews');
      app.optional('recomputeOffsets');
      app.optional('renderSheetTabs');
      app.optional('resetHistory');
      app.optional('resetFormulaAuditing');
      app.scheduleRender();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
