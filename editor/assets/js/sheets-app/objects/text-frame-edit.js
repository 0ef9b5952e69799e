// Editing a text frame in place: its text becomes editable on the sheet,
// every input is stored at once, the selected characters are remembered for
// the ribbon's commands, and ending the edit records one step when it changed.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDIT_ACTION = 'editObjects';
  const RANGE_HIGHLIGHT = 'vemra-text-frame-range';

  parts.push(function installTextFrameEdit(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    const objectElement = (id) => [...doc.querySelectorAll('#objectLayer .sheet-object')].find((element) => element.dataset.objectId === id) || null;
    const editing = () => state.textFrameEditState || null;

    // Character offsets of the selection inside `editor`, or null when it lies elsewhere.
    function selectionOffsets(editor) {
      const selection = doc.getSelection();
      if (!selection || selection.rangeCount === 0) return null;
      const range = selection.getRangeAt(0);
      if (!editor.contains(range.startContainer) || !editor.contains(range.endContainer)) return null;
      const before = doc.createRange();
      before.selectNodeContents(editor);
      before.setEnd(range.startContainer, range.startOffset);
      const start = before.toString().length;
      return { start, end: start + range.toString().length };
    }

    // The range of `editor` covering the character offsets.
    app.textFrameRangeFromOffsets = function (editor, { start, end }) {
      const range = doc.createRange();
      const walker = doc.createTreeWalker(editor, 4);
      let seen = 0;
      let startSet = false;
      range.selectNodeContents(editor);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const length = node.data.length;
        if (!startSet && start <= seen + length) {
          range.setStart(node, start - seen);
          startSet = true;
        }
        if (startSet && end <= seen + length) {
          range.setEnd(node, end - seen);
          break;
        }
        seen += length;
      }
      return range;
    };

    function showRememberedRange(edit) {
      const highlights = app.root.CSS && app.root.CSS.highlights;
      if (!highlights || typeof app.root.Highlight !== 'function') return;
      if (!edit || !edit.range || edit.range.start === edit.range.end) highlights.delete(RANGE_HIGHLIGHT);
      else highlights.set(RANGE_HIGHLIGHT, new app.root.Highlight(app.textFrameRangeFromOffsets(edit.editor, edit.range)));
    }

    function rememberSelection() {
      const edit = editing();
      if (!edit) return;
      const offsets = selectionOffsets(edit.editor);
      if (offsets) edit.range = offsets;
      showRememberedRange(edit);
    }

    // The editor's content written to the frame's record (once it differs from what the edit began with).
    app.storeTextFrameEditor = function () {
      const edit = editing();
      const object = edit && app.sheetObjectById(edit.id);
      if (!object || edit.editor.innerHTML === edit.startMarkup) return;
      object.text = edit.editor.innerText.replace(/\r/g, '');
      // Stored as it is shown: text, line breaks and the checked text styles only.
      object.html = app.textFrameSafeHtml(edit.editor.innerHTML);
      state.workbook.touch();
    };

    // Pasted or dropped content enters the frame as its text and checked text styles, never as other markup.
    function insertTransfer(event, transfer) {
      const edit = editing();
      if (!edit || !transfer || !edit.editor.contains(event.target)) return;
      event.preventDefault();
      const html = transfer.getData('text/html');
      if (html) doc.execCommand('insertHTML', false, app.textFrameSafeHtml(html));
      else doc.execCommand('insertText', false, transfer.getData('text/plain'));
    }

    function onDrop(event) {
      const edit = editing();
      if (!edit || !edit.editor.contains(event.target) || !event.dataTransfer) return;
      // The caret goes where the content was dropped.
      const range = typeof doc.caretRangeFromPoint === 'function' ? doc.caretRangeFromPoint(event.clientX, event.clientY) : null;
      if (range && edit.editor.contains(range.startContainer)) {
        const selection = doc.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
      }
      insertTransfer(event, event.dataTransfer);
    }

    app.editSelectedSheetTextFrame = function () {
      const selected = app.selectedSheetObjects();
      const object = selected.length === 1 && selected[0].type === 'text' ? selected[0] : null;
      if (!object) return false;
      if (object.locked === true) {
        app.showToast(app.t('objectLocked'), 'error');
        return false;
      }
      if (!app.ensureEditable(EDIT_ACTION)) return false;
      app.finishSheetTextFrameEdit(true);
      app.selectObjects([object.id], object.id);
      app.renderObjects();
      const element = objectElement(object.id);
      const editor = element && element.querySelector('.sheet-text-frame-text');
      if (!editor) return false;
      state.textFrameEditState = { id: object.id, editor, before: state.workbook.captureDocument(), original: { text: object.text, html: object.html }, startMarkup: editor.innerHTML, range: null };
      element.classList.add('text-frame-editing');
      editor.contentEditable = 'true';
      editor.spellcheck = true;
      editor.focus({ preventScroll: true });
      const selection = doc.getSelection();
      selection.selectAllChildren(editor);
      selection.collapseToEnd();
      rememberSelection();
      app.optional('updateToolbarFromCell');
      return true;
    };

    function restoreOriginal(edit) {
      const object = app.sheetObjectById(edit.id);
      if (!object) return;
      for (const [key, value] of Object.entries(edit.original)) {
        if (value === undefined) delete object[key];
        else object[key] = value;
      }
      state.workbook.touch();
    }

    // Ends the edit: the editor's content is kept (or, without `commit`, the
    // content from before the edit), and a change becomes one step.
    app.finishSheetTextFrameEdit = function (commit = true) {
      const edit = editing();
      if (!edit) return false;
      if (commit) app.storeTextFrameEditor();
      else restoreOriginal(edit);
      state.textFrameEditState = null;
      showRememberedRange(null);
      edit.editor.removeAttribute('contenteditable');
      const element = edit.editor.closest('.sheet-object');
      if (element) element.classList.remove('text-frame-editing');
      const after = state.workbook.captureDocument();
      if (commit && !after.sameText(edit.before)) app.pushHistory(app.workbookStep('Edit text frame', edit.before, after));
      else {
        edit.before.release();
        after.release();
      }
      app.scheduleRender();
      return true;
    };

    app.endTextFrameEdit = function () {
      const done = app.finishSheetTextFrameEdit(true);
      const canvas = byId('gridCanvas');
      if (done && canvas) canvas.focus({ preventScroll: true });
      return done;
    };
    app.finishTextFrameEdit = app.endTextFrameEdit;

    function onDoubleClick(event) {
      const element = event.target.closest('.sheet-object');
      const object = element && app.sheetObjectById(element.dataset.objectId);
      if (!object || object.type !== 'text' || (editing() && editing().id === object.id)) return;
      app.selectObjects([object.id], object.id);
      app.editSelectedSheetTextFrame();
    }

    // Presses inside the editor place the caret; any other press on the sheet ends the edit.
    function onPressWhileEditing(event) {
      const edit = editing();
      if (!edit) return;
      if (edit.editor.contains(event.target)) {
        event.stopPropagation();
        return;
      }
      app.finishSheetTextFrameEdit(true);
    }

    app.bindTextFrameEditing = function () {
      const layer = byId('objectLayer');
      const shell = byId('gridShell');
      if (layer) layer.addEventListener('dblclick', onDoubleClick);
      if (shell) shell.addEventListener('pointerdown', onPressWhileEditing, true);
      for (const type of ['mouseup', 'keyup']) doc.addEventListener(type, rememberSelection);
      doc.addEventListener('selectionchange', rememberSelection);
      doc.addEventListener('paste', (event) => insertTransfer(event, event.clipboardData), true);
      doc.addEventListener('drop', onDrop, true);
      doc.addEventListener('input', (event) => {
        const edit = editing();
        if (!edit || !edit.editor.contains(event.target)) return;
        app.storeTextFrameEditor();
        rememberSelection();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
