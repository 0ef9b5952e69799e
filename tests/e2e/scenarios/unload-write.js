// The page's pagehide and unload listeners write a token of this run to local
// storage; the next run over the same folders reads it (unload-read.js).
// With busyOnClose=MS in the page's query the page is busy that long after its
// report, while the host asks it to unload: its unload begins late.
__vemraE2e.scenario(async function (t) {
  const token = Date.now() + '-' + Math.random().toString(36).slice(2);
  localStorage.setItem('vemraFolium.e2eUnloadToken', token);
  for (const type of ['pagehide', 'unload']) {
    localStorage.removeItem('vemraFolium.e2eUnload.' + type);
    window.addEventListener(type, function () { localStorage.setItem('vemraFolium.e2eUnload.' + type, token); });
  }
  t.check('the token is stored before closing', localStorage.getItem('vemraFolium.e2eUnloadToken') === token);
  t.check('no listener ran before closing', localStorage.getItem('vemraFolium.e2eUnload.pagehide') === null);
  const busyMs = Number(new URLSearchParams(location.search).get('busyOnClose') || 0);
  setTimeout(function () {
    const end = Date.now() + busyMs;
    while (Date.now() < end);
  }, 0);
});
