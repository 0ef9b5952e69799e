(function () {
  'use strict';
  // Tells the shell each key and each mouse button press or release the page
  // has taken, before any page listener sees it: the shell hands the view the
  // input that came after it only then. A keydown an input method made (229)
  // is no typed key's: its key is answered by its keyup.
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.inputTaken;
  if (!handler) return;
  const tell = (what) => function (event) {
    if (!event.isTrusted) return;
    if (what === 'pointer' ? event.pointerType === 'mouse' : event.keyCode !== 229 || what === 'key-up') handler.postMessage(what);
  };
  window.addEventListener('keydown', tell('key'), true);
  window.addEventListener('keyup', tell('key-up'), true);
  window.addEventListener('pointerdown', tell('pointer'), true);
  window.addEventListener('pointerup', tell('pointer'), true);
})();
