// What the what-if tools share: the status line, reading cell and range
// fields, the one-sheet check, the trial copy every probe runs on, whether an
// input cell can take a value, and telling the help panel about a finished run.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TONES = ['muted', 'error', 'success'];

  parts.push(function installAnalysisShared(app) {
    const state = app.state;
    const model = app.engines.model;
    const formula = app.engines.formula;

    app.analysisStatus = function (element, text, tone = 'muted') {
      if (!element) return;
      const shown = String(text || '');
      element.classList.add('analysis-status');
      for (const name of TONES) element.classList.toggle(name, name === tone && shown !== '');
      element.textContent = shown;
      element.hidden = shown === '';
    };

    // One cell: an address, or a range whose corners are equal.
    app.analysisCellRef = function (text) {
      const parsed = app.parseNameBox(text);
      if (!parsed || parsed.a.row !== parsed.b.row || parsed.a.col !== parsed.b.col) return null;
      return { row: parsed.a.row, col: parsed.a.col };
    };

    app.analysisRangeRef = function (text) {
      const parsed = app.parseNameBox(text);
      if (!parsed) return null;
      return model.normalizeRange({ minRow: parsed.a.row, minCol: parsed.a.col, maxRow: parsed.b.row, maxCol: parsed.b.col });
    };

    app.analysisAddress = (ref) => `${formula.indexToColLetters(ref.col)}${ref.row + 1}`;

    // The input cell a tool offers for the active cell: the one to its left, A1 from column A.
    app.analysisInputFor = (active) => (active.col > 0 ? { row: active.row, col: active.col - 1 } : { row: 0, col: 0 });

    app.analysisRangeText = function (range) {
      const first = app.analysisAddress({ row: range.minRow, col: range.minCol });
      const last = app.analysisAddress({ row: range.maxRow, col: range.maxCol });
      return first === last ? first : `${first}:${last}`;
    };

    // The sheet the tools work on: the active one, only when no group is selected.
    app.analysisSheet = function () {
      const sheets = app.selectedGroupSheets();
      return sheets.length === 1 ? sheets[0] : null;
    };

    // The protection gate as a test, so each dialog can say it in its own place.
    app.analysisCellsLocked = function (sheet) {
      const allow = sheet.protection && sheet.protection.allow;
      return Boolean(sheet.protected) && !(allow && allow.editCells === true);
    };

    app.isFormulaCell = function (sheet, ref, workbook = state.workbook) {
      const cell = workbook.getCell(sheet, ref.row, ref.col);
      return Boolean(cell && typeof cell.f === 'string');
    };

    app.isTextFormatted = function (sheet, ref, workbook = state.workbook) {
      const cell = workbook.getCell(sheet, ref.row, ref.col);
      return Boolean(cell && cell.s && cell.s.numFormat === 'text');
    };

    // A copy of the open workbook with its own engine; the open one never sees its changes.
    app.createAnalysisTrial = function (sheet) {
      const workbook = new model.WorkbookModel(state.workbook.toJSON());
      const calc = state.calcEngine.engineFor(workbook);
      const trialSheet = workbook.sheetById(sheet.id);
      calc.ensureDynamicSpills(trialSheet);
      return { workbook, calc, sheet: trialSheet };
    };

    app.scenarioInputAvailable = function (trial, ref) {
      const { workbook, calc, sheet } = trial;
      if (app.isFormulaCell(sheet, ref, workbook) || calc.spillInfoAt(sheet, ref.row, ref.col)) return false;
      const cell = { minRow: ref.row, maxRow: ref.row, minCol: ref.col, maxCol: ref.col };
      return !app.rangeIsStructured(sheet, cell);
    };

    // Each input's value replaces the cell's record value; the style stays and a
    // text-formatted cell keeps a value as text.
    app.writeScenarioInputs = function (workbook, sheet, inputs) {
      for (const { ref, value } of inputs) {
        const current = workbook.getCell(sheet, ref.row, ref.col);
        const record = current && current.s ? { s: current.s } : {};
        const asText = record.s && record.s.numFormat === 'text';
        if (value !== null && value !== undefined) record.v = asText ? String(value) : value;
        workbook.setCellObject(sheet, ref.row, ref.col, record);
      }
    };

    app.analysisCells = function (range) {
      const cells = [];
      for (let row = range.minRow; row <= range.maxRow; row += 1) {
        for (let col = range.minCol; col <= range.maxCol; col += 1) cells.push({ row, col });
      }
      return cells;
    };

    app.hasStopRule = function (sheet, ref) {
      const rule = app.validationForCell(sheet, ref.row, ref.col);
      return Boolean(rule) && (rule.errorStyle || 'stop') === 'stop';
    };

    // Whether a "stop" validation rule of the cell refuses the value.
    app.failsStopRule = (sheet, ref, value, calc = state.calcEngine) =>
      app.hasStopRule(sheet, ref) && !app.valuePassesValidation(sheet, ref.row, ref.col, value, calc);

    app.significantText = (value) => Number(value).toPrecision(10);

    app.analysisEvent = (kind, result) => app.optional('helpAnalysisEvent', kind, result);
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
