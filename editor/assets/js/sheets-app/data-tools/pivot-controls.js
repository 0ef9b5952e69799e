// Slicers and timelines filtering their pivot tables: the filter they put on
// their field, a slicer click, a timeline period, clearing and deleting.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const FAILURES = Object.freeze({
    slicer: 'pivotSlicerOverwrite',
    clear: 'pivotRefreshFailed',
    timeline: 'pivotTimelineNoMatch',
    remove: 'pivotControlRemoveFailed',
  });

  parts.push(function installPivotControls(app) {
    const state = app.state;
    const sheet = () => state.workbook.activeSheet();

    app.pivotControlById = (id) => (sheet().pivotControls || []).find((control) => control.id === id) || null;

    // The first pivot table of the sheet that the control lists.
    app.primaryPivotOf = (control, on = sheet()) => (on.pivots || []).find((pivot) => control.pivotIds.includes(pivot.id)) || null;

    app.pivotControlSource = function (control) {
      const primary = app.primaryPivotOf(control);
      return primary ? app.pivotSourceOf(primary) : null;
    };

    app.pivotControlCaption = function (control) {
      if (control.caption) return control.caption;
      const source = app.pivotControlSource(control);
      const captions = source ? app.pivotFieldCaptions(source.sheet, source.area) : [];
      return captions[control.field] || app.t(control.type === 'timeline' ? 'timeline' : 'slicer');
    };

    app.slicerItems = function (control) {
      const source = app.pivotControlSource(control);
      if (!source) return [];
      return app.pivotDistinctValues(app.pivotFieldValues(source.sheet, source.area, control.field));
    };

    function timelineAllowed(control, source) {
      const from = control.start || '';
      const to = control.end || '\uffff';
      return app.timelineCatalogue(source, control.field).filter((entry) => entry.day >= from && entry.day <= to).map((entry) => entry.value);
    }

    // Puts the control's filter on its connected pivot tables that share the
    // primary's source and writes their outputs again; false on any failure.
    app.applyPivotControlFilter = function (control) {
      const on = sheet();
      const primary = app.primaryPivotOf(control, on);
      const source = primary && app.pivotSourceOf(primary);
      if (!source) return false;
      let allowed = [];
      if (control.type === 'slicer') allowed = control.selected;
      else if (control.start || control.end) {
        allowed = timelineAllowed(control, source);
        if (!allowed.length) return false;
      }
      const targets = (on.pivots || []).filter((pivot) => control.pivotIds.includes(pivot.id) && app.pivotsShareSource(pivot, primary));
      for (const pivot of targets) {
        pivot.filters = pivot.filters.filter((filter) => filter.field !== control.field);
        if (allowed.length) pivot.filters.push({ field: control.field, allowed: JSON.parse(JSON.stringify(allowed)) });
      }
      return targets.every((pivot) => app.materializePivot(on, pivot));
    };

    // One workbook step that changes the control found by id, then filters.
    function filterStep(control, label, failureKey, change) {
      if (!app.ensureEditable('filter')) return false;
      const failure = app.t(failureKey);
      return app.runPivotStep(label, failure, () => {
        const current = app.pivotControlById(control.id);
        if (!current) throw new Error(failure);
        change(current);
        if (!app.applyPivotControlFilter(current)) throw new Error(failure);
      });
    }

    // The selection after clicking a value: empty means every value.
    app.nextSlicerSelection = function (selected, value, items) {
      const key = app.pivotValueKey(value);
      const has = selected.some((entry) => app.pivotValueKey(entry) === key);
      let next;
      if (!selected.length) next = [value];
      else if (has) next = selected.length === 1 ? selected : selected.filter((entry) => app.pivotValueKey(entry) !== key);
      else next = [...selected, value];
      const chosen = new Set(next.map(app.pivotValueKey));
      return items.length && items.every((item) => chosen.has(app.pivotValueKey(item))) ? [] : next;
    };

    app.slicerToggleValue = function (control, value) {
      const items = app.slicerItems(control);
      return filterStep(control, 'Filter Pivot with Slicer', FAILURES.slicer, (current) => {
        current.selected = app.nextSlicerSelection(current.selected, value, items);
      });
    };

    app.clearPivotControl = function (control) {
      return filterStep(control, 'Clear Pivot Filter', FAILURES.clear, (current) => {
        Object.assign(current, { selected: [], start: '', end: '' });
      });
    };

    app.updateTimelineControl = function (control, start, end, level) {
      const source = app.pivotControlSource(control);
      const catalogue = source ? app.timelineCatalogue(source, control.field) : [];
      if (!catalogue.length) return false;
      const from = String(start || '');
      const to = String(end || '');
      if (from && to && from > to) {
        app.showToast(app.t('timelineStartAfterEnd'), 'error');
        return false;
      }
      if ((from && from < catalogue[0].day) || (to && to > catalogue[catalogue.length - 1].day)) {
        app.showToast(app.t('timelineOutsideRange'), 'error');
        return false;
      }
      return filterStep(control, 'Filter Pivot with Timeline', FAILURES.timeline, (current) => {
        Object.assign(current, { start: from, end: to, level: level || current.level });
      });
    };

    // Takes the control's field filter off its pivot tables; returns them.
    app.releasePivotControlFilter = function (control, on = sheet()) {
      const pivots = (on.pivots || []).filter((pivot) => control.pivotIds.includes(pivot.id));
      for (const pivot of pivots) pivot.filters = pivot.filters.filter((filter) => filter.field !== control.field);
      return pivots;
    };

    app.deletePivotControl = function (id) {
      const control = app.pivotControlById(id);
      if (!control || !app.ensureEditable('editObjects') || !app.ensureEditable('editCells')) return false;
      const done = app.runPivotStep('Delete Pivot Control', app.t(FAILURES.remove), () => {
        const on = sheet();
        const pivots = app.releasePivotControlFilter(app.pivotControlById(id), on);
        state.workbook.removePivotControl(on, id);
        if (!pivots.every((pivot) => app.materializePivot(on, pivot))) throw new Error(app.t(FAILURES.remove));
      });
      if (!done) return false;
      if (state.activePivotControlId === id) state.activePivotControlId = null;
      return true;
    };

    app.deleteActivePivotControl = () => (state.activePivotControlId ? app.deletePivotControl(state.activePivotControlId) : false);

    app.deselectPivotControl = function () {
      state.activePivotControlId = null;
      app.scheduleRender();
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
