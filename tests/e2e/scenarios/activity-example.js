// The shipped example activity in the real window: each step done with real key
// presses completes in the participant panel, a wrong entry counts an attempt.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const grid = document.getElementById('gridCanvas');
  const hook = window.__vemraFoliumSmoke;
  const panel = () => document.getElementById('vemraActivityPanel');
  const panelShows = (text) => t.until(() => Boolean(panel()) && panel().textContent.includes(text), 20000);
  const keys = (text, key) => window.hostBridge.invoke('e2e_keys', { text, key });
  const press = (key, control = false) => window.hostBridge.invoke('e2e_keys', { key, control });
  const frames = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  // Frames come slowly under Xvfb: the grid's repaint and the progress bar's
  // 160 ms slide are waited for, so the picture shows the state just checked.
  const snapshot = async (name) => {
    await frames();
    await t.wait(300);
    return window.hostBridge.invoke('e2e_snapshot', { name }).then(() => true, String);
  };
  const active = () => JSON.stringify(hook.selection().activeCell);

  t.check('the panel shows the first step', await panelShows('Korak 1 od 3'), panel() && panel().textContent);
  t.check('the example workbook is loaded', hook.activeSheetName() === 'Budžet', hook.activeSheetName());
  t.check('progress starts at 0/3', panel().textContent.includes('0/3'));
  t.check('snapshot activity-example-step', (await snapshot('activity-example-step')) === true);

  // From A1 to B3 with the arrow keys; the panel must not keep the keyboard.
  hook.navigateTo(0, 0);
  grid.focus();
  await press('Down');
  await press('Down');
  await press('Right');
  t.check('the arrow keys reach B3', await t.until(() => active() === '{"row":2,"col":1}'), active());

  await keys('200', 'Return');
  t.check('a wrong amount counts an attempt', await panelShows('Pokušaji: 1'), panel().textContent);
  t.check('and shows the incorrect feedback', await panelShows('Još nije točno'), panel().textContent);
  t.check('snapshot activity-example-incorrect', (await snapshot('activity-example-incorrect')) === true);

  await press('Up');
  await keys('220', 'Return');
  t.check('the first step completes: the second is shown', await panelShows('Korak 2 od 3'), panel().textContent);
  t.check('with its feedback and 1/3', panel().textContent.includes('Točno, iznos je upisan.') && panel().textContent.includes('1/3'), panel().textContent);

  await press('Down');
  await keys('=SUM(B2:B4)', 'Return');
  t.check('the second step completes: the third is shown', await panelShows('Korak 3 od 3'), panel().textContent);
  t.check('with its feedback and 2/3', panel().textContent.includes('Odlično, ukupni trošak je 730.') && panel().textContent.includes('2/3'), panel().textContent);
  t.check('B5 shows 730', await t.until(() => hook.renderedCellText(4, 1) === '730'), hook.renderedCellText(4, 1));

  await press('Up');
  await press('b', true);
  t.check('the third step completes the activity', await panelShows('Aktivnost je dovršena'), panel().textContent);
  t.check('with 3/3 and the closing feedback', panel().textContent.includes('3/3') && panel().textContent.includes('Sva tri koraka su dovršena.'), panel().textContent);
  t.check('B5 is bold', ((hook.cellObject(4, 1) || {}).s || {}).bold === true, JSON.stringify(hook.cellObject(4, 1)));
  t.check('snapshot activity-example-complete', (await snapshot('activity-example-complete')) === true);

  const state = window.VemraTallomyActivityEngine.state();
  t.check('every step is recorded as completed', ['unos', 'zbroj', 'oblikovanje'].every((id) => state.steps[id].status === 'completed'), JSON.stringify(state.steps));
  t.check('the wrong amount was the first step\'s one attempt', state.steps.unos.attempts === 1, JSON.stringify(state.steps.unos));
  t.check('the activity is marked complete', Boolean(state.completedAt));
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
