// The Insert Hyperlink dialog: a web or e-mail address stored on the active
// cell, which is shown in the link colour and underlined.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'hyperlinkModal';
  const LINK_STYLE = Object.freeze({ textColor: '#0563c1', underline: true });
  const hasFormula = (cell) => Boolean(cell && typeof cell.f === 'string' && cell.f);
  const valueText = (value) => (value === undefined || value === null ? '' : typeof value === 'boolean' ? (value ? 'TRUE' : 'FALSE') : String(value));

  parts.push(function installHyperlinkDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    // {workbook, sheetId, row, col} while the dialog is open.
    let target = null;

    function ensureBody() {
      const body = byId('hyperlinkModalBody');
      if (!body || byId('hyperlinkText')) return body;
      body.append(
        app.annotationField('hyperlink-field', 'displayText', app.annotationTextInput('hyperlinkText')),
        app.annotationField('hyperlink-field', 'address', app.annotationTextInput('hyperlinkAddress'))
      );
      return body;
    }

    // A refusal as an error toast; always false.
    function refuse(key, fallback) {
      app.showToast(app.t(key, fallback), 'error');
      return false;
    }

    // A spilled result or a pivot table's output cannot take annotations.
    app.annotationBlockedAt = function (sheet, row, col) {
      if (app.spillChildAt(sheet, row, col)) return true;
      const inside = (range) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;
      return app.pivotOutputRanges(sheet).some(inside);
    };

    // A value a "stop" validation rule refuses: its message (or the usual one) as a toast.
    app.annotationValueRefused = function (sheet, row, col, text) {
      if (app.valuePassesValidation(sheet, row, col, text)) return false;
      const rule = app.validationForCell(sheet, row, col);
      if (rule.errorStyle === 'warning' || rule.errorStyle === 'information') return false;
      app.showToast(rule.errorMessage || app.t('validationRejectedMessage', 'The value is not allowed by data validation.'), 'error');
      return true;
    };

    app.refuseBlockedAnnotation = () => refuse('annotationInsideOutput', 'Choose a cell outside spilled results and Pivot Table output.');

    app.showHyperlinkDialog = function () {
      if (!app.ensureEditable('editCells')) return false;
      const body = ensureBody();
      if (!body) return false;
      const sheet = state.workbook.activeSheet();
      const place = app.annotationCell(sheet, state.activeCell.row, state.activeCell.col);
      target = { workbook: state.workbook, sheetId: sheet.id, ...place };
      const cell = state.workbook.getCell(sheet, place.row, place.col);
      const text = byId('hyperlinkText');
      const formula = hasFormula(cell);
      text.value = valueText(formula ? app.displayedCellValue(sheet, place.row, place.col, cell) : cell && cell.v);
      text.disabled = formula;
      const address = byId('hyperlinkAddress');
      address.value = cell && typeof cell.link === 'string' ? cell.link : '';
      app.openAnnotationModal(MODAL, address);
      return true;
    };

    app.closeHyperlinkDialog = function () {
      target = null;
      app.closeAnnotationModal(MODAL);
    };

    // The cell record the link gives: everything kept, the link and its look added.
    function linkedCell(cell, address, text) {
      const next = { ...(cell || {}), link: address, s: { ...((cell && cell.s) || {}), ...LINK_STYLE } };
      if (hasFormula(cell)) return next;
      const current = valueText(cell && cell.v);
      if (current === '' || text !== current) next.v = text || address;
      return next;
    }

    app.applyHyperlink = function () {
      if (!target) return false;
      if (!app.ensureEditable('editCells')) return false;
      const address = byId('hyperlinkAddress').value.trim();
      if (!app.validHyperlinkAddress(address)) return refuse('insertLinkInvalid', 'Enter a valid HTTP, HTTPS or email address.');
      const sheet = state.workbook.activeSheet();
      if (target.workbook !== state.workbook || target.sheetId !== sheet.id) {
        return refuse('insertDestinationChanged', 'The insertion destination has changed. Start the command again.');
      }
      const { row, col } = target;
      if (app.annotationBlockedAt(sheet, row, col)) return app.refuseBlockedAnnotation();
      const cell = state.workbook.getCell(sheet, row, col);
      const next = linkedCell(cell, address, byId('hyperlinkText').value);
      if (next.v !== (cell && cell.v) && app.annotationValueRefused(sheet, row, col, valueText(next.v))) return false;
      app.mutateRange('Insert hyperlink', { minRow: row, maxRow: row, minCol: col, maxCol: col }, (edited) => state.workbook.setCellObject(edited, row, col, next));
      app.closeHyperlinkDialog();
      return true;
    };

    app.bindHyperlinkControls = function () {
      app.wireControl('insertHyperlinkButton', 'click', () => app.showHyperlinkDialog());
      app.wireControl('hyperlinkApply', 'click', () => app.applyHyperlink());
      for (const id of ['hyperlinkCancel', 'hyperlinkClose']) app.wireControl(id, 'click', () => app.closeHyperlinkDialog());
      app.bindAnnotationModalKeys(MODAL, () => app.applyHyperlink(), () => app.closeHyperlinkDialog());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
