// Index of the range edges of one sheet: which formulas read a rectangle that
// holds a given cell, without testing every range of the sheet. Each range is
// filed in the blocks it covers at the finest of four block sizes where that
// takes few blocks, so a lookup checks one block per level. The two finest
// levels are one column wide, so tall narrow ranges never match another column.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { rectContains, rectsMeet } = parts.keys;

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

  class RangeEdgeIndex {
    // `rangesOf(formulaKey)` gives the formula's ranges on this sheet.
    constructor(rangesOf) {
      this.rangesOf = rangesOf;
      this.blocks = new Map();
    }

    forEachBlock(area, visit) {
      const level = levelFor(area);
      const span = blockSpan(area, level);
      for (let r = span.firstRow; r <= span.lastRow; r++) {
        for (let c = span.firstCol; c <= span.lastCol; c++) visit(blockId(level, r, c));
      }
    }

    add(formulaKey, area) {
      this.forEachBlock(area, (id) => {
        let entries = this.blocks.get(id);
        if (!entries) this.blocks.set(id, (entries = new Set()));
        entries.add(formulaKey);
      });
    }

    // Removes a formula from the blocks of one of its ranges; the caller removes all of them together.
    remove(formulaKey, area) {
      this.forEachBlock(area, (id) => {
        const entries = this.blocks.get(id);
        if (!entries) return;
        entries.delete(formulaKey);
        if (entries.size === 0) this.blocks.delete(id);
      });
    }

    // Formulas with a range that holds the cell.
    forEachContaining(row, col, visit) {
      for (let level = 0; level < LEVELS; level++) {
        const entries = this.blocks.get(blockId(level, row >> ROW_SHIFTS[level], col >> COL_SHIFTS[level]));
        if (!entries) continue;
        for (const formulaKey of entries) {
          const ranges = this.rangesOf(formulaKey);
          if (ranges && ranges.some((area) => rectContains(area, row, col))) visit(formulaKey);
        }
      }
    }

    // Formulas with a range that meets the rectangle (a formula may be visited more than once).
    forEachMeeting(area, visit, allFormulaKeys) {
      const meets = (formulaKey) => {
        const ranges = this.rangesOf(formulaKey);
        if (ranges && ranges.some((range) => rectsMeet(range, area))) visit(formulaKey);
      };
      let blocks = 0;
      for (let level = 0; level < LEVELS; level++) blocks += spanBlocks(blockSpan(area, level));
      if (blocks > MAX_QUERY_BLOCKS) {
        for (const formulaKey of allFormulaKeys()) meets(formulaKey);
        return;
      }
      for (let level = 0; level < LEVELS; level++) {
        const span = blockSpan(area, level);
        for (let r = span.firstRow; r <= span.lastRow; r++) {
          for (let c = span.firstCol; c <= span.lastCol; c++) {
            const entries = this.blocks.get(blockId(level, r, c));
            if (entries) for (const formulaKey of entries) meets(formulaKey);
          }
        }
      }
    }
  }

  parts.RangeEdgeIndex = RangeEdgeIndex;
})(typeof globalThis !== 'undefined' ? globalThis : this);
