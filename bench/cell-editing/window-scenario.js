// Times typing in the real window, for the window typing benchmark: on the
// formula sheet or on an empty one (the floor), as the page address says.
__vemraE2e.scenario(async function (t) {
  await t.editorStarted();
  const query = new URLSearchParams(location.search);
  const presses = Number(query.get('presses')) || 10;
  const figures = await window.VemraTypingBench.measure(query.get('sheet') === 'filled', presses).catch((error) => ({ error: String(error) }));
  console.log('vemra-typing ' + JSON.stringify(figures));
  t.check('key presses were timed', figures.first > 0 && figures.enter > 0, figures.error);
});
