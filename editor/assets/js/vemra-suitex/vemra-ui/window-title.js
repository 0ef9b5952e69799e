// UI runtime part: the document window's title from the document's state.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});

  const SEPARATOR = ' — ';

  function documentWindowTitle({ title, appName, dirty, recovered, readOnly, saving } = {}) {
    const name = typeof title === 'string' || typeof title === 'number' ? String(title).trim() : '';
    let label = (dirty ? '• ' : '') + (name || 'Untitled');
    const application = typeof appName === 'string' ? appName.trim() : '';
    if (application) label += SEPARATOR + application;
    if (saving) label += SEPARATOR + 'Saving…';
    if (recovered) label += SEPARATOR + 'Recovered';
    if (readOnly) label += SEPARATOR + 'Read-only';
    return label;
  }

  parts.windowTitle = Object.freeze({ documentWindowTitle });
})(typeof globalThis !== 'undefined' ? globalThis : this);
