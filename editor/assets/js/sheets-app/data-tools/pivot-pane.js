// The Pivot Table field pane's body: source, destination, grand totals, the
// field list, the four areas with their chips, drag and drop, and the live
// preview of the first value field. Captions and items reach the page as text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const AREA_KEYS = Object.freeze({ rows: 'pivotRows', columns: 'pivotColumns', values: 'pivotValues', filters: 'pivotFilters' });
  const AGGREGATE_KEYS = Object.freeze({ sum: 'pivotSum', count: 'pivotCount', average: 'pivotAverage', min: 'pivotMin', max: 'pivotMax' });
  const PREVIEW_ROWS = 1000;
  const PREVIEW_GROUPS = 5;
  const ALL_VALUES = '';

  parts.push(function installPivotPane(app) {
    const state = app.state;
    const el = (tag, options, children) => app.buildElement(tag, options, children);

    const pane = () => state.pivotPane;
    const builder = () => state.pivotBuilderState;

    function change(edit) {
      edit(builder());
      app.renderPivotPane();
    }

    // The field's distinct values over the whole source, read once per pane.
    function distinctValues(field) {
      const session = pane();
      if (!session.distinct.has(field)) session.distinct.set(field, app.pivotDistinctValues(app.pivotFieldValues(session.sheet, session.area, field)));
      return session.distinct.get(field);
    }

    const numeric = (field) => app.pivotFieldIsNumeric(pane().sample, field);

    function startDrag(event, payload) {
      event.dataTransfer.setData('text/plain', JSON.stringify({ kind: app.PIVOT_DRAG_KIND, ...payload }));
      event.dataTransfer.effectAllowed = 'move';
    }

    // A button showing only an icon, named by its label.
    app.pivotIconButton = function (label, icon, className, action) {
      const button = el('button', { className, attributes: { type: 'button', title: label, 'aria-label': label } }, [el('span', { attributes: { 'data-lucide': icon } })]);
      button.addEventListener('click', (event) => {
        event.stopPropagation();
        action();
      });
      return button;
    };

    app.hydratePivotIcons = function (container) {
      const icons = app.root.VemraIcons;
      if (icons && typeof icons.hydrate === 'function') icons.hydrate(container);
    };

    function iconButton(label, icon, action, disabled = false) {
      const button = app.pivotIconButton(label, icon, 'pivot-chip-button', action);
      button.disabled = disabled;
      return button;
    }

    function fieldRow(caption, field) {
      const choices = [['', `${app.t('pivotAddTo')}…`], ...app.PIVOT_AREAS.map((area) => [area, app.t(AREA_KEYS[area])])];
      const addTo = app.buildChoice(choices, '', { 'aria-label': `${app.t('pivotAddTo')} ${caption}`, 'data-pivot-add': field });
      addTo.addEventListener('change', () => {
        if (addTo.value) change((current) => app.addPivotFieldToArea(current, field, addTo.value, numeric(field)));
      });
      const row = el('div', { className: 'pivot-field', attributes: { draggable: 'true', 'data-pivot-field': field } }, [el('span', { className: 'pivot-field-name', text: caption }), addTo]);
      row.addEventListener('dragstart', (event) => startDrag(event, { field, origin: 'none', index: -1, aggregate: null }));
      return row;
    }

    function chipExtra(area, entry) {
      if (area === 'values') {
        const choice = app.buildChoice(app.PIVOT_AGGREGATES.map((kind) => [kind, app.t(AGGREGATE_KEYS[kind])]), entry.aggregate, { 'aria-label': app.t('summarizeBy') });
        choice.addEventListener('change', () => change(() => (entry.aggregate = choice.value)));
        return choice;
      }
      if (area !== 'filters') return null;
      const values = distinctValues(entry.field);
      const chosen = entry.allowed.length ? values.findIndex((value) => app.pivotValueKey(value) === app.pivotValueKey(entry.allowed[0])) : -1;
      const choices = [[ALL_VALUES, app.t('all')], ...values.map((value, index) => [String(index), app.displayTextOf(value, null)])];
      const choice = app.buildChoice(choices, chosen >= 0 ? String(chosen) : ALL_VALUES, { 'aria-label': app.t('pivotFilters') });
      choice.addEventListener('change', () => change(() => (entry.allowed = choice.value === ALL_VALUES ? [] : [values[Number(choice.value)]])));
      return choice;
    }

    function chip(area, entry, index, count) {
      const field = area === 'rows' || area === 'columns' ? entry : entry.field;
      const caption = pane().captions[field];
      const text = area === 'values' ? app.pivotAggregateCaption(entry, pane().captions) : caption;
      const extra = chipExtra(area, entry);
      const node = el('div', { className: 'pivot-chip', attributes: { draggable: 'true', 'data-area': area, 'data-index': index } }, [
        el('span', { className: 'pivot-chip-name', text, attributes: { title: text } }),
        ...(extra ? [extra] : []),
        el('span', { className: 'pivot-chip-buttons' }, [
          iconButton(app.t('pivotMoveUp'), 'chevron-up', () => change((current) => app.movePivotChip(current, area, index, -1)), index === 0),
          iconButton(app.t('pivotMoveDown'), 'chevron-down', () => change((current) => app.movePivotChip(current, area, index, 1)), index === count - 1),
          iconButton(app.t('pivotRemoveField'), 'x', () => change((current) => app.removePivotChip(current, area, index))),
        ]),
      ]);
      node.addEventListener('dragstart', (event) => startDrag(event, { field, origin: area, index, aggregate: area === 'values' ? entry.aggregate : null }));
      return node;
    }

    function areaBox(area) {
      const list = builder()[area];
      const chips = list.map((entry, index) => chip(area, entry, index, list.length));
      const body = el('div', { className: 'pivot-area-chips' }, chips.length ? chips : [el('span', { className: 'pivot-area-empty', text: app.t('pivotDropHere') })]);
      const box = el('section', { className: 'pivot-area', attributes: { 'data-pivot-area': area, 'aria-label': app.t(AREA_KEYS[area]) } }, [el('h3', { text: app.t(AREA_KEYS[area]) }), body]);
      box.addEventListener('dragover', (event) => {
        event.preventDefault();
        box.classList.add('drop-target');
      });
      box.addEventListener('dragleave', () => box.classList.remove('drop-target'));
      box.addEventListener('drop', (event) => {
        event.preventDefault();
        box.classList.remove('drop-target');
        const payload = app.readPivotDragPayload(event.dataTransfer.getData('text/plain'), pane().captions.length);
        if (!payload) return;
        const target = event.target.closest('.pivot-chip');
        const before = target && target.dataset.area === area ? Number(target.dataset.index) : null;
        change((current) => app.dropPivotField(current, payload, area, before, numeric(payload.field)));
      });
      return box;
    }

    // The first value field over the first source rows that pass the filters.
    function previewBox() {
      const session = pane();
      const current = builder();
      const box = el('section', { className: 'pivot-preview', attributes: { 'aria-live': 'polite' } });
      const first = current.values[0];
      if (!first) return box;
      const passes = app.pivotRowFilter(current.filters);
      const rows = [];
      for (let row = session.area.minRow + 1; row <= session.area.maxRow && rows.length < PREVIEW_ROWS; row += 1) {
        const values = app.pivotSourceRowAt(session.sheet, session.area, row);
        if (passes(values)) rows.push(values);
      }
      const fields = [...current.rows, ...current.columns];
      const caption = `${app.t('pivotResultPreview')} · ${first.aggregate.toUpperCase()} ${session.captions[first.field]}`;
      box.append(el('h3', { text: caption }));
      if (!rows.length) {
        box.append(el('p', { className: 'pivot-preview-empty', text: app.t('pivotNoMatchingData') }));
        return box;
      }
      const summary = app.summarizePivot(session.captions, rows, { rows: fields, columns: [], values: [first], filters: [], showGrandTotals: false });
      const grid = app.pivotGrid(summary);
      const lines = summary.rowTuples.slice(0, PREVIEW_GROUPS).map((tuple, index) => {
        const label = fields.length ? tuple.map((value) => app.displayTextOf(value, null)).join(' / ') : app.t('pivotPreviewTotal');
        const value = grid[summary.size.headerRows + index][summary.size.labelCols].value;
        return el('div', { className: 'pivot-preview-line' }, [el('span', { text: label }), el('span', { className: 'pivot-preview-value', text: app.displayTextOf(value, null) })]);
      });
      const sourceRows = session.area.maxRow - session.area.minRow;
      box.append(...lines, el('p', { className: 'pivot-preview-note', text: `${app.t('pivotPreviewFirst')} ${rows.length} / ${sourceRows} ${app.t('pivotPreviewNote')}` }));
      return box;
    }

    function settingsBox() {
      const session = pane();
      const source = el('output', { className: 'pivot-source', text: `${session.sheet.name}!${app.smartRangeLabel(session.area)}` });
      const destination = app.buildChoice([['new', app.t('newWorksheet')], ['current', app.t('currentWorksheet')]], session.destination, { id: 'pivotDestination' });
      destination.disabled = Boolean(state.pivotDialogEditing);
      destination.addEventListener('change', () => (session.destination = destination.value));
      const totals = el('input', { attributes: { type: 'checkbox', id: 'pivotGrandTotals' }, properties: { checked: session.grandTotals } });
      totals.addEventListener('change', () => (session.grandTotals = totals.checked));
      return el('div', { className: 'pivot-settings' }, [
        app.buildLabelledField(app.t('sourceRange'), source),
        app.buildLabelledField(app.t('destination'), destination),
        el('label', { className: 'data-tool-check' }, [totals, el('span', { text: app.t('grandTotals') })]),
      ]);
    }

    app.renderPivotPane = function () {
      const body = app.document.getElementById('pivotBuilder');
      if (!body || !pane()) return;
      const fields = el('section', { className: 'pivot-field-list', attributes: { 'aria-label': app.t('pivotAvailableFields') } }, [
        el('h3', { text: app.t('pivotAvailableFields') }),
        ...pane().captions.map((caption, field) => fieldRow(caption, field)),
      ]);
      const areas = el('div', { className: 'pivot-areas' }, ['filters', 'columns', 'rows', 'values'].map(areaBox));
      body.replaceChildren(settingsBox(), fields, areas, previewBox());
      app.hydratePivotIcons(body);
      // A live practice step follows the fields as they change, not only on redraws.
      app.optional('updateHelpLive');
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
