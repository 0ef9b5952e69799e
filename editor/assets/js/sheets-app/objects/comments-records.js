// Cell comments: which comment a cell shows, whether the sheet lets them be
// changed, and the three edits, each one undo step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_COMMENT_LENGTH = 10000;
  const contains = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;

  parts.push(function installCommentRecords(app) {
    const state = app.state;
    const model = app.engines.model;

    app.MAX_COMMENT_LENGTH = MAX_COMMENT_LENGTH;

    // The cell an annotation of (row, col) belongs to: a merge's top-left cell.
    app.annotationCell = function (sheet, row, col) {
      const merge = (sheet.merges || []).map(model.normalizeRange).find((range) => contains(range, row, col));
      return merge ? { row: merge.minRow, col: merge.minCol } : { row, col };
    };

    app.openComments = (sheet) => (sheet.comments || []).filter((comment) => comment && comment.resolved !== true);

    app.commentAtCell = function (row, col, sheet = state.workbook.activeSheet()) {
      const cell = app.annotationCell(sheet, row, col);
      return app.openComments(sheet).find((comment) => comment.row === cell.row && comment.col === cell.col) || null;
    };

    app.commentById = (id, sheet = state.workbook.activeSheet()) => (sheet.comments || []).find((comment) => comment && comment.id === id) || null;

    // Comments change with the cell-editing permission of a protected sheet; else a toast.
    app.commentsEditable = function ({ quiet = false } = {}) {
      const sheet = state.workbook.activeSheet();
      const allow = sheet.protection && sheet.protection.allow;
      if (!sheet.protected || (allow && allow.editCells === true)) return true;
      if (!quiet) app.showToast(app.t('commentsProtected', 'Editing comments is disabled on this protected sheet.'), 'error');
      return false;
    };

    app.addCellComment = function (row, col, text) {
      const sheet = state.workbook.activeSheet();
      let added = null;
      app.mutateWorkbook('Add comment', () => {
        added = state.workbook.addComment(sheet, row, col, text, '');
      });
      return added;
    };

    app.updateCellComment = function (id, patch, label) {
      const sheet = state.workbook.activeSheet();
      app.mutateWorkbook(label, () => state.workbook.updateComment(sheet, id, patch));
    };

    app.removeCellComment = function (id) {
      const sheet = state.workbook.activeSheet();
      app.mutateWorkbook('Delete comment', () => state.workbook.removeComment(sheet, id));
    };

    // A comment's time stamp as a short date and time in the interface language.
    app.commentTimeText = function (comment) {
      const stamp = new Date(comment.updatedAt || comment.createdAt || '');
      if (Number.isNaN(stamp.getTime())) return '';
      return new Intl.DateTimeFormat(app.localeTag(), { dateStyle: 'short', timeStyle: 'short' }).format(stamp);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
