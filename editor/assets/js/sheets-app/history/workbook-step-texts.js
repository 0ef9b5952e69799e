// The document texts of whole-workbook steps, written after the step is shown.
// A step made by `mutateWorkbook` keeps captures of the document (their
// records frozen, so later edits cannot reach them); their texts are written
// in small slices while the page is idle, or at once when a text is read.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Cells written per idle slice: a few milliseconds, so typing stays smooth.
  const IDLE_SLICE_CELLS = 8192;
  const SIDES = ['before', 'after'];

  const isCapture = (side) => side !== null && typeof side === 'object' && typeof side.text === 'function';

  parts.push(function installWorkbookStepTexts(app) {
    const state = app.state;
    // command -> { command, before, after }: each side a document text or a capture.
    const sidesOf = new WeakMap();
    // Side holders with a capture still to write, oldest first.
    let unwritten = [];
    let writingScheduled = false;

    const topSides = () => sidesOf.get(state.undoStack[state.undoStack.length - 1]);
    const inHistory = (command) => state.undoStack.includes(command) || state.redoStack.includes(command);

    // A written capture drops its cells, unless it is the document after the
    // newest step, which the next step's `before` is compared with.
    function releaseUnlessNewest(capture) {
      const top = topSides();
      if (!top || top.after !== capture) capture.release();
    }

    function textOf(side) {
      if (!isCapture(side)) return side;
      const text = side.text();
      releaseUnlessNewest(side);
      return text;
    }

    // A "workbook" step whose `before` and `after` read as the document texts.
    // When nothing changed since the step below it, its `before` is that step's
    // `after` capture itself.
    app.workbookStep = function (label, before, after) {
      const command = { type: 'workbook', label };
      const below = topSides();
      const belowAfter = below && below.after;
      const shared = isCapture(belowAfter) && before.sameAs(belowAfter);
      if (isCapture(belowAfter)) belowAfter.release();
      const sides = { command, before: shared ? belowAfter : before, after };
      for (const name of SIDES) {
        Object.defineProperty(command, name, {
          enumerable: true,
          get: () => textOf(sides[name]),
          set: (value) => {
            sides[name] = value;
          },
        });
      }
      sidesOf.set(command, sides);
      unwritten.push(sides);
      scheduleWriting();
      return command;
    };

    // The length of a side's text when it is written, else 0 (nothing is written for it yet).
    app.stepTextLength = function (command, name) {
      const sides = sidesOf.get(command);
      const side = sides ? sides[name] : command[name];
      if (typeof side === 'string') return side.length;
      return isCapture(side) && side.done ? side.text().length : 0;
    };

    // Makes the step's `before` the very text of the step below's `after` when
    // they are equal texts or one capture; true when they now share it.
    app.shareStepText = function (command, below) {
      const mine = sidesOf.get(command) || command;
      const theirs = sidesOf.get(below) || below;
      if (mine.before === theirs.after) return true;
      if (typeof mine.before !== 'string' || mine.before !== theirs.after) return false;
      mine.before = theirs.after;
      return true;
    };

    const unwrittenSide = (sides) => SIDES.find((name) => isCapture(sides[name]) && !sides[name].done);

    // Writes at most `budget` cells of the oldest unwritten text of a step still
    // in the history; once a text is complete the byte budget counts it.
    function writeSome(budget) {
      unwritten = unwritten.filter((sides) => unwrittenSide(sides) && inHistory(sides.command));
      const sides = unwritten[0];
      if (!sides) return false;
      const capture = sides[unwrittenSide(sides)];
      if (capture.advance(budget)) {
        releaseUnlessNewest(capture);
        app.trimHistoryToBudget();
      }
      return true;
    }

    function writeSlice() {
      writingScheduled = false;
      if (writeSome(IDLE_SLICE_CELLS)) scheduleWriting();
    }

    // Writes every text still unwritten now.
    app.writeStepTexts = function () {
      while (writeSome(Infinity));
    };

    function scheduleWriting() {
      if (writingScheduled || unwritten.length === 0) return;
      const later = app.root.requestIdleCallback || app.root.setTimeout;
      if (typeof later !== 'function') return;
      writingScheduled = true;
      later.call(app.root, writeSlice);
    }
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
