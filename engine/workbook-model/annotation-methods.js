// Workbook model: floating objects, comments and outline groups.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { AXES, buildObject, commentText, authorText } = parts.itemRecords;

  const findIndex = (list, id) => (Array.isArray(list) ? list.findIndex((entry) => entry.id === id) : -1);

  function removeById(model, list, id) {
    const index = findIndex(list, id);
    if (index < 0) return false;
    list.splice(index, 1);
    model.touch();
    return true;
  }

  function setAxisHidden(sheet, axis, group, hidden) {
    const set = sheet[axis.hidden];
    for (let index = group.start; index <= group.end; index += 1) {
      if (hidden) set.add(index);
      else set.delete(index);
    }
  }

  parts.annotationMethods = Object.freeze({
    addObject(sheet, object) {
      if (!sheet || !g.isObject(object)) return null;
      const record = buildObject(object, g.newId('object'));
      sheet.objects.push(record);
      this.touch();
      return record;
    },

    removeObject(sheet, id) {
      return Boolean(sheet) && removeById(this, sheet.objects, id);
    },

    addComment(sheet, row, col, text, author = '') {
      if (!sheet || !Number.isInteger(row) || !Number.isInteger(col)) return null;
      const now = g.nowText();
      const place = { row: g.clamp(row, 0, g.LAST_ROW), col: g.clamp(col, 0, g.LAST_COL) };
      const comment = { id: g.newId('comment'), ...place, text: commentText(text), author: authorText(author), createdAt: now, updatedAt: now, resolved: false };
      sheet.comments.push(comment);
      this.touch();
      return comment;
    },

    updateComment(sheet, id, patch) {
      const index = sheet ? findIndex(sheet.comments, id) : -1;
      if (index < 0 || !g.isObject(patch)) return null;
      const comment = sheet.comments[index];
      if ('text' in patch) comment.text = commentText(patch.text);
      if ('resolved' in patch) comment.resolved = patch.resolved === true;
      comment.updatedAt = g.nowText();
      this.touch();
      return comment;
    },

    removeComment(sheet, id) {
      return Boolean(sheet) && removeById(this, sheet.comments, id);
    },

    groupRange(sheet, axisKey, start, end) {
      const axis = AXES[axisKey];
      if (!sheet || !axis) return null;
      const first = g.gridIndex(start, axis.last);
      const number = Math.trunc(g.numberOf(end));
      const group = { id: g.newId(axis.kind), start: first, end: g.clamp(Number.isFinite(number) ? number : first, first, axis.last), collapsed: false };
      sheet[axis.list].push(group);
      this.touch();
      return group;
    },

    ungroupRange(sheet, axisKey, start, end) {
      const axis = AXES[axisKey];
      if (!sheet || !axis) return false;
      const from = Math.min(g.numberOf(start), g.numberOf(end));
      const to = Math.max(g.numberOf(start), g.numberOf(end));
      const removed = sheet[axis.list].filter((group) => group.start <= to && group.end >= from);
      if (!removed.length) return false;
      sheet[axis.list] = sheet[axis.list].filter((group) => !removed.includes(group));
      for (const group of removed) if (group.collapsed) setAxisHidden(sheet, axis, group, false);
      this.touch();
      return true;
    },

    setGroupCollapsed(sheet, axisKey, id, collapsed = true) {
      const axis = AXES[axisKey];
      const group = sheet && axis ? sheet[axis.list].find((entry) => entry.id === id) : null;
      if (!group) return false;
      group.collapsed = Boolean(collapsed);
      setAxisHidden(sheet, axis, group, group.collapsed);
      this.touch();
      return true;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
