// Page script shared by the input benchmarks, headless and in the real window:
// times each input from its event to the end of the first repaint after it (past
// one that only shows "Calculating…"). A character typed into the open cell
// editor repaints nothing of the grid, so with `editorInput` its time ends with
// the frame after its input event, noted with what `note()` answers then.
// Loaded before the page's own scripts.
(function (root) {
  'use strict';

  // Starts the clock at each event of `startOn`; `repaint: false` times only
  // the editor's inputs. Fills `times` (milliseconds, or `{ ms, ...note() }`) and
  // `repaints` (the script time of every repaint) and answers them, with a way
  // to drop an input timed otherwise.
  function timeInputs(editor, { startOn, repaint = true, editorInput = false, note = null, times = [], repaints = [] }) {
    let pending = null;
    for (const type of startOn) root.addEventListener(type, () => (pending = performance.now()), true);
    if (repaint) {
      const render = editor.render;
      editor.render = function () {
        const start = performance.now();
        render();
        repaints.push(performance.now() - start);
        if (pending === null || editor.state.renderScheduled) return;
        times.push(performance.now() - pending);
        pending = null;
      };
    }
    if (editorInput) {
      root.document.addEventListener('input', (event) => {
        if (event.target.id !== 'cellEditor' || pending === null) return;
        const start = pending;
        pending = null;
        requestAnimationFrame(() => {
          const ms = performance.now() - start;
          times.push(note ? { ms, ...note() } : ms);
        });
      }, true);
    }
    return { times, repaints, forget: () => (pending = null), waiting: () => pending !== null };
  }

  root.VemraInputRepaintTimes = Object.freeze({ timeInputs });
})(window);
