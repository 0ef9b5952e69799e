// UI runtime part: the symbol picker, a grid of symbols under an anchor.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element, uniqueId, afterEvent } = parts.dom;

  const DEFAULT_SYMBOLS = Object.freeze([
    '©', '®', '™', '°', '±', '×', '÷', '≠', '≈', '≤', '≥', '∞', '√', 'π', 'Σ', 'Δ',
    'Ω', 'µ', '€', '£', '¥', '¢', '→', '←', '↑', '↓', '↔', '⇒', '▶', '⏹', '⏸', '✓',
    '✗', '★', '☆', '♥', '•', '…', '–', '—', '“', '”', '‘', '’', '«', '»', '§', '¶',
  ]);

  function openSymbolPicker(anchor, { symbols = DEFAULT_SYMBOLS, title = 'Symbols', closeLabel = 'Close', insertLabel = 'Insert symbol', onSelect, iconClose = '×', columns = 8, returnFocus } = {}) {
    const doc = anchor.ownerDocument;
    const count = Math.max(1, Math.floor(Number(columns) || 8));
    const titleId = uniqueId('vemra-ui-symbol-title');
    const node = element(doc, 'div', { className: 'vemra-ui-symbol-picker', attributes: { role: 'dialog', 'aria-labelledby': titleId } });
    const bar = element(doc, 'div', { className: 'vemra-ui-symbol-title-bar' });
    bar.appendChild(element(doc, 'span', { className: 'vemra-ui-symbol-title', text: title, attributes: { id: titleId } }));
    const closeButton = element(doc, 'button', { className: 'vemra-ui-symbol-close', text: iconClose, attributes: { type: 'button', 'aria-label': closeLabel, title: closeLabel } });
    bar.appendChild(closeButton);
    const grid = element(doc, 'div', { className: 'vemra-ui-symbol-grid' });
    grid.style.gridTemplateColumns = `repeat(${count}, 32px)`;
    for (const symbol of Array.isArray(symbols) ? symbols : []) {
      const text = String(symbol);
      grid.appendChild(element(doc, 'button', { className: 'vemra-ui-symbol', text, attributes: { type: 'button', title: `${insertLabel}: ${text}`, 'aria-label': `${insertLabel}: ${text}`, 'data-symbol': text } }));
    }
    node.append(bar, grid);
    doc.body.appendChild(node);

    let closed = false;
    function close() {
      if (closed) return;
      closed = true;
      parts.floating.closePopover(node, { remove: true });
    }
    node.addEventListener('vemra-ui-floating-dismiss', () => {
      node.dataset.vemraUiRemove = '1';
      closed = true;
    });
    // Presses inside keep the focus where the editor has it.
    node.addEventListener('mousedown', (event) => {
      if (event.target !== node.ownerDocument.activeElement) event.preventDefault();
    });
    closeButton.addEventListener('click', close);
    grid.addEventListener('click', (event) => {
      const button = event.target.closest('button[data-symbol]');
      if (!button) return;
      const symbol = button.dataset.symbol;
      close();
      if (typeof onSelect === 'function') onSelect(symbol, button);
    });
    node.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      close();
    });
    parts.menus.bindGridGallery(grid, { selector: 'button', columns: count, onEscape: close });
    parts.floating.openPopover(node, { anchor, returnFocus: returnFocus || anchor });
    const first = grid.querySelector('button');
    if (first) afterEvent(() => first.focus());
    return { node, close };
  }

  parts.symbolPicker = Object.freeze({ DEFAULT_SYMBOLS, openSymbolPicker });
})(typeof globalThis !== 'undefined' ? globalThis : this);
