__vemraE2e.scenario(async function (t) {
  const layer = window.VemraKovenaPackageBrowser;
  const schema = window.VemraKovenaSchema;
  const options = window.VemraTestPackageOptions;
  const bridge = window.hostBridge;
  const rejection = function (promise) { return promise.then(function () { return null; }, function (error) { return error; }); };
  const toBase64 = function (bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  };
  const types = function (result) { return result.authorship.events.map(function (event) { return event.type; }).join(','); };

  const model = new window.VemraWorkbookModel.WorkbookModel();
  model.setRaw(model.sheets[0], 0, 0, '12,5');
  model.setRaw(model.sheets[0], 1, 0, '=A1*2');
  const content = schema.normalize('tallomy', model.toJSON());

  // The first save makes the real identity and seals with it in the host.
  const first = await layer.build(content, Object.assign({}, options, {
    title: model.title,
    studentOwnerMode: 'required',
    studentOwner: { firstName: 'Ana', lastName: 'Kos' },
    eventType: 'create-and-save',
  }));
  const identity = await window.hostBridge.invoke('evidence_identity', { signerId: null });
  t.check('first save sealed with the host identity',
    first.verification.status === 'verified' && first.manifest.evidence.signerId === identity.signerId &&
      first.authorship.studentOwner.signerId === identity.signerId,
    JSON.stringify(first.verification));
  t.check('first save records the owner and the creation', types(first) === 'student-owner-locked,create-and-save', types(first));

  // Saved again from its own bytes: the project and log carry over.
  const second = await layer.build(first.content, Object.assign({}, options, {
    previousBytes: first.buffer,
    title: model.title,
    studentOwnerMode: 'required',
    eventType: 'save',
  }));
  t.check('second save keeps the project and adds one event',
    second.manifest.projectId === first.manifest.projectId && types(second) === 'student-owner-locked,create-and-save,save',
    types(second));

  // Reopened and loaded into a model, the workbook reads as it was written.
  const reopened = await layer.inspect(second.buffer);
  const loaded = new window.VemraWorkbookModel.WorkbookModel(schema.migrate('tallomy', reopened.content).content);
  t.check('reopened package verifies and loads',
    reopened.verification.status === 'verified' && loaded.getCell(loaded.sheets[0], 1, 0).f === '=A1*2',
    JSON.stringify(reopened.verification));

  // Written by the host and opened again through its open path, the package verifies.
  const destination = await bridge.invoke('pick_save', { kind: 'vtaly', title: model.title, protectToken: null });
  await bridge.invoke('write_workbook', { token: destination.token, data: null, bytesBase64: toBase64(first.buffer) });
  await bridge.invoke('record_recent_workbook', { token: destination.token });
  const opened = await bridge.invoke('open_recent_workbook', { path: destination.path });
  const openedBytes = opened.packageBytes;
  t.check('the package arrives as bytes beside the reply text',
    openedBytes instanceof Uint8Array && !('packageBase64' in opened) && openedBytes.length === first.buffer.length,
    String(openedBytes && openedBytes.length));
  const inspected = await layer.inspect(openedBytes);
  t.check('written package opens as a package and verifies',
    opened.format === 'vtaly' && opened.requiresCopy === false && inspected.verification.status === 'verified' &&
      inspected.manifest.projectId === first.manifest.projectId && types(inspected) === types(first),
    JSON.stringify({ format: opened.format, verification: inspected.verification }));

  // Saved over the opened file, then reopened: one more event, same project.
  const resaved = await layer.build(inspected.content, Object.assign({}, options, {
    previousBytes: openedBytes,
    title: model.title,
    studentOwnerMode: 'required',
    eventType: 'save',
  }));
  // Bytes go to the host as bytes, beside the call's text.
  await bridge.invoke('write_workbook', { token: opened.token, data: null, bytes: resaved.buffer });
  const again = await layer.inspect((await bridge.invoke('open_recent_workbook', { path: destination.path })).packageBytes);
  t.check('a save over the opened package reopens with its new event',
    again.verification.status === 'verified' && types(again) === 'student-owner-locked,create-and-save,save' &&
      again.manifest.projectId === first.manifest.projectId,
    types(again));

  // One byte of workbook.json changed: the host takes the archive, the open refuses it.
  const tampered = Uint8Array.from(resaved.buffer);
  const entry = (await window.VemraPackageCore.open(tampered)).entry('workbook.json');
  const start = entry.localOffset + 30 + (tampered[entry.localOffset + 26] | (tampered[entry.localOffset + 27] << 8));
  const at = new TextDecoder().decode(tampered.subarray(start, start + entry.compressedSize)).indexOf('12.5');
  tampered[start + at + 1] = '3'.charCodeAt(0);
  await bridge.invoke('write_workbook', { token: opened.token, data: null, bytesBase64: toBase64(tampered) });
  const tamperedOpen = await bridge.invoke('open_recent_workbook', { path: destination.path });
  const refused = await rejection(layer.inspect(tamperedOpen.packageBytes));
  const refusal = refused && refused.message;
  t.check('a tampered package is refused on open', at > 0 && refusal === 'Vemra Tallomy content integrity check failed.', String(refusal));

  // A workbook entry of 64 KiB or more comes with the host's digest of its
  // stored bytes, which the inspection of those bytes takes.
  const large = new window.VemraWorkbookModel.WorkbookModel();
  for (let row = 0; row < 2000; row += 1) large.setRaw(large.sheets[0], row, 0, 'a text of forty characters in row ' + row);
  const built = await layer.build(schema.normalize('tallomy', large.toJSON()), Object.assign({}, options, {
    title: large.title,
    studentOwnerMode: 'required',
    studentOwner: { firstName: 'Ana', lastName: 'Kos' },
    eventType: 'create-and-save',
  }));
  await bridge.invoke('write_workbook', { token: opened.token, data: null, bytes: built.buffer });
  const largeOpen = await bridge.invoke('open_recent_workbook', { path: destination.path });
  const largeBytes = largeOpen.packageBytes;
  const stored = (await window.VemraPackageCore.open(largeBytes)).storedData('workbook.json');
  const offset = stored.byteOffset - largeBytes.byteOffset;
  const digests = Array.isArray(largeOpen.storedDigests) ? largeOpen.storedDigests : [];
  const given = digests.find(function (item) { return item.offset === offset && item.size === stored.length; });
  const storedSha256 = await layer.sha256(stored);
  const largeInspected = await layer.inspect(largeBytes, { storedDigests: digests });
  t.check('the host gives the digest of the large workbook entry, and it opens with it',
    stored.length >= 65536 && given !== undefined && given.sha256 === storedSha256 && largeInspected.verification.status === 'verified',
    JSON.stringify({ size: stored.length, offset: offset, digests: digests, storedSha256: storedSha256 }));
});
