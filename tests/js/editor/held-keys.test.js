'use strict';
// A held navigation key's late repeats are folded: nothing changes on screen
// until a repeat comes in time, another key comes or the fold is due, and then
// the cursor is as far as every repeat took it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

test('a repeat is late when it arrives more than 40 ms later than the earliest of its hold, and one stray time does not move that earliest', () => {
  const { app } = createEditorApp();
  const isLate = app.lateKeyGauge();
  // [repeat, how long after the window system saw it the page has it, late]
  const keys = [
    [false, 10, false],
    [true, 10, false],
    [true, 68, true],
    [true, 12, false],
    [true, -150, false],
    [true, 12, false],
    [true, 55, true],
    [false, 300, false],
    [true, 301, false],
  ];
  keys.forEach(([repeat, delay, late], index) => assert.equal(isLate({ repeat, timeStamp: 36 * index }, 36 * index + delay), late, `key ${index}`));
});

// An editor whose clock and timers the test drives, and a key press on its grid.
function heldKeyEditor() {
  const clock = { now: 1000 };
  const timers = [];
  const made = createEditorApp({
    globals: {
      performance: { now: () => clock.now },
      setTimeout: (fn) => timers.push(fn),
      clearTimeout() {},
    },
  });
  const { app } = made;
  const Element = app.root.Element || (app.root.Element = class Element {});
  const target = Object.assign(new Element(), { id: 'gridCanvas' });
  // A press `late` ms after the window system saw it, 36 ms after the one before.
  const press = (key, { repeat = true, late = 0, shiftKey = false } = {}) => {
    clock.now += 36;
    app.handleKeydown({ key, target, repeat, shiftKey, timeStamp: clock.now - late, ctrlKey: false, metaKey: false, altKey: false, defaultPrevented: false, preventDefault() {} });
  };
  const at = () => [app.state.activeCell.row, app.state.activeCell.col];
  const top = () => app.scrollPosition('row');
  return { app, press, at, top, timers };
}

test('late repeats of Page Down change nothing on screen, and a repeat in time makes every move', () => {
  const { app, press, at, top } = heldKeyEditor();
  const page = app.pageRows(app.scrollAreaElement().clientHeight, 1);
  press('PageDown', { repeat: false });
  assert.deepEqual(at(), [page, 0]);
  const shown = top();
  for (let k = 0; k < 3; k += 1) press('PageDown', { late: 300 });
  assert.deepEqual([at(), top()], [[page, 0], shown], 'folded: the cursor and the pane stay as painted');
  press('PageDown');
  assert.deepEqual(at(), [5 * page, 0], 'every press moved');
  assert.ok(top() > shown, 'the pane follows the cursor');
});

test('whatever comes after folded repeats finds their moves made first', () => {
  const cases = [
    ['another key', (app, press) => press('ArrowRight', { repeat: false }), [4, 1]],
    ['the same key with Shift', (app, press) => press('ArrowDown', { shiftKey: true }), [5, 0]],
    ['a release the page never saw', (app, press, timers) => timers.at(-1)(), [4, 0]],
    ['a key released', (app) => app.applyFoldedKeys(), [4, 0]],
  ];
  for (const [why, next, expected] of cases) {
    const { app, press, at, timers } = heldKeyEditor();
    press('ArrowDown', { repeat: false });
    for (let k = 0; k < 3; k += 1) press('ArrowDown', { late: 300 });
    assert.deepEqual(at(), [1, 0], `${why}: folded`);
    next(app, press, timers);
    assert.deepEqual(at(), expected, why);
  }
});

test('Shift with a held arrow extends the selection by every folded repeat', () => {
  const { app, press } = heldKeyEditor();
  press('ArrowDown', { repeat: false, shiftKey: true });
  for (let k = 0; k < 4; k += 1) press('ArrowDown', { shiftKey: true, late: 300 });
  press('ArrowDown', { shiftKey: true });
  assert.deepEqual(plain(app.normalizeSelection()), { minRow: 0, maxRow: 6, minCol: 0, maxCol: 0 });
});

test('folded repeats are shown every 2 s however late they all seem, and a key that is no repeat is never folded', () => {
  const { press, at } = heldKeyEditor();
  press('ArrowDown', { repeat: false });
  // 36 ms apart: the 57th repeat comes more than 2 s after the first was folded.
  for (let k = 0; k < 56; k += 1) press('ArrowDown', { late: 300 });
  assert.deepEqual(at(), [1, 0], 'all folded');
  for (let k = 0; k < 4; k += 1) press('ArrowDown', { late: 300 });
  assert.deepEqual(at(), [57, 0], 'the 56 folded before it were made at the 57th');
  press('ArrowDown', { repeat: false, late: 300 });
  assert.deepEqual(at(), [62, 0], 'the four still folded, then the new press');
});
