// The Insert Slicer / Insert Timeline dialog, also Report connections of an
// existing control: field, caption, time level and the connected pivot tables.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'pivotControlModal';
  const LEVELS = Object.freeze(['days', 'months', 'quarters', 'years']);
  const CONTROL_ROW_STEP = 11;
  const ANCHOR_GAP_COLS = 2;
  const ANCHOR_OFFSET = 8;
  const CONNECTED_FAILED = 'pivotConnectedRefreshFailed';
  const DISCONNECTED_FAILED = 'pivotDisconnectedRefreshFailed';

  class ControlRefusal extends Error {}

  parts.push(function installPivotControlDialog(app) {
    const state = app.state;
    const byId = (id) => app.document.getElementById(id);
    const el = (tag, options, children) => app.buildElement(tag, options, children);
    const sheet = () => state.workbook.activeSheet();
    let dialog = null;

    function showError(text) {
      const line = dialog && dialog.error;
      if (!line) return;
      line.textContent = text;
      line.classList.toggle('hidden', !text);
    }

    app.showPivotControlDialog = function (type, existing = null) {
      const kind = type === 'timeline' ? 'timeline' : 'slicer';
      const pivot = existing ? app.primaryPivotOf(existing) : app.activePivot();
      const source = pivot && app.pivotSourceOf(pivot);
      if (!source) {
        app.showToast(app.t('pivotNeedsTable'), 'error');
        return false;
      }
      const captions = app.pivotFieldCaptions(source.sheet, source.area);
      const fields = captions.map((caption, field) => [field, caption]).filter(([field]) => kind === 'slicer' || app.pivotFieldHasDates(source, field));
      if (!fields.length) {
        app.showToast(app.t('timelineNoDateField'), 'error');
        return false;
      }
      const body = byId('pivotControlModalBody');
      if (!body) return false;
      const chosenField = existing ? existing.field : fields[0][0];
      const field = app.buildChoice(fields, chosenField, { id: 'pivotControlField' });
      field.disabled = Boolean(existing);
      const caption = el('input', { className: 'text-field', attributes: { type: 'text', id: 'pivotControlCaption', maxlength: 120 }, properties: { value: existing ? app.pivotControlCaption(existing) : captions[chosenField] } });
      field.addEventListener('change', () => (caption.value = captions[Number(field.value)]));
      const level = app.buildChoice(LEVELS.map((name) => [name, app.t(name)]), existing ? existing.level : 'months', { id: 'pivotControlLevel' });
      const shared = (sheet().pivots || []).filter((other) => app.pivotsShareSource(other, pivot));
      const checks = shared.map((other) => {
        const checked = existing ? existing.pivotIds.includes(other.id) : other === pivot;
        const input = el('input', { attributes: { type: 'checkbox', 'data-pivot-id': other.id }, properties: { checked } });
        return { input, label: el('label', { className: 'data-tool-check' }, [input, el('span', { text: other.name })]) };
      });
      const error = el('p', { className: 'field-error hidden', attributes: { role: 'alert' } });
      body.replaceChildren(
        app.buildLabelledField(app.t('field'), field),
        app.buildLabelledField(app.t('caption'), caption),
        ...(kind === 'timeline' ? [app.buildLabelledField(app.t('timelineLevel'), level)] : []),
        el('fieldset', { className: 'pivot-connections' }, [el('legend', { text: app.t('reportConnections') }), ...checks.map((check) => check.label)]),
        error,
      );
      const title = byId('pivotControlModalTitle');
      if (title) {
        title.removeAttribute('data-i18n');
        title.textContent = existing ? `${app.t(kind)} · ${app.t('reportConnections')}` : app.t(kind === 'slicer' ? 'insertSlicer' : 'insertTimeline');
      }
      state.pivotControlDialogType = kind;
      state.pivotControlDialogPivotId = pivot.id;
      state.pivotControlDialogEditingId = existing ? existing.id : '';
      dialog = { field, caption, level, checks, error };
      app.openDataToolModal(MODAL);
      caption.focus();
      return true;
    };

    function insertAnchor(primary) {
      const output = primary.outputRange ? app.engines.model.normalizeRange(primary.outputRange) : null;
      const row = (output ? output.minRow : state.activeCell.row) + CONTROL_ROW_STEP * (sheet().pivotControls || []).length;
      const col = (output ? output.maxCol : state.activeCell.col) + ANCHOR_GAP_COLS;
      return { row: Math.min(app.ROW_COUNT - 1, row), col: Math.min(app.COLUMN_COUNT - 1, col), offsetX: ANCHOR_OFFSET, offsetY: ANCHOR_OFFSET };
    }

    function updateControl(request) {
      const control = app.pivotControlById(request.editingId);
      if (!control) throw new Error(app.t(CONNECTED_FAILED));
      const before = app.releasePivotControlFilter(control);
      Object.assign(control, { pivotIds: request.connections, caption: request.caption, level: request.level });
      if (!app.applyPivotControlFilter(control)) throw new Error(app.t(CONNECTED_FAILED));
      const dropped = before.filter((pivot) => !request.connections.includes(pivot.id));
      if (!dropped.every((pivot) => app.materializePivot(sheet(), pivot))) throw new Error(app.t(DISCONNECTED_FAILED));
    }

    function insertControl(request) {
      const primary = (sheet().pivots || []).find((pivot) => request.connections.includes(pivot.id));
      if (!primary) throw new Error(app.t(CONNECTED_FAILED));
      const options = { type: request.type, pivotIds: request.connections, field: request.field, caption: request.caption, level: request.level, anchor: insertAnchor(primary) };
      if (!state.workbook.addPivotControl(sheet(), options)) throw new Error(app.t(CONNECTED_FAILED));
    }

    // request: {type, editingId, field, caption, level, connections}. Returns {done} or {error}.
    app.applyPivotControlRequest = function (request) {
      if (!app.ensureEditable('editObjects') || !app.ensureEditable('editCells')) return { error: '' };
      try {
        if (!Number.isInteger(request.field) || !request.connections.length) throw new ControlRefusal(app.t('pivotControlNeedsField'));
        const clash = (sheet().pivotControls || []).some((control) =>
          control.id !== request.editingId && control.field === request.field && control.pivotIds.some((id) => request.connections.includes(id)));
        if (clash) throw new ControlRefusal(app.t('pivotControlDuplicate'));
        const label = request.editingId ? 'Update Pivot Control' : request.type === 'timeline' ? 'Insert Timeline' : 'Insert Slicer';
        app.mutateWorkbook(label, () => (request.editingId ? updateControl(request) : insertControl(request)));
      } catch (error) {
        return { error: app.failureText(error, app.t(CONNECTED_FAILED)) };
      }
      return { done: true };
    };

    app.applyPivotControlDialog = function () {
      if (!dialog) return false;
      const result = app.applyPivotControlRequest({
        type: state.pivotControlDialogType,
        editingId: state.pivotControlDialogEditingId,
        field: Number(dialog.field.value),
        caption: dialog.caption.value.trim(),
        level: dialog.level.value,
        connections: dialog.checks.filter((check) => check.input.checked).map((check) => check.input.dataset.pivotId),
      });
      if (!result.done) {
        showError(result.error);
        return false;
      }
      app.closeDataToolModal(MODAL);
      dialog = null;
      return true;
    };

    app.bindPivotControlDialog = () => app.bindDataToolModal(MODAL, () => app.applyPivotControlDialog());
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
