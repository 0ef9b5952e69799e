// Desktop host object part: printing an HTML document from a hidden,
// sandboxed frame, so the print dialog is the web view's own.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});

  // A print dialog left open this long no longer holds the frame.
  const FRAME_LIFETIME_MS = 120000;
  const SANDBOX = 'allow-same-origin allow-modals';

  function printHtml(global, payload) {
    const doc = global.document;
    const html = payload && payload.html !== undefined && payload.html !== null ? String(payload.html) : '';
    const address = global.URL.createObjectURL(new global.Blob([html], { type: 'text/html' }));
    const frame = doc.createElement('iframe');
    frame.setAttribute('sandbox', SANDBOX);
    frame.setAttribute('aria-hidden', 'true');
    frame.tabIndex = -1;
    Object.assign(frame.style, {
      position: 'fixed', left: '0', top: '0', width: '1px', height: '1px', border: '0', opacity: '0', pointerEvents: 'none',
    });
    let removed = false;
    const timer = global.setTimeout(remove, FRAME_LIFETIME_MS);
    function remove() {
      if (removed) return;
      removed = true;
      global.clearTimeout(timer);
      frame.remove();
      global.URL.revokeObjectURL(address);
    }
    frame.addEventListener('load', () => {
      try {
        const view = frame.contentWindow;
        view.addEventListener('afterprint', remove);
        view.print();
      } catch (error) {
        console.error('[Vemra Tallomy] printing failed', error);
        remove();
      }
    });
    frame.src = address;
    doc.body.appendChild(frame);
    return Promise.resolve({ canceled: false, printDialog: true });
  }

  parts.printFrame = Object.freeze({ printHtml });
})(typeof globalThis !== 'undefined' ? globalThis : this);
