// Text typed where the grid does not have the keyboard never reaches a cell:
// with a shape selected, with a chart selected, in a field of the Flow
// Designer, and behind an open modal dialog. A press on the backdrop closes
// the dialog; after Cancel the keyboard is back on the
// grid: Ctrl+Z undoes at once. After the practice card's "Next step" the typed
// row lands in the cells; a click into the Name Box selects its text; a click
// on an empty cell inside a group's box, also inside the box of its connector
// or ink, selects the cell. Every key press and button press is real X input
// (xdotool) in a managed window.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const xdotool = (...steps) => window.hostBridge.invoke('e2e_xdotool', { steps });
  const centre = (box) => ['click', Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];
  const cells = () => JSON.stringify(hook.workbook().sheets[0].cells);
  const byId = (id) => document.getElementById(id);

  // Every real key press that reached the page, so a check never runs before the keys arrived.
  let keysSeen = 0;
  window.addEventListener('keydown', (event) => { if (event.isTrusted) keysSeen += 1; }, true);
  async function typeAndSettle(text, key) {
    const before = keysSeen;
    const steps = text ? [['type', text]] : [];
    if (key) steps.push(['key', key]);
    await xdotool(...steps);
    const arrived = await t.until(() => keysSeen >= before + text.length + (key ? key.split('+').length : 0));
    await frames();
    return arrived;
  }

  // "zz" starts no edit of a hidden cell, and the Enter after it changes no cell.
  async function typedIntoNoCell(where) {
    const before = cells();
    t.check(`the keys reached the page (${where})`, await typeAndSettle('zz'));
    t.check(`"zz" typed ${where} starts no cell edit`, byId('cellEditor').classList.contains('hidden'), byId('cellEditor').value);
    await typeAndSettle('', 'Return');
    t.check(`"zz" and Enter typed ${where} change no cell`, cells() === before, cells());
  }

  hook.loadWorkbook({
    sheets: [{
      id: 'list', name: 'List',
      cells: [[0, 0, { v: 'Item' }], [0, 1, { v: 'Qty' }], [1, 0, { v: 'Pen' }], [1, 1, { v: 3 }], [2, 0, { v: 'Ink' }], [2, 1, { v: 5 }], [1, 5, { f: '=SUM(1,2)' }]],
      objects: [{ id: 'object-box', type: 'shape', shape: 'rectangle', text: 'Box', anchor: { row: 4, col: 1, offsetX: 0, offsetY: 0 }, width: 160, height: 90, zIndex: 1 }],
      charts: [{ id: 'chart-qty', type: 'column', title: 'Quantities', sourceSheetId: 'list', sourceRange: { minRow: 0, maxRow: 2, minCol: 0, maxCol: 1 }, anchor: { row: 4, col: 5, offsetX: 0, offsetY: 0 }, width: 320, height: 200, zIndex: 2 }],
    }],
  });
  hook.navigateTo(0, 0);
  await frames();
  await frames();

  // A shape selected by a real click: typing and Enter leave A1 alone.
  const shape = hook.objectElements().find((entry) => entry.id === 'object-box');
  await xdotool(centre(shape));
  t.check('a click selects the shape', await t.until(() => hook.selectedObjects().includes('object-box')), JSON.stringify(hook.selectedObjects()));
  await typedIntoNoCell('with a shape selected');
  await typeAndSettle('', 'Escape');

  // A chart made active by a real press on its body (away from its title and axes).
  const chart = hook.chartElements().find((entry) => entry.id === 'chart-qty');
  await xdotool(['click', Math.round(chart.x + chart.width * 0.95), Math.round(chart.y + 8)]);
  t.check('a click makes the chart active', await t.until(() => hook.activeChartId() === 'chart-qty'), String(hook.activeChartId()));
  await typedIntoNoCell('with a chart selected');
  await typeAndSettle('', 'Escape');

  // Evaluate Formula on F2, typing behind it; then a press on the dimmed backdrop.
  hook.navigateTo(1, 5);
  await frames();
  byId('evaluateFormulaButton').click();
  t.check('Evaluate Formula opens', await t.until(() => !byId('evaluateFormulaModal').classList.contains('hidden')));
  await typedIntoNoCell('with Evaluate Formula open');
  await xdotool(['click', 12, window.innerHeight - 12]);
  t.check('a press on the backdrop closes the dialog', await t.until(() => byId('evaluateFormulaModal').classList.contains('hidden')));
  t.check('the grid has the keyboard after the backdrop press', await t.until(() => document.activeElement === byId('gridCanvas')), document.activeElement.id || document.activeElement.tagName);

  // The Flow Designer: "+ Poruka", then typing into its "Sadržaj / izvor" field.
  const beforeDesigner = cells();
  window.VemraTallomyActivityAuthorController.toggle();
  t.check('the Activity Author opens', await t.until(() => byId('vemraActivityAuthor') && !byId('vemraActivityAuthor').hidden));
  const designerButton = [...byId('vemraActivityAuthor').querySelectorAll('button')].find((button) => button.textContent.includes('Flow Designer'));
  designerButton.scrollIntoView({ block: 'center' });
  await xdotool(centre(designerButton.getBoundingClientRect()));
  const designer = () => byId('vemraActivityFlowDesigner');
  t.check('the Flow Designer opens', await t.until(() => designer() && !designer().hidden));
  const addMessage = [...designer().querySelectorAll('button')].find((button) => button.textContent.trim() === '+ Poruka');
  await xdotool(centre(addMessage.getBoundingClientRect()));
  const contentField = () => {
    const label = [...designer().querySelectorAll('.vemra-author-field')].find((entry) => entry.textContent.includes('Sadržaj / izvor'));
    return label ? label.querySelector('textarea, input') : null;
  };
  t.check('the message node shows its content field', await t.until(() => contentField() !== null));
  // A press on the new node's box selects it; the keys typed then belong to the designer.
  const box = designer().querySelector('.vemra-flow-box.selected .vemra-flow-box-body');
  await xdotool(centre(box.getBoundingClientRect()));
  await typedIntoNoCell('after a press on a Flow Designer node');
  const field = contentField();
  await xdotool(centre(field.getBoundingClientRect()), ['key', 'ctrl+a']);
  t.check('the keys reached the page (designer)', await typeAndSettle('Bravo'));
  const landed = await t.until(() => contentField() !== null && contentField().value === 'Bravo', 3000);
  t.check('the typed text lands in the field', landed, contentField() ? JSON.stringify(contentField().value) : 'no field');
  t.check('text typed in the Flow Designer edits no cell', cells() === beforeDesigner && byId('cellEditor').classList.contains('hidden'), cells());
  window.VemraTallomyActivityAuthorController.toggle();
  await frames();

  // An edit typed into A7 after a real click on it, then Define Name opened and
  // cancelled by real clicks: Ctrl+Z undoes the edit at once.
  const gridBox = byId('gridCanvas').getBoundingClientRect();
  const a7 = hook.cellRect(6, 0);
  await xdotool(centre({ x: gridBox.left + a7.x, y: gridBox.top + a7.y, width: a7.width, height: a7.height }));
  t.check('a click on A7 selects it', await t.until(() => hook.selectionState().active.row === 6), JSON.stringify(hook.selectionState()));
  t.check('the keys reached the page (cell)', await typeAndSettle('abc', 'Return'));
  t.check('typing on the grid edits A7', await t.until(() => (hook.cellObject(6, 0) || {}).v === 'abc', 2000), JSON.stringify(hook.cellObject(6, 0)));
  await xdotool(centre(document.querySelector('.ribbon-tab[data-tab="formulas"]').getBoundingClientRect()));
  await t.until(() => byId('defineNameButton').getClientRects().length > 0);
  await xdotool(centre(byId('defineNameButton').getBoundingClientRect()));
  t.check('Define Name opens', await t.until(() => !byId('defineNameModal').classList.contains('hidden')));
  await xdotool(centre(byId('defineNameCancel').getBoundingClientRect()));
  t.check('Cancel closes it', await t.until(() => byId('defineNameModal').classList.contains('hidden')));
  await typeAndSettle('', 'ctrl+z');
  t.check('Ctrl+Z right after Cancel undoes the edit', await t.until(() => hook.cellObject(6, 0) === null, 2000), JSON.stringify(hook.cellObject(6, 0)));
  t.check('the grid has the keyboard again', document.activeElement === byId('gridCanvas'), document.activeElement.id || document.activeElement.tagName);

  // A click into the Name Box selects its text: C5 and Enter go to C5.
  await xdotool(centre(byId('nameBox').getBoundingClientRect()));
  t.check('the keys reached the page (Name Box)', await typeAndSettle('C5', 'Return'));
  t.check('C5 typed into the clicked Name Box goes to C5', await t.until(() => hook.selectionState().active.row === 4 && hook.selectionState().active.col === 2, 2000), JSON.stringify(hook.selectionState().active));

  // A group of two shapes, the connector between them and a loop of ink round
  // an empty cell: a click on that cell selects it whether the group is
  // selected or not; a press on a member, also on the connector's stroke,
  // selects the group.
  const pixel = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==';
  const shapes = ['a', 'b'].map((id, at) => ({ id, type: 'shape', shape: 'rectangle', text: id, anchor: { row: 2 + at * 6, col: 1 + at * 5, offsetX: 0, offsetY: 0 }, width: 100, height: 60 }));
  const connector = { id: 'c', type: 'line', lineKind: 'connector', anchor: { row: 4, col: 2, offsetX: 4, offsetY: 16 }, width: 380, height: 72, content: { routing: 'straight', startX: 0, startY: 0, endX: 100, endY: 100 } };
  const ink = { id: 'ink', type: 'image', name: 'Pen', dataUrl: pixel, lockAspectRatio: true, inkStroke: { width: 2, points: [[0.1, 0.1], [0.9, 0.1], [0.9, 0.9], [0.1, 0.9], [0.1, 0.1]] }, anchor: { row: 4, col: 3, offsetX: 0, offsetY: 0 }, width: 280, height: 80 };
  hook.loadWorkbook({
    sheets: [{ id: 'grouped', name: 'Grouped', cells: [], objects: [...shapes, connector, ink].map((object, at) => ({ ...object, groupId: 'pair', zIndex: at + 1 })) }],
  });
  await frames();
  await frames();
  const elementOf = (id) => hook.objectElements().find((entry) => entry.id === id);
  const between = hook.cellRect(5, 4);
  const grid = byId('gridCanvas').getBoundingClientRect();
  const cellClick = centre({ x: grid.left + between.x, y: grid.top + between.y, width: between.width, height: between.height });
  const inside = (id) => {
    const box = elementOf(id);
    return cellClick[1] > box.x && cellClick[1] < box.x + box.width && cellClick[2] > box.y && cellClick[2] < box.y + box.height;
  };
  t.check('the empty cell lies inside the connector\'s box and the ink\'s', inside('c') && inside('ink'), JSON.stringify([cellClick, elementOf('c'), elementOf('ink')]));
  const cellSelected = () => t.until(() => hook.selectedObjects().length === 0 && hook.selectionState().active.row === 5 && hook.selectionState().active.col === 4, 2000);
  const cellState = () => JSON.stringify([hook.selectedObjects(), hook.selectionState().active]);
  await xdotool(cellClick);
  t.check('a click on the empty cell with the group not selected selects the cell', await cellSelected(), cellState());
  const member = elementOf('a');
  await xdotool(['click', Math.round(member.x + 10), Math.round(member.y + 10)]);
  t.check('a press on a member selects the group', await t.until(() => hook.selectedObjects().length === 4), JSON.stringify(hook.selectedObjects()));
  await xdotool(cellClick);
  t.check('a click on an empty cell inside the group box selects the cell', await cellSelected(), cellState());
  const stroke = elementOf('c');
  await xdotool(centre(stroke));
  t.check('a press on the connector\'s stroke selects the group', await t.until(() => hook.selectedObjects().length === 4), JSON.stringify(hook.selectedObjects()));
  await xdotool(cellClick);
  t.check('a click on the empty cell after the connector selects the cell', await cellSelected(), cellState());

  // The practice card's "Next step", then a row typed at once.
  byId('sheetsGuide-basics').click();
  byId('sheetsGuideMenu-basics').querySelector('[data-course="entry"]').click();
  t.check('the practice card opens', await t.until(() => document.querySelector('#sheetsHelpPanel.is-card .sheets-help-next') !== null));
  await frames();
  await xdotool(centre(document.querySelector('.sheets-help-next').getBoundingClientRect()));
  t.check('"Next step" shows the second step', await t.until(() => document.querySelector('.sheets-help-counter').textContent.startsWith('2 ')));
  const start = hook.selectionState().active;
  t.check('the keys reached the page (after Next step)', (await typeAndSettle('Pens', 'Tab')) && (await typeAndSettle('8', 'Return')));
  const typedRow = () => [hook.cellObject(start.row, start.col), hook.cellObject(start.row, start.col + 1)].map((cell) => cell && cell.v);
  t.check('Pens, Tab, 8, Enter typed after "Next step" fill the cells', await t.until(() => JSON.stringify(typedRow()) === JSON.stringify(['Pens', 8]), 2000), JSON.stringify(typedRow()));

  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
