// UI runtime part: the small floating toolbar of a selected object.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element } = parts.dom;

  const MIN_SCALE = 0.05;
  const made = new WeakMap();

  function drawIcon(button, name, iconRenderer) {
    const drawn = typeof iconRenderer === 'function' ? iconRenderer(name) : null;
    if (drawn && typeof drawn === 'object' && drawn.nodeType) {
      button.appendChild(drawn);
      return;
    }
    const icons = root.VemraIcons;
    const holder = element(button.ownerDocument, 'span', { className: 'vemra-ui-object-toolbar-icon', attributes: { 'aria-hidden': 'true' } });
    // Markup comes from the icon registry (or the caller's renderer), never from outside text.
    if (typeof drawn === 'string') holder.innerHTML = drawn;
    else if (icons && typeof icons.svg === 'function') holder.innerHTML = icons.svg(name);
    button.appendChild(holder);
  }

  function renderObjectQuickToolbar({ container, actions, left = 0, top = 0, scale = 1, onAction, ariaLabel = 'Object tools', className, above, iconRenderer } = {}) {
    if (!container) return null;
    const previous = made.get(container);
    if (previous) previous.remove();
    const doc = container.ownerDocument;
    const toolbar = element(doc, 'div', { className: ['vemra-ui-object-toolbar', className].filter(Boolean).join(' '), attributes: { role: 'toolbar', 'aria-label': ariaLabel } });
    const factor = Math.max(MIN_SCALE, Number(scale) || 1);
    toolbar.style.left = `${Number(left) || 0}px`;
    toolbar.style.top = `${Number(top) || 0}px`;
    toolbar.style.transformOrigin = above ? 'left bottom' : 'left top';
    toolbar.style.transform = above ? `translateY(-100%) scale(${factor})` : `scale(${factor})`;
    for (const action of Array.isArray(actions) ? actions : []) {
      if (!action || action.hidden) continue;
      const label = action.title || action.label || action.id || '';
      const button = element(doc, 'button', { className: 'vemra-ui-object-toolbar-button', attributes: { type: 'button', title: label, 'aria-label': label, 'data-action': action.id } });
      button.disabled = Boolean(action.disabled);
      if (action.icon) drawIcon(button, action.icon, iconRenderer);
      else button.appendChild(element(doc, 'span', { text: label }));
      if (action.badge !== undefined && action.badge !== null && action.badge !== '' && action.badge !== 0) {
        button.appendChild(element(doc, 'span', { className: 'vemra-ui-object-toolbar-badge', text: action.badge }));
      }
      toolbar.appendChild(button);
    }
    for (const type of ['pointerdown', 'mousedown', 'dblclick', 'contextmenu']) toolbar.addEventListener(type, (event) => event.stopPropagation());
    toolbar.addEventListener('click', (event) => {
      event.stopPropagation();
      const button = event.target.closest('button');
      if (!button || button.disabled || !toolbar.contains(button)) return;
      if (typeof onAction === 'function') onAction(button.dataset.action, button, event);
    });
    container.appendChild(toolbar);
    made.set(container, toolbar);
    return toolbar;
  }

  parts.objectToolbar = Object.freeze({ renderObjectQuickToolbar });
})(typeof globalThis !== 'undefined' ? globalThis : this);
