// The Home tab's font commands on a text frame: a selected character range
// of the frame being edited gets its own styled spans; otherwise the frame's
// own keys change, in the edit's step while editing or as a step of their own.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDIT_ACTION = 'editObjects';
  const FRAME_KEYS = Object.freeze(['bold', 'italic', 'underline', 'strike', 'fontFamily', 'fontSize', 'textColor']);
  const RANGE_FONT = Object.freeze({ min: 1, max: 240, fallback: 12 });
  const DEFAULT_TEXT_COLOR = '#17202a';
  // Each command key → the span styles it sets on a range.
  const RANGE_STYLES = Object.freeze({
    bold: (on) => ({ fontWeight: on ? '700' : '400' }),
    italic: (on) => ({ fontStyle: on ? 'italic' : 'normal' }),
    underline: (on) => ({ textDecoration: on ? 'underline' : 'none' }),
    strike: (on) => ({ textDecoration: on ? 'line-through' : 'none' }),
    fontFamily: (family) => ({ fontFamily: String(family || '').replace(/["'<>]/g, '') }),
    fontSize: (size) => ({ fontSize: `${Math.min(RANGE_FONT.max, Math.max(RANGE_FONT.min, Number(size) || RANGE_FONT.fallback))}px` }),
    textColor: (color) => ({ color: /^#[0-9a-f]{6}$/i.test(String(color)) ? color : DEFAULT_TEXT_COLOR }),
    script: (position) => (position === 'sub' || position === 'super' ? { verticalAlign: position, fontSize: '0.8em' } : { verticalAlign: 'baseline', fontSize: '' }),
  });

  parts.push(function installTextFrameFormat(app) {
    const state = app.state;
    const doc = app.document;

    function targetFrame() {
      const edit = state.textFrameEditState;
      if (edit) return app.sheetObjectById(edit.id);
      const selected = app.selectedSheetObjects();
      return selected.length === 1 && selected[0].type === 'text' ? selected[0] : null;
    }

    app.textFrameIsFormatTarget = () => Boolean(targetFrame());

    // The size of the first selected character, in unzoomed pixels, when a range is selected.
    function rangeFontSize() {
      const edit = state.textFrameEditState;
      if (!edit || !edit.range || edit.range.end <= edit.range.start) return 0;
      const start = app.textFrameRangeFromOffsets(edit.editor, edit.range).startContainer;
      const element = start.nodeType === 1 ? start : start.parentElement;
      const pixels = parseFloat(app.root.getComputedStyle(element).fontSize);
      return Number.isFinite(pixels) ? Math.round((pixels / state.zoom) * 10) / 10 : 0;
    }

    app.textFrameRibbonStyle = function () {
      const frame = targetFrame();
      if (!frame) return null;
      const style = Object.fromEntries(FRAME_KEYS.map((key) => [key, frame[key]]));
      const size = rangeFontSize();
      if (size) style.fontSize = size;
      return { ...style, align: frame.textAlign || 'left', valign: frame.verticalAlign === 'middle' ? 'center' : frame.verticalAlign || 'top' };
    };

    // The frame's keys of a cell-style change: align and valign under their frame names.
    function framePatch(change) {
      const patch = {};
      for (const [key, value] of Object.entries(change)) {
        if (FRAME_KEYS.includes(key)) patch[key] = value;
        if (key === 'align') patch.textAlign = value;
        if (key === 'valign') patch.verticalAlign = value === 'center' ? 'middle' : value;
      }
      return patch;
    }

    // Each text run inside `range` in a span of its own (a span holding only that run is reused).
    function spansOver(editor, range) {
      const walker = doc.createTreeWalker(editor, 4);
      const texts = [];
      for (let node = walker.nextNode(); node; node = walker.nextNode()) if (range.intersectsNode(node) && node.data.length > 0) texts.push(node);
      const spans = [];
      for (let node of texts) {
        const from = node === range.startContainer ? range.startOffset : 0;
        const to = node === range.endContainer ? range.endOffset : node.data.length;
        if (to <= from) continue;
        if (to < node.data.length) node.splitText(to);
        if (from > 0) node = node.splitText(from);
        const parent = node.parentNode;
        if (parent.nodeName === 'SPAN' && parent.childNodes.length === 1 && parent !== editor) spans.push(parent);
        else {
          const span = doc.createElement('span');
          parent.replaceChild(span, node);
          span.appendChild(node);
          spans.push(span);
        }
      }
      return spans;
    }

    function formatRange(edit, change) {
      const styles = Object.assign({}, ...Object.entries(change).filter(([key]) => RANGE_STYLES[key]).map(([key, value]) => RANGE_STYLES[key](value)));
      if (Object.keys(styles).length === 0) return false;
      const length = edit.range.end - edit.range.start;
      for (const span of spansOver(edit.editor, app.textFrameRangeFromOffsets(edit.editor, edit.range))) {
        for (const [key, value] of Object.entries(styles)) span.style[key] = value;
      }
      edit.range = { start: edit.range.start, end: edit.range.start + length };
      doc.getSelection().removeAllRanges();
      doc.getSelection().addRange(app.textFrameRangeFromOffsets(edit.editor, edit.range));
      app.storeTextFrameEditor();
      app.scheduleRender();
      return true;
    }

    // While editing, the frame's look follows its record at once.
    function restyleEditedFrame(frame) {
      const edit = state.textFrameEditState;
      const box = edit && edit.editor.closest('.sheet-text-frame');
      const fresh = app.objectHtml(frame);
      if (box && fresh) box.style.cssText = fresh.style.cssText;
    }

    app.applySheetTextFrameFormat = function (patch, label = 'Format text frame') {
      const frame = targetFrame();
      if (!frame) return false;
      if (frame.locked === true) {
        app.showToast(app.t('objectLocked'), 'error');
        return false;
      }
      if (!state.textFrameEditState) return app.applySheetObjectPatch([frame], patch, label);
      if (!app.ensureEditable(EDIT_ACTION)) return false;
      Object.assign(frame, patch);
      state.workbook.touch();
      restyleEditedFrame(frame);
      app.optional('updateToolbarFromCell');
      return true;
    };

    app.applyTextFrameStyle = function (change, label) {
      const frame = targetFrame();
      const edit = state.textFrameEditState;
      if (!frame) return false;
      if (edit && edit.range && edit.range.end > edit.range.start) {
        if (frame.locked === true) {
          app.showToast(app.t('objectLocked'), 'error');
          return false;
        }
        return app.ensureEditable(EDIT_ACTION) && formatRange(edit, change);
      }
      const patch = framePatch(change);
      return Object.keys(patch).length > 0 && app.applySheetTextFrameFormat(patch, label);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
