(function () {
  'use strict';
  // Tells the shell each key and each mouse button press or release the page
  // has taken, before any page listener sees it: the shell hands the view the
  // input that came after it only then. A keydown an input method made (229)
  // is no typed key's (the key is answered by its keyup), but shows the page
  // getting on. A button is answered once the frame after it was painted:
  // by then the view knows whether the page still has a text field focused,
  // so a key after a click that closed the cell's editor does not go into
  // the input method's composing for that editor.
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.inputTaken;
  if (!handler) return;
  const tellKey = (event) => {
    if (event.isTrusted) handler.postMessage(event.type === 'keyup' ? 'key-up' : event.keyCode === 229 ? 'composed' : 'key');
  };
  const tellPointer = (event) => {
    if (event.isTrusted && event.pointerType === 'mouse') requestAnimationFrame(() => setTimeout(() => handler.postMessage('pointer')));
  };
  window.addEventListener('keydown', tellKey, true);
  window.addEventListener('keyup', tellKey, true);
  window.addEventListener('pointerdown', tellPointer, true);
  window.addEventListener('pointerup', tellPointer, true);
})();
