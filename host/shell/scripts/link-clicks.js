(function () {
  'use strict';
  // Links meant for a new window (or Ctrl/Shift-clicked) that lead outside
  // open in the user's default application.
  const externalSchemes = new Set(['http:', 'https:', 'mailto:', 'tel:']);

  function linkOf(event) {
    const path = typeof event.composedPath === 'function' ? event.composedPath() : [];
    for (const node of path) {
      if (node && node.nodeType === 1 && (node.localName === 'a' || node.localName === 'area') && node.hasAttribute('href')) return node;
    }
    return null;
  }

  function targetOf(link) {
    if (link.hasAttribute('target')) return link.getAttribute('target');
    const base = document.querySelector('base[target]');
    return base ? base.getAttribute('target') : '';
  }

  window.addEventListener('click', function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.altKey || event.metaKey) return;
    const link = linkOf(event);
    if (!link || !link.href) return;
    if (targetOf(link) !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let scheme;
    try {
      scheme = new URL(link.href).protocol;
    } catch (error) {
      return;
    }
    if (!externalSchemes.has(scheme)) return;
    event.preventDefault();
    window.hostBridge.invoke('open_external_url', { url: link.href }).catch(function (error) {
      console.error(error);
    });
  });
})();
