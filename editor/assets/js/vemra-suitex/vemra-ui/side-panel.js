// UI runtime part: the right-hand side panel; one is open at a time.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element, uniqueId } = parts.dom;

  const OPEN_CLASS = 'vemra-ui-side-panel-open';
  const DEFAULT_BOUNDS = Object.freeze({ top: 128, bottom: 28, width: 390 });
  const MIN_WIDTH = 280;

  let openPanel = null;

  // Bounds are in interface pixels: the page's interface scale grows them with the ribbon.
  const pixels = (value, fallback, least) => `calc(${Math.max(least, Number.isFinite(Number(value)) && value !== null && value !== '' ? Number(value) : fallback)}px * var(--vemra-interface-scale, 1))`;

  function createSidePanel({
    title = '',
    panelClass,
    bodyClass,
    cancelLabel = 'Cancel',
    applyLabel = 'Apply',
    closeLabel = 'Close',
    showFooter = true,
    showCancel = true,
    showApply = true,
    icon,
    onCancel,
    onApply,
    onClose,
    appendTo,
    width = DEFAULT_BOUNDS.width,
    top = DEFAULT_BOUNDS.top,
    bottom = DEFAULT_BOUNDS.bottom,
  } = {}) {
    if (openPanel) openPanel.close('cancel');
    const doc = (appendTo && appendTo.ownerDocument) || root.document;
    const headingId = uniqueId('vemra-ui-side-panel-title');
    const panel = element(doc, 'aside', { className: ['vemra-ui-side-panel', panelClass].filter(Boolean).join(' '), attributes: { role: 'complementary' } });
    const header = element(doc, 'header', { className: 'vemra-ui-side-panel-header' });
    if (icon) header.appendChild(element(doc, 'span', { className: 'vemra-ui-side-panel-icon', attributes: { 'data-lucide': icon, 'aria-hidden': 'true' } }));
    const heading = element(doc, 'h2', { className: 'vemra-ui-side-panel-title', text: title, attributes: { id: headingId } });
    const closeButton = element(doc, 'button', { className: 'dialog-close', attributes: { type: 'button', 'aria-label': closeLabel, title: closeLabel } });
    closeButton.appendChild(element(doc, 'span', { attributes: { 'data-lucide': 'x', 'aria-hidden': 'true' } }));
    header.append(heading, closeButton);
    const body = element(doc, 'div', { className: ['vemra-ui-side-panel-body', bodyClass].filter(Boolean).join(' ') });
    panel.append(header, body);
    let footer = null;
    if (showFooter) {
      footer = element(doc, 'footer', { className: 'dialog-actions vemra-ui-side-panel-footer' });
      if (showCancel) footer.appendChild(element(doc, 'button', { className: 'dialog-button', text: cancelLabel, attributes: { type: 'button', 'data-panel-action': 'cancel' } }));
      if (showApply) footer.appendChild(element(doc, 'button', { className: 'dialog-button primary', text: applyLabel, attributes: { type: 'button', 'data-panel-action': 'apply' } }));
      panel.appendChild(footer);
    }

    function setTitle(text) {
      heading.textContent = text === null || text === undefined ? '' : String(text);
      if (heading.textContent) panel.setAttribute('aria-labelledby', headingId);
      else {
        panel.removeAttribute('aria-labelledby');
        panel.setAttribute('aria-label', 'Properties');
      }
    }

    function setBounds(bounds = {}) {
      if (bounds.top !== undefined) panel.style.top = pixels(bounds.top, DEFAULT_BOUNDS.top, 0);
      if (bounds.bottom !== undefined) panel.style.bottom = pixels(bounds.bottom, DEFAULT_BOUNDS.bottom, 0);
      if (bounds.width !== undefined) {
        const wide = pixels(bounds.width, DEFAULT_BOUNDS.width, MIN_WIDTH);
        panel.style.width = `min(${wide}, calc(100vw - 48px))`;
      }
    }

    let closed = false;
    function remove() {
      if (closed) return false;
      closed = true;
      doc.removeEventListener('keydown', onKeyDown, true);
      panel.remove();
      if (openPanel === handle) {
        openPanel = null;
        doc.body.classList.remove(OPEN_CLASS);
      }
      return true;
    }

    function close(action = 'cancel') {
      if (!remove()) return;
      const done = action === 'apply' ? onApply : onCancel;
      if (typeof done === 'function') done();
      if (typeof onClose === 'function') onClose(action);
    }

    function destroy(reason = 'destroy') {
      if (!remove()) return;
      if (typeof onClose === 'function') onClose(reason);
    }

    function onKeyDown(event) {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      event.preventDefault();
      event.stopPropagation();
      close('cancel');
    }

    closeButton.addEventListener('click', () => close('cancel'));
    if (footer) {
      footer.addEventListener('click', (event) => {
        const button = event.target.closest('[data-panel-action]');
        if (button) close(button.dataset.panelAction);
      });
    }

    setTitle(title);
    setBounds({ top, bottom, width });
    const handle = { panel, header, body, footer, close, destroy, setTitle, setBounds };
    openPanel = handle;
    (appendTo || doc.body).appendChild(panel);
    doc.body.classList.add(OPEN_CLASS);
    doc.addEventListener('keydown', onKeyDown, true);
    const icons = root.VemraIcons;
    if (icons && typeof icons.hydrate === 'function') icons.hydrate(panel);
    return handle;
  }

  parts.sidePanel = Object.freeze({ createSidePanel });
})(typeof globalThis !== 'undefined' ? globalThis : this);
