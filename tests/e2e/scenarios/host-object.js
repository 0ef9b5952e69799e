// The desktop host object in the real window: an XLSX from the open dialog, a first save
// as a signed package (owner answered, identity created), reopening it with
// its evidence, a save over it, and a tampered package refused with the
// current file kept.
__vemraE2e.scenario(async function (t) {
  const host = window.vemraFolium;
  const bridge = window.hostBridge;
  const owner = { firstName: 'Ana', lastName: 'Kovač' };
  const failure = (promise) => promise.then(() => null, (error) => (error && error.message) || String(error));
  const types = (record) => record.events.map((event) => event.type).join(',');
  const notices = window.VemraDesktopPlatformParts.notices.TEXTS.en;

  t.check('the host object is installed and frozen', host && host.platform === 'desktop' && Object.isFrozen(host));

  await t.editorStarted();
  const launched = await host.openWorkbook({ deferAdoption: true });
  t.check('the XLSX opens with its values and the open notice',
    launched.format === 'xlsx' && launched.requiresCopy === true && launched.name === 'marks.xlsx' &&
      launched.data.sheets[0].cells[2][2].v === 'Ana Kovač' && launched.warnings[0] === notices.open &&
      typeof launched.adopt === 'function' && launched.dataHandedOver === true,
    JSON.stringify({ name: launched.name, warnings: launched.warnings }));
  launched.adopt();

  // Edited and saved as a package with Save As: the format dialog, then the owner.
  const model = new window.VemraWorkbookModel.WorkbookModel(launched.data);
  model.setRaw(model.sheets[0], 1, 1, '10');
  const saving = host.saveWorkbook({
    data: model.toJSON(), title: 'marks', saveAs: true, studentOwner: null, locale: 'en',
    prepareOds: () => model.toJSON(), requestStudentOwner: async () => owner,
  });
  await t.wait(100);
  const list = document.getElementById('vemraSaveFormatList');
  t.check('Save As shows the format dialog with the copy notice',
    list && list.value === 'xlsx' && document.querySelector('.vemra-save-format-notice').textContent === notices.copy);
  await bridge.invoke('e2e_snapshot', { name: 'save-format-dialog' });
  list.value = 'vtaly';
  list.form.requestSubmit();
  const saved = await saving;
  t.check('the first save writes a signed package with the registered owner',
    saved.format === 'vtaly' && saved.requiresCopy === false && !('bytes' in saved) &&
      saved.verification.status === 'verified' && saved.authorship.studentOwner.lastName === 'Kovač' &&
      types(saved.authorship) === 'student-owner-locked,create-and-save',
    JSON.stringify(saved.verification));

  await host.recordRecentWorkbook(saved);
  const reopened = await host.openWorkbookPath(saved.path);
  // Its workbook entry is exactly the print of its document, so the editor may take the document as it is.
  t.check('the package reopens with the edit, verified, adoption deferred, its document handed over',
    reopened.format === 'vtaly' && reopened.verification.status === 'verified' && typeof reopened.adopt === 'function' &&
      reopened.dataHandedOver === true &&
      JSON.stringify(reopened.data.sheets[0].cells.find((cell) => cell[0] === 1 && cell[1] === 1)[2]) === JSON.stringify({ v: 10 }),
    JSON.stringify(reopened.verification));
  reopened.adopt();
  const evidence = host.getCurrentEvidence();
  t.check('the current evidence names the owner, without the bytes',
    evidence.available === true && evidence.dirty === false && !('bytes' in evidence) &&
      evidence.authorship.studentOwner.firstName === 'Ana' && evidence.token === reopened.token);

  const again = await host.saveWorkbook({ data: reopened.data, title: 'marks', saveAs: false, studentOwner: null, locale: 'en' });
  t.check('a save over the opened package adds a save event and asks nothing',
    again.token === reopened.token && types(again.authorship) === 'student-owner-locked,create-and-save,save',
    types(again.authorship));

  // One byte of the workbook changed on disk: the open is refused, the current file stays.
  const current = (await bridge.invoke('open_recent_workbook', { path: saved.path })).packageBytes;
  const tampered = Uint8Array.from(current);
  // One character per byte, so text positions are byte positions.
  const at = new TextDecoder('latin1').decode(tampered).indexOf('"Mark"');
  tampered[at + 1] = 'W'.charCodeAt(0);
  const destination = await bridge.invoke('open_recent_workbook', { path: saved.path });
  await bridge.invoke('write_workbook', { token: destination.token, data: null, bytes: tampered });
  const refused = await failure(host.openWorkbookPath(saved.path));
  t.check('a tampered package is refused with the integrity message',
    at > 0 && refused === 'Vemra Tallomy content integrity check failed.', String(refused));
  t.check('the current file is kept', host.getCurrentEvidence().token === reopened.token);

  host.setDirty(true, 'marks.vtaly');
  t.check('the window title carries the name and the mark', document.title === 'marks.vtaly * — Vemra Tallomy', document.title);
  host.setDirty(false, 'marks.vtaly');
});
