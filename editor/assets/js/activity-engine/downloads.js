// Activity runtime part: where an export goes. Through the host's save
// dialog when the page has one (the user may cancel it); otherwise a download
// through a temporary object address, released shortly after the click has
// taken it.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const RELEASE_AFTER_MS = 1200;

  function extensionOf(name) {
    const dot = name.lastIndexOf('.');
    return dot < 0 ? '' : name.slice(dot + 1);
  }

  // What a save came to; a failed one rejects with the reason.
  const SAVED = 'saved';
  const CANCELED = 'canceled';

  // deps: doc, URL, Blob, timers, host (the desktop host object or null).
  function createSaveFile(deps) {
    return async function saveFile(name, text, mime) {
      const host = deps.host;
      if (host && typeof host.exportText === 'function') {
        const kind = extensionOf(name);
        const result = await host.exportText({ kind, title: name.slice(0, name.length - kind.length - 1), text });
        return result && result.canceled === true ? CANCELED : SAVED;
      }
      const address = deps.URL.createObjectURL(new deps.Blob([text], { type: mime }));
      const link = deps.doc.createElement('a');
      link.href = address;
      link.download = name;
      link.hidden = true;
      deps.doc.body.append(link);
      link.click();
      link.remove();
      deps.timers.setTimeout(() => deps.URL.revokeObjectURL(address), RELEASE_AFTER_MS);
      return SAVED;
    };
  }

  parts.downloads = Object.freeze({ createSaveFile, RELEASE_AFTER_MS, SAVED, CANCELED });
})(typeof globalThis !== 'undefined' ? globalThis : this);
