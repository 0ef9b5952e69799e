// The undo and redo stacks, the history position and the saved position that
// decide whether the workbook is dirty. Every recorded user action is one step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const HISTORY_LIMIT = 100;
  // Whole-workbook steps keep the document as text; beyond this many bytes of
  // kept text the oldest steps go, as they do past the step limit.
  const HISTORY_TEXT_BUDGET_BYTES = 256 * 1024 * 1024;
  // Strings are held as UTF-16.
  const BYTES_PER_CHAR = 2;

  parts.push(function installHistory(app) {
    const state = app.state;
    state.historyTextBudget = HISTORY_TEXT_BUDGET_BYTES;
    // Workbook steps whose `before` is the same text as the `after` of the step below them.
    let sharedBefore = new WeakSet();

    app.HISTORY_LIMIT = HISTORY_LIMIT;

    // Bytes of document text the undo stack keeps; a shared text counts once,
    // a text not written yet not at all.
    app.historyTextBytes = function () {
      let total = 0;
      for (const command of state.undoStack) {
        if (command.type !== 'workbook') continue;
        const before = sharedBefore.has(command) ? 0 : app.stepTextLength(command, 'before');
        total += (app.stepTextLength(command, 'after') + before) * BYTES_PER_CHAR;
      }
      return total;
    };

    // The oldest step goes; the one above it now keeps its `before` text alone.
    function dropOldest() {
      state.undoStack.shift();
      if (state.undoStack.length > 0) sharedBefore.delete(state.undoStack[0]);
    }

    // Points a workbook step's `before` at the text of the step below when they are equal.
    function shareText(command) {
      const below = state.undoStack[state.undoStack.length - 1];
      if (command.type !== 'workbook' || !below || below.type !== 'workbook') return;
      if (app.shareStepText(command, below)) sharedBefore.add(command);
    }

    // Past the byte budget the oldest steps go; the newest always stays.
    app.trimHistoryToBudget = function () {
      while (state.undoStack.length > 1 && app.historyTextBytes() > state.historyTextBudget) dropOldest();
    };

    app.workbookIsDirty = () => state.savedStateDetached || state.historyPosition !== state.savedHistoryPosition;

    app.updateHistoryButtons = function () {
      const doc = app.document;
      if (!doc || typeof doc.querySelectorAll !== 'function') return;
      for (const control of doc.querySelectorAll('[data-vemra-command="undo"]')) control.disabled = state.undoStack.length === 0;
      for (const control of doc.querySelectorAll('[data-vemra-command="redo"]')) control.disabled = state.redoStack.length === 0;
    };
    app.updateUndoRedoButtons = app.updateHistoryButtons;

    function afterHistoryChange() {
      app.optional('syncDirty');
      app.updateHistoryButtons();
    }

    app.pushHistory = function (command) {
      if (!Number.isFinite(command.time)) command.time = Date.now();
      shareText(command);
      state.undoStack.push(command);
      while (state.undoStack.length > HISTORY_LIMIT) dropOldest();
      app.trimHistoryToBudget();
      state.redoStack = [];
      state.historyPosition += 1;
      // The saved state lay in the redo branch just dropped: no position leads back to it.
      if (state.savedHistoryPosition >= state.historyPosition) {
        state.savedStateDetached = true;
        state.savedHistoryPosition = -1;
      }
      afterHistoryChange();
      app.optional('announceActivityMutation', command);
    };

    function move(from, to, direction) {
      const command = from.pop();
      if (!command) return false;
      try {
        app.applyHistoryCommand(command, direction);
      } catch (error) {
        // A step whose applying failed stays where it was, to be tried again.
        from.push(command);
        throw error;
      }
      app.clearCalcCacheAfterStep(command);
      app.scheduleRender();
      to.push(command);
      state.historyPosition = Math.max(0, state.historyPosition + (direction === 'undo' ? -1 : 1));
      afterHistoryChange();
      return true;
    }

    // A long step runs once its sign has been painted, and any step asked
    // for while one waits runs after it, in order.
    function step(from, to, direction) {
      const command = from[from.length - 1];
      if (!app.signedWorkWaiting() && !(command && app.isLongStep(command))) return move(from, to, direction);
      app.runWithSign('calculatingStatus', () => move(from, to, direction), direction === 'undo' ? 'undoFailed' : 'redoFailed');
      return true;
    }

    app.undo = () => step(state.undoStack, state.redoStack, 'undo');
    app.redo = () => step(state.redoStack, state.undoStack, 'redo');

    app.markSaved = function () {
      state.savedHistoryPosition = state.historyPosition;
      state.savedStateDetached = false;
      afterHistoryChange();
    };

    app.resetHistory = function (saved = true) {
      state.undoStack = [];
      state.redoStack = [];
      sharedBefore = new WeakSet();
      state.historyPosition = 0;
      state.savedHistoryPosition = saved ? 0 : -1;
      state.savedStateDetached = !saved;
      afterHistoryChange();
    };

    // The save flow notes where the history stands before it serialises, and
    // settles the saved position when the write has finished.
    app.beginSaveCheckpoint = function () {
      return { position: state.historyPosition, last: state.undoStack[state.undoStack.length - 1] || null };
    };

    // No step was recorded, undone or redone since the checkpoint was taken.
    app.workbookAtCheckpoint = function (checkpoint) {
      return checkpoint.position === state.historyPosition && checkpoint.last === (state.undoStack[state.undoStack.length - 1] || null);
    };

    app.finishSaveCheckpoint = function (checkpoint) {
      if (app.workbookAtCheckpoint(checkpoint)) {
        app.markSaved();
        return;
      }
      // Edits made while saving keep the workbook dirty.
      state.savedHistoryPosition = checkpoint.position;
      state.savedStateDetached = true;
      afterHistoryChange();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
