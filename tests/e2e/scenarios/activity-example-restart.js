// After closing the window and starting again, the example activity resumes
// from the progress saved in local storage: complete, without a second template.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const panel = () => document.getElementById('vemraActivityPanel');
  const shown = await t.until(() => Boolean(panel()) && panel().textContent.includes('Aktivnost je dovršena'), 20000);
  t.check('the panel shows the completed activity', shown, panel() && panel().textContent);
  t.check('with 3/3', panel().textContent.includes('3/3'), panel().textContent);
  const state = window.VemraTallomyActivityEngine.state();
  const count = (type) => state.events.filter((event) => event.type === type).length;
  t.check('the steps are kept as completed', ['unos', 'zbroj', 'oblikovanje'].every((id) => state.steps[id].status === 'completed'), JSON.stringify(state.steps));
  t.check('the first run\'s events are kept', count('step_completed') === 3 && count('step_attempt') === 1, JSON.stringify(state.events.map((event) => event.type)));
  t.check('the second opening is a resumed one', JSON.stringify(state.events.filter((event) => event.type === 'activity_open').map((event) => event.resumed)) === '[false,true]');
  t.check('the template is not loaded again', count('template_loaded') === 1);
  t.check('closing the first window was logged', count('activity_close') === 1, JSON.stringify(state.events.map((event) => event.type)));
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  await t.wait(300);
  const saved = await window.hostBridge.invoke('e2e_snapshot', { name: 'activity-example-resumed' }).then(() => true, String);
  t.check('snapshot activity-example-resumed', saved === true, String(saved));
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
