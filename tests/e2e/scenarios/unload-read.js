// After the window of unload-write.js closed: its pagehide and unload listeners
// ran, and what they wrote to local storage was kept.
__vemraE2e.scenario(async function (t) {
  const token = localStorage.getItem('vemraFolium.e2eUnloadToken');
  t.check('the first run stored its token', Boolean(token), String(token));
  for (const type of ['pagehide', 'unload']) {
    const written = localStorage.getItem('vemraFolium.e2eUnload.' + type);
    t.check('the ' + type + ' listener ran on closing and its write was kept', Boolean(token) && written === token, String(written));
  }
});
