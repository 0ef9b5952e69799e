__vemraE2e.scenario(async function (t) {
  const kept = localStorage.getItem('vemraFolium.e2eRestart');
  t.check('local storage survives a restart', kept === 'kept across runs', String(kept));
});
