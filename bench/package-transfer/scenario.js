// Runs in the real window (the end-to-end driver): a package of about the
// requested size is written, opened and saved again, each step timed, with
// the peak memory of the host and the web process over their use before it.
// Prints one line "BENCH {json}" for package-transfer.bench.js.
__vemraE2e.scenario(async function (t) {
  const options = window.VemraBenchOptions || { megabytes: 20 };
  const bridge = window.hostBridge;
  const host = window.vemraFolium;
  const layer = window.VemraKovenaPackageBrowser;
  const schema = window.VemraKovenaSchema;
  const owner = { firstName: 'Ana', lastName: 'Kos' };
  const results = {};

  // Text of letters and digits from a fixed generator: it compresses about as
  // little as typed notes, so the package stays near the requested size.
  function documentOfSize(megabytes) {
    const doc = schema.normalize('tallomy', new window.VemraWorkbookModel.WorkbookModel().toJSON());
    const alphabet = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789';
    let seed = 2463534242;
    const cells = [];
    const count = Math.round((megabytes * 1024 * 1024) / 134);
    for (let index = 0; index < count; index += 1) {
      let text = '';
      for (let k = 0; k < 40; k += 1) {
        seed ^= seed << 13; seed ^= seed >>> 17; seed ^= seed << 5;
        text += alphabet[(seed >>> 0) % alphabet.length];
      }
      cells.push([Math.floor(index / 8), index % 8, { v: text }]);
    }
    doc.sheets[0].cells = cells;
    return doc;
  }

  function toBase64(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary);
  }

  const measure = (name, step) => window.VemraBenchSteps.measure(results, name, step);

  // The editor's own start-up is over before the first step, so its work is
  // not counted in that step's time and memory.
  await t.editorStarted();
  const data = documentOfSize(options.megabytes);
  const saved = await measure('save new package (whole flow)', () =>
    host.saveWorkbook({ data, title: 'Bench', saveAs: false, studentOwner: null, locale: 'en', requestStudentOwner: async () => owner }));
  t.check('the package was saved', saved && saved.token && !saved.canceled, JSON.stringify(saved));
  await bridge.invoke('record_recent_workbook', { token: saved.token });

  const opened = await measure('open package (whole flow)', () => host.openWorkbookPath(saved.path));
  t.check('the package opened and verified', opened.verification && opened.verification.status === 'verified', JSON.stringify(opened.verification));
  opened.adopt();
  const bytes = opened.bytes;

  // The editor's own open (Ctrl+O, the dialog answering this package) up to
  // the frame after the one that paints the workbook.
  const shown = 'Bench.vtaly — Vemra Tallomy';
  t.check('the editor does not show the package yet', document.title !== shown, document.title);
  await measure('open and show in the editor (whole flow)', () => window.VemraBenchSteps.openAndShow(t, shown));
  results.packageMib = Math.round((bytes.length / 1048576) * 10) / 10;

  await measure('save package again (whole flow)', () =>
    host.saveWorkbook({ data: opened.data, title: 'Bench', saveAs: false, studentOwner: null, locale: 'en' }));

  // The transfers alone, binary and Base64 side by side on the same bytes.
  const reopened = await measure('open transfer, binary', () => bridge.invoke('open_recent_workbook', { path: saved.path }));
  t.check('the binary open reply carries the package bytes', reopened.packageBytes instanceof Uint8Array);
  const current = reopened.packageBytes;
  await measure('save transfer, binary', () => bridge.invoke('write_workbook', { token: reopened.token, data: null, bytes: current }));
  await measure('save transfer, Base64 in JSON', () =>
    bridge.invoke('write_workbook', { token: reopened.token, data: null, bytesBase64: toBase64(current) }));

  // The stored form of the workbook alone, ours beside the engine's own two-space print.
  const print = (window.VemraKovenaPackageBrowserParts || {}).jsonPrint;
  if (print) {
    for (let round = 1; round <= 2; round += 1) {
      await measure('print, one pass, round ' + round, () => print.twoSpaceBytes(data));
      await measure('print, engine two-space + encode, round ' + round, () => new TextEncoder().encode(JSON.stringify(data, null, 2)));
    }
  }
  console.log('BENCH ' + JSON.stringify(results));
});
