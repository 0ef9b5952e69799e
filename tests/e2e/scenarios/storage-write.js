__vemraE2e.scenario(async function (t) {
  localStorage.setItem('vemraFolium.e2eRestart', 'kept across runs');
  t.check('local storage written', localStorage.getItem('vemraFolium.e2eRestart') === 'kept across runs');
});
