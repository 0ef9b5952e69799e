// Byte arguments and replies travel beside the call as memory files through
// the shell's web-process extension: they arrive intact, the extension's
// functions are out of the page's reach, our scheme serves no bytes, and
// oversized bytes are never sent.
__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  const failure = (promise) => promise.then(() => null, (error) => error);
  const posted = (address, init) => fetch(address, init).then((response) => response.ok, () => false);

  // Every byte value, and bytes the bridge sends in several pieces, arrive as sent (and come back).
  const every = Uint8Array.from({ length: 256 }, (_, i) => i);
  const large = new Uint8Array(9 * 1024 * 1024 + 7);
  for (let i = 0; i < large.length; i += 1) large[i] = (i * 31) ^ (i >> 9);
  const echoed = await bridge.invoke('e2e_echo', { every: every, large: large.subarray(5), text: 'beside' });
  const same = (a, b) => a instanceof Uint8Array && a.length === b.length && a.every((byte, i) => byte === b[i]);
  t.check('byte arguments arrive intact beside the call', same(echoed.every, every) && same(echoed.large, large.subarray(5)) &&
    echoed.text === 'beside', JSON.stringify({ every: echoed.every && echoed.every.length, large: echoed.large && echoed.large.length }));
  const empty = await bridge.invoke('e2e_echo', { none: new ArrayBuffer(0) });
  t.check('an empty byte argument arrives empty', empty.none instanceof Uint8Array && empty.none.length === 0);

  // Only the bridge holds the extension's functions: not the page's window, not a child frame's.
  const channelName = '__vemraByteChannel';
  t.check('the page does not see the extension\'s functions',
    window[channelName] === undefined && !(channelName in window) && !Object.getOwnPropertyNames(window).includes(channelName));
  const frame = document.createElement('iframe');
  document.body.appendChild(frame);
  await t.until(() => frame.contentWindow && frame.contentDocument && frame.contentDocument.readyState === 'complete');
  t.check('a child frame does not get the extension\'s functions', frame.contentWindow[channelName] === undefined);
  frame.remove();

  // Our scheme serves no bytes and takes none.
  for (const folder of ['__bytes/', '__upload/']) {
    const madeUp = location.origin + '/' + folder + '0'.repeat(32);
    t.check(folder + ' takes no post', (await posted(madeUp, { method: 'POST', body: every })) === false);
    t.check(folder + ' serves nothing', (await posted(madeUp)) === false);
  }

  // Over the workbook limit: refused before any byte is sent, the host's memory unchanged.
  const before = await bridge.invoke('e2e_host_state', {});
  const oversized = await failure(bridge.invoke('write_workbook', { token: 'not-a-token', bytes: new Uint8Array(64 * 1024 * 1024 + 1) }));
  const after = await bridge.invoke('e2e_host_state', {});
  t.check('bytes over the limit are refused with a clear message',
    oversized === 'This request is too large for the host; nothing was done.', String(oversized));
  t.check('the host does not take in the oversized bytes',
    after.peakMemoryKib - before.peakMemoryKib < 32 * 1024, JSON.stringify([before.peakMemoryKib, after.peakMemoryKib]));

  // The host answers calls with bytes normally after the refusals.
  const again = await bridge.invoke('e2e_echo', { every: every });
  t.check('bytes still arrive after refused posts', same(again.every, every));
});
