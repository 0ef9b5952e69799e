// Page script of the real-window benchmark of opening surfaces (after
// window-input-timing.js): on a sheet whose view is filled with numbers and
// holds one shape, times real clicks sent by the end-to-end driver, from
// pointerdown to the end of the first frame that shows what they open: the
// gradient panel (the fill colour picker's Gradient action; a side panel, so
// the grid narrows, and also to the end of the frame whose repaint shows the
// narrower grid), and two dialogs that leave the grid as it is (More Borders,
// Insert Chart), the floor. Each surface is closed by Escape between rounds.
(function (root) {
  'use strict';

  const { instrument, repainted, median, frameEnd, shownAfterClick, middleOf } = root.VemraWindowInputTiming;
  const editor = () => root.VemraWindowInputTiming.editor();
  const doc = root.document;

  const ROWS = 200;
  const COLUMNS = 30;
  const SHAPE = { id: 'box', type: 'shape', shape: 'rectangle', text: 'Box', anchor: { row: 3, col: 2, offsetX: 0, offsetY: 0 }, width: 160, height: 90, zIndex: 1, fillColor: '#2f80ed' };

  function fill() {
    const cells = [];
    for (let row = 0; row < ROWS; row += 1) for (let col = 0; col < COLUMNS; col += 1) cells.push([row, col, { v: row * COLUMNS + col }]);
    editor().installWorkbook(new root.VemraWorkbookModel.WorkbookModel({ sheets: [{ id: 's1', name: 'Sheet1', cells, objects: [SHAPE] }] }));
    doc.getElementById('gridCanvas').focus();
  }

  // Frames until `done()` holds at the end of one.
  async function framesUntil(done, what) {
    for (let frames = 0; !done(); frames += 1) {
      if (frames > 2000) throw new Error(what);
      await frameEnd();
    }
  }

  const visible = (element) => Boolean(element) && element.getClientRects().length > 0;
  const showTab = (name) => doc.querySelector(`.ribbon-tab[data-tab="${name}"]`).click();
  const gridWidth = () => editor().gridViewBox().width;

  // Escape through the window toolkit until `closed()` holds.
  async function escape(closed, what) {
    await root.hostBridge.invoke('e2e_keys', { key: 'Escape' });
    await framesUntil(closed, `Escape did not close ${what}`);
  }

  // The Gradient action of the Object tab's fill colour picker, with the shape
  // selected: to the first frame showing the panel, and to the first whose
  // repaint shows the narrowed grid.
  async function openGradientPanel() {
    editor().selectObjects([SHAPE.id], SHAPE.id);
    showTab('object');
    await repainted();
    doc.getElementById('contextObjectFillColor').closest('label').querySelector('.color-picker-proxy-button').click();
    const action = () => doc.querySelector('[data-color-action="extra"][data-kind="gradient"]');
    await framesUntil(() => visible(action()), 'the fill colour picker never showed its Gradient action');
    await frameEnd();
    const wide = gridWidth();
    const panel = () => doc.querySelector('.sheet-gradient-panel');
    const opened = await shownAfterClick(middleOf(action()), () => Boolean(panel()), 'the gradient panel');
    await framesUntil(() => gridWidth() < wide, 'the grid never narrowed beside the gradient panel');
    const narrowed = performance.now() - opened.pressedAt;
    await escape(() => !panel() && gridWidth() === wide, 'the gradient panel');
    return { shown: opened.time, narrowed };
  }

  // A ribbon button's dialog, to the first frame showing it.
  async function openDialog(tab, buttonId, modalId, name) {
    editor().clearObjectSelection();
    editor().setRange({ row: 0, col: 0 }, { row: 5, col: 2 });
    showTab(tab);
    await repainted();
    const modal = () => doc.getElementById(modalId);
    const open = () => visible(modal()) && !modal().classList.contains('hidden');
    const opened = await shownAfterClick(middleOf(doc.getElementById(buttonId)), open, name);
    await escape(() => !open(), name);
    return opened.time;
  }

  const SURFACES = {
    gradient: openGradientPanel,
    moreBorders: () => openDialog('home', 'moreBordersButton', 'moreBordersModal', 'the More Borders dialog'),
    insertChart: () => openDialog('insert', 'insertChartButton', 'chartDialog', 'the Insert Chart dialog'),
  };

  async function measure(rounds) {
    instrument([]);
    fill();
    await repainted();
    const times = Object.fromEntries(Object.keys(SURFACES).map((name) => [name, []]));
    for (let round = 0; round <= rounds; round += 1) {
      for (const [name, open] of Object.entries(SURFACES)) times[name].push(await open());
    }
    // The first opening builds what it shows; the later ones are the median.
    const figures = {};
    for (const [name, list] of Object.entries(times)) {
      const [first, ...rest] = list;
      figures[name] = typeof first === 'number' ? { first, median: median(rest) } : { first, median: { shown: median(rest.map((t) => t.shown)), narrowed: median(rest.map((t) => t.narrowed)) } };
    }
    return figures;
  }

  root.VemraWindowInputBench = Object.freeze({
    marker: 'vemra-surface-open',
    measure: (query) => measure(Number(query.get('rounds')) || 10),
    timed: (figures) => figures.gradient.median.shown > 0 && figures.moreBorders.median > 0,
  });
})(window);
