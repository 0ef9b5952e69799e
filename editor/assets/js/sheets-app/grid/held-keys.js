// A held navigation key never builds a backlog. The window system sends the
// page the next key only after the page's last picture was shown, so on a
// busy machine each repeat of a held Page Down would wait for a repaint of its
// own and the grid would go on scrolling long after the key was let go. A
// repeat that arrives late (it waited behind an earlier key's repaint) is
// folded instead: counted, with nothing changed on screen, so the ones queued
// behind it follow at once; the moves are made and painted together when a
// repeat arrives in time, the key is released, or any other key comes.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // A repeat this much later than its hold's earliest keys had waited behind another.
  const LATE_MS = 40;
  // Folded moves are shown at least this often while the key is held,
  // whatever the clocks say (a hold whose earliest keys were misjudged).
  // Rarely: on a machine so busy that every repaint takes a large part of a
  // second, repaints forced more often would let the keys fall behind again.
  const MAX_FOLD_MS = 2000;
  // Folded moves are painted after this long without another key (a release the page never saw).
  const UNHEARD_RELEASE_MS = 250;
  const FOLDABLE = new Set(['move', 'page']);

  const middleOf = (values) => values.slice().sort((a, b) => a - b)[values.length >> 1];

  // How late each key arrives (the page's time of arrival less the window
  // system's time of the press), against the earliest of its hold: the two
  // clocks need not agree, but a hold's keys are compared with one another.
  // The window system's times reach the page with some noise, so the
  // earliest is taken over the middle of each three keys, which one stray
  // time does not move. (event, now) → whether the key is late; a key that is
  // no repeat begins a hold.
  function lateKeyGauge(limit = LATE_MS) {
    let recent = [];
    let earliest = null;
    return function isLate(event, now) {
      const delay = now - event.timeStamp;
      if (!event.repeat) {
        recent = [];
        earliest = null;
      }
      recent.push(delay);
      if (recent.length > 3) recent.shift();
      const typical = middleOf(recent);
      if (earliest === null || typical < earliest) earliest = typical;
      return delay - earliest > limit;
    };
  }

  // Two actions that move alike: the same key, with Shift held alike.
  const sameMove = (a, b) => a.name === b.name && a.rows === b.rows && a.cols === b.cols && a.direction === b.direction && a.extend === b.extend;

  parts.push(function installHeldKeys(app) {
    const isLate = lateKeyGauge();
    // {action, count, since} of the folded repeats still to make, or null.
    let folded = null;
    let unheard = null;

    const now = () => (app.root.performance ? app.root.performance.now() : Date.now());

    app.lateKeyGauge = lateKeyGauge;

    // Makes the folded moves in order, each as its key would have, with one repaint.
    app.applyFoldedKeys = function () {
      if (unheard !== null) app.root.clearTimeout(unheard);
      unheard = null;
      if (!folded) return false;
      const { action, count } = folded;
      folded = null;
      for (let made = 0; made < count; made += 1) app.runGridKeyAction(action);
      return true;
    };

    // Folds a late repeat of a navigation key into those before it: true when taken.
    app.foldHeldKey = function (event, action) {
      const at = now();
      const late = isLate(event, at);
      if (!event.repeat || !late || !FOLDABLE.has(action.name)) return false;
      if (folded && (!sameMove(folded.action, action) || at - folded.since > MAX_FOLD_MS)) app.applyFoldedKeys();
      if (folded) folded.count += 1;
      else folded = { action, count: 1, since: at };
      if (unheard !== null) app.root.clearTimeout(unheard);
      unheard = app.root.setTimeout(app.applyFoldedKeys, UNHEARD_RELEASE_MS);
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
