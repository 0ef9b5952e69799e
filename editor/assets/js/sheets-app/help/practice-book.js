// The practice book: a new workbook seeded from a course, and the bridge
// through which the help checks it. Every read is of the practice sheet,
// whatever sheet a condition names.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const copy = (value) => (value === undefined ? null : JSON.parse(JSON.stringify(value)));
  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const A1 = (range) => {
    const { formatA1 } = root.VemraActivityValidation;
    const first = formatA1(range.minRow, range.minCol);
    const last = formatA1(range.maxRow, range.maxCol);
    return first === last ? first : `${first}:${last}`;
  };
  const byNumber = (a, b) => a - b;

  parts.push(function installPracticeBook(app) {
    const state = app.state;
    const model = () => app.engines.model;

    function seededWorkbook(course, title) {
      const workbook = new (model().WorkbookModel)();
      workbook.title = title;
      const first = workbook.activeSheet();
      for (const [row, col, value] of course.cells) workbook.setRaw(first, row, col, value);
      for (const [row, col, text] of course.textCells) workbook.setCellObject(first, row, col, { v: String(text), s: { numFormat: 'text' } });
      for (const extra of course.sheets) {
        const sheet = workbook.addSheet(extra.name, { activate: false });
        for (const [row, col, value] of extra.cells) workbook.setRaw(sheet, row, col, value);
      }
      return workbook;
    }

    function bridgeOf(sheetOf) {
      const sheetRules = (kind) => {
        const sheet = sheetOf();
        const list = kind === 'validation' ? sheet.dataValidations : kind === 'conditional' ? sheet.conditionalFormats : [];
        return (list || []).filter((rule) => isObject(rule) && rule.odfPreservedOnly !== true).map((rule) => ({
          ...copy(rule),
          range: A1(model().normalizeRange(rule.range)),
          bold: isObject(rule.style) && rule.style.bold === true,
        }));
      };
      const practicePivotsOn = (other) => other.pivots.filter((pivot) => pivot.sourceSheetId === sheetOf().id && pivot.outputRange);
      return Object.freeze({
        workbook: () => copy(state.workbook.toJSON()),
        cell: (name, row, col) => copy(state.workbook.getCell(sheetOf(), row, col)),
        value(name, row, col) {
          const sheet = sheetOf();
          return copy(app.displayedCellValue(sheet, row, col, state.workbook.getCell(sheet, row, col)));
        },
        selection: () => app.conditionSelection(),
        rules: sheetRules,
        filter() {
          const sheet = sheetOf();
          if (!isObject(sheet.autoFilter)) return null;
          const columns = Object.keys(sheet.autoFilter.criteria || {}).map(Number).filter(Number.isInteger).sort(byNumber);
          return { range: A1(model().normalizeRange(sheet.autoFilter.range)), hiddenRows: [...(sheet.filteredRows || [])].sort(byNumber), columns };
        },
        scenarios: () => copy(sheetOf().scenarios || []),
        solverModel: () => copy(sheetOf().solverModel || null),
        charts() {
          const sheet = sheetOf();
          return (sheet.charts || []).filter((chart) => !chart.sourceSheetId || chart.sourceSheetId === sheet.id).map((chart) => ({
            type: chart.type,
            range: chart.sourceRange ? A1(model().normalizeRange(chart.sourceRange)) : '',
            firstRowHeaders: chart.firstRowHeaders === true,
            firstColLabels: chart.firstColLabels === true,
            seriesByRows: chart.dataOrientation === 'rows',
            title: chart.title,
            showTitle: chart.showTitle !== false,
          }));
        },
        // Only while the field pane is open: its fields stay in the state after it closes.
        pivotBuilder() {
          const source = state.pivotDialogSource;
          if (!state.pivotPane || !isObject(source) || source.sheetId !== sheetOf().id) return null;
          return { ...copy(state.pivotBuilderState), sourceRange: A1(model().normalizeRange(source.range)) };
        },
        pivots(rows, columns) {
          const practice = sheetOf();
          return state.workbook.sheets.flatMap((sheet) => practicePivotsOn(sheet).map((pivot) => {
            const output = model().normalizeRange(pivot.outputRange);
            const sized = output.maxRow - output.minRow + 1 === rows && output.maxCol - output.minCol + 1 === columns;
            const values = [];
            for (let row = output.minRow; sized && row <= output.maxRow; row++) {
              const line = [];
              for (let col = output.minCol; col <= output.maxCol; col++) {
                const cell = state.workbook.getCell(sheet, row, col);
                line.push(cell && 'v' in cell ? cell.v : '');
              }
              values.push(line);
            }
            return {
              sourceRange: A1(model().normalizeRange(pivot.sourceRange)),
              rows: copy(pivot.rows),
              columns: copy(pivot.columns),
              values: copy(pivot.values),
              grandTotals: pivot.showGrandTotals !== false,
              filtered: (pivot.filters || []).length > 0,
              onNewSheet: sheet !== practice && !sheet.hidden,
              output: sized ? values : null,
            };
          }));
        },
      });
    }

    // The practice book of a course once the workbook holds it: its sheet is
    // found by id, so a saved and reopened copy stays the same practice.
    function practiceBook(sheetId) {
      const sheetOf = () => state.workbook.sheetById(sheetId) || state.workbook.sheets[0];
      const file = { projectId: '', digest: '', reopened: false, reviewed: false };
      const signedFile = (info) => isObject(info) && info.signed === true && Boolean(info.projectId) && Boolean(info.contentSha256);
      const sameFile = (info) => info.projectId === file.projectId && info.contentSha256 === file.digest;
      const isCurrent = () => Boolean(state.workbook.sheetById(sheetId));
      return Object.freeze({
        isCurrent,
        onSheet: () => state.workbook.activeSheetId === sheetId,
        select(ref) {
          const range = root.VemraActivityValidation.parseRange(ref);
          if (!range) return;
          if (state.workbook.activeSheetId !== sheetId) app.switchSheet(sheetId);
          app.setRange({ row: range.minRow, col: range.minCol }, { row: range.maxRow, col: range.maxCol });
        },
        bridge: bridgeOf(sheetOf),
        fileProgress(stage) {
          if (stage === 'saved') return Boolean(file.projectId);
          const clean = !app.workbookIsDirty();
          return clean && (stage === 'reopened' ? file.reopened : stage === 'reviewed' ? file.reviewed : false);
        },
        recordFile(stage, info) {
          if (!isCurrent() || !signedFile(info)) return;
          if (stage === 'saved') Object.assign(file, { projectId: info.projectId, digest: info.contentSha256, reopened: false, reviewed: false });
          else if (stage === 'reopened' && file.projectId && sameFile(info)) Object.assign(file, { reopened: true, reviewed: false });
          else if (stage === 'reviewed' && file.reopened && sameFile(info) && info.dirty !== true) file.reviewed = true;
        },
      });
    }

    // The course's workbook replaces the current one through the unsaved-changes
    // guard; null when the user keeps the current workbook.
    app.startPracticeBook = async function (course, title) {
      const workbook = seededWorkbook(course, title);
      const replaced = await app.replaceWorkbook(() => app.loadWorkbookData(workbook.toJSON(), '', null, null));
      if (!replaced) return null;
      app.optional('activateSheetsRibbonTab', 'home');
      return practiceBook(state.workbook.sheets[0].id);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
