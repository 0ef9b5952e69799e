// A column typed quickly into a sheet whose every Enter recalculates 60,000
// formulas, then at once a click on another cell, on another sheet's tab, on
// Bold, or a double click on a cell, and more typing right after it: every value lands in its
// cell, and the page sees the click after every key typed before it and
// before every key typed after it. Each at 30 ms a key and as a burst (no
// pause at all), by real X input (xdotool) in a managed window; Bold also on
// a sheet without formulas, where the page is not behind at all. The page
// query may ask for one case only, repeated, as a burst or at gap ms a key
// (case=bold&rounds=30&gap=30):
// through an input method a fault may show in one burst of ten.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const query = new URLSearchParams(location.search);
  const hook = window.__vemraFoliumSmoke;
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const xdotool = (steps, gapMs) => window.hostBridge.invoke('e2e_xdotool', { steps, gapMs });
  const centre = (box) => [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
  const cellCentre = (row, col) => {
    const grid = document.getElementById('gridCanvas').getBoundingClientRect();
    const box = hook.cellRect(row, col);
    return centre({ left: grid.left + box.x, top: grid.top + box.y, width: box.width, height: box.height });
  };
  const typing = (text) => [...text].map((character) => ['key', character === '\n' ? 'Return' : character]);
  const keyNames = (text) => [...text].map((character) => (character === '\n' ? 'Enter' : character));
  const column = (first) => Array.from({ length: 8 }, (_, index) => `${first + index}\n`).join('');
  const record = (sheet, row, col) => {
    const found = (sheet.cells || []).find(([r, c]) => r === row && c === col);
    return found ? found[2] : {};
  };
  const cellOn = (name, row, col) => record(hook.workbook().sheets.find((sheet) => sheet.name === name) || {}, row, col);
  const valuesOn = (name, col, rows) => JSON.stringify(rows.map((row) => cellOn(name, row, col).v));

  // The order in which the page saw real key presses and button presses.
  const seen = [];
  window.addEventListener('keydown', (event) => { if (event.isTrusted) seen.push(event.key); }, true);
  window.addEventListener('pointerdown', (event) => { if (event.isTrusted) seen.push('click'); }, true);

  // C15:C22 is typed into; with formulas, 60,000 of them over it in H:J.
  function startOn(withFormulas) {
    const cells = [];
    for (let row = 0; withFormulas && row < 20000; row += 1) {
      for (let col = 7; col <= 9; col += 1) cells.push([row, col, { f: `=SUM($C$15:$C$22)*${row * 3 + col}` }]);
    }
    hook.loadWorkbook({ sheets: [{ id: 'typed', name: 'Typed', cells }, { id: 'other', name: 'Other', cells: [] }] });
    hook.navigateTo(14, 2);
    seen.length = 0;
  }

  const cases = [
    {
      name: 'a click on another cell',
      key: 'cell',
      typed: column(41),
      click: () => ['click', ...cellCentre(14, 4)],
      after: 'x\n',
      checks: () => [
        ['each number in its own cell of C15:C22', valuesOn('Typed', 2, [14, 15, 16, 17, 18, 19, 20, 21, 22]), JSON.stringify([41, 42, 43, 44, 45, 46, 47, 48, undefined])],
        ['x in the clicked cell E15, nothing under it', valuesOn('Typed', 4, [14, 15]), JSON.stringify(['x', undefined])],
      ],
    },
    {
      name: 'a click on another sheet\'s tab',
      key: 'tab',
      typed: column(11),
      click: () => ['click', ...centre(document.querySelector('.sheet-tab[data-sheet-id="other"]').getBoundingClientRect())],
      after: 'q\n',
      checks: () => [
        ['each number in its own cell of Typed!C15:C22', valuesOn('Typed', 2, [14, 15, 16, 17, 18, 19, 20, 21, 22]), JSON.stringify([11, 12, 13, 14, 15, 16, 17, 18, undefined])],
        ['q in Other!A1, nothing under it', valuesOn('Other', 0, [0, 1]), JSON.stringify(['q', undefined])],
      ],
      // Typed keeps its cursor where the last Enter moved it.
      back: async () => {
        await xdotool([['click', ...centre(document.querySelector('.sheet-tab[data-sheet-id="typed"]').getBoundingClientRect())]], 0);
        await t.until(() => hook.activeSheetName() === 'Typed', 5000);
        return ['back on Typed, the cursor under the last typed cell, C23', JSON.stringify(hook.selectionState().active), JSON.stringify({ row: 22, col: 2 })];
      },
    },
    {
      name: 'a click on Bold',
      key: 'bold',
      typed: column(21),
      before: [['key', 'Up']],
      click: () => ['click', ...centre(document.getElementById('boldButton').getBoundingClientRect())],
      after: '\u2193' + '55\n',
      checks: () => [
        ['each number in its own cell of C15:C22, 55 under them', valuesOn('Typed', 2, [14, 15, 16, 17, 18, 19, 20, 21, 22, 23]), JSON.stringify([21, 22, 23, 24, 25, 26, 27, 28, 55, undefined])],
        ['the cell Up went to is bold, the one Down went to is not', JSON.stringify([Boolean((cellOn('Typed', 21, 2).s || {}).bold), Boolean((cellOn('Typed', 22, 2).s || {}).bold)]), JSON.stringify([true, false])],
      ],
    },
    {
      name: 'a double click on a cell',
      key: 'double-click',
      typed: column(31),
      click: () => ['doubleclick', ...cellCentre(14, 4)],
      clicks: 2,
      after: 'ab\n',
      checks: () => [
        ['each number in its own cell of C15:C22', valuesOn('Typed', 2, [14, 15, 16, 17, 18, 19, 20, 21, 22]), JSON.stringify([31, 32, 33, 34, 35, 36, 37, 38, undefined])],
        ['ab in the double-clicked cell E15, nothing under it', valuesOn('Typed', 4, [14, 15]), JSON.stringify(['ab', undefined])],
      ],
    },
  ];

  const steps = (text) => typing(text).map((step) => (step[1] === '\u2193' ? ['key', 'Down'] : step));
  const names = (text) => keyNames(text).map((key) => (key === '\u2193' ? 'ArrowDown' : key));

  async function run(each, gapMs, withFormulas) {
    startOn(withFormulas);
    await frames();
    await frames();
    const before = each.before || [];
    const expected = [...names(each.typed), ...before.map(() => 'ArrowUp'), ...Array(each.clicks || 1).fill('click'), ...names(each.after)];
    await xdotool([...steps(each.typed), ...before, each.click(), ...steps(each.after)], gapMs);
    const label = `${each.name} ${gapMs === 0 ? 'in a burst' : `at ${gapMs} ms a key`}${withFormulas ? '' : ' without formulas'}`;
    const settled = await t.until(() => seen.length >= expected.length, 120000);
    await t.until(() => each.checks().every(([, got, want]) => got === want), 5000);
    t.check(`${label}: every key and click reached the page`, settled, seen.join(' '));
    t.check(`${label}: the page sees them in the order typed`, seen.join(' ') === expected.join(' '), seen.join(' '));
    for (const [name, got, want] of each.checks()) t.check(`${label}: ${name}`, got === want, got);
    if (each.back) {
      const [name, got, want] = await each.back();
      t.check(`${label}: ${name}`, got === want, got);
    }
  }

  const only = cases.find((each) => each.key === query.get('case'));
  if (only) {
    for (let round = Number(query.get('rounds')) || 1; round > 0; round -= 1) await run(only, Number(query.get('gap')) || 0, query.get('formulas') !== '0');
  } else {
    for (const each of cases) {
      for (const gapMs of [30, 0]) await run(each, gapMs, true);
    }
    await run(cases[2], 30, false);
  }

  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
