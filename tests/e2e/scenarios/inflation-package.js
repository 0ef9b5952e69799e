// A package whose 520 KB workbook entry inflates to 512 MiB (its directory
// declares 1 MiB), opened by the page's package layer in the real web view:
// the entry is inflated in slices and the reading stops one slice past what
// was declared, so the web process takes well under 100 MB more, and the
// package is refused.
__vemraE2e.scenario(async function (t) {
  const bridge = window.hostBridge;
  const path = new URLSearchParams(location.search).get('package');
  const base64 = await bridge.invoke('e2e_read_file', { path });
  const bytes = Uint8Array.from(atob(base64 || ''), function (c) { return c.charCodeAt(0); });
  t.check('the package is written and small', bytes.length > 500 * 1024 && bytes.length < 600 * 1024, String(bytes.length));

  // The most any web process grew above what it held before the opening.
  const extraKib = function (before, after) {
    return Math.max.apply(null, after.web.map(function (process, i) {
      return process.peakKib - (before.web[i] ? before.web[i].residentKib : process.peakKib);
    }));
  };
  const before = await bridge.invoke('e2e_memory', { reset: true });
  const core = window.VemraPackageCore;
  const reader = await core.open(bytes);
  const readRefusal = await reader.read('workbook.json').then(function () { return null; }, function (error) { return error.message; });
  const opening = await window.VemraKovenaPackageBrowser.inspect(bytes).then(function () { return null; }, function (error) { return error.message; });
  const after = await bridge.invoke('e2e_memory', {});
  t.check('the workbook entry is refused at its declared size',
    readRefusal === 'ZIP entry size does not match its directory: workbook.json', String(readRefusal));
  t.check('the package is refused', opening === 'Invalid Vemra Tallomy project package.', String(opening));
  const extra = extraKib(before, after);
  t.check('the web process took under 100 MB more', before.web.length > 0 && extra < 100 * 1000, extra + ' KiB');
  console.log('[inflation-package] web process peak above its start: ' + extra + ' KiB');
});
