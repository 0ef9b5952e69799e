// UI runtime part: the interactive gradient editor: preview (drag to turn),
// type, the stop ramp with keyboard-movable handles, the selected stop's
// colour and position, geometry fields and the saved gradients.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const { element } = parts.dom;
  const gradient = parts.gradient;
  const presets = parts.gradientPresets;

  const DEFAULT_LABELS = Object.freeze({
    type: 'Type',
    linear: 'Linear',
    radial: 'Radial',
    diamond: 'Diamond',
    position: 'Position',
    delete: 'Delete',
    reverse: 'Reverse',
    saveGradient: 'Save gradient',
    savedGradients: 'Saved gradients',
    deleteSavedGradient: 'Delete saved gradient',
    rotateHint: 'Drag the preview to rotate the gradient.',
    stopsHint: 'Click the gradient to add a stop. Drag handles to move them; double-click an inner handle to remove it.',
    angle: 'Angle',
    radialShape: 'Radial shape',
    circle: 'Circle',
    ellipse: 'Ellipse',
    centerX: 'Center X (%)',
    centerY: 'Center Y (%)',
    radius: 'Radius (%)',
    radiusX: 'Radius X (%)',
    radiusY: 'Radius Y (%)',
  });
  const KEY_STEPS = Object.freeze({ ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -5, PageUp: 5 });
  const TURNING_TYPES = new Set(['linear', 'diamond']);

  const angleFrom = (centre, point) => {
    const degrees = (Math.atan2(point.x - centre.x, centre.y - point.y) * 180) / Math.PI;
    const turned = Math.round((((degrees % 360) + 360) % 360) * 10) / 10;
    return turned >= 360 ? 0 : turned;
  };

  function createGradientEditor({
    host,
    getStyle,
    applyStyle,
    fallback = '#ffffff',
    types = ['linear', 'radial'],
    labels = {},
    previewCss = gradient.previewCss,
    colorPickerSetup,
    iconsHydrate,
    maxStops = 10,
    onSelectionChange,
    presetStorageKey = presets.STORAGE_KEY,
  } = {}) {
    const doc = host.ownerDocument;
    const text = { ...DEFAULT_LABELS, ...labels };
    const storage = { key: presetStorageKey };
    let selected = 0;
    let view = null;
    const cleanups = [];

    const style = () => gradient.ensureStyle(getStyle(), fallback, { types });
    const stops = () => style().gradientStops;

    function listen(target, type, handler) {
      target.addEventListener(type, handler);
      cleanups.push(() => target.removeEventListener(type, handler));
    }

    function select(index, { focus = false } = {}) {
      selected = Math.max(0, Math.min(stops().length - 1, index));
      if (typeof onSelectionChange === 'function') onSelectionChange(selected);
      refresh();
      if (focus && view) {
        const handle = view.ramp.querySelector(`[data-stop-index="${selected}"]`);
        if (handle) handle.focus();
      }
    }

    function apply(next, meta, { rebuild = false } = {}) {
      applyStyle(gradient.ensureStyle(next, fallback, { types }), meta);
      if (rebuild) render();
      else refresh();
    }

    const withStops = (list) => ({ ...style(), gradientStops: list });

    function field(parent, caption, attributes) {
      const label = element(doc, 'label', { className: 'vemra-ui-gradient-field' });
      label.appendChild(element(doc, 'span', { text: caption }));
      const input = element(doc, 'input', { attributes });
      label.appendChild(input);
      parent.appendChild(label);
      return input;
    }

    function choice(parent, caption, options, value) {
      const label = element(doc, 'label', { className: 'vemra-ui-gradient-field' });
      label.appendChild(element(doc, 'span', { text: caption }));
      const box = element(doc, 'select');
      for (const [key, optionText] of options) box.appendChild(element(doc, 'option', { text: optionText, attributes: { value: key } }));
      box.value = value;
      label.appendChild(box);
      parent.appendChild(label);
      return box;
    }

    function offsetAt(event) {
      const box = view.ramp.getBoundingClientRect();
      return box.width > 0 ? ((event.clientX - box.left) / box.width) * 100 : 50;
    }

    function buildRamp() {
      const ramp = view.ramp;
      ramp.replaceChildren();
      const list = stops();
      list.forEach((stop, index) => {
        const inner = index > 0 && index < list.length - 1;
        const handle = element(doc, 'span', {
          className: 'vemra-ui-gradient-handle',
          attributes: {
            role: 'slider',
            tabindex: '0',
            'data-stop-index': index,
            'aria-label': `${text.position} ${index + 1}`,
            'aria-valuemin': inner ? Math.ceil(list[index - 1].offset + 1) : 0,
            'aria-valuemax': inner ? Math.floor(list[index + 1].offset - 1) : 100,
          },
        });
        ramp.appendChild(handle);
      });
    }

    function onRampPress(event) {
      if (event.button !== 0) return;
      const handle = event.target.closest('[data-stop-index]');
      if (handle) {
        const index = Number(handle.dataset.stopIndex);
        select(index);
        if (index > 0 && index < stops().length - 1) {
          view.dragging = { index, pointerId: event.pointerId };
          try {
            handle.setPointerCapture(event.pointerId);
          } catch {
            // Synthetic presses have nothing to capture.
          }
        }
        return;
      }
      const result = gradient.addStop(stops(), offsetAt(event), { maxStops });
      if (result.index < 0) return;
      selected = result.index;
      if (result.added) apply(withStops(result.stops), { kind: 'add-stop', index: result.index }, { rebuild: true });
      else select(result.index);
    }

    function onRampMove(event) {
      const drag = view && view.dragging;
      if (!drag || drag.pointerId !== event.pointerId) return;
      apply(withStops(gradient.moveStop(stops(), drag.index, Math.round(offsetAt(event) * 10) / 10)), { kind: 'drag-stop', index: drag.index });
    }

    function removeSelected(kind) {
      const result = gradient.removeStop(stops(), selected);
      if (!result.removed) return;
      selected = result.index;
      apply(withStops(result.stops), { kind, index: result.index }, { rebuild: true });
      select(selected, { focus: kind === 'remove-stop-keyboard' });
    }

    function onHandleKey(event) {
      const handle = event.target.closest('[data-stop-index]');
      if (!handle) return;
      const index = Number(handle.dataset.stopIndex);
      const list = stops();
      selected = index;
      if (event.key === 'Delete' || event.key === 'Backspace') {
        event.preventDefault();
        removeSelected('remove-stop-keyboard');
        return;
      }
      const inner = index > 0 && index < list.length - 1;
      let target = null;
      if (Object.prototype.hasOwnProperty.call(KEY_STEPS, event.key)) target = list[index].offset + KEY_STEPS[event.key];
      else if (event.key === 'Home' && inner) target = list[index - 1].offset + 1;
      else if (event.key === 'End' && inner) target = list[index + 1].offset - 1;
      if (target === null) return;
      event.preventDefault();
      if (!inner) return;
      apply(withStops(gradient.moveStop(list, index, target)), { kind: 'offset-keyboard', index });
      select(index, { focus: true });
    }

    function onPreviewPress(event) {
      if (event.button !== 0 || !TURNING_TYPES.has(style().gradientType)) return;
      const box = view.preview.getBoundingClientRect();
      const centre = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
      const turn = (at) => apply({ ...style(), gradientAngle: angleFrom(centre, { x: at.clientX, y: at.clientY }) }, { kind: 'drag-angle' });
      view.turning = { pointerId: event.pointerId, turn };
      try {
        view.preview.setPointerCapture(event.pointerId);
      } catch {
        // Synthetic presses have nothing to capture.
      }
      turn(event);
    }

    function buildGeometry(container, s) {
      const geometry = (key, caption, min, max) => {
        const input = field(container, caption, { type: 'number', min, max, step: '1', 'data-gradient-key': key, value: s[key] });
        listen(input, 'change', () => apply({ ...style(), [key]: Number(input.value) }, { kind: 'geometry', key }));
      };
      if (s.gradientType === 'radial') {
        const shape = choice(container, text.radialShape, [['circle', text.circle], ['ellipse', text.ellipse]], s.gradientShape);
        listen(shape, 'change', () => apply({ ...style(), gradientShape: shape.value }, { kind: 'geometry', key: 'gradientShape' }, { rebuild: true }));
      }
      if (s.gradientType !== 'linear') {
        geometry('gradientCenterX', text.centerX, 0, 100);
        geometry('gradientCenterY', text.centerY, 0, 100);
      }
      if (s.gradientType === 'radial' && s.gradientShape === 'ellipse') {
        geometry('gradientRadiusX', text.radiusX, 2, 300);
        geometry('gradientRadiusY', text.radiusY, 2, 300);
      } else if (s.gradientType === 'radial') geometry('gradientRadiusX', text.radius, 2, 300);
      if (s.gradientType !== 'radial') geometry('gradientAngle', text.angle, -360, 360);
    }

    function buildSaved(container) {
      container.replaceChildren();
      const list = presets.readPresets(storage);
      if (list.length === 0) {
        container.appendChild(element(doc, 'span', { className: 'vemra-ui-gradient-none', text: '—' }));
        return;
      }
      for (const entry of list) {
        const item = element(doc, 'span', { className: 'vemra-ui-gradient-saved' });
        const swatch = element(doc, 'button', { className: 'vemra-ui-gradient-swatch', attributes: { type: 'button', 'data-preset-id': entry.id, 'aria-label': text.savedGradients } });
        swatch.style.background = previewCss(entry.data, fallback, { types });
        const remove = element(doc, 'button', { className: 'vemra-ui-gradient-saved-delete', text: '×', attributes: { type: 'button', 'data-preset-delete': entry.id, title: text.deleteSavedGradient, 'aria-label': text.deleteSavedGradient } });
        item.append(swatch, remove);
        container.appendChild(item);
      }
    }

    function onSavedClick(event) {
      const swatch = event.target.closest('[data-preset-id]');
      const remove = event.target.closest('[data-preset-delete]');
      if (remove) {
        presets.deletePreset(remove.dataset.presetDelete, storage);
        buildSaved(view.saved);
        return;
      }
      const entry = swatch && presets.readPresets(storage).find((preset) => preset.id === swatch.dataset.presetId);
      if (!entry) return;
      selected = 0;
      apply({ ...style(), ...entry.data }, { kind: 'preset' }, { rebuild: true });
    }

    function render() {
      for (const cleanup of cleanups.splice(0)) cleanup();
      host.replaceChildren();
      const s = style();
      selected = Math.min(selected, s.gradientStops.length - 1);
      const rootNode = element(doc, 'div', { className: 'vemra-ui-gradient-editor' });
      const preview = element(doc, 'div', { className: 'vemra-ui-gradient-preview', attributes: { title: text.rotateHint } });
      const guide = element(doc, 'span', { className: 'vemra-ui-gradient-guide', attributes: { 'aria-hidden': 'true' } });
      preview.appendChild(guide);
      rootNode.appendChild(preview);
      const typeBox = choice(rootNode, text.type, types.map((key) => [key, text[key] || key]), s.gradientType);
      const ramp = element(doc, 'div', { className: 'vemra-ui-gradient-ramp' });
      rootNode.appendChild(ramp);
      const row = element(doc, 'div', { className: 'vemra-ui-gradient-row' });
      const color = field(row, '', { type: 'color', 'aria-label': text.position, 'data-gradient-color': '' });
      const offset = field(row, text.position, { type: 'number', min: '1', max: '99', step: '0.1', 'data-gradient-offset': '' });
      const remove = element(doc, 'button', { className: 'vemra-ui-gradient-button', text: text.delete, attributes: { type: 'button', 'data-gradient-action': 'delete' } });
      const reverse = element(doc, 'button', { className: 'vemra-ui-gradient-button', text: text.reverse, attributes: { type: 'button', 'data-gradient-action': 'reverse' } });
      const save = element(doc, 'button', { className: 'vemra-ui-gradient-button', text: text.saveGradient, attributes: { type: 'button', 'data-gradient-action': 'save' } });
      row.append(remove, reverse, save);
      rootNode.appendChild(row);
      rootNode.appendChild(element(doc, 'p', { className: 'vemra-ui-gradient-hint', text: text.stopsHint }));
      const geometry = element(doc, 'div', { className: 'vemra-ui-gradient-geometry' });
      buildGeometry(geometry, s);
      rootNode.appendChild(geometry);
      rootNode.appendChild(element(doc, 'div', { className: 'vemra-ui-gradient-heading', text: text.savedGradients }));
      const saved = element(doc, 'div', { className: 'vemra-ui-gradient-saved-list' });
      rootNode.appendChild(saved);
      host.appendChild(rootNode);
      view = { preview, guide, ramp, color, offset, remove, saved, dragging: null, turning: null };
      buildRamp();
      buildSaved(saved);

      listen(typeBox, 'change', () => apply({ ...style(), gradientType: typeBox.value }, { kind: 'geometry', key: 'gradientType' }, { rebuild: true }));
      listen(ramp, 'pointerdown', onRampPress);
      listen(ramp, 'pointermove', onRampMove);
      listen(ramp, 'pointerup', () => (view.dragging = null));
      listen(ramp, 'dblclick', (event) => {
        const handle = event.target.closest('[data-stop-index]');
        if (!handle) return;
        selected = Number(handle.dataset.stopIndex);
        removeSelected('remove-stop');
      });
      listen(ramp, 'keydown', onHandleKey);
      listen(preview, 'pointerdown', onPreviewPress);
      listen(preview, 'pointermove', (event) => view.turning && view.turning.pointerId === event.pointerId && view.turning.turn(event));
      listen(preview, 'pointerup', () => (view.turning = null));
      listen(color, 'input', () => apply(withStops(stops().map((stop, index) => (index === selected ? { ...stop, color: color.value } : stop))), { kind: 'color', index: selected }));
      listen(offset, 'change', () => apply(withStops(gradient.moveStop(stops(), selected, Number(offset.value))), { kind: 'offset', index: selected }));
      listen(remove, 'click', () => removeSelected('remove-stop'));
      listen(reverse, 'click', () => {
        selected = stops().length - 1 - selected;
        apply(withStops(gradient.reverseStops(stops())), { kind: 'reverse' }, { rebuild: true });
      });
      listen(save, 'click', () => savePreset());
      listen(saved, 'click', onSavedClick);
      refresh();
      if (typeof colorPickerSetup === 'function') colorPickerSetup(rootNode);
      if (typeof iconsHydrate === 'function') iconsHydrate(rootNode);
    }

    // Values only: the preview, the ramp, the handles and the selected stop's row.
    function refresh() {
      if (!view) return;
      const s = style();
      const list = s.gradientStops;
      if (view.ramp.children.length !== list.length) buildRamp();
      view.preview.style.background = previewCss(s, fallback, { types });
      view.guide.hidden = !TURNING_TYPES.has(s.gradientType);
      view.guide.style.transform = `rotate(${s.gradientAngle}deg)`;
      view.ramp.style.background = `linear-gradient(90deg, ${gradient.stopsCss(list)})`;
      for (const handle of view.ramp.children) {
        const index = Number(handle.dataset.stopIndex);
        const stop = list[index];
        handle.style.left = `${stop.offset}%`;
        handle.style.background = stop.color;
        handle.setAttribute('aria-valuenow', String(stop.offset));
        handle.classList.toggle('selected', index === selected);
        handle.setAttribute('aria-selected', index === selected ? 'true' : 'false');
      }
      const stop = list[selected];
      const end = selected === 0 || selected === list.length - 1;
      if (stop.color !== 'transparent' && view.color.value !== stop.color) {
        view.color.value = stop.color;
        // A picker proxy wrapping the input shows the new colour too.
        if (parts.colorProxies) parts.colorProxies.syncColorProxy(view.color);
      }
      view.offset.value = String(stop.offset);
      view.offset.disabled = end;
      view.remove.disabled = end || list.length <= 2;
      for (const input of view.preview.parentNode.querySelectorAll('[data-gradient-key]')) {
        if (doc.activeElement !== input) input.value = String(s[input.dataset.gradientKey]);
      }
    }

    function savePreset() {
      const list = presets.savePreset(style(), storage);
      if (view) buildSaved(view.saved);
      return list;
    }

    function destroy() {
      for (const cleanup of cleanups.splice(0)) cleanup();
      host.replaceChildren();
      view = null;
    }

    render();
    return Object.freeze({
      render,
      refresh,
      savePreset,
      readPresets: () => presets.readPresets(storage),
      destroy,
      selectedIndex: () => selected,
      setSelectedIndex: (index) => select(Number(index) || 0),
    });
  }

  parts.gradientEditor = Object.freeze({ createGradientEditor });
})(typeof globalThis !== 'undefined' ? globalThis : this);
