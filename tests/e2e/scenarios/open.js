__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  const failure = function (promise) { return promise.then(function () { return null; }, function (error) { return error; }); };
  const tokenShape = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

  // The workbook named on the command line opens once, imported by the host.
  const launched = await bridge.invoke('launch_workbook', {});
  t.check('start-up workbook opens', launched !== null && launched.format === 'xlsx', JSON.stringify(launched && launched.format));
  if (!launched) return;
  t.check('reply keys arrive in byte order, the document as bytes beside them',
    Object.keys(launched).join(',') === 'format,path,requiresCopy,token,documentBytes' && launched.documentBytes instanceof Uint8Array,
    Object.keys(launched).join(','));
  launched.data = JSON.parse(new TextDecoder().decode(launched.documentBytes));
  t.check('imported file must be saved as a copy', launched.requiresCopy === true);
  t.check('token is a lower-case version 4 UUID', tokenShape.test(launched.token), launched.token);
  t.check('path is the canonical absolute path', /^\/.*\/fixtures\/marks\.xlsx$/.test(launched.path), launched.path);
  const sheet = launched.data.sheets[0];
  t.check('document carries the title, sheet and cells',
    launched.data.title === 'marks' && sheet.name === 'Marks' &&
      JSON.stringify(sheet.cells) === JSON.stringify([
        [0, 0, { s: { numFormat: 'text' }, v: 'Name' }], [0, 1, { s: { numFormat: 'text' }, v: 'Mark' }],
        [1, 0, { s: { numFormat: 'text' }, v: 'Ana Kovač' }], [1, 1, { v: 9 }], [1, 2, { f: '=B2*2' }]]),
    JSON.stringify(launched.data));
  t.check('the start-up workbook is offered only once', (await bridge.invoke('launch_workbook', {})) === null);

  // The recent list holds only what the host opened, and reopens only listed paths.
  t.check('recent list starts empty', JSON.stringify(await bridge.invoke('list_recent_workbooks', {})) === '[]');
  await bridge.invoke('record_recent_workbook', { token: launched.token });
  const recent = await bridge.invoke('list_recent_workbooks', {});
  t.check('a recorded workbook is listed', JSON.stringify(recent) === JSON.stringify([launched.path]), JSON.stringify(recent));
  const unknown = await failure(bridge.invoke('record_recent_workbook', { token: 'not-a-token' }));
  t.check('an unknown token is refused', unknown === 'Choose a workbook in the file dialog first.', String(unknown));
  const reopened = await bridge.invoke('open_recent_workbook', { path: launched.path });
  t.check('a listed path reopens with a new token',
    reopened.path === launched.path && tokenShape.test(reopened.token) && reopened.token !== launched.token,
    JSON.stringify({ path: reopened.path, token: reopened.token }));
  const unlisted = await failure(bridge.invoke('open_recent_workbook', { path: '/etc/hostname.xlsx' }));
  t.check('a path off the list is refused', unlisted === 'Choose a workbook from the recent files list.', String(unlisted));

  // The open dialog answers a file address; the host turns it into the local path.
  const picked = await bridge.invoke('pick_workbook', {});
  t.check('the picked workbook opens', picked !== null && picked.path === launched.path && picked.format === 'xlsx',
    JSON.stringify(picked && picked.path));
});
