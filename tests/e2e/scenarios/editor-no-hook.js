__vemraE2e.scenario(async function (t) {
  // Start-up runs the same; only the automation hook is missing.
  const grid = document.getElementById('gridCanvas');
  for (let i = 0; i < 200 && document.activeElement !== grid; i++) await t.wait(50);
  t.check('start-up completes without the hook', document.activeElement === grid);
  t.check('the automation hook is absent', typeof window.__vemraFoliumSmoke === 'undefined');
  t.check('no content security policy violation', t.violations.length === 0, t.violations.join('; '));
});
