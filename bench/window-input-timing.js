// Page script shared by the real-window benchmarks of inputs: keeps the editor
// object reachable and times an input the end-to-end driver sends (its event
// seen by the page) to the end of the first repaint after it, with the shared
// input timing (input-repaint-times.js, loaded before it). Loaded before the
// page's own scripts, before the benchmark's page script.
(function (root) {
  'use strict';

  let editor = null;
  (root.VemraSheetsAppParts || (root.VemraSheetsAppParts = [])).push((app) => (editor = app));

  const times = [];
  // The script time of each repaint itself, whatever caused it.
  const repaints = [];
  let timing = null;

  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));

  // Starts the clock at each event of `inputTypes` and wraps the repaint.
  function instrument(inputTypes) {
    timing = root.VemraInputRepaintTimes.timeInputs(editor, { startOn: inputTypes, times, repaints });
  }

  // The time of the first repaint after one input the driver sends, or null
  // when `send` answers false (the driver refused it).
  async function repaintAfter(send, what) {
    const count = times.length;
    if ((await send()) === false) return null;
    for (let waited = 0; times.length === count; waited += 5) {
      if (waited > 20000) throw new Error(`no frame followed ${what} (focus on ${root.document.activeElement && root.document.activeElement.id}, input seen: ${timing.waiting()}, body ${root.document.body.className}, render scheduled ${editor.state.renderScheduled})`);
      await wait(5);
    }
    return times.pop();
  }

  // The first task after the next frame's rendering (its layout and paint),
  // with what `probe` answered as the frame began: what that frame shows.
  function frameEnd(probe = () => null) {
    return new Promise((resolve) =>
      requestAnimationFrame(() => {
        const seen = probe();
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve(seen);
        channel.port2.postMessage(null);
      }),
    );
  }

  // A click the driver sends at page point `at`: from its pointerdown to the
  // end of the first frame for which `shown()` holds (`time`), and when it was
  // pressed; null from a driver that cannot click.
  async function shownAfterClick(at, shown, what) {
    let pressedAt = null;
    root.addEventListener('pointerdown', () => (pressedAt = performance.now()), { capture: true, once: true });
    if (!(await root.hostBridge.invoke('e2e_click', at).then(() => true, () => false))) return null;
    for (let frames = 0; !(await frameEnd(() => pressedAt !== null && shown())); frames += 1) {
      if (frames > 2000) throw new Error(`${what} never showed`);
    }
    if (timing) timing.forget();
    return { time: performance.now() - pressedAt, pressedAt };
  }

  // The middle of an element in page coordinates, where a click lands on it.
  function middleOf(element) {
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
  }

  // Waits for a repaint through the wrapped render: one scheduled before
  // `instrument` still calls the page's own (the first frames may come seconds
  // late in the window).
  async function repainted() {
    for (let waited = 0; editor.state.renderScheduled; waited += 5) {
      if (waited > 20000) throw new Error('the page never repainted');
      await wait(5);
    }
    const count = repaints.length;
    editor.scheduleRender();
    for (let waited = 0; repaints.length === count; waited += 5) {
      if (waited > 20000) throw new Error('the page never repainted');
      await wait(5);
    }
  }

  root.VemraWindowInputTiming = Object.freeze({
    editor: () => editor,
    instrument,
    repaintAfter,
    repainted,
    // An input timed some other way: its repaint is not counted.
    forget: () => timing && timing.forget(),
    repaints,
    median,
    wait,
    frame,
    frameEnd,
    shownAfterClick,
    middleOf,
  });
})(window);
