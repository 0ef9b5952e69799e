// Page script of the real-window typing benchmark (after window-input-timing.js):
// fills the formula sheet (or leaves it empty, the floor) and times
// real key presses and clicks sent by the end-to-end driver: a character from
// keydown to the first frame whose in-cell editor holds it (WebKit may put it
// there without an input event), Enter and the arrows from keydown, and a click
// on a cell from pointerdown, to the end of the first repaint after them (past
// one that only shows "Calculating…"); and a click on a ribbon button to the
// first frame that shows its dialog.
(function (root) {
  'use strict';

  const { instrument, repaintAfter, repainted, forget, repaints, median, frame, shownAfterClick, middleOf } = root.VemraWindowInputTiming;
  const editor = () => root.VemraWindowInputTiming.editor();

  const FORMULAS = 10000;
  const ACTIVE = { row: 2, col: 0 };
  // Clicked in turn: far enough apart that two clicks never make a double click.
  const CLICKED = [{ row: 8, col: 1 }, { row: 3, col: 4 }];
  let keydownAt = null;

  const editorText = () => root.document.getElementById('cellEditor').value;

  // A, then two formula columns over it: `formulas` formulas in all.
  function fill(formulas) {
    const model = new root.VemraWorkbookModel.WorkbookModel();
    const sheet = model.activeSheet();
    for (let row = 0; row < formulas / 2; row += 1) {
      sheet.cells.set(row + ':0', { v: row });
      sheet.cells.set(row + ':1', { f: `=A${row + 1}*2+1` });
      sheet.cells.set(row + ':2', { f: `=B${row + 1}+A${row + 1}` });
    }
    editor().installWorkbook(model);
    editor().setRange(ACTIVE, ACTIVE);
    root.document.getElementById('gridCanvas').focus();
  }

  // A character through the window toolkit, and its time.
  async function type(character) {
    const before = editorText();
    keydownAt = null;
    await root.hostBridge.invoke('e2e_keys', { text: character });
    for (let frames = 0; keydownAt === null || editorText() === before || !editorText().endsWith(character); frames += 1) {
      if (frames > 2000) throw new Error(`the in-cell editor never showed ${character}`);
      await frame();
    }
    forget();
    return performance.now() - keydownAt;
  }

  // A key by its name through the window toolkit, and its time.
  const press = (key) => repaintAfter(() => root.hostBridge.invoke('e2e_keys', { key }), `the key ${key}`);

  // A click on the middle of a cell through the window toolkit: its time to
  // the repaint (from pointerdown), and from the call that sends it to its
  // pointerdown (the bridge and the shell's way to the page); null from a
  // driver built before it could click.
  async function click(cell) {
    const grid = root.document.getElementById('gridCanvas').getBoundingClientRect();
    const box = root.__vemraFoliumSmoke.cellRect(cell.row, cell.col);
    const at = { x: grid.left + box.x + box.width / 2, y: grid.top + box.y + box.height / 2 };
    let pressedAt = null;
    root.addEventListener('pointerdown', () => (pressedAt = performance.now()), { capture: true, once: true });
    const sentAt = performance.now();
    const time = await repaintAfter(() => root.hostBridge.invoke('e2e_click', at).then(() => true, () => false), `a click on ${cell.row},${cell.col}`);
    if (time === null) return null;
    const active = editor().state.activeCell;
    if (active.row !== cell.row || active.col !== cell.col) throw new Error(`the click on ${cell.row},${cell.col} made ${active.row},${active.col} active`);
    return { time, delivery: pressedAt - sentAt };
  }

  // A click on More Borders to the end of the first frame that shows its
  // dialog, then Escape to close it; null from a driver built before it could click.
  async function openDialog() {
    const modal = root.document.getElementById('moreBordersModal');
    const opened = await shownAfterClick(middleOf(root.document.getElementById('moreBordersButton')), () => !modal.classList.contains('hidden'), 'the More Borders dialog');
    if (opened === null) return null;
    await root.hostBridge.invoke('e2e_keys', { key: 'Escape' });
    for (let frames = 0; !modal.classList.contains('hidden'); frames += 1) {
      if (frames > 2000) throw new Error('Escape did not close the More Borders dialog');
      await frame();
    }
    forget();
    return opened.time;
  }

  async function measure(filled, presses) {
    instrument(['keydown', 'pointerdown']);
    root.addEventListener('keydown', () => (keydownAt = performance.now()), true);
    fill(filled ? FORMULAS : 0);
    await repainted();
    repaints.length = 0;
    const first = [];
    const next = [];
    const enter = [];
    for (let round = 0; round < presses; round += 1) {
      first.push(await type(String(round % 10)));
      next.push(await type('7'));
      enter.push(await press('Return'));
      await press('Up');
    }
    const shown = root.__vemraFoliumSmoke.renderedCellText(ACTIVE.row, 2);
    const clicks = [];
    const deliveries = [];
    for (let round = 0; round < presses; round += 1) {
      const clicked = await click(CLICKED[round % CLICKED.length]);
      if (clicked === null) break;
      clicks.push(clicked.time);
      deliveries.push(clicked.delivery);
    }
    const repaint = median(repaints);
    const dialogs = [];
    for (let round = 0; clicks.length && round < presses; round += 1) dialogs.push(await openDialog());
    return { first: median(first), next: median(next), enter: median(enter), click: clicks.length ? median(clicks) : null, clickDelivery: clicks.length ? median(deliveries) : null, dialog: dialogs.length ? median(dialogs) : null, repaint, shown };
  }

  // On the formula sheet or on an empty one (the floor), as the page address says.
  root.VemraWindowInputBench = Object.freeze({
    marker: 'vemra-typing',
    measure: (query) => measure(query.get('sheet') === 'filled', Number(query.get('presses')) || 10),
    timed: (figures) => figures.first > 0 && figures.enter > 0,
  });
})(window);
