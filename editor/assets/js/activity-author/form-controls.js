// Activity Author part: the small form controls every section of the
// inspector builds from. Texts always reach the page as text.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});

  function createControls(doc) {
    function el(tag, className, text) {
      const node = doc.createElement(tag);
      if (className) node.className = className;
      if (text !== undefined && text !== null) node.textContent = String(text);
      return node;
    }

    function field(label, control, wide) {
      const wrap = el('label', `vemra-author-field${wide ? ' wide' : ''}`);
      wrap.append(el('span', 'vemra-author-label', label), control);
      return wrap;
    }

    function input(value = '', type = 'text') {
      const node = el('input', 'vemra-author-input');
      node.type = type;
      node.value = String(value ?? '');
      return node;
    }

    function textarea(value = '', rows = 3) {
      const node = el('textarea', 'vemra-author-input');
      node.rows = rows;
      node.value = String(value ?? '');
      return node;
    }

    // options: [{ value, label }]; keeps the value when it is still offered.
    function fillSelect(node, options, value) {
      node.replaceChildren(...options.map((option) => {
        const item = el('option', '', option.label);
        item.value = option.value;
        return item;
      }));
      node.value = options.some((option) => option.value === value) ? value : options.length ? options[0].value : '';
    }

    function select(options, value) {
      const node = el('select', 'vemra-author-input');
      fillSelect(node, options, value);
      return node;
    }

    function check(label, checked) {
      const box = el('input');
      box.type = 'checkbox';
      box.checked = Boolean(checked);
      const wrap = el('label', 'vemra-author-check');
      wrap.append(box, el('span', '', label));
      return { wrap, box };
    }

    function button(label, handler, options = {}) {
      const node = el('button', `vemra-author-button${options.primary ? ' primary' : ''}`, label);
      node.type = 'button';
      if (options.title) {
        node.title = options.title;
        node.setAttribute('aria-label', options.title);
      }
      node.addEventListener('click', handler);
      return node;
    }

    function row(...children) {
      const node = el('div', 'vemra-author-row');
      node.append(...children);
      return node;
    }

    function section(title) {
      const node = el('section', 'vemra-author-section');
      const head = el('h3', 'vemra-author-section-title');
      const name = el('span', '', title);
      const count = el('span', 'vemra-author-count');
      head.append(name, count);
      const body = el('div', 'vemra-author-section-body');
      node.append(head, body);
      return { node, count, body };
    }

    return Object.freeze({ el, field, input, textarea, select, fillSelect, check, button, row, section });
  }

  parts.formControls = Object.freeze({ createControls });
})(typeof globalThis !== 'undefined' ? globalThis : this);
