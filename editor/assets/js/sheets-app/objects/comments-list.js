// The list of the active sheet's open comments, with going to a comment's
// cell, editing, resolving and deleting it.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'commentsModal';
  // The first entry's cell button, else the OK button.
  const FIRST_FOCUS = '.comment-entry-cell, #commentsDone';

  parts.push(function installCommentsList(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const listOpen = () => {
      const modal = byId(MODAL);
      return Boolean(modal && !modal.classList.contains('hidden'));
    };

    function button(className, text, label, onClick) {
      const node = doc.createElement('button');
      node.type = 'button';
      node.className = className;
      node.textContent = text;
      if (label) {
        node.setAttribute('aria-label', label);
        node.title = label;
      }
      node.addEventListener('click', onClick);
      return node;
    }

    function focusFirstEntry() {
      byId(MODAL).querySelector(FIRST_FOCUS).focus();
    }

    // Resolving and deleting: the permission first, then one step, then the focus moves on.
    function changeComment(id, change) {
      if (!app.commentsEditable()) return;
      change(id);
      app.renderCommentsList();
      focusFirstEntry();
    }

    function entryFor(comment, editable) {
      const entry = doc.createElement('li');
      entry.className = 'comment-entry';
      const address = app.cellAddress(comment.row, comment.col);
      const cell = button('comment-entry-cell', address, '', () => {
        app.closeCommentsPanel();
        app.setSelection(comment.row, comment.col);
        app.optional('focusGrid');
      });
      const text = doc.createElement('p');
      text.className = 'comment-entry-text';
      text.textContent = comment.text;
      entry.append(cell, text);
      if (!editable) return entry;
      const actions = doc.createElement('div');
      actions.className = 'comment-entry-actions';
      actions.append(
        button('dialog-button comment-entry-edit', app.t('edit', 'Edit'), '', () => {
          app.closeCommentsPanel();
          app.showCommentEditor(comment.id);
        }),
        button('comment-entry-icon comment-entry-resolve', '✓', app.t('resolveComment', 'Resolve comment'), () =>
          changeComment(comment.id, (id) => app.updateCellComment(id, { resolved: true }, 'Resolve comment'))
        ),
        button('comment-entry-icon comment-entry-delete', '×', app.t('deleteComment', 'Delete comment'), () =>
          changeComment(comment.id, (id) => app.removeCellComment(id))
        )
      );
      entry.append(actions);
      return entry;
    }

    app.renderCommentsList = function () {
      const body = byId('commentsModalBody');
      if (!body || !listOpen()) return;
      const editable = app.commentsEditable({ quiet: true });
      const comments = app.openComments(state.workbook.activeSheet());
      byId('commentsNew').disabled = !editable;
      if (!comments.length) {
        const empty = doc.createElement('p');
        empty.className = 'comments-empty';
        empty.textContent = app.t('noOpenComments', 'No open comments.');
        body.replaceChildren(empty);
        return;
      }
      const list = doc.createElement('ul');
      list.className = 'comments-list';
      list.append(...comments.map((comment) => entryFor(comment, editable)));
      body.replaceChildren(list);
    };

    app.showComments = function () {
      app.hideCommentHover();
      const modal = byId(MODAL);
      if (!modal) return false;
      modal.classList.remove('hidden');
      app.renderCommentsList();
      app.openAnnotationModal(MODAL, FIRST_FOCUS);
      return true;
    };

    app.closeCommentsPanel = () => app.closeAnnotationModal(MODAL);

    app.bindCommentControls = function () {
      app.bindCommentEditor();
      app.wireControl('addCommentButton', 'click', () => app.showCommentEditor(null));
      app.wireControl('showCommentsButton', 'click', () => app.showComments());
      app.wireControl('commentsNew', 'click', () => {
        app.closeCommentsPanel();
        app.showCommentEditor(null);
      });
      for (const id of ['commentsDone', 'commentsClose']) app.wireControl(id, 'click', () => app.closeCommentsPanel());
      app.bindAnnotationModalKeys(MODAL, () => {}, () => app.closeCommentsPanel());
      app.bindCommentHover();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
