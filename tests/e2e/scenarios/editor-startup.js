__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  // Start-up ends with the first paint giving the grid the focus.
  const grid = document.getElementById('gridCanvas');
  for (let i = 0; i < 1200 && document.activeElement !== grid; i++) await t.wait(50);
  const hook = window.__vemraFoliumSmoke;
  t.check('start-up completes with a drawn grid surface', Boolean(hook && hook.hasRuntimeGrid()));
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
  t.check('the grid has the keyboard focus', document.activeElement && document.activeElement.id === 'gridCanvas',
    document.activeElement && document.activeElement.id);
  t.check('one empty workbook', hook.workbook().sheets.length === 1 && hook.workbook().sheets[0].cells.length === 0);
  t.check('the hook is frozen', Object.isFrozen(hook));

  const rows = ['.ribbon-tabs', '.sheet-strip', '.statusbar'].map((selector) => document.querySelector(selector).getBoundingClientRect().height);
  t.check('bars keep their heights in the web view', rows.join(',') === '34,32,28', rows.join(','));
  const tabs = document.querySelector('.ribbon-tabs').getBoundingClientRect();
  const ribbonRow = document.getElementById('formulaBar').getBoundingClientRect().top - tabs.bottom;
  t.check('the ribbon row is 99 px', ribbonRow === 99, String(ribbonRow));
  t.check('the interface font is installed', document.fonts.check('12px Inter'));

  // The page's share of start-up: from navigation to the painted grid.
  console.log('vemra-e2e: page start-up to painted grid ' + Math.round(performance.now()) + ' ms after navigation start');

  const shots = [
    ['editor-light-100', 'light', '1'],
    ['editor-dark-100', 'dark', '1'],
    ['editor-light-150', 'light', '1.5'],
    ['editor-dark-150', 'dark', '1.5'],
  ];
  for (const [name, theme, scale] of shots) {
    document.documentElement.dataset.theme = theme;
    document.documentElement.dataset.interfaceScale = String(Math.round(Number(scale) * 100));
    document.documentElement.style.setProperty('--vemra-interface-scale', scale);
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const saved = await bridge.invoke('e2e_snapshot', { name }).then(() => true, (error) => String(error));
    t.check('snapshot ' + name, saved === true, String(saved));
  }
});
