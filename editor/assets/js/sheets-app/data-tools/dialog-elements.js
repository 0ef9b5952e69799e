// What the data tools' panels and dialogs share: building their controls
// (texts reach the page only as text), reading a range field, naming the
// columns of a range, and opening and closing a dialog.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installDialogElements(app) {
    const doc = app.document;
    const state = app.state;
    const byId = (id) => doc.getElementById(id);

    // options: className, text, attributes (set as attributes), properties (set on the node).
    app.buildElement = function (tag, options = {}, children = []) {
      const node = doc.createElement(tag);
      if (options.className) node.className = options.className;
      if (options.text !== undefined) node.textContent = String(options.text);
      for (const [name, value] of Object.entries(options.attributes || {})) node.setAttribute(name, String(value));
      Object.assign(node, options.properties || {});
      node.append(...children);
      return node;
    };

    // A <select> of [value, text] choices with one chosen.
    app.buildChoice = function (choices, chosen, attributes = {}) {
      const options = choices.map(([value, label]) => app.buildElement('option', { text: label, properties: { value: String(value) } }));
      const select = app.buildElement('select', { className: 'text-field', attributes }, options);
      select.value = String(chosen);
      return select;
    };

    // A labelled field: the label's text above its control.
    app.buildLabelledField = (label, control) => app.buildElement('label', { className: 'data-tool-field' }, [app.buildElement('span', { text: label }), control]);

    // The range a field names as an address pair with at least two rows, else null.
    app.dialogRangeOf = function (text) {
      const parsed = app.parseNameBox(text);
      if (!parsed) return null;
      const area = app.engines.model.normalizeRange({ minRow: parsed.a.row, minCol: parsed.a.col, maxRow: parsed.b.row, maxCol: parsed.b.col });
      return area.maxRow > area.minRow ? area : null;
    };

    // [column, name] for each column of the range: the first row's text when
    // headers are used and the cell shows any, else the column letters.
    app.rangeColumnChoices = function (area, useHeaders) {
      const sheet = state.workbook.activeSheet();
      const letters = app.engines.formula.indexToColLetters;
      const choices = [];
      for (let col = area.minCol; col <= area.maxCol; col += 1) {
        const header = useHeaders ? app.displayValue(sheet, area.minRow, col).trim() : '';
        choices.push([col, header || letters(col)]);
      }
      return choices;
    };

    app.openDataToolModal = function (id) {
      const modal = byId(id);
      if (!modal) return null;
      modal.classList.remove('hidden');
      return modal;
    };

    // The focus goes back to what opened the dialog (the UI runtime watches every modal dialog).
    app.closeDataToolModal = function (id) {
      const modal = byId(id);
      if (!modal || modal.classList.contains('hidden')) return;
      modal.classList.add('hidden');
    };

    // Escape and the close and cancel buttons close the dialog (a press on the
    // backdrop presses the close button), then onClose runs; Enter outside a
    // list applies.
    app.bindDataToolModal = function (id, apply, { onClose } = {}) {
      const modal = byId(id);
      if (!modal) return;
      const close = () => {
        app.closeDataToolModal(id);
        if (typeof onClose === 'function') onClose();
      };
      modal.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
          event.preventDefault();
          close();
        } else if (event.key === 'Enter' && event.target.tagName === 'INPUT' && event.target.type === 'text') {
          event.preventDefault();
          apply();
        }
      });
      for (const suffix of ['Close', 'Cancel']) {
        const button = byId(id.replace(/Modal$/, suffix));
        if (button) button.addEventListener('click', close);
      }
      const applyButton = byId(id.replace(/Modal$/, 'Apply'));
      if (applyButton) applyButton.addEventListener('click', () => apply());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
