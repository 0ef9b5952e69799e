__vemraE2e.scenario(async function (t) {
  // The driver's save dialog answers "<data folder>/Report" every time.
  const bridge = window.hostBridge;
  const rejection = function (promise) { return promise.then(function () { return null; }, function (error) { return error; }); };
  const base64 = function (text) { return btoa(unescape(encodeURIComponent(text))); };
  const fileText = async function (path) {
    const read = await bridge.invoke('e2e_read_file', { path: path });
    return read === null ? null : atob(read);
  };

  const unknown = await rejection(bridge.invoke('pick_save', { kind: 'VTALY', title: 'Report' }));
  t.check('kinds are exact', unknown === 'Unknown workbook format.', String(unknown));

  const csv = await bridge.invoke('pick_save', { kind: 'csv', title: 'Report', protectToken: null });
  t.check('destination keys in byte order', JSON.stringify(Object.keys(csv)) === '["format","path","token"]', JSON.stringify(csv));
  t.check('extension added to the typed name', csv.format === 'csv' && /\/Report\.csv$/.test(csv.path), csv.path);
  t.check('a new destination does not exist yet', (await fileText(csv.path)) === null);

  const first = await bridge.invoke('write_workbook', { token: csv.token, data: null, bytesBase64: base64('a;b\n1;2\n') });
  t.check('first save answers null', first === null, String(first));
  t.check('first save wrote the bytes', (await fileText(csv.path)) === 'a;b\n1;2\n');
  await bridge.invoke('write_workbook', { token: csv.token, bytesBase64: base64('second\n') });
  t.check('second save through the same token replaces the file', (await fileText(csv.path)) === 'second\n');

  const notBase64 = await rejection(bridge.invoke('write_workbook', { token: csv.token, bytesBase64: 'c2Vjb25k\n' }));
  t.check('Base64 is decoded strictly', notBase64 === 'The file data is not valid Base64.', String(notBase64));
  t.check('a refused save leaves the file', (await fileText(csv.path)) === 'second\n');

  const again = await rejection(bridge.invoke('pick_save', { kind: 'csv', title: 'Report' }));
  t.check('a completed name never lands on an existing file',
    again === 'The .csv file already exists. Enter its full name so you can confirm replacement in the save dialog.', String(again));

  // XLSX is made in the host from the page's workbook document.
  const model = new window.VemraWorkbookModel.WorkbookModel();
  model.setRaw(model.sheets[0], 0, 0, '42');
  const xlsx = await bridge.invoke('pick_save', { kind: 'xlsx', title: 'Report' });
  const written = await rejection(bridge.invoke('write_workbook', { token: xlsx.token, data: model.toJSON(), bytesBase64: null }));
  const bytes = await fileText(xlsx.path);
  t.check('XLSX written from the document', written === null && bytes !== null && bytes.slice(0, 2) === 'PK', String(written));

  const unknownToken = await rejection(bridge.invoke('write_workbook', { token: 'no-such-token', bytesBase64: 'AAAA' }));
  t.check('an unknown token is refused', unknownToken === 'Choose a workbook in the file dialog first.', String(unknownToken));
});
