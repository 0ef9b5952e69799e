// Outline groups of rows and columns: Group and Ungroup over the selection,
// and the toggle box painted in the headers that collapses or expands a group.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LAST_ROW = root.VemraWorkbookModel.MAX_ROWS - 1;
  const GROUP_ROW_LIMIT = 100000;
  const BOX = 12;
  const INSET = 3;
  const FONT = '11px Inter, Segoe UI, Arial, sans-serif';
  const COLLAPSED = '+';
  const EXPANDED = '\u2212';
  // The press area reaches 2 px before the box and 3 px past it.
  const HIT_BEFORE = 2;
  const HIT_AFTER = 15;
  const HIT_ACROSS = { from: 2, to: 17 };
  const LISTS = Object.freeze({ row: 'rowGroups', col: 'colGroups' });

  // The axis and span the selection groups: whole columns group columns, anything else rows.
  function groupSpan(area) {
    if (area.minRow === 0 && area.maxRow === LAST_ROW) return { axis: 'col', start: area.minCol, end: area.maxCol };
    return { axis: 'row', start: area.minRow, end: area.maxRow };
  }

  parts.push(function installOutlineGroups(app) {
    const state = app.state;
    const groupsOf = (sheet, axis) => sheet[LISTS[axis]] || [];

    app.outlineGroupSpan = groupSpan;

    app.groupSelection = function () {
      if (!app.ensureEditable('editCells')) return false;
      const span = groupSpan(app.normalizeSelection());
      if (span.end === span.start) {
        app.showToast(app.t('groupNeedsTwo'), 'error');
        return false;
      }
      if (span.end - span.start + 1 > GROUP_ROW_LIMIT) {
        app.showToast(app.t('groupLimit'), 'error');
        return false;
      }
      const sheet = state.workbook.activeSheet();
      return app.mutateWorkbook('Group', () => state.workbook.groupRange(sheet, span.axis, span.start, span.end));
    };

    app.ungroupSelection = function () {
      if (!app.ensureEditable('editCells')) return false;
      const span = groupSpan(app.normalizeSelection());
      const sheet = state.workbook.activeSheet();
      return app.mutateWorkbook('Ungroup', () => state.workbook.ungroupRange(sheet, span.axis, span.start, span.end));
    };

    app.toggleOutlineGroup = function (axis, id) {
      const sheet = state.workbook.activeSheet();
      const group = groupsOf(sheet, axis).find((entry) => entry.id === id);
      if (!group || !app.ensureEditable('editCells')) return false;
      const collapse = !group.collapsed;
      return app.mutateWorkbook(collapse ? 'Collapse group' : 'Expand group', () => state.workbook.setGroupCollapsed(sheet, axis, id, collapse));
    };

    // Where each group's box sits along the header: [group, position] for the boxes inside it.
    function boxes(axis, length) {
      const placed = [];
      for (const group of groupsOf(state.workbook.activeSheet(), axis)) {
        const at = app.displayPosition(axis, group.start) + INSET;
        if (at >= -BOX && at <= length - 2) placed.push([group, at]);
      }
      return placed;
    }

    app.paintOutlineButtons = function (ctx, axis, view, colors) {
      const length = axis === 'col' ? view.width : view.height;
      const placed = boxes(axis, length);
      if (!placed.length) return;
      ctx.save();
      ctx.font = FONT;
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      ctx.lineWidth = 1;
      for (const [group, at] of placed) {
        const x = axis === 'col' ? at : INSET;
        const y = axis === 'col' ? INSET : at;
        ctx.fillStyle = colors.panel;
        ctx.fillRect(x, y, BOX, BOX);
        ctx.strokeStyle = colors.lineStrong;
        ctx.strokeRect(Math.round(x) + 0.5, Math.round(y) + 0.5, BOX - 1, BOX - 1);
        ctx.fillStyle = colors.text;
        ctx.fillText(group.collapsed ? COLLAPSED : EXPANDED, x + BOX / 2, y + BOX / 2 + 0.5);
      }
      ctx.restore();
    };

    // A press on a header at a point of its canvas: true when it toggled a group's box.
    app.outlineButtonPress = function (axis, point) {
      const along = axis === 'col' ? point.x : point.y;
      const across = axis === 'col' ? point.y : point.x;
      if (across < HIT_ACROSS.from || across > HIT_ACROSS.to) return false;
      const length = Number.POSITIVE_INFINITY;
      const hit = boxes(axis, length).find(([, at]) => along >= at - HIT_BEFORE && along <= at + HIT_AFTER);
      if (!hit) return false;
      app.toggleOutlineGroup(axis, hit[0].id);
      return true;
    };

    app.defineSmokeMembers({
      outlineGroups: () => app.smokeCopy({ rows: groupsOf(state.workbook.activeSheet(), 'row'), cols: groupsOf(state.workbook.activeSheet(), 'col') }),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
