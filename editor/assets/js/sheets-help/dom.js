// Small DOM helpers of the help panel: every text is set as text.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpParts || (root.VemraFoliumHelpParts = {});

  function el(doc, tag, className, text) {
    const node = doc.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined && text !== null) node.textContent = String(text);
    return node;
  }

  function button(doc, className, text, onClick) {
    const node = el(doc, 'button', className, text);
    node.type = 'button';
    if (onClick) node.addEventListener('click', onClick);
    return node;
  }

  // Instructions hold paragraphs separated by a blank line.
  function paragraphs(doc, text, className) {
    return String(text ?? '').split(/\n\s*\n/).filter((part) => part.trim()).map((part) => el(doc, 'p', className, part.trim()));
  }

  function header(doc, title, closeLabel, onClose) {
    const bar = el(doc, 'div', 'side-panel-header sheets-help-header');
    bar.append(el(doc, 'h2', '', title));
    const close = button(doc, 'dialog-close', '', onClose);
    close.setAttribute('aria-label', closeLabel);
    close.title = closeLabel;
    close.append(el(doc, 'span', 'sheets-help-close-glyph', '×'));
    close.firstChild.setAttribute('aria-hidden', 'true');
    bar.append(close);
    return bar;
  }

  parts.dom = Object.freeze({ el, button, paragraphs, header });
})(typeof globalThis !== 'undefined' ? globalThis : this);
