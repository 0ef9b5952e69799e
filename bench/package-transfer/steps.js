// Loaded into the real window before the package bench's scenarios: timing
// and peak memory of one step, and the editor's own open up to the frame that shows it.
(function () {
  'use strict';

  const SETTLE_MS = 1500;

  // Time and peak memory (MiB over the use before the step) of one step into
  // `results[name]`; a step answering `pageMs` keeps it beside its time.
  // Each step starts after a pause, as a user's would: the collector has
  // then dealt with what start-up or the step before left, which otherwise
  // either overlaps the step or lowers its rise by the memory it frees.
  async function measure(results, name, step) {
    const bridge = window.hostBridge;
    await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
    await bridge.invoke('e2e_memory', { reset: true });
    const before = await bridge.invoke('e2e_memory', {});
    const started = performance.now();
    const value = await step();
    const ms = performance.now() - started;
    const after = await bridge.invoke('e2e_memory', {});
    const rise = (a, b) => Math.max(0, (a.peakKib - b.residentKib) / 1024);
    const webRise = after.web.reduce((sum, web, i) => sum + rise(web, before.web[i] || web), 0);
    console.log('STEP ' + name + ' ' + Math.round(ms) + ' ms');
    results[name] = { ms: Math.round(ms), hostPeakMib: Math.round(rise(after.host, before.host)), webPeakMib: Math.round(webRise) };
    if (value && Number.isFinite(value.pageMs)) results[name].pageMs = Math.round(value.pageMs);
    return value;
  }

  // Ctrl+O (the test dialog answers the package) up to the frame after the one
  // that paints the workbook. The load sets the window title and asks for the
  // editor's render in one task, so a frame asked when the title changes runs
  // its callback right after that render; the next frame starts once the web
  // view has presented the rendered one (the step's end). `pageMs` is the
  // page's own work: up to the load, and the render within its frame; the
  // rest is waiting for the web view to begin and present frames.
  async function openAndShow(t, title) {
    const element = document.querySelector('title');
    let pageMs = null;
    let framed = null;
    const shown = new Promise((resolve) => { framed = resolve; });
    const started = performance.now();
    const observer = new MutationObserver(() => {
      if (document.title !== title || pageMs !== null) return;
      const loaded = performance.now();
      pageMs = loaded - started;
      requestAnimationFrame((frameStart) => {
        pageMs += performance.now() - Math.max(frameStart, loaded);
        requestAnimationFrame(() => framed(true));
      });
    });
    observer.observe(element, { childList: true, characterData: true, subtree: true });
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'o', ctrlKey: true, bubbles: true, cancelable: true }));
    const done = await Promise.race([shown, t.wait(120000).then(() => false)]);
    observer.disconnect();
    t.check('the editor shows the package', done && document.title === title, document.title);
    return { pageMs };
  }

  window.VemraBenchSteps = Object.freeze({ measure, openAndShow });
})();
