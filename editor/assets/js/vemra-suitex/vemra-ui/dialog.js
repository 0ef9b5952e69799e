// UI runtime part: modal dialogs built on the fly, over a veil that fills
// the window, with Cancel and a primary Apply.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element, uniqueId } = parts.dom;

  function createDialog({
    title = '',
    overlayClass,
    cardClass,
    bodyClass,
    cancelLabel = 'Cancel',
    applyLabel = 'Apply',
    closeLabel = 'Close',
    showHeaderClose = false,
    icon,
    onCancel,
    onApply,
    appendTo,
  } = {}) {
    const doc = (appendTo && appendTo.ownerDocument) || root.document;
    const headingId = uniqueId('vemra-ui-dialog-title');
    const overlay = element(doc, 'div', { className: ['vemra-ui-dialog-layer', overlayClass].filter(Boolean).join(' '), attributes: { role: 'presentation' } });
    const card = element(doc, 'section', {
      className: ['dialog-card', 'vemra-ui-dialog-card', cardClass].filter(Boolean).join(' '),
      attributes: { role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': headingId },
    });
    const header = element(doc, 'header', { className: 'dialog-header vemra-ui-dialog-header' });
    if (icon) header.appendChild(element(doc, 'span', { className: 'vemra-ui-dialog-icon', attributes: { 'data-lucide': icon, 'aria-hidden': 'true' } }));
    header.appendChild(element(doc, 'h2', { className: 'dialog-title', text: title, attributes: { id: headingId } }));
    const body = element(doc, 'div', { className: ['dialog-body', 'vemra-ui-dialog-body', bodyClass].filter(Boolean).join(' ') });
    const footer = element(doc, 'footer', { className: 'dialog-actions vemra-ui-dialog-actions' });
    const cancelButton = element(doc, 'button', { className: 'dialog-button', text: cancelLabel, attributes: { type: 'button', 'data-dialog-action': 'cancel' } });
    const applyButton = element(doc, 'button', { className: 'dialog-button primary', text: applyLabel, attributes: { type: 'button', 'data-dialog-action': 'apply' } });
    footer.append(cancelButton, applyButton);
    card.append(header, body, footer);
    overlay.appendChild(card);

    let pending = false;
    let closed = false;
    let focusTrap = null;

    function close() {
      if (closed) return;
      closed = true;
      if (focusTrap) focusTrap.destroy();
      overlay.remove();
    }

    function cancel() {
      if (pending || closed) return;
      try {
        if (typeof onCancel === 'function') onCancel();
      } finally {
        close();
      }
    }

    async function apply() {
      if (pending || closed) return;
      pending = true;
      applyButton.disabled = true;
      let result;
      try {
        result = typeof onApply === 'function' ? await onApply() : true;
      } catch (error) {
        console.error('[Vemra UI] dialog apply failed', error);
        result = false;
      } finally {
        pending = false;
      }
      if (result === false) applyButton.disabled = false;
      else close();
    }

    if (showHeaderClose) {
      const closeButton = element(doc, 'button', { className: 'dialog-close', attributes: { type: 'button', 'aria-label': closeLabel, title: closeLabel, 'data-dialog-action': 'close' } });
      closeButton.appendChild(element(doc, 'span', { attributes: { 'data-lucide': 'x', 'aria-hidden': 'true' } }));
      closeButton.addEventListener('click', cancel);
      header.appendChild(closeButton);
    }
    cancelButton.addEventListener('click', cancel);
    applyButton.addEventListener('click', apply);
    overlay.addEventListener('click', (event) => {
      if (event.target === overlay) cancel();
    });
    overlay.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      event.preventDefault();
      event.stopPropagation();
      cancel();
    });

    (appendTo || doc.body).appendChild(overlay);
    const icons = root.VemraIcons;
    if (icons && typeof icons.hydrate === 'function') icons.hydrate(card);
    const a11y = root.VemraAccessibility;
    if (a11y && typeof a11y.bindDialogFocus === 'function') focusTrap = a11y.bindDialogFocus(card, { initialFocus: applyButton });
    else applyButton.focus();

    return { overlay, card, header, body, footer, close, focusTrap };
  }

  parts.dialog = Object.freeze({ createDialog });
})(typeof globalThis !== 'undefined' ? globalThis : this);
