// The comment editor: a new comment on the active cell, or an existing one's
// text changed, applied as one step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'commentEditorModal';

  parts.push(function installCommentEditor(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    // {sheetId, commentId (null for a new one), row, col} while the dialog is open.
    let target = null;

    function ensureBody() {
      const body = byId('commentEditorModalBody');
      if (!body || byId('commentEditorText')) return body;
      const label = doc.createElement('label');
      label.className = 'comment-editor-field';
      label.htmlFor = 'commentEditorText';
      const cell = doc.createElement('span');
      cell.id = 'commentEditorCell';
      cell.className = 'comment-editor-cell';
      const text = doc.createElement('textarea');
      text.id = 'commentEditorText';
      text.className = 'text-field comment-editor-text';
      text.rows = 6;
      text.maxLength = app.MAX_COMMENT_LENGTH;
      label.append(cell, text);
      body.append(label);
      return body;
    }

    app.showCommentEditor = function (commentId = null) {
      if (!app.commentsEditable()) return false;
      const body = ensureBody();
      if (!body) return false;
      const sheet = state.workbook.activeSheet();
      const given = commentId ? app.commentById(commentId, sheet) : null;
      const active = app.annotationCell(sheet, state.activeCell.row, state.activeCell.col);
      const comment = given || app.commentAtCell(active.row, active.col, sheet);
      target = comment
        ? { sheetId: sheet.id, commentId: comment.id, row: comment.row, col: comment.col }
        : { sheetId: sheet.id, commentId: null, row: active.row, col: active.col };
      byId('commentEditorModalTitle').textContent = comment ? app.t('editComment', 'Edit comment') : app.t('newComment', 'New Comment');
      byId('commentEditorCell').textContent = app.cellAddress(target.row, target.col);
      const text = byId('commentEditorText');
      text.value = comment ? comment.text : '';
      app.hideCommentHover();
      app.openAnnotationModal(MODAL, text);
      return true;
    };

    app.closeCommentEditor = function () {
      target = null;
      app.closeAnnotationModal(MODAL);
    };

    app.applyCommentEditor = function () {
      if (!target) return false;
      if (!app.commentsEditable()) return false;
      const text = byId('commentEditorText').value.trim();
      if (!text) {
        app.showToast(app.t('commentRequired', 'Enter a comment.'), 'error');
        return false;
      }
      const sheet = state.workbook.activeSheet();
      const existing = target.commentId ? app.commentById(target.commentId, sheet) : null;
      const { sheetId, commentId, row, col } = target;
      app.closeCommentEditor();
      if (sheetId !== sheet.id || (commentId && !existing)) return false;
      if (existing && existing.text === text) return false;
      if (existing) app.updateCellComment(commentId, { text }, 'Edit comment');
      else app.addCellComment(row, col, text);
      app.optional('renderCommentsList');
      return true;
    };

    app.bindCommentEditor = function () {
      app.wireControl('commentEditorApply', 'click', () => app.applyCommentEditor());
      for (const id of ['commentEditorCancel', 'commentEditorClose']) app.wireControl(id, 'click', () => app.closeCommentEditor());
      app.bindAnnotationModalKeys(MODAL, () => app.applyCommentEditor(), () => app.closeCommentEditor());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
