// As unload-write.js, but the page is busy when the window is asked to close:
// its unload begins late, and what its listeners write must still be kept.
__vemraE2e.scenario(async function (t) {
  const token = Date.now() + '-' + Math.random().toString(36).slice(2);
  localStorage.setItem('vemraFolium.e2eUnloadToken', token);
  for (const type of ['pagehide', 'unload']) {
    localStorage.removeItem('vemraFolium.e2eUnload.' + type);
    window.addEventListener(type, function () { localStorage.setItem('vemraFolium.e2eUnload.' + type, token); });
  }
  t.check('the token is stored before closing', localStorage.getItem('vemraFolium.e2eUnloadToken') === token);
  // Runs after the report, while the host asks the page to unload.
  setTimeout(function () {
    const end = Date.now() + 3000;
    while (Date.now() < end);
  }, 0);
});
