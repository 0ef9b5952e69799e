__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  const failure = (promise) => promise.then(() => null, (error) => error);

  // Started over a settings file nested 131,000 levels deep: reported with its cause, read as no settings.
  const deepSettings = await bridge.invoke('unreadable_settings', {});
  t.check('a deeply nested settings file is reported clearly',
    deepSettings && deepSettings.cause === 'too-deep' &&
    deepSettings.detail === 'The settings file is nested too deeply to be read; it is left as it is.', JSON.stringify(deepSettings));
  t.check('it reads as no settings', (await bridge.invoke('preferences_read', {})) === null);

  // Messages nested deeper than the host reads are refused, and the host goes on answering.
  let deep = [];
  for (let i = 0; i < 100; i++) deep = [deep];
  const tooDeep = await failure(bridge.invoke('e2e_echo', { deep: deep }));
  t.check('a deeply nested message is refused', typeof tooDeep === 'string' && tooDeep.includes('nested more than 64 levels'), String(tooDeep));
  let shallow = [];
  for (let i = 0; i < 60; i++) shallow = [shallow];
  const echoedShallow = await bridge.invoke('e2e_echo', { shallow: shallow });
  t.check('the host answers after refusing one', JSON.stringify(echoedShallow.shallow) === JSON.stringify(shallow));

  // A message over the largest legitimate one is refused before it reaches the host.
  const before = await bridge.invoke('e2e_host_state', {});
  const huge = 'A'.repeat(96 * 1024 * 1024);
  const tooLarge = await failure(bridge.invoke('write_workbook', { token: 'not-a-token', bytesBase64: huge }));
  const after = await bridge.invoke('e2e_host_state', {});
  t.check('an oversized message is refused with a clear message',
    tooLarge === 'This request is too large for the host; nothing was done.', String(tooLarge));
  t.check('the host does not take in the oversized message',
    after.peakMemoryKib - before.peakMemoryKib < 32 * 1024, JSON.stringify([before.peakMemoryKib, after.peakMemoryKib]));

  // Sent around the bridge script, the host measures it before copying its text out.
  const direct = await failure(window.webkit.messageHandlers.hostBridge.postMessage(huge));
  t.check('the host refuses an oversized message unread',
    String(direct && direct.message || direct) === 'This request is too large for the host; nothing was done.',
    String(direct && direct.message || direct));

  // A lone surrogate reaches the host as U+FFFD instead of failing the call.
  const echoed = await bridge.invoke('e2e_echo', { title: 'Marks\ud800', ['key\udc00']: 'a\udbff\udfffb', escaped: '\\ud800' });
  t.check('lone surrogates arrive as U+FFFD, pairs and escaped text unchanged',
    echoed.title === 'Marks\ufffd' && echoed['key\ufffd'] === 'a\udbff\udfffb' && echoed.escaped === '\\ud800',
    JSON.stringify(echoed));
  await bridge.invoke('set_workbook_dirty', { dirty: true, title: 'Marks\ud800 - Vemra Tallomy' });
  t.check('a title with a lone surrogate still sets the unsaved-changes flag',
    (await bridge.invoke('e2e_host_state', {})).dirty === true);
  await bridge.invoke('set_workbook_dirty', { dirty: false, title: 'Vemra Tallomy' });

  // Only the top frame's bridge reaches the host.
  const child = document.createElement('iframe');
  document.body.appendChild(child);
  const childHandlers = child.contentWindow.webkit && child.contentWindow.webkit.messageHandlers;
  t.check('a child frame sees a message handler to post to', Boolean(childHandlers && childHandlers.hostBridge));
  const fromChild = await failure(childHandlers.hostBridge.postMessage(JSON.stringify({ command: 'list_recent_workbooks', args: {} })));
  t.check('a child frame\'s message is not answered',
    String(fromChild && fromChild.message || fromChild) === 'This page may not call the host.', String(fromChild && fromChild.message || fromChild));
  const unkeyed = await failure(window.webkit.messageHandlers.hostBridge.postMessage(JSON.stringify({ command: 'list_recent_workbooks', args: {} })));
  t.check('a message without the bridge key is not answered', String(unkeyed && unkeyed.message || unkeyed) === 'This page may not call the host.');
  child.remove();

  const inline = document.createElement('iframe');
  inline.srcdoc = '<p id="planted">planted</p>';
  document.body.appendChild(inline);
  await t.wait(500);
  t.check('an inline srcdoc frame is not loaded', !(inline.contentDocument && inline.contentDocument.getElementById('planted')));
  inline.remove();

  // The print frame's way still works: a sandboxed frame over an object address of the page.
  const printed = document.createElement('iframe');
  printed.setAttribute('sandbox', 'allow-same-origin allow-modals');
  const address = URL.createObjectURL(new Blob(['<p id="page">Page 1</p>'], { type: 'text/html' }));
  const loaded = new Promise((resolve) => printed.addEventListener('load', resolve, { once: true }));
  printed.src = address;
  document.body.appendChild(printed);
  await Promise.race([loaded, t.wait(3000)]);
  t.check('a print frame over an object address loads', Boolean(printed.contentDocument && printed.contentDocument.getElementById('page')));
  printed.remove();
  URL.revokeObjectURL(address);
  t.check('no frame broke the content security policy', t.violations.length === 0, t.violations.join('; '));

  // Outside addresses are parsed, not just matched by scheme.
  const attach = await failure(bridge.invoke('open_external_url', { url: 'mailto:a@example.org?attach=/home/user/.ssh/id_ed25519' }));
  t.check('a mail address with an attachment is refused', typeof attach === 'string' && attach.startsWith('This address cannot be opened.'), String(attach));
  const link = document.createElement('a');
  link.href = 'mailto:a@example.org?subject=Marks&attach=/etc/passwd';
  link.target = '_blank';
  document.body.appendChild(link);
  link.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, button: 0 }));
  link.remove();
  await bridge.invoke('open_external_url', { url: 'mailto:a@example.org?subject=Marks' });
  await t.wait(200);
  const opened = (await bridge.invoke('e2e_observed', {})).openedAddresses;
  t.check('a link click gets the same check', JSON.stringify(opened) === JSON.stringify(['mailto:a@example.org?subject=Marks']), JSON.stringify(opened));

  // Two quick clicks on Open give one dialog; the second is refused while it is open.
  const picks = await Promise.allSettled([bridge.invoke('pick_workbook', {}), bridge.invoke('pick_workbook', {})]);
  const observed = await bridge.invoke('e2e_observed', {});
  t.check('two quick open requests show one dialog', observed.openDialogs === 1, String(observed.openDialogs));
  t.check('the second request is refused with a clear message',
    picks.filter((p) => p.status === 'fulfilled' && p.value === null).length === 1 &&
    picks.filter((p) => p.status === 'rejected' && p.reason === 'Another dialog is already open. Close it before opening a new one.').length === 1,
    JSON.stringify(picks));

  // File-writing commands run off the window's thread and still answer.
  t.check('the reported settings file is still there as it was',
    JSON.stringify(await bridge.invoke('unreadable_settings', {})) === JSON.stringify(deepSettings));
  await bridge.invoke('preferences_write', { settings: { ui: { language: 'hr' } } });
  t.check('settings written from the task pool read back', (await bridge.invoke('preferences_read', {})).ui.language === 'hr');
});
