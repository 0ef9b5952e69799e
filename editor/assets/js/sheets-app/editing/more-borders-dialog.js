// The More Borders dialog: a pen (style, width, colour), the six edges around
// a preview, four presets, and Apply as one undo step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDGES = Object.freeze([
    ['top', 'edgeTop', 'Top'],
    ['bottom', 'edgeBottom', 'Bottom'],
    ['left', 'edgeLeft', 'Left'],
    ['right', 'edgeRight', 'Right'],
    ['insideH', 'edgeInsideH', 'Inside horizontal'],
    ['insideV', 'edgeInsideV', 'Inside vertical'],
  ]);
  const PRESETS = Object.freeze([['none', 'none', 'None'], ['outline', 'borderOutline', 'Outline'], ['inside', 'inside', 'Inside'], ['all', 'all', 'All']]);
  const LINE_STYLES = Object.freeze([['solid', 'borderSolid', 'Solid'], ['dashed', 'borderDashed', 'Dashed'], ['dotted', 'borderDotted', 'Dotted'], ['double', 'borderDouble', 'Double']]);
  // How near an edge of the preview a click picks it.
  const HIT_REACH = 14;
  const FOCUSABLE = 'button:not([disabled]), select:not([disabled]), input:not([disabled])';

  parts.push(function installMoreBordersDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const text = (key, fallback) => app.t(key, fallback);
    let dialog = null;

    function element(tag, props = {}, children = []) {
      const node = doc.createElement(tag);
      for (const [name, value] of Object.entries(props)) {
        if (name === 'dataset') Object.assign(node.dataset, value);
        else if (name in node) node[name] = value;
        else node.setAttribute(name, value);
      }
      node.append(...children);
      return node;
    }

    function usableEdges() {
      const ranges = app.selectedRanges();
      return { insideH: ranges.some((range) => range.maxRow > range.minRow), insideV: ranges.some((range) => range.maxCol > range.minCol) };
    }

    function cssBorder(edge) {
      return edge ? `${edge.style === 'double' ? Math.max(3, edge.width) : edge.width}px ${edge.style} ${edge.color}` : '1px dashed var(--line)';
    }

    function render() {
      const { edges, pen, current } = dialog.edges;
      for (const button of dialog.body.querySelectorAll('[data-border-edge]')) {
        const name = button.dataset.borderEdge;
        button.setAttribute('aria-pressed', String(Boolean(edges[name])));
        button.classList.toggle('current', name === current);
      }
      const preview = dialog.preview;
      preview.style.borderTop = cssBorder(edges.top);
      preview.style.borderBottom = cssBorder(edges.bottom);
      preview.style.borderLeft = cssBorder(edges.left);
      preview.style.borderRight = cssBorder(edges.right);
      dialog.insideH.style.borderTop = dialog.usable.insideH ? cssBorder(edges.insideH) : 'none';
      dialog.insideV.style.borderLeft = dialog.usable.insideV ? cssBorder(edges.insideV) : 'none';
      dialog.style.value = pen.style;
      dialog.width.value = String(pen.width);
      dialog.color.value = pen.color;
      byId('borderRemoveEdge').disabled = !current || !edges[current];
    }

    function update(next) {
      dialog.edges = next;
      render();
    }

    function buildBody(body) {
      const style = element('select', { id: 'borderLineStyle', className: 'text-field' }, LINE_STYLES.map(([value, key, fallback]) => element('option', { value, textContent: text(key, fallback) })));
      const width = element('select', { id: 'borderLineWidth', className: 'text-field' }, [1, 2, 3, 4].map((value) => element('option', { value: String(value), textContent: `${value} px` })));
      const color = element('input', { id: 'borderLineColor', type: 'color', value: '#69756f' });
      color.setAttribute('aria-label', text('color', 'Colour'));
      const pen = element('div', { className: 'more-borders-pen' }, [
        element('label', {}, [text('lineStyle', 'Line style'), style]),
        element('label', {}, [text('width', 'Width'), width]),
        element('label', {}, [text('color', 'Colour'), color]),
      ]);
      const presets = element('div', { className: 'more-borders-presets', role: 'group' }, PRESETS.map(([value, key, fallback]) =>
        element('button', { type: 'button', className: 'dialog-button', dataset: { borderPreset: value }, textContent: text(key, fallback) })));
      presets.setAttribute('aria-label', text('borderPresetsLabel', 'Border presets'));
      const insideH = element('div', { className: 'more-borders-inside-h' });
      const insideV = element('div', { className: 'more-borders-inside-v' });
      const preview = element('div', { className: 'more-borders-preview', dataset: { borderHit: 'preview' } }, [insideH, insideV]);
      preview.setAttribute('aria-label', text('borderPreviewLabel', 'Border preview'));
      const edgeButtons = element('div', { className: 'more-borders-edges', role: 'group' }, EDGES.map(([value, key, fallback]) =>
        element('button', { type: 'button', className: 'dialog-button', dataset: { borderEdge: value }, textContent: text(key, fallback) })));
      edgeButtons.setAttribute('aria-label', text('borderEdgePickerLabel', 'Border edges'));
      const remove = element('button', { type: 'button', id: 'borderRemoveEdge', className: 'dialog-button', textContent: text('borderRemoveSelected', 'Remove selected edges') });
      body.replaceChildren(
        pen,
        element('div', { className: 'more-borders-label', textContent: text('borderPresets', 'Presets') }),
        presets,
        element('div', { className: 'more-borders-label', textContent: text('borderPreview', 'Preview') }),
        element('div', { className: 'more-borders-layout' }, [preview, edgeButtons]),
        element('p', { className: 'more-borders-help', textContent: text('borderPreviewHelp', 'Click an edge in the preview to add or remove it.') }),
        remove,
      );
      return { style, width, color, preview, insideH, insideV };
    }

    app.openMoreBordersDialog = function () {
      if (!app.ensureEditable('formatCells')) return false;
      const modal = byId('moreBordersModal');
      const body = byId('moreBordersModalBody');
      if (!modal || !body) return false;
      const sheet = state.workbook.activeSheet();
      const styleAt = (row, col) => {
        const cell = state.workbook.getCell(sheet, row, col);
        return (cell && cell.s) || {};
      };
      dialog = { body, usable: usableEdges(), edges: app.moreBorders.readEdges(app.selectedRanges()[0], styleAt), ...buildBody(body) };
      for (const button of body.querySelectorAll('[data-border-edge="insideH"], [data-border-edge="insideV"]')) button.disabled = !dialog.usable[button.dataset.borderEdge];
      render();
      modal.classList.remove('hidden');
      const first = body.querySelector(FOCUSABLE);
      if (first) first.focus();
      return true;
    };

    app.closeMoreBordersDialog = function () {
      const modal = byId('moreBordersModal');
      if (modal) modal.classList.add('hidden');
      dialog = null;
      const grid = byId('gridCanvas');
      if (grid) grid.focus({ preventScroll: true });
    };

    app.applyMoreBorders = function () {
      if (!dialog || !app.ensureEditable('formatCells')) return false;
      const chosen = dialog.edges;
      if (chosen.touched.length === 0) {
        app.closeMoreBordersDialog();
        return false;
      }
      const done = app.applyBorderEdges('More Borders', (range, row, col) => app.moreBorders.cellSides(chosen, range, row, col));
      if (done) app.closeMoreBordersDialog();
      return done;
    };
    app.showMoreBorders = app.openMoreBordersDialog;

    // The edge of the preview nearest a click, or '' when none is near.
    function previewEdgeAt(event) {
      const box = dialog.preview.getBoundingClientRect();
      const x = event.clientX - box.left;
      const y = event.clientY - box.top;
      const distances = [
        ['top', Math.abs(y)], ['bottom', Math.abs(box.height - y)], ['left', Math.abs(x)], ['right', Math.abs(box.width - x)],
        ['insideH', dialog.usable.insideH ? Math.abs(box.height / 2 - y) : Infinity], ['insideV', dialog.usable.insideV ? Math.abs(box.width / 2 - x) : Infinity],
      ].sort((a, b) => a[1] - b[1]);
      return distances[0][1] <= HIT_REACH ? distances[0][0] : '';
    }

    function onBodyClick(event) {
      const hit = event.target.closest('[data-border-hit]') ? previewEdgeAt(event) : '';
      if (hit) {
        update(app.moreBorders.chooseEdge(dialog.edges, hit));
        return;
      }
      const edge = event.target.closest('[data-border-edge]');
      const preset = event.target.closest('[data-border-preset]');
      if (edge && !edge.disabled) update(app.moreBorders.chooseEdge(dialog.edges, edge.dataset.borderEdge));
      else if (preset) update(app.moreBorders.applyPreset(dialog.edges, preset.dataset.borderPreset, dialog.usable));
      else if (event.target.closest('#borderRemoveEdge')) update(app.moreBorders.removeCurrent(dialog.edges));
    }

    function onBodyChange(event) {
      const id = event.target.id;
      if (id === 'borderLineStyle') update(app.moreBorders.changePen(dialog.edges, { style: event.target.value }));
      else if (id === 'borderLineWidth') update(app.moreBorders.changePen(dialog.edges, { width: Number(event.target.value) }));
      else if (id === 'borderLineColor') update(app.moreBorders.changePen(dialog.edges, { color: event.target.value.toLowerCase() }));
    }

    // Escape closes; Tab and Shift+Tab go round the dialog's own controls.
    function onKeyDown(event) {
      event.stopPropagation();
      if (event.key === 'Escape') {
        event.preventDefault();
        app.closeMoreBordersDialog();
        return;
      }
      if (event.key !== 'Tab') return;
      const controls = Array.from(event.currentTarget.querySelectorAll(FOCUSABLE)).filter((node) => node.offsetParent !== null);
      if (controls.length === 0) return;
      const at = controls.indexOf(doc.activeElement);
      const next = event.shiftKey ? (at <= 0 ? controls.length - 1 : at - 1) : (at === controls.length - 1 ? 0 : at + 1);
      event.preventDefault();
      controls[next].focus();
    }

    let bound = false;
    app.bindMoreBordersDialog = function () {
      const modal = byId('moreBordersModal');
      const body = byId('moreBordersModalBody');
      if (bound || !modal || !body) return;
      bound = true;
      body.addEventListener('click', (event) => dialog && onBodyClick(event));
      body.addEventListener('change', (event) => dialog && onBodyChange(event));
      modal.addEventListener('keydown', onKeyDown);
      for (const id of ['moreBordersClose', 'moreBordersCancel']) app.wireControl(id, 'click', () => app.closeMoreBordersDialog());
      app.wireControl('moreBordersApply', 'click', () => app.applyMoreBorders());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
