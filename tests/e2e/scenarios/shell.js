__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;

  // The page, its style sheet, its script and its hashed inline script all load under the policy.
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
  t.check('inline script allowed by its hash', window.VemraFoliumBrowserVersion === '0.9.1');
  t.check('style sheet applied', getComputedStyle(document.body).backgroundColor === 'rgb(237, 243, 241)',
    getComputedStyle(document.body).backgroundColor);
  t.check('secure context with Web Crypto', window.isSecureContext && typeof crypto.subtle.digest === 'function');
  t.check('raw deflate decompression available', typeof DecompressionStream === 'function');
  t.check('page modules load in the web view',
    window.VemraFormulaEngine.evaluateFormula('=SUM(SEQUENCE(4))', {}) === 10 &&
    Object.isFrozen(window.VemraWorkbookModel) && Object.isFrozen(window.VemraKovenaPackageBrowser));

  // A script the policy does not allow is refused.
  const blocked = document.createElement('script');
  blocked.textContent = 'window.__inlineRan = true;';
  document.head.appendChild(blocked);
  t.check('unhashed inline script refused', window.__inlineRan === undefined);

  // Replies and rejections.
  const big = 'x'.repeat(24 * 1024 * 1024);
  const echoed = await bridge.invoke('e2e_echo', { text: big, list: [1, 'two', null] });
  t.check('large argument round trip', echoed.text.length === big.length && echoed.list[1] === 'two');
  const rejection = await bridge.invoke('no_such_command', {}).then(() => null, (error) => error);
  t.check('unknown command rejects with plain text', typeof rejection === 'string' && rejection.length > 0, String(rejection));
  const mistyped = await bridge.invoke('set_workbook_dirty', { dirty: 'true', title: 'x' }).then(() => null, (error) => error);
  t.check('mistyped argument names command and key', typeof mistyped === 'string' &&
    mistyped.includes('set_workbook_dirty') && mistyped.includes('dirty'), String(mistyped));
  const settings = await bridge.invoke('preferences_read', {});
  t.check('preferences_read answers null with no file', settings === null, JSON.stringify(settings));
  const stored = { ui: { language: 'hr', scale: 1.25 }, user: { name: 'Ana Kovač' } };
  await bridge.invoke('preferences_write', { settings: stored });
  const readBack = await bridge.invoke('preferences_read', {});
  t.check('preferences round trip through the bridge', JSON.stringify(readBack) === JSON.stringify(stored), JSON.stringify(readBack));
  await bridge.invoke('preferences_write', { settings: { a: '\ud800' } });
  t.check('a lone surrogate is stored as U+FFFD', (await bridge.invoke('preferences_read', {})).a === '\ufffd');

  // The signing identity is made on first use and signs in the host.
  const identity = await bridge.invoke('evidence_identity', { signerId: null });
  const signature = await bridge.invoke('evidence_sign', { signerId: identity.signerId, payload: 'saved workbook' });
  const verified = await bridge.invoke('evidence_verify', { publicKey: identity.publicSpki, signature: signature, payload: 'saved workbook' });
  const forged = await bridge.invoke('evidence_verify', { publicKey: identity.publicSpki, signature: signature, payload: 'edited workbook' });
  t.check('evidence identity signs and verifies through the bridge',
    /^[0-9a-f]{24}$/.test(identity.signerId) && verified === true && forged === false,
    JSON.stringify({ identity: identity.signerId, verified: verified, forged: forged }));

  // Message dialogs are native and answer before the caller goes on.
  t.check('confirm answered Cancel yields false', window.confirm('Discard the changes?') === false);
  window.alert('%s%n is shown as text');
  const observed = await bridge.invoke('e2e_observed', {});
  t.check('dialogs show the page text unchanged',
    observed.messages[0] === 'Discard the changes?' && observed.messages[1] === '%s%n is shown as text',
    JSON.stringify(observed.messages));

  // Clipboard text through the shell's own commands.
  await bridge.invoke('clipboard_write_text', { text: 'A1\tB1' });
  t.check('clipboard text round trip', (await bridge.invoke('clipboard_read_text', {})) === 'A1\tB1');

  // Outside addresses: only through the link script or open_external_url, only for the four schemes.
  function click(href, target, modifiers) {
    const link = document.createElement('a');
    link.href = href;
    if (target) link.target = target;
    link.textContent = 'link';
    document.body.appendChild(link);
    link.dispatchEvent(new MouseEvent('click', Object.assign({ bubbles: true, cancelable: true, button: 0 }, modifiers || {})));
    link.remove();
  }
  click('https://example.org/new-window', '_blank');
  click('mailto:teacher@example.org', null, { ctrlKey: true });
  click('file:///etc/passwd', '_blank');
  const refused = await bridge.invoke('open_external_url', { url: 'javascript:alert(1)' }).then(() => null, (error) => error);
  t.check('open_external_url refuses other schemes', typeof refused === 'string', String(refused));
  await t.wait(200);
  const opened = (await bridge.invoke('e2e_observed', {})).openedAddresses;
  t.check('links to a new window open in the default application',
    JSON.stringify(opened) === JSON.stringify(['https://example.org/new-window', 'mailto:teacher@example.org']),
    JSON.stringify(opened));

  // The view never leaves our page.
  t.check('new windows are not created', window.open('https://example.org/', '_blank') === null);
  const before = location.href;
  location.href = 'https://example.org/elsewhere';
  await t.wait(500);
  t.check('navigation to an outside address is refused', location.href === before, location.href);
});
