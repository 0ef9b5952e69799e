// Following one pointer from a press on a handle to its release: the moves
// and the release of that pointer go to the drag's own handlers, wherever
// the pointer goes meanwhile.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installPointerDrag(app) {
    // `onMove(event)` at each move, `onEnd(event)` once at the release or a cancel.
    app.followPointerDrag = function (event, { onMove, onEnd }) {
      const target = event.target;
      const pointerId = event.pointerId;
      const mine = (next) => next.pointerId === pointerId;
      const move = (next) => {
        if (mine(next)) onMove(next);
      };
      const end = (next) => {
        if (!mine(next)) return;
        for (const [type, listener] of listeners) app.root.removeEventListener(type, listener);
        onEnd(next);
      };
      const listeners = [['pointermove', move], ['pointerup', end], ['pointercancel', end]];
      for (const [type, listener] of listeners) app.root.addEventListener(type, listener);
      try {
        target.setPointerCapture(pointerId);
      } catch {
        // A synthetic press has no pointer to capture; the window still follows it.
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
