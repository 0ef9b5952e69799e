// The interface scale in the real window: the column letters are painted after
// each change of scale and theme, every dialog keeps its fields inside a small
// window at 200 %, and a drop-down list opens at its control, as large as it.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const page = document.documentElement;
  const byId = (id) => document.getElementById(id);
  const snapshot = (name) => window.hostBridge.invoke('e2e_snapshot', { name }).then(() => true, (error) => String(error));
  const resize = async (width, height) => {
    await window.hostBridge.invoke('e2e_window_size', { width, height });
    return t.until(() => innerWidth === width && innerHeight === height);
  };
  // WebKit gives the boxes of magnified elements in their own pixels.
  const zoomOf = (node) => {
    let zoom = 1;
    for (let element = node; element; element = element.parentElement) zoom *= parseFloat(getComputedStyle(element).zoom) || 1;
    return zoom;
  };

  // The settings dialog, as a user changes the interface scale and the appearance.
  async function chooseSettings(scale, appearance) {
    byId('settingsButton').click();
    await t.until(() => byId('vemraSettingsScale') && byId('vemraSuitexSettingsDialog').getClientRects().length > 0, 5000);
    byId('vemraSettingsScale').value = String(scale);
    byId('vemraSettingsAppearance').value = appearance;
    const applied = new Promise((resolve) => window.addEventListener('vemra:suitex-settings-applied', resolve, { once: true }));
    byId('vemraSuitexSettingsDialog').querySelector('[data-dialog-action="apply"]').click();
    await applied;
  }

  // The column header canvas fills its 24-pixel track and carries letters: ink of
  // another colour than the header's own in the middle of column B.
  function columnLetters() {
    const canvas = byId('columnHeaderCanvas');
    const viewport = byId('gridViewport').getBoundingClientRect();
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / Math.max(1, canvas.clientWidth);
    const hook = window.__vemraFoliumSmoke;
    const cell = hook.cellRect(0, 1);
    const data = canvas.getContext('2d').getImageData(Math.round(cell.x * ratio), 0, Math.round(cell.width * ratio), Math.round(24 * ratio)).data;
    const [r, g, b] = [data[4 * 3], data[4 * 3 + 1], data[4 * 3 + 2]];
    let ink = 0;
    for (let i = 0; i < data.length; i += 4) if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) > 120) ink += 1;
    const theme = r + g + b < 3 * 128 ? 'dark' : 'light';
    return { height: canvas.clientHeight, joins: Math.abs(box.bottom - viewport.top) < 1.5, backing: canvas.height === Math.floor(canvas.clientHeight * ratio), ink, theme };
  }
  const lettersShown = (seen, theme) => seen.height === 24 && seen.joins && seen.backing && seen.ink > 8 && seen.theme === theme;

  t.check('the window is 1600 × 1000', await resize(1600, 1000), `${innerWidth} × ${innerHeight}`);
  for (const [scale, appearance] of [[200, 'dark'], [100, 'dark'], [200, 'light'], [100, 'light']]) {
    await chooseSettings(scale, appearance);
    const painted = await t.until(() => lettersShown(columnLetters(), appearance), 15000);
    t.check(`the column letters are painted at ${scale} % in the ${appearance} theme`, painted, JSON.stringify(columnLetters()));
    const name = `interface-scale-headers-${appearance}-${scale}`;
    t.check(`snapshot ${name}`, (await snapshot(name)) === true);
  }

  // In Slovenian at 200 % the feedback link shows its whole caption or only its icon.
  await chooseSettings(200, 'dark');
  document.querySelector('#languageMenu [data-language="sl"]').click();
  const link = byId('feedbackLink');
  const whole = () => (link.classList.contains('is-folded') ? link.querySelector('.feedback-link-icon').getClientRects().length > 0 : link.scrollWidth <= link.clientWidth + 1);
  t.check('the Slovenian feedback link is whole or folded to its icon at 200 %', await t.until(whole, 5000), `${link.className} ${link.scrollWidth}/${link.clientWidth}`);
  await t.until(() => lettersShown(columnLetters(), 'dark'), 15000);
  t.check('snapshot feedback link', (await snapshot('interface-scale-feedback-link-sl-200')) === true);
  document.querySelector('#languageMenu [data-language="en"]').click();

  // Dialogs at 200 % in a 1024 × 768 window (the page tests take every dialog): each
  // control, scrolled to as a user scrolls, lies inside the card and the window;
  // nothing scrolls sideways.
  await chooseSettings(200, 'dark');
  t.check('the window is 1024 × 768', await resize(1024, 768), `${innerWidth} × ${innerHeight}`);
  window.__vemraFoliumSmoke.setRangeValues([['Name', 'Q1', 'Q2'], ['A', 1, 2], ['B', 3, 4], ['C', 5, 6]], 0, 0);
  const DIALOGS = [
    ['page setup', ['pageSetupButton'], '#pageSetupModal .dialog-card'],
    ['settings', ['settingsButton'], '#vemraSuitexSettingsDialog .vemra-ui-dialog-card'],
    ['insert chart', ['insertChartButton'], '#chartDialog .dialog-card'],
    ['solver', ['solverButton'], '#solverModal .dialog-card'],
    ['custom sort', ['advancedSortButton'], '#advancedSortModal .dialog-card'],
  ];
  for (const [name, buttons, selector] of DIALOGS) {
    window.__vemraFoliumSmoke.setSelection(0, 0, 3, 2);
    for (const id of buttons) byId(id).click();
    const opened = await t.until(() => [...document.querySelectorAll(selector)].some((node) => node.getClientRects().length > 0), 5000);
    const card = [...document.querySelectorAll(selector)].find((node) => node.getClientRects().length > 0);
    if (!opened || !card) {
      t.check(`${name} opens`, false);
      continue;
    }
    const zoom = zoomOf(card);
    const reach = window.VemraTestDialogReach(card, zoom);
    t.check(`${name}: the card is inside the window at 200 %`, reach.card && zoom === 2, JSON.stringify({ zoom, card: card.getBoundingClientRect() }));
    t.check(`${name}: every field can be scrolled into the window`, reach.outside.length === 0, reach.outside.join(', '));
    t.check(`${name}: nothing scrolls sideways`, reach.sideways.length === 0, reach.sideways.join(', '));
    t.check(`snapshot ${name}`, (await snapshot(`interface-scale-dialog-${name.replaceAll(' ', '-')}-dark-200`)) === true);

    // A drop-down list of the dialog opens under its control and as large as it.
    const select = [...card.querySelectorAll('select')].find((node) => node.getClientRects().length > 0 && !node.disabled);
    if (select) {
      select.scrollIntoView({ block: 'nearest' });
      select.dispatchEvent(new KeyboardEvent('keydown', { key: 'F4', bubbles: true, cancelable: true }));
      const list = byId('vemra-desktop-select-popup');
      const [at, under] = [select.getBoundingClientRect(), list && list.getBoundingClientRect()];
      const placed = Boolean(list) && zoomOf(list) === zoom && Math.abs(under.left - at.left) <= 1 && (Math.abs(under.top - at.bottom) <= 3 || Math.abs(at.top - under.bottom) <= 3);
      t.check(`${name}: its drop-down list opens at its control, magnified as it is`, placed, JSON.stringify({ at, under, list: list && zoomOf(list) }));
      if (list) select.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true }));
    }
    const holder = card.closest('dialog');
    if (holder) holder.close();
    else card.closest('.modal, .vemra-ui-dialog-layer').querySelector('.dialog-close, [data-dialog-action="cancel"]').click();
    await t.until(() => card.getClientRects().length === 0, 3000);
  }
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
