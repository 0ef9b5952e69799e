// Real clicks and keys (xdotool, in a managed window) on a large sheet: the
// quick sort Z to A of 36,000 cells and its Undo each show "Calculating…"
// with the busy pointer, a frame paints that before the rows move, other
// tasks run while the sort is computed, and the sign goes once it is done.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const hook = window.__vemraFoliumSmoke;
  const { xdotool } = t;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const ROWS = 6000;

  const cells = ['Order', 'Region', 'Qty', 'Amount', 'Running', 'Note'].map((v, col) => [0, col, { v }]);
  for (let r = 1; r <= ROWS; r += 1) {
    cells.push([r, 0, { v: 1000 + r }], [r, 1, { v: ['North', 'South', 'East', 'West'][r % 4] }], [r, 2, { v: 1 + (r % 13) }],
      [r, 3, { f: `=C${r + 1}*2` }], [r, 4, { f: r === 1 ? '=D2' : `=E${r}+D${r + 1}` }], [r, 5, { v: `order ${r % 97}` }]);
  }
  hook.loadWorkbook({ title: 'Orders', sheets: [{ id: 'orders', name: 'Orders', cells }] });
  await frames();
  const busy = () => document.body.classList.contains('busy');
  const first = () => hook.evaluateCell('Orders', 1, 0);
  t.check('the workbook settled', await t.until(() => !busy(), 30000));

  // What happened, in order: the sign shown, a frame after the one that
  // painted it, tasks while it shows, the first row changed, the sign gone.
  async function watch(command, changed) {
    const events = [];
    let shown = false;
    new MutationObserver(() => {
      if (busy() === shown) return;
      shown = busy();
      events.push(shown ? 'sign shown' : 'sign gone');
      if (shown) requestAnimationFrame(() => requestAnimationFrame(() => shown && events.push('sign painted')));
    }).observe(document.body, { attributes: true, attributeFilter: ['class'] });
    let done = false;
    const poll = () => {
      if (!events.includes('changed') && changed()) events.push('changed');
      else if (shown && events[events.length - 1] !== 'task') events.push('task');
      if (!done) setTimeout(poll, 0);
    };
    setTimeout(poll, 0);
    await command();
    const settled = await t.until(() => events.includes('changed') && events.includes('sign gone') && !busy(), 60000);
    done = true;
    return { events, settled };
  }

  function checkOrder(name, { events, settled }) {
    t.check(`${name}: done`, settled, events.join(', '));
    const at = ['sign shown', 'sign painted', 'changed', 'sign gone'].map((event) => events.indexOf(event));
    t.check(`${name}: the sign is painted before the rows move and goes after`, at.every((position, k) => position >= 0 && (k === 0 || at[k - 1] < position)), events.join(', '));
  }

  hook.selectRange({ row: 1, col: 0 }, { row: ROWS, col: 5 });
  await frames();
  const center = (element) => {
    const box = element.getBoundingClientRect();
    return ['click', Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
  };
  await xdotool(center(document.querySelector('.ribbon-tab[data-tab="data"]')));
  t.check('the Data tab shows', await t.until(() => document.getElementById('sortMenuButton').getBoundingClientRect().width > 0));
  await xdotool(center(document.getElementById('sortMenuButton')));
  t.check('the sort menu opens', await t.until(() => document.getElementById('sortDescendingButton').getBoundingClientRect().width > 0));
  const sorted = await watch(() => xdotool(center(document.getElementById('sortDescendingButton'))), () => first() === 1000 + ROWS);
  checkOrder('Sort Z to A', sorted);
  const at = sorted.events.indexOf('sign painted');
  t.check('Sort Z to A: other tasks run while it is computed', sorted.events.slice(at, sorted.events.indexOf('changed')).includes('task'), sorted.events.join(', '));

  t.check('the grid has the keyboard', await t.until(() => document.activeElement.id === 'gridCanvas'));
  checkOrder('Ctrl+Z of the sort', await watch(() => xdotool(['key', 'ctrl+z']), () => first() === 1001));
  t.check('the rows are back in their order', hook.evaluateCell('Orders', ROWS, 0) === 1000 + ROWS);
});
