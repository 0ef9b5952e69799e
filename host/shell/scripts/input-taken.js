(function () {
  'use strict';
  // Tells the shell each key and each mouse button press or release the page
  // has taken, before any page listener sees it: the shell hands the view the
  // input that came after it only then.
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.inputTaken;
  if (!handler) return;
  const tell = (what) => function (event) {
    if (event.isTrusted && (what === 'key' || event.pointerType === 'mouse')) handler.postMessage(what);
  };
  window.addEventListener('keydown', tell('key'), true);
  window.addEventListener('pointerdown', tell('pointer'), true);
  window.addEventListener('pointerup', tell('pointer'), true);
})();
