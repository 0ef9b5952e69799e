// Slicers and timelines drawn over the grid at their anchor cells: a header with
// the caption and its buttons, the slicer's items or the timeline's period,
// and the header drag and corner handle that move and size a control.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SIZE_LIMITS = Object.freeze({ width: [160, 800], height: [90, 700] });
  const SLICER_COLUMNS = Object.freeze([[330, 3], [220, 2]]);
  const NO_DATE = '—';

  const clamp = (value, [low, high]) => Math.min(high, Math.max(low, value));

  parts.push(function installPivotControlLayer(app) {
    const state = app.state;
    const byId = (id) => app.document.getElementById(id);
    const el = (tag, options, children) => app.buildElement(tag, options, children);
    // id → {element, key}: a control is rebuilt only when it or the workbook changed.
    const shown = new Map();

    const headerButton = (label, icon, action) => app.pivotIconButton(label, icon, 'pivot-control-button', action);

    function slicerBody(control) {
      const items = app.slicerItems(control);
      const chosen = new Set(control.selected.map(app.pivotValueKey));
      const columns = (SLICER_COLUMNS.find(([width]) => control.width > width) || [0, 1])[1];
      const list = el('div', { className: `slicer-items columns-${columns}`, attributes: { role: 'group' } });
      for (const item of items) {
        const selected = !control.selected.length || chosen.has(app.pivotValueKey(item));
        const button = el('button', { className: `slicer-item${selected ? ' selected' : ''}`, text: app.displayTextOf(item, null), attributes: { type: 'button', 'aria-pressed': String(selected) } });
        button.addEventListener('click', () => app.slicerToggleValue(control, item));
        list.append(button);
      }
      return list;
    }

    function timelineBody(control) {
      const source = app.pivotControlSource(control);
      const catalogue = source ? app.timelineCatalogue(source, control.field) : [];
      const first = catalogue.length ? catalogue[0].day : '';
      const last = catalogue.length ? catalogue[catalogue.length - 1].day : '';
      const dateField = (key, value) => el('input', { className: 'text-field', attributes: { type: 'date', min: first, max: last, 'aria-label': app.t(key) }, properties: { value } });
      const from = dateField('from', control.start);
      const to = dateField('to', control.end);
      const level = app.buildChoice(['days', 'months', 'quarters', 'years'].map((name) => [name, app.t(name)]), control.level, { 'aria-label': app.t('timelineLevel') });
      const update = () => app.updateTimelineControl(control, from.value, to.value, level.value);
      for (const field of [from, to, level]) field.addEventListener('change', update);
      const summary = `${control.start || first || NO_DATE} → ${control.end || last || NO_DATE}`;
      return el('div', { className: 'timeline-body' }, [
        el('div', { className: 'timeline-fields' }, [app.buildLabelledField(app.t('from'), from), app.buildLabelledField(app.t('to'), to)]),
        el('div', { className: 'timeline-footer' }, [level, el('span', { className: 'timeline-summary', text: summary })]),
      ]);
    }

    // Dragging the header moves, the corner sizes; one undo step when the drag ends.
    function startDrag(event, control, element, sizing) {
      if (event.button !== 0 || !app.ensureEditable('editObjects')) return;
      event.preventDefault();
      const start = { x: event.clientX, y: event.clientY };
      const zoom = state.zoom;
      let moved = {};
      const move = (next) => {
        const dx = (next.clientX - start.x) / zoom;
        const dy = (next.clientY - start.y) / zoom;
        if (sizing) {
          moved = { width: clamp(control.width + dx, SIZE_LIMITS.width), height: clamp(control.height + dy, SIZE_LIMITS.height) };
          Object.assign(element.style, { width: `${moved.width * zoom}px`, height: `${moved.height * zoom}px` });
        } else {
          moved = { offsetX: (Number(control.anchor.offsetX) || 0) + dx, offsetY: (Number(control.anchor.offsetY) || 0) + dy };
          element.style.transform = `translate(${dx * zoom}px, ${dy * zoom}px)`;
        }
      };
      const end = () => {
        app.root.removeEventListener('pointermove', move);
        app.root.removeEventListener('pointerup', end);
        element.style.transform = '';
        if (!Object.keys(moved).length) return;
        app.mutateWorkbook('Move Pivot Control', () => {
          const current = app.pivotControlById(control.id);
          if (!current) return;
          if (sizing) Object.assign(current, moved);
          else current.anchor = { ...current.anchor, ...moved };
          state.workbook.touch();
        });
      };
      app.root.addEventListener('pointermove', move);
      app.root.addEventListener('pointerup', end);
    }

    function build(control) {
      const caption = app.pivotControlCaption(control);
      const header = el('div', { className: 'pivot-control-header' }, [
        el('span', { className: 'pivot-control-caption', text: caption, attributes: { title: caption } }),
        headerButton(app.t('reportConnections'), 'link', () => app.optional('showPivotControlDialog', control.type, control)),
        headerButton(app.t('clearSlicer'), 'filter-x', () => app.clearPivotControl(control)),
        headerButton(app.t('deletePivotControl'), 'trash-2', () => app.deletePivotControl(control.id)),
      ]);
      const handle = el('span', { className: 'pivot-control-resize', attributes: { 'aria-hidden': 'true' } });
      const element = el('div', { className: `pivot-control ${control.type}`, attributes: { role: 'region', 'aria-label': caption, 'data-control-id': control.id } }, [
        header,
        control.type === 'timeline' ? timelineBody(control) : slicerBody(control),
        handle,
      ]);
      element.addEventListener('pointerdown', () => {
        state.activePivotControlId = control.id;
        for (const other of shown.values()) other.element.classList.toggle('active', other.element === element);
      });
      header.addEventListener('pointerdown', (event) => {
        if (!event.target.closest('button')) startDrag(event, control, element, false);
      });
      handle.addEventListener('pointerdown', (event) => startDrag(event, control, element, true));
      app.hydratePivotIcons(element);
      return element;
    }

    app.renderPivotControls = function () {
      const layer = byId('pivotControlLayer');
      const grid = byId('gridCanvas');
      if (!layer || !grid) return;
      const sheet = state.workbook.activeSheet();
      const placed = new Set();
      const controls = sheet.pivotControls || [];
      const boxes = app.floatingBoxes(controls);
      controls.forEach((control, index) => {
        const box = boxes[index];
        if (!app.nearGridView(box)) return;
        const key = `${sheet.id}|${state.workbook.modifiedAt}|${state.language}|${JSON.stringify(control)}`;
        let entry = shown.get(control.id);
        if (!entry || entry.key !== key) {
          if (entry) entry.element.remove();
          entry = { element: build(control), key };
          shown.set(control.id, entry);
        }
        Object.assign(entry.element.style, { left: `${box.left}px`, top: `${box.top}px`, width: `${box.width}px`, height: `${box.height}px`, fontSize: `${12 * state.zoom}px` });
        entry.element.classList.toggle('active', state.activePivotControlId === control.id);
        if (entry.element.parentNode !== layer) layer.append(entry.element);
        placed.add(control.id);
      });
      for (const [id, entry] of shown) {
        if (placed.has(id)) continue;
        entry.element.remove();
        shown.delete(id);
      }
    };

    // A press on the grid leaves the control, so Delete and Escape reach the cells again.
    app.bindPivotControlLayer = function () {
      const grid = byId('gridCanvas');
      if (grid) grid.addEventListener('pointerdown', () => state.activePivotControlId && app.deselectPivotControl());
    };

    app.defineSmokeMembers({
      // The active sheet's slicers and timelines as stored.
      pivotControls: () => JSON.parse(JSON.stringify(state.workbook.activeSheet().pivotControls || [])),
      // The drawn controls: id, caption, page box and the slicer items shown.
      pivotControlElements: () => [...shown.entries()].filter(([, entry]) => entry.element.isConnected).map(([id, entry]) => {
        const box = entry.element.getBoundingClientRect();
        return {
          id,
          caption: entry.element.querySelector('.pivot-control-caption').textContent,
          box: { x: box.x, y: box.y, width: box.width, height: box.height },
          items: [...entry.element.querySelectorAll('.slicer-item')].map((item) => ({ text: item.textContent, selected: item.classList.contains('selected') })),
        };
      }),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
