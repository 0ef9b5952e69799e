// UI runtime part: the generic properties dialog, one row per field, and
// reading its values back.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element, nextFrame, uniqueId } = parts.dom;

  const DEFAULT_TEXTAREA_ROWS = 4;
  const MIN_TEXTAREA_ROWS = 2;
  const fieldKey = (field) => String(field.key || '');

  function optionEntries(options) {
    return (Array.isArray(options) ? options : []).map((option) =>
      option && typeof option === 'object' ? { value: String(option.value), label: String(option.label === undefined ? option.value : option.label) } : { value: String(option), label: String(option) },
    );
  }

  function labelledRow(doc, field, control) {
    const id = uniqueId('vemra-ui-field');
    control.id = id;
    control.dataset.fieldKey = fieldKey(field);
    const row = element(doc, 'div', { className: 'vemra-ui-field-row' });
    row.appendChild(element(doc, 'label', { className: 'vemra-ui-field-label', text: field.label || field.key || '', attributes: { for: id } }));
    row.appendChild(control);
    return row;
  }

  function inputRow(doc, field, type) {
    const input = element(doc, 'input', { className: 'text-field vemra-ui-field-input', attributes: { type, placeholder: field.placeholder } });
    if (type === 'number') {
      for (const name of ['min', 'max', 'step']) if (field[name] !== undefined) input.setAttribute(name, String(field[name]));
    }
    input.value = field.value === undefined || field.value === null ? '' : String(field.value);
    return labelledRow(doc, field, input);
  }

  function checkboxRow(doc, field) {
    const row = element(doc, 'label', { className: 'vemra-ui-field-check' });
    const box = element(doc, 'input', { attributes: { type: 'checkbox' } });
    box.checked = Boolean(field.value);
    box.dataset.fieldKey = fieldKey(field);
    row.append(box, element(doc, 'span', { text: field.label || field.key || '' }));
    return row;
  }

  function textareaRow(doc, field) {
    const area = element(doc, 'textarea', { className: 'text-field vemra-ui-field-textarea', attributes: { placeholder: field.placeholder } });
    area.rows = Math.max(MIN_TEXTAREA_ROWS, Math.floor(Number(field.rows) || DEFAULT_TEXTAREA_ROWS));
    area.value = field.value === undefined || field.value === null ? '' : String(field.value);
    return labelledRow(doc, field, area);
  }

  function selectRow(doc, field) {
    const select = element(doc, 'select', { className: 'text-field vemra-ui-field-select' });
    for (const option of optionEntries(field.options)) select.appendChild(element(doc, 'option', { text: option.label, attributes: { value: option.value } }));
    if (field.value !== undefined && field.value !== null) select.value = String(field.value);
    return labelledRow(doc, field, select);
  }

  // A searchable list of families; the value read back is the unchecked ones.
  function fontsRow(doc, field) {
    const labels = field.labels || {};
    const lower = (name) => String(name).toLocaleLowerCase();
    const required = new Set((field.required || []).map(lower));
    const used = new Set((field.used || []).map(lower));
    const unchecked = new Set((Array.isArray(field.value) ? field.value : []).map(lower));
    const families = Array.isArray(field.families) ? field.families.map(String) : [];

    const row = element(doc, 'div', { className: 'vemra-ui-fonts-field' });
    row.dataset.fieldKey = fieldKey(field);
    if (field.label) row.appendChild(element(doc, 'div', { className: 'vemra-ui-field-label', text: field.label }));
    const tools = element(doc, 'div', { className: 'vemra-ui-fonts-tools' });
    const search = element(doc, 'input', { className: 'text-field', attributes: { type: 'search', placeholder: labels.search || 'Search', 'aria-label': labels.search || 'Search' } });
    const allButton = element(doc, 'button', { className: 'dialog-button', text: labels.all || 'All', attributes: { type: 'button' } });
    const usedButton = element(doc, 'button', { className: 'dialog-button', text: labels.used || 'Used', attributes: { type: 'button' } });
    const counter = element(doc, 'span', { className: 'vemra-ui-fonts-counter', attributes: { 'aria-live': 'polite' } });
    tools.append(search, allButton, usedButton, counter);
    const list = element(doc, 'div', { className: 'vemra-ui-fonts-list', attributes: { role: 'group' } });
    row.append(tools, list);

    const boxes = families.map((family) => {
      const key = lower(family);
      const line = element(doc, 'label', { className: 'vemra-ui-fonts-item' });
      const box = element(doc, 'input', { attributes: { type: 'checkbox' } });
      box.checked = required.has(key) || !unchecked.has(key);
      box.disabled = required.has(key);
      box.dataset.family = family;
      line.append(box, element(doc, 'span', { text: family }));
      if (required.has(key) || used.has(key)) {
        line.appendChild(element(doc, 'span', { className: 'vemra-ui-fonts-mark', text: required.has(key) ? labels.required || 'Required' : labels.usedMark || 'Used' }));
      }
      list.appendChild(line);
      return box;
    });

    const countText = () => {
      counter.textContent = `${boxes.filter((box) => box.checked).length} / ${boxes.length}`;
    };
    const tick = (keep) => {
      for (const box of boxes) if (!box.disabled) box.checked = keep(lower(box.dataset.family));
      countText();
    };
    list.addEventListener('change', countText);
    allButton.addEventListener('click', () => tick(() => true));
    usedButton.addEventListener('click', () => tick((key) => used.has(key)));
    search.addEventListener('input', () => {
      const text = lower(search.value.trim());
      for (const box of boxes) box.parentElement.classList.toggle('hidden', Boolean(text) && !lower(box.dataset.family).includes(text));
    });
    countText();
    row.readUnchecked = () => boxes.filter((box) => !box.checked).map((box) => box.dataset.family);
    return row;
  }

  const ROW_BUILDERS = {
    section: (doc, field) => element(doc, 'h3', { className: 'vemra-ui-field-section', text: field.label || '' }),
    checkbox: checkboxRow,
    textarea: textareaRow,
    select: selectRow,
    number: (doc, field) => inputRow(doc, field, 'number'),
    password: (doc, field) => inputRow(doc, field, 'password'),
    text: (doc, field) => inputRow(doc, field, 'text'),
    fonts: fontsRow,
  };

  function readValues(body) {
    const values = {};
    for (const control of body.querySelectorAll('[data-field-key]')) {
      const key = control.dataset.fieldKey;
      if (control.classList.contains('vemra-ui-fonts-field')) values[key] = control.readUnchecked();
      else if (control.type === 'checkbox') values[key] = control.checked;
      else if (control.type === 'number') values[key] = control.value === '' ? '' : Number(control.value);
      else values[key] = control.value;
    }
    return values;
  }

  function openPropertiesDialog({ title = 'Properties', fields, cancelLabel = 'Cancel', applyLabel = 'Apply', moreLabel, onMore, onApply, onCancel, appendTo } = {}) {
    let dialog = null;
    const values = () => readValues(dialog.body);
    dialog = parts.dialog.createDialog({
      title,
      cancelLabel,
      applyLabel,
      showHeaderClose: true,
      cardClass: 'vemra-ui-properties-card',
      onCancel,
      onApply: () => (typeof onApply === 'function' ? onApply(values(), result) : true),
      appendTo,
    });
    const doc = dialog.card.ownerDocument;
    for (const field of Array.isArray(fields) ? fields : []) {
      if (!field || typeof field !== 'object') continue;
      const build = ROW_BUILDERS[field.type] || ROW_BUILDERS.text;
      dialog.body.appendChild(build(doc, field));
    }
    if (moreLabel) {
      const more = element(doc, 'button', { className: 'dialog-button vemra-ui-dialog-more', text: moreLabel, attributes: { type: 'button' } });
      more.addEventListener('click', () => {
        if (typeof onMore === 'function') onMore(values(), result);
      });
      dialog.footer.insertBefore(more, dialog.footer.firstChild);
    }
    const result = { ...dialog, values };
    nextFrame(() => {
      const first = dialog.body.querySelector('input:not([type="checkbox"]):not([type="search"]):not([disabled]), textarea, select');
      if (first) first.focus();
    });
    return result;
  }

  parts.propertiesDialog = Object.freeze({ openPropertiesDialog });
})(typeof globalThis !== 'undefined' ? globalThis : this);
