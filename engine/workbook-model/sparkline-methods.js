// Workbook model: adding, changing, finding and removing sparkline groups.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { normalizeSparklineGroup, patchSparklineGroup, itemAt } = parts.sparklineRecords;

  const groupsOf = (sheet) => (sheet ? sheet.sparklines : []);

  parts.sparklineMethods = Object.freeze({
    addSparklineGroup(sheet, options) {
      if (!sheet || !g.isObject(options)) return null;
      const group = normalizeSparklineGroup({ ...options, id: undefined }, sheet.id);
      if (!group) return null;
      if (group.items.some((item) => this.sparklineAt(sheet, item.location.row, item.location.col))) return null;
      sheet.sparklines.push(group);
      this.touch();
      return group;
    },

    updateSparklineGroup(sheet, id, patch) {
      const group = this.sparklineGroupById(sheet, id);
      if (!group || !g.isObject(patch)) return null;
      const updated = patchSparklineGroup(group, patch, sheet.id);
      sheet.sparklines[sheet.sparklines.indexOf(group)] = updated;
      this.touch();
      return updated;
    },

    removeSparklineGroup(sheet, id) {
      const group = this.sparklineGroupById(sheet, id);
      if (!group) return false;
      sheet.sparklines.splice(sheet.sparklines.indexOf(group), 1);
      this.touch();
      return true;
    },

    removeSparklinesInRange(sheet, range) {
      if (!sheet) return 0;
      const area = g.orderedRange(range);
      let removed = 0;
      sheet.sparklines = sheet.sparklines
        .map((group) => {
          const items = group.items.filter((item) => !g.rangeContains(area, item.location.row, item.location.col));
          removed += group.items.length - items.length;
          return items.length === group.items.length ? group : { ...group, items };
        })
        .filter((group) => group.items.length);
      if (removed) this.touch();
      return removed;
    },

    sparklineGroupById(sheet, id) {
      return groupsOf(sheet).find((group) => group.id === id) || null;
    },

    sparklineAt(sheet, row, col) {
      for (const group of groupsOf(sheet)) {
        const item = itemAt(group, row, col);
        if (item) return { group, item };
      }
      return null;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
