// Index of the range edges of one sheet: which formulas read a rectangle that
// holds a given cell, without testing every range of the sheet. Formulas that
// read the same rectangle (copies of one formula reading a fixed table) share
// one entry, tested once. Each rectangle is filed in the blocks it covers at
// the finest of four block sizes where that takes few blocks, so a lookup
// checks one block per level. The two finest levels are one column wide, so
// tall narrow ranges never match another column.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { rectContains, rectsMeet, hasKey, addKey, removeKey, firstAtOrAfter } = parts.keys;

  const ROW_SHIFTS = [6, 10, 14, 18];
  const COL_SHIFTS = [0, 0, 4, 8];
  const LEVELS = ROW_SHIFTS.length;
  const MAX_BLOCKS_PER_RANGE = 64;
  // A rectangle query that would visit more blocks than this scans every range instead.
  const MAX_QUERY_BLOCKS = 4096;

  function blockSpan(area, level) {
    const rs = ROW_SHIFTS[level];
    const cs = COL_SHIFTS[level];
    return {
      firstRow: area.minRow >> rs,
      lastRow: area.maxRow >> rs,
      firstCol: area.minCol >> cs,
      lastCol: area.maxCol >> cs,
    };
  }

  function spanBlocks(span) {
    return (span.lastRow - span.firstRow + 1) * (span.lastCol - span.firstCol + 1);
  }

  function blockId(level, blockRow, blockCol) {
    return (level * 16384 + blockRow) * 16384 + blockCol;
  }

  function levelFor(area) {
    for (let level = 0; level < LEVELS - 1; level++) {
      if (spanBlocks(blockSpan(area, level)) <= MAX_BLOCKS_PER_RANGE) return level;
    }
    return LEVELS - 1;
  }

  function rectId(area) {
    return area.minRow + ',' + area.maxRow + ',' + area.minCol + ',' + area.maxCol;
  }

  // Whether the sorted rows hold one from `first` to `last`.
  function holdsRowBetween(rows, first, last) {
    const at = firstAtOrAfter(rows, first);
    return at < rows.length && rows[at] <= last;
  }

  class RangeEdgeIndex {
    constructor() {
      this.blocks = new Map();
      // One entry per rectangle: { area, formulas (a small key collection) }.
      this.rects = new Map();
    }

    forEachBlock(area, visit) {
      const level = levelFor(area);
      const span = blockSpan(area, level);
      for (let r = span.firstRow; r <= span.lastRow; r++) {
        for (let c = span.firstCol; c <= span.lastCol; c++) visit(blockId(level, r, c));
      }
    }

    add(formulaKey, area) {
      const id = rectId(area);
      let entry = this.rects.get(id);
      if (!entry) {
        entry = { area: { minRow: area.minRow, maxRow: area.maxRow, minCol: area.minCol, maxCol: area.maxCol }, formulas: [] };
        this.rects.set(id, entry);
        this.forEachBlock(area, (block) => {
          let entries = this.blocks.get(block);
          if (!entries) this.blocks.set(block, (entries = new Set()));
          entries.add(entry);
        });
      }
      if (!hasKey(entry.formulas, formulaKey)) entry.formulas = addKey(entry.formulas, formulaKey);
    }

    // Removes a formula from one of its ranges; the caller removes all of them together.
    remove(formulaKey, area) {
      const id = rectId(area);
      const entry = this.rects.get(id);
      if (!entry || !hasKey(entry.formulas, formulaKey)) return;
      entry.formulas = removeKey(entry.formulas, formulaKey);
      if (entry.formulas !== null) return;
      this.rects.delete(id);
      this.forEachBlock(area, (block) => {
        const entries = this.blocks.get(block);
        if (!entries) return;
        entries.delete(entry);
        if (entries.size === 0) this.blocks.delete(block);
      });
    }

    // Formulas with a range that holds the cell. With `seen`, a rectangle
    // already in it is passed over (its formulas were visited before) and
    // each one visited is added.
    forEachContaining(row, col, visit, seen = null) {
      for (let level = 0; level < LEVELS; level++) {
        const entries = this.blocks.get(blockId(level, row >> ROW_SHIFTS[level], col >> COL_SHIFTS[level]));
        if (!entries) continue;
        for (const entry of entries) {
          if (!rectContains(entry.area, row, col)) continue;
          if (seen !== null) {
            if (seen.has(entry)) continue;
            seen.add(entry);
          }
          for (const formulaKey of entry.formulas) visit(formulaKey);
        }
      }
    }

    // Formulas with a range that holds any of the cells ([row, col, ...]),
    // each range tested once against the cells' rows by column (a formula
    // may be visited more than once).
    forEachHoldingAny(cells, visit) {
      const rowsByCol = new Map();
      for (let i = 0; i < cells.length; i += 2) {
        let rows = rowsByCol.get(cells[i + 1]);
        if (!rows) rowsByCol.set(cells[i + 1], (rows = []));
        rows.push(cells[i]);
      }
      for (const rows of rowsByCol.values()) rows.sort((a, b) => a - b);
      for (const entry of this.rects.values()) {
        const { area } = entry;
        for (const [col, rows] of rowsByCol) {
          if (col < area.minCol || col > area.maxCol || !holdsRowBetween(rows, area.minRow, area.maxRow)) continue;
          for (const formulaKey of entry.formulas) visit(formulaKey);
          break;
        }
      }
    }

    // Formulas with a range that meets the rectangle (a formula may be visited more than once).
    forEachMeeting(area, visit) {
      const meets = (entry) => {
        if (rectsMeet(entry.area, area)) for (const formulaKey of entry.formulas) visit(formulaKey);
      };
      let blocks = 0;
      for (let level = 0; level < LEVELS; level++) blocks += spanBlocks(blockSpan(area, level));
      if (blocks > MAX_QUERY_BLOCKS) {
        for (const entry of this.rects.values()) meets(entry);
        return;
      }
      const met = new Set();
      for (let level = 0; level < LEVELS; level++) {
        const span = blockSpan(area, level);
        for (let r = span.firstRow; r <= span.lastRow; r++) {
          for (let c = span.firstCol; c <= span.lastCol; c++) {
            const entries = this.blocks.get(blockId(level, r, c));
            if (!entries) continue;
            for (const entry of entries) {
              if (met.has(entry)) continue;
              met.add(entry);
              meets(entry);
            }
          }
        }
      }
    }
  }

  parts.RangeEdgeIndex = RangeEdgeIndex;
})(typeof globalThis !== 'undefined' ? globalThis : this);
