// Text to Columns: the texts of the selection's first column split at a
// delimiter into that column and the ones to its right, with a preview.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'textToColumnsModal';
  const LAST_COL = root.VemraWorkbookModel.MAX_COLS - 1;
  const PREVIEW_ROWS = 6;
  const PREVIEW_JOIN = '  |  ';
  const DELIMITERS = Object.freeze({ tab: '\t', comma: ',', semicolon: ';', space: ' ' });
  const DELIMITER_CHOICES = Object.freeze([['tab', 'csvTabSeparator'], ['comma', 'csvCommaSeparator'], ['semicolon', 'csvSemicolonSeparator'], ['space', 'csvSpaceSeparator'], ['custom', 'customDelimiter']]);

  const escapeForPattern = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

  // The delimiter text of a choice; an empty custom field means a comma.
  function delimiterText(kind, custom) {
    if (kind === 'custom') return custom || DELIMITERS.comma;
    return DELIMITERS[kind] || DELIMITERS.comma;
  }

  // The parts of a text: at each delimiter, or at each run of it when consecutive ones count as one.
  function splitText(text, delimiter, consecutive) {
    if (!consecutive) return text.split(delimiter);
    return text.split(new RegExp(`(?:${escapeForPattern(delimiter)})+`));
  }

  parts.push(function installTextToColumns(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const model = app.engines.model;
    let dialog = null;

    app.splitTextParts = splitText;
    app.textSplitDelimiter = delimiterText;

    // What a cell holds as typed: its formula, TRUE or FALSE, or its value as text.
    function rawText(cell) {
      if (!cell) return '';
      if (typeof cell.f === 'string' && cell.f) return cell.f;
      if (typeof cell.v === 'boolean') return cell.v ? 'TRUE' : 'FALSE';
      return cell.v === undefined || cell.v === null ? '' : String(cell.v);
    }

    const optionsNow = () => ({ delimiter: delimiterText(dialog.kind.value, dialog.custom.value), consecutive: dialog.consecutive.checked });

    app.refreshTextToColumnsPreview = function () {
      if (!dialog) return;
      const { delimiter, consecutive } = optionsNow();
      const sheet = state.workbook.activeSheet();
      const area = app.normalizeSelection();
      const lines = [];
      for (let row = area.minRow; row <= Math.min(area.maxRow, area.minRow + PREVIEW_ROWS - 1); row += 1) {
        lines.push(app.buildElement('div', { className: 'text-split-preview-line', text: splitText(rawText(state.workbook.getCell(sheet, row, area.minCol)), delimiter, consecutive).join(PREVIEW_JOIN) }));
      }
      dialog.preview.replaceChildren(...lines);
      dialog.custom.disabled = dialog.kind.value !== 'custom';
    };

    app.showTextToColumns = function () {
      if (!app.ensureEditable('editCells')) return false;
      const body = byId('textToColumnsModalBody');
      if (!body) return false;
      const kind = app.buildChoice(DELIMITER_CHOICES.map(([value, key]) => [value, app.t(key)]), 'comma', { id: 'textSplitDelimiter' });
      const custom = app.buildElement('input', { className: 'text-field', attributes: { type: 'text', id: 'textSplitCustom', maxlength: 8, 'aria-label': app.t('customDelimiter') } });
      const consecutive = app.buildElement('input', { attributes: { type: 'checkbox', id: 'textSplitConsecutive' } });
      const preview = app.buildElement('div', { className: 'text-split-preview', attributes: { id: 'textSplitPreview', 'aria-label': app.t('textSplitPreview') } });
      body.replaceChildren(
        app.buildElement('div', { className: 'data-tool-row' }, [app.buildLabelledField(app.t('delimiter'), kind), app.buildLabelledField(app.t('customDelimiter'), custom)]),
        app.buildElement('label', { className: 'data-tool-check' }, [consecutive, app.buildElement('span', { text: app.t('consecutiveDelimiters') })]),
        app.buildElement('div', { className: 'text-split-preview-label', text: app.t('textSplitPreview') }),
        preview,
      );
      dialog = { kind, custom, consecutive, preview };
      for (const control of [kind, consecutive]) control.addEventListener('change', app.refreshTextToColumnsPreview);
      custom.addEventListener('input', app.refreshTextToColumnsPreview);
      app.refreshTextToColumnsPreview();
      app.openDataToolModal(MODAL);
      kind.focus();
      return true;
    };

    // The rows to split as [row, parts], or the key of the refusal.
    function planSplit(sheet, area, delimiter, consecutive) {
      const col = area.minCol;
      const column = { ...area, maxCol: col };
      const spills = app.sheetSpillAreas(sheet);
      if (spills.some((spill) => model.rangesOverlap(spill, column))) return { refusal: 'textSplitFormula' };
      const cells = [];
      let formula = false;
      app.visitStoredCells(sheet, column, (key, row, c, cell) => {
        if (typeof cell.f === 'string' && cell.f) formula = true;
        else if (typeof cell.v === 'string') cells.push([row, cell.v]);
      });
      if (formula) return { refusal: 'textSplitFormula' };
      const rows = [];
      for (const [row, text] of cells.sort((a, b) => a[0] - b[0])) {
        const pieces = splitText(text, delimiter, consecutive);
        if (pieces.length < 2) continue;
        const span = { minRow: row, maxRow: row, minCol: col, maxCol: col + pieces.length - 1 };
        if (span.maxCol > LAST_COL) return { refusal: 'textSplitTooWide' };
        const right = { ...span, minCol: col + 1 };
        if (app.rangeIsStructured(sheet, span) || spills.some((spill) => model.rangesOverlap(spill, right))) return { refusal: 'textSplitOccupied' };
        for (let c = col + 1; c <= span.maxCol; c += 1) if (app.cellHasContent(state.workbook.getCell(sheet, row, c))) return { refusal: 'textSplitOccupied' };
        rows.push([row, pieces]);
      }
      return { rows };
    }

    function writePart(sheet, row, col, text) {
      const workbook = state.workbook;
      if (text[0] !== '=') {
        workbook.setRaw(sheet, row, col, text);
        return;
      }
      // A part that looks like a formula stays the text it was.
      const current = workbook.getCell(sheet, row, col);
      workbook.setCellObject(sheet, row, col, current && current.s ? { v: text, s: current.s } : { v: text });
    }

    // Splits the selection's first column; options { delimiter, consecutive }.
    app.splitSelectionText = function ({ delimiter = DELIMITERS.comma, consecutive = false } = {}) {
      if (!app.ensureEditable('editCells')) return false;
      const sheet = state.workbook.activeSheet();
      const area = app.normalizeSelection();
      const plan = planSplit(sheet, area, delimiter, consecutive);
      if (plan.refusal) {
        app.showToast(app.t(plan.refusal), 'error');
        return false;
      }
      if (!plan.rows.length) return true;
      const widest = Math.max(...plan.rows.map(([, pieces]) => pieces.length));
      const bounds = { minRow: plan.rows[0][0], maxRow: plan.rows[plan.rows.length - 1][0], minCol: area.minCol, maxCol: area.minCol + widest - 1 };
      return app.mutateRange('Text to Columns', bounds, () => {
        for (const [row, pieces] of plan.rows) pieces.forEach((text, offset) => writePart(sheet, row, area.minCol + offset, text));
        app.clearCalcCache();
      });
    };

    app.applyTextToColumns = function () {
      if (!dialog) return false;
      const applied = app.splitSelectionText(optionsNow());
      if (!applied) return false;
      dialog = null;
      app.closeDataToolModal(MODAL);
      return true;
    };

    app.bindTextToColumns = () => app.bindDataToolModal(MODAL, () => app.applyTextToColumns());
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
