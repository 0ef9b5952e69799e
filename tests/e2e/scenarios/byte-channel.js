// What the host answers when the extension's functions are called other than
// by the bridge's own calls: with the spy script standing between them (it runs
// before the bridge), the scenario replays and varies what the bridge passed.
__vemraE2e.scenario(async function (t) {
  const spy = window.__e2eByteSpy;
  const call = (method, first, second) => new Promise((resolve) => {
    spy.channel[method](first, second, (refusal, value) => resolve({ refusal: refusal, value: value }));
  });
  t.check('the spy holds the extension\'s functions', Boolean(spy && spy.channel && spy.channel.fetch));

  const sent = Uint8Array.from([5, 6, 7]);
  const echoed = await window.hostBridge.invoke('e2e_echo', { sent: sent });
  t.check('bytes pass through the spy both ways', echoed.sent instanceof Uint8Array && echoed.sent.join() === '5,6,7');
  const fetched = spy.seen.find((entry) => entry.name !== undefined);
  t.check('the bridge fetched its reply by name with its key', Boolean(fetched && fetched.key && fetched.name), JSON.stringify(spy.seen));
  const key = fetched.key;

  const refused = 'The bytes of this request could not be read; nothing was done.';
  const notFromThePage = 'This page may not call the host.';
  const again = await call('fetch', key, fetched.name);
  t.check('a reply is fetched once', again.refusal === refused && again.value === undefined, String(again.refusal));
  const unknown = await call('fetch', key, '0'.repeat(32));
  t.check('a name the host never gave fetches nothing', unknown.refusal === refused, String(unknown.refusal));

  // An upload's name is kept for the call, not served back.
  const uploaded = await call('send', key, Uint8Array.from([1, 2]));
  t.check('bytes sent with the key are kept under a name', uploaded.refusal === null && typeof uploaded.value === 'string');
  const backwards = await call('fetch', key, uploaded.value);
  t.check('an upload\'s name fetches nothing', backwards.refusal === refused, String(backwards.refusal));

  // Without the bridge's key nothing moves either way.
  const keyless = [await call('fetch', 'k'.repeat(32), fetched.name), await call('send', 'k'.repeat(32), sent), await call('send', '', sent)];
  t.check('calls without the key are refused', keyless.every((answer) => answer.refusal === notFromThePage), JSON.stringify(keyless.map((a) => a.refusal)));

  const wrongShapes = [await call('send', key, [1, 2]), await call('send', key, new Uint16Array(2)), await call('send', key, 'text')];
  t.check('only byte arrays are sent', wrongShapes.every((answer) => answer.refusal === refused), JSON.stringify(wrongShapes.map((a) => a.refusal)));

  const after = await window.hostBridge.invoke('e2e_echo', { sent: sent });
  t.check('the bridge still moves bytes after the refusals', after.sent.join() === '5,6,7');
});
