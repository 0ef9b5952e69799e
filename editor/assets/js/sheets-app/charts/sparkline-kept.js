// Sparkline series and scales kept between repaints. An edit drops only what
// it touched: an item is read again when the rows of its own ranges changed,
// its hidden rows or columns changed, or it shows calculated values and an
// edit happened since; a new read with the same values keeps the old entry,
// so the grid copies its image instead of drawing it again. A group scale is
// worked out again only when one of its items' reads changed.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const sizeOf = (set) => (set ? set.size : 0);
  const sameList = (a, b) => a === b || (Boolean(a) && Boolean(b) && a.length === b.length && a.every((value, i) => Object.is(value, b[i])));

  parts.push(function installSparklineKept(app) {
    const state = app.state;
    // Present in the conditional-format statistics until an edit or recalculation empties them.
    const KEPT_MARK = 'sparklines|kept';
    let keptWorkbook = null;
    let edition = 0;
    let reads = new WeakMap();
    let groupReads = new WeakMap();
    let keptItems = new WeakMap();

    function noteEdits() {
      if (keptWorkbook !== state.workbook) {
        keptWorkbook = state.workbook;
        reads = new WeakMap();
        groupReads = new WeakMap();
        keptItems = new WeakMap();
      } else if (!state.conditionalStatsCache.has(KEPT_MARK)) {
        edition += 1;
      } else {
        return;
      }
      state.conditionalStatsCache.set(KEPT_MARK, true);
    }

    const sheetOf = (id) => state.workbook.sheetById(id) || state.workbook.activeSheet();

    // The sheets and ranges an item reads: its data and, on a date axis, the dates.
    function sourcesOf(item, group) {
      const sources = [{ id: item.sourceSheetId, range: app.orderedRange(item.sourceRange) }];
      if (group.dateAxis && group.dateRange) sources.push({ id: group.dateSheetId, range: app.orderedRange(group.dateRange) });
      return sources;
    }

    // The change stamps of the rows a range covers, summed (stamps only grow).
    function rowsStamp(cells, range) {
      if (typeof cells.changeStamp !== 'function') return cells.stamp;
      const shift = cells.stampShift;
      let sum = 0;
      for (let block = range.minRow >> shift; block <= range.maxRow >> shift; block += 1) sum += cells.changeStamp(block << shift);
      return sum;
    }

    // What reads from these sources depend on: the sheets, their hidden rows
    // and columns, the stamp of all their cells (`whole`) or of the rows read,
    // and the edits when calculated values are read. Visited one by one, so a
    // check compares without building a list (it runs for every painted cell).
    function visitMarks(sources, calculated, whole, visit) {
      if (calculated && !visit(edition)) return false;
      for (const { id, range } of sources) {
        const sheet = sheetOf(id);
        const cells = sheet.cells;
        const stands =
          visit(sheet) && visit(cells) && visit(whole ? cells.stamp : rowsStamp(cells, range)) &&
          visit(sheet.hiddenRows) && visit(sizeOf(sheet.hiddenRows)) && visit(sheet.hiddenCols) && visit(sizeOf(sheet.hiddenCols)) &&
          visit(sheet.filteredRows) && visit(sizeOf(sheet.filteredRows));
        if (!stands) return false;
      }
      return true;
    }

    function marksOf(sources, calculated, whole) {
      const marks = [];
      visitMarks(sources, calculated, whole, (mark) => marks.push(mark));
      return marks;
    }

    function marksStand(kept, sources, calculated, whole) {
      let at = 0;
      return visitMarks(sources, calculated, whole, (mark) => Object.is(kept[at++], mark)) && at === kept.length;
    }

    const sheetMarks = (sources, calculated) => marksOf(sources, calculated, true);
    const rowMarks = (sources, calculated) => marksOf(sources, calculated, false);

    function freshRead(item, group, sources) {
      const seen = { calculated: false };
      const series = app.sparklineSeries(item, group, seen);
      return { group, sources, series, calculated: seen.calculated, sheetMarks: sheetMarks(sources, seen.calculated), rowMarks: rowMarks(sources, seen.calculated) };
    }

    // An item's series, read again only when something it reads may have changed.
    function currentRead(item, group) {
      const read = reads.get(item);
      if (read && read.group === group) {
        const { sources } = read;
        if (marksStand(read.sheetMarks, sources, read.calculated, true)) return read;
        if (marksStand(read.rowMarks, sources, read.calculated, false)) {
          read.sheetMarks = sheetMarks(sources, read.calculated);
          return read;
        }
        const next = freshRead(item, group, sources);
        if (sameList(read.series.values, next.series.values) && sameList(read.series.dates, next.series.dates)) {
          Object.assign(read, { calculated: next.calculated, sheetMarks: next.sheetMarks, rowMarks: next.rowMarks });
          return read;
        }
        reads.set(item, next);
        return next;
      }
      const next = freshRead(item, group, sourcesOf(item, group));
      reads.set(item, next);
      return next;
    }

    // The sheets a group's items read, once per group record.
    function groupSheets(group) {
      const ids = new Set(group.items.map((item) => item.sourceSheetId));
      if (group.dateAxis && group.dateRange) ids.add(group.dateSheetId);
      return [...ids].map((id) => ({ id }));
    }

    // The values of all the group's items, for a group scale; checked once per change of its sheets.
    function groupValues(group) {
      const kept = groupReads.get(group);
      const sheets = kept ? kept.sheets : groupSheets(group);
      if (kept && marksStand(kept.sheetMarks, sheets, true, true)) return kept.values;
      const itemReads = group.items.map((item) => currentRead(item, group));
      if (kept && sameList(kept.itemReads, itemReads)) {
        kept.sheetMarks = sheetMarks(sheets, true);
        return kept.values;
      }
      const values = itemReads.flatMap((read) => read.series.values);
      groupReads.set(group, { sheets, itemReads, values, sheetMarks: sheetMarks(sheets, true) });
      return values;
    }

    const usesGroupScale = (group) => group.minAxisType === 'group' || group.maxAxisType === 'group';

    // An item's series and scale; the same entry while neither changed.
    app.keptSparkline = function (item, group) {
      noteEdits();
      const read = currentRead(item, group);
      const all = usesGroupScale(group) ? groupValues(group) : null;
      const kept = keptItems.get(item);
      if (kept && kept.read === read && kept.groupValues === all) return kept;
      const next = { read, series: read.series, groupValues: all, scale: app.sparklineScaleOf(group, read.series.values, all || []) };
      keptItems.set(item, next);
      return next;
    };

    app.sparklineScale = (group, item) => app.keptSparkline(item, group).scale;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
