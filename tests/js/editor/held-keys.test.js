'use strict';
// A held navigation key's late repeats are folded: nothing changes on screen
// until a repeat comes in time, another key comes or the fold is due, and then
// the cursor is as far as every repeat took it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

test('a repeat is late when it arrives more than 40 ms later than the earliest of its hold', () => {
  const { app } = createEditorApp();
  const isLate = app.lateKeyGauge();
  // [repeat, the window system's time, the page's time of arrival, late]
  const keys = [
    [false, 0, 10, false],
    [true, 36, 46, false],
    [true, 72, 140, true],
    [true, 108, 150, false],
    [true, 144, 145, false],
    [true, 180, 230, true],
    [true, 216, 257, false],
    [false, 500, 700, false],
    [true, 536, 737, false],
  ];
  keys.forEach(([repeat, timeStamp, now, late], index) => assert.equal(isLate({ repeat, timeStamp }, now), late, `key ${index}`));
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

test('folded repeats are shown every 14 keys however late they all seem, and a key that is no repeat is never folded', () => {
  const { press, at } = heldKeyEditor();
  press('ArrowDown', { repeat: false });
  for (let k = 0; k < 20; k += 1) press('ArrowDown', { late: 300 });
  assert.deepEqual(at(), [15, 0], 'the first 14 folded repeats were made at the 15th');
  press('ArrowDown', { repeat: false, late: 300 });
  assert.deepEqual(at(), [22, 0], 'the six still folded, then the new press');
});
