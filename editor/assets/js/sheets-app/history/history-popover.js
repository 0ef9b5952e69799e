// The History pop-over: every undoable and redoable step with its time; a
// choice runs as many undos or redos as lead to that step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const POPOVER_ID = 'tallomyUndoHistoryMenu';
  const ANCHOR_GAP = 6;
  const WINDOW_MARGIN = 8;

  // The pop-over's rows, oldest first: {label, time, kind ("past", "current", "future"), undo, redo}.
  function historyRows(undoStack, redoStack) {
    const rows = undoStack.map((command, index) => ({
      label: command.label || 'Workbook edit',
      time: command.time,
      kind: 'past',
      undo: undoStack.length - index,
      redo: 0,
    }));
    const newest = undoStack[undoStack.length - 1];
    rows.push({ label: newest ? newest.label || 'Workbook edit' : 'Current state', time: newest ? newest.time : 0, kind: 'current', undo: 0, redo: 0 });
    for (let step = 1; step <= redoStack.length; step += 1) {
      const command = redoStack[redoStack.length - step];
      rows.push({ label: command.label || 'Workbook edit', time: command.time, kind: 'future', undo: 0, redo: step });
    }
    return rows;
  }

  parts.push(function installHistoryPopover(app) {
    const state = app.state;
    const doc = app.document;
    app.historyRows = historyRows;

    function timeText(time) {
      if (!time) return '';
      return new Date(time).toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit' });
    }

    const headerWord = () => app.optional('t', 'history', 'History') || 'History';

    app.closeUndoHistoryMenu = function () {
      const open = doc.getElementById(POPOVER_ID);
      if (open) open.remove();
      doc.removeEventListener('pointerdown', onOutsidePointer, true);
      doc.removeEventListener('keydown', onEscape, true);
    };

    function onOutsidePointer(event) {
      const popover = doc.getElementById(POPOVER_ID);
      if (popover && !popover.contains(event.target)) app.closeUndoHistoryMenu();
    }

    function onEscape(event) {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      app.closeUndoHistoryMenu();
    }

    function choose(row) {
      app.closeUndoHistoryMenu();
      for (let step = 0; step < row.undo; step += 1) app.undo();
      for (let step = 0; step < row.redo; step += 1) app.redo();
    }

    function rowButton(row) {
      const button = doc.createElement('button');
      button.type = 'button';
      button.setAttribute('role', 'menuitem');
      button.className = 'history-entry' + (row.kind === 'past' ? '' : ' ' + row.kind);
      const dot = doc.createElement('span');
      dot.className = 'history-dot';
      dot.setAttribute('aria-hidden', 'true');
      const label = doc.createElement('span');
      label.className = 'history-label';
      label.textContent = row.label;
      const time = doc.createElement('span');
      time.className = 'history-time';
      time.textContent = timeText(row.time);
      button.append(dot, label, time);
      button.addEventListener('click', () => choose(row));
      return button;
    }

    // Below the anchor, inside the window; above it when it does not fit below.
    function place(popover, anchor) {
      const box = anchor.getBoundingClientRect();
      const width = popover.offsetWidth;
      const height = popover.offsetHeight;
      const view = { width: app.root.innerWidth, height: app.root.innerHeight };
      let top = box.bottom + ANCHOR_GAP;
      if (top + height > view.height - WINDOW_MARGIN) top = box.top - ANCHOR_GAP - height;
      top = Math.max(WINDOW_MARGIN, Math.min(top, view.height - WINDOW_MARGIN - height));
      const left = Math.max(WINDOW_MARGIN, Math.min(box.left, view.width - WINDOW_MARGIN - width));
      popover.style.left = left + 'px';
      popover.style.top = top + 'px';
    }

    app.showUndoHistoryMenu = function (anchor) {
      app.closeUndoHistoryMenu();
      const popover = doc.createElement('div');
      popover.id = POPOVER_ID;
      popover.className = 'history-popover';
      popover.setAttribute('role', 'menu');
      const header = doc.createElement('div');
      header.className = 'history-header';
      const word = doc.createElement('span');
      word.textContent = headerWord();
      const position = doc.createElement('span');
      position.className = 'history-position';
      position.textContent = state.undoStack.length + 1 + '/' + (state.undoStack.length + state.redoStack.length + 1);
      header.append(word, position);
      popover.append(header);
      for (const row of historyRows(state.undoStack, state.redoStack)) popover.append(rowButton(row));
      doc.body.append(popover);
      if (anchor) place(popover, anchor);
      doc.addEventListener('pointerdown', onOutsidePointer, true);
      doc.addEventListener('keydown', onEscape, true);
      const current = popover.querySelector('.history-entry.current');
      if (current) current.focus({ preventScroll: true });
      return popover;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
