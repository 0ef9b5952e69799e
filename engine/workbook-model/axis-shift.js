// Workbook model: where positions, intervals and ranges of one axis land when
// rows or columns are inserted or deleted. Formula rewriting and the sheet's
// records share these rules, so a formula and the range it names move alike.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;

  const AXES = Object.freeze({
    row: Object.freeze({ key: 'row', min: 'minRow', max: 'maxRow', last: g.LAST_ROW }),
    col: Object.freeze({ key: 'col', min: 'minCol', max: 'maxCol', last: g.LAST_COL }),
  });

  // An edit of `count` rows or columns at `index`; the deleted span is index .. index + count - 1.
  function axisEdit(axis, index, count, deleting) {
    return {
      axis: AXES[axis === 'col' ? 'col' : 'row'],
      index: Math.max(0, Math.floor(g.numberOf(index)) || 0),
      count: Math.max(1, Math.floor(g.numberOf(count)) || 1),
      deleting: deleting === true,
    };
  }

  // A deletion of many separate runs of rows or columns at once, the same as
  // deleting them one by one from the last: `runs` are [first, count] pairs
  // that do not overlap. Positions and intervals follow it; records that need
  // a single edit's index take the runs one at a time instead.
  function runsDeletion(axis, runs) {
    const sorted = runs
      .map(([first, count]) => axisEdit(axis, first, count, true))
      .sort((a, b) => a.index - b.index);
    let before = 0;
    const spans = sorted.map(({ index, count }) => {
      const span = { first: index, last: index + count - 1, before };
      before += count;
      return span;
    });
    return { axis: AXES[axis === 'col' ? 'col' : 'row'], deleting: true, runs: spans };
  }

  // Under a many-run deletion: how many deleted positions come before
  // `position`, and whether it is deleted itself.
  function deletedUpTo(position, runs) {
    let lo = 0;
    let hi = runs.length - 1;
    while (lo <= hi) {
      const mid = (lo + hi) >> 1;
      if (runs[mid].first <= position) lo = mid + 1;
      else hi = mid - 1;
    }
    const run = runs[hi];
    if (!run) return { before: 0, deleted: false };
    if (position <= run.last) return { before: run.before + position - run.first, deleted: true };
    return { before: run.before + run.last - run.first + 1, deleted: false };
  }

  // Where `position` lands, a deleted one counting as the next survivor.
  const landingOf = (position, runs) => position - deletedUpTo(position, runs).before;

  // The new position, or null when it is deleted. Not clamped to the grid.
  function shiftPosition(position, edit) {
    if (edit.runs) {
      const { before, deleted } = deletedUpTo(position, edit.runs);
      return deleted ? null : position - before;
    }
    if (position < edit.index) return position;
    if (!edit.deleting) return position + edit.count;
    return position < edit.index + edit.count ? null : position - edit.count;
  }

  // The interval lo..hi (lo <= hi) after the edit, or null when none of it survives.
  // An insertion inside it grows it; one right after its end leaves it alone.
  function shiftInterval(lo, hi, edit) {
    if (edit.runs) {
      // The surviving positions of lo..hi, which stay next to each other.
      const first = landingOf(lo, edit.runs);
      const last = landingOf(hi + 1, edit.runs) - 1;
      return last < first ? null : { lo: first, hi: last };
    }
    const { index, count } = edit;
    if (!edit.deleting) {
      if (index <= lo) return { lo: lo + count, hi: hi + count };
      return { lo, hi: index <= hi ? hi + count : hi };
    }
    const spanEnd = index + count - 1;
    if (hi < index) return { lo, hi };
    if (lo > spanEnd) return { lo: lo - count, hi: hi - count };
    if (lo >= index && hi <= spanEnd) return null;
    return { lo: lo < index ? lo : index, hi: hi > spanEnd ? hi - count : index - 1 };
  }

  // The new position of an index, or null when it is deleted or pushed off the axis.
  function shiftIndex(position, edit) {
    const shifted = shiftPosition(position, edit);
    return shifted === null || shifted > edit.axis.last ? null : shifted;
  }

  const isDeleted = (position, edit) => edit.deleting && position >= edit.index && position < edit.index + edit.count;

  // Both ends of an interval written in either order; the order is kept.
  function shiftEnds(first, second, edit) {
    const shifted = shiftInterval(Math.min(first, second), Math.max(first, second), edit);
    if (!shifted) return null;
    return first <= second ? [shifted.lo, shifted.hi] : [shifted.hi, shifted.lo];
  }

  // A record's {start, end} interval (outline groups, repeated rows) after the
  // edit; the part pushed past the grid is cut off, and null when nothing is left.
  function shiftSpan(span, edit) {
    if (!g.isObject(span)) return null;
    const shifted = shiftInterval(Math.min(span.start, span.end), Math.max(span.start, span.end), edit);
    if (!shifted || shifted.lo > edit.axis.last) return null;
    return { ...span, start: shifted.lo, end: Math.min(shifted.hi, edit.axis.last) };
  }

  // A CellRange after the edit, its ends in the order they were stored; null
  // when nothing of it survives along the axis or it is pushed off the grid.
  function shiftRange(range, edit) {
    if (!g.hasFourBounds(range)) return null;
    const { min, max, last } = edit.axis;
    const ends = shiftEnds(range[min], range[max], edit);
    if (!ends || Math.min(...ends) > last) return null;
    return { ...range, [min]: Math.min(ends[0], last), [max]: Math.min(ends[1], last) };
  }

  // A position that must stay somewhere (anchors, comments): one inside the
  // deleted span moves to the edit's index; the result is clamped to the grid.
  function shiftAnchorPosition(position, edit) {
    const shifted = shiftPosition(position, edit);
    return g.clamp(shifted === null ? edit.index : shifted, 0, edit.axis.last);
  }

  // A {row, col} point moved by the common rule; null when deleted or pushed off the grid.
  function shiftPoint(point, edit) {
    if (!g.isObject(point)) return null;
    const position = shiftIndex(point[edit.axis.key], edit);
    return position === null ? null : { ...point, [edit.axis.key]: position };
  }

  parts.axisShift = Object.freeze({
    axisEdit,
    runsDeletion,
    shiftPosition,
    shiftIndex,
    isDeleted,
    shiftEnds,
    shiftSpan,
    shiftRange,
    shiftAnchorPosition,
    shiftPoint,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
