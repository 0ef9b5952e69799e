(function () {
  'use strict';
  // Runs the scenario registered with __vemraE2e.scenario once the page has
  // loaded, and reports every check to the driver.
  const violations = [];
  document.addEventListener('securitypolicyviolation', function (event) {
    violations.push(event.violatedDirective + ' ' + event.blockedURI);
  });
  const checks = [];
  let scenario = null;
  const api = {
    violations: violations,
    scenario: function (body) { scenario = body; },
    check: function (name, ok, detail) {
      checks.push({ name: String(name), ok: Boolean(ok), detail: detail === undefined ? '' : String(detail) });
    },
    wait: function (ms) { return new Promise(function (resolve) { setTimeout(resolve, ms); }); },
    // Polls every 50 ms until the predicate (which may answer a promise) holds or the
    // time (10 s unless given) is up; answers whether it held.
    until: async function (predicate, ms) {
      const end = Date.now() + (ms || 10000);
      while (Date.now() < end) {
        if (await predicate()) return true;
        await api.wait(50);
      }
      return Boolean(await predicate());
    },
    // Real X input through the driver: steps such as ['type', '1E+10'],
    // ['key', 'Return'] or ['click', x, y].
    xdotool: function () {
      return window.hostBridge.invoke('e2e_xdotool', { steps: Array.prototype.slice.call(arguments) });
    },
    // The step that clicks the middle of an element.
    clickStep: function (node) {
      const box = node.getBoundingClientRect();
      return ['click', Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];
    },
    // Signs the owner prompt as Ana Kovač, telling the driver first that the
    // window is closing with a save.
    signAsOwner: function (owner) {
      owner.querySelector('[name="firstName"]').value = 'Ana';
      owner.querySelector('[name="lastName"]').value = 'Kovač';
      owner.querySelector('[name="confirm"]').checked = true;
      window.alert('closing with save');
      owner.requestSubmit();
    },
    // The editor's start-up ends with the first paint giving the grid the focus.
    editorStarted: async function () {
      const grid = document.getElementById('gridCanvas');
      for (let i = 0; i < 200 && document.activeElement !== grid; i++) await api.wait(50);
    },
  };
  Object.defineProperty(window, '__vemraE2e', { value: Object.freeze(api) });
  window.addEventListener('load', function () {
    Promise.resolve()
      .then(function () { return scenario ? scenario(api) : api.check('scenario registered', false); })
      .catch(function (error) { api.check('scenario ran to the end', false, error && error.stack ? error.stack : String(error)); })
      .then(function () { return window.hostBridge.invoke('e2e_report', { results: checks }); });
  });
})();
