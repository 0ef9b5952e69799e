// Desktop host object part: printing an HTML document from a hidden,
// sandboxed frame, so the print dialog is the web view's own. The host first
// sets the print up for the paper the document was laid out for.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});

  const SANDBOX = 'allow-same-origin allow-modals';
  // The web view lays a printed page out at 1.25 CSS pixels per point of paper.
  const PRINT_PIXELS_PER_INCH = 90;

  function printFrame(global, html) {
    const doc = global.document;
    const address = global.URL.createObjectURL(new global.Blob([html], { type: 'text/html' }));
    const frame = doc.createElement('iframe');
    frame.setAttribute('sandbox', SANDBOX);
    frame.setAttribute('aria-hidden', 'true');
    frame.tabIndex = -1;
    Object.assign(frame.style, {
      position: 'fixed', left: '0', top: '0', width: '1px', height: '1px', border: '0', opacity: '0', pointerEvents: 'none',
    });
    // Once loading is over (a print asked for during the load event waits for
    // its end and returns at once), the web view's print() returns only when
    // its dialog is answered and the pages are printed; a sandboxed frame gets
    // no afterprint: the frame goes then.
    frame.addEventListener('load', () =>
      global.setTimeout(() => {
        try {
          frame.contentWindow.print();
        } catch (error) {
          console.error('[Vemra Tallomy] printing failed', error);
        } finally {
          frame.remove();
          global.URL.revokeObjectURL(address);
        }
      })
    );
    frame.src = address;
    doc.body.appendChild(frame);
  }

  // payload: {html, title, fileName, pageSetup: {paperSize, orientation}}: a
  // printed file is proposed under `fileName` (else the title); with `pdf`
  // the host preselects its print-to-file printer, named in the answer.
  async function printHtml(global, invoke, payload, pdf) {
    const given = payload || {};
    const html = given.html !== undefined && given.html !== null ? String(given.html) : '';
    const setup = given.pageSetup || {};
    const prepared = await invoke('prepare_print', {
      paperSize: String(setup.paperSize || 'A4'),
      orientation: setup.orientation === 'landscape' ? 'landscape' : 'portrait',
      fileTitle: String(given.fileName || given.title || ''),
      pdf,
    });
    printFrame(global, html);
    return { canceled: false, printDialog: true, printer: (prepared && prepared.printer) || null };
  }

  parts.printFrame = Object.freeze({ printHtml, PRINT_PIXELS_PER_INCH });
})(typeof globalThis !== 'undefined' ? globalThis : this);
