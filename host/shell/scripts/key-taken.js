(function () {
  'use strict';
  // Tells the shell each key the page has taken, before any page listener
  // sees it: pointer input that came after keys waits for them in the shell.
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.keyTaken;
  if (!handler) return;
  window.addEventListener('keydown', function (event) {
    if (event.isTrusted) handler.postMessage(0);
  }, true);
})();
