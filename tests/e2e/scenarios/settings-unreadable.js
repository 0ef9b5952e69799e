// Started over a settings file whose user name holds bytes that are not
// UTF-8: the editor starts with the default settings and says why in a
// notice naming where the file will be kept; a change then keeps it aside
// (damaged_settings.py checks the files after the run).
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const card = () => document.querySelector('.vemra-confirm-dialog');
  t.check('a notice tells of the unreadable settings', await t.until(() => card() !== null));
  const shown = card() ? card().textContent : '';
  t.check('the notice names the cause and where the file will be kept',
    shown.includes('not UTF-8') && shown.includes('settings.unreadable.json') && shown.includes('eu.vemra.tallomy'), shown);
  t.check('the editor started with the default language and appearance',
    document.documentElement.lang === 'en' && document.documentElement.getAttribute('data-theme') === 'light',
    document.documentElement.lang + ' ' + document.documentElement.getAttribute('data-theme'));
  await window.hostBridge.invoke('e2e_snapshot', { name: 'settings-unreadable-notice' });
  card().querySelector('button').click();
  t.check('OK closes the notice', card() === null);

  const changed = await VemraSuite.settings.set('ui.appearance', 'dark').then((value) => value, (error) => String(error));
  t.check('a change is saved', changed === true, String(changed));
  t.check('the report is settled once the file is kept aside', (await window.hostBridge.invoke('unreadable_settings', {})) === null);
  const stored = await window.hostBridge.invoke('preferences_read', {});
  t.check('the new settings hold the change', stored && stored.ui && stored.ui.appearance === 'dark', JSON.stringify(stored));
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
