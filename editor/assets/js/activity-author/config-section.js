// Activity Author part: the inspector's "Konfiguracija" section: the draft,
// JSON import and export, the preview, and the status line.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});

  function createConfigSection(session) {
    const ui = session.controls;
    const { node, body } = ui.section('Konfiguracija');
    const picker = ui.el('input');
    picker.type = 'file';
    picker.accept = 'application/json,.json';
    picker.hidden = true;
    const status = ui.el('p', 'vemra-author-status');
    status.setAttribute('role', 'status');
    status.setAttribute('aria-live', 'polite');
    body.append(
      ui.row(
        ui.button('Spremi skicu', () => session.saveDraftNow()),
        ui.button('Uvezi JSON', () => picker.click()),
        ui.button('Izvezi JSON', () => session.exportJSON()),
        ui.button('Preview aktivnosti', () => session.preview(), { primary: true }),
      ),
      picker,
      status,
    );
    picker.addEventListener('change', () => {
      const file = picker.files && picker.files[0];
      picker.value = '';
      if (file) session.importFile(file);
    });

    function show(text, isError) {
      status.textContent = text;
      status.classList.toggle('error', Boolean(isError));
    }

    return { node, show };
  }

  parts.configSection = Object.freeze({ createConfigSection });
})(typeof globalThis !== 'undefined' ? globalThis : this);
