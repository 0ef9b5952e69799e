// The areas that array formulas ask for, whether installed or not. Two arrays
// whose areas overlap both give "#SPILL!", so which one was read first never
// decides what the sheet shows; a claim that goes frees the ones it met.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { key, sameRect } = parts.keys;

  class SpillClaims {
    constructor() {
      // anchor key -> the keys of the cells it claims (its area without the anchor)
      this.byAnchor = new Map();
      // cell key -> anchor keys claiming it
      this.byCell = new Map();
      // anchor key -> { sheetId, area } of its claim
      this.areas = new Map();
    }

    areaOf(anchorKey) {
      return this.areas.size > 0 ? this.areas.get(anchorKey) : undefined;
    }

    has(anchorKey) {
      return this.byAnchor.size > 0 && this.byAnchor.has(anchorKey);
    }

    // Claims the area's cells for the anchor; gives the other anchors claiming
    // any of them. A different area claimed before is released first, its
    // rivals added to `released`.
    claim(anchorKey, sheetId, area, released) {
      const cells = [];
      for (let row = area.minRow; row <= area.maxRow; row++) {
        for (let col = area.minCol; col <= area.maxCol; col++) {
          if (row !== area.minRow || col !== area.minCol) cells.push(key(sheetId, row, col));
        }
      }
      const before = this.byAnchor.get(anchorKey);
      const same = before && before.length === cells.length && before.every((cellKey, i) => cellKey === cells[i]);
      if (before && !same) this.release(anchorKey, released);
      const rivals = new Set();
      for (const cellKey of cells) {
        let anchors = this.byCell.get(cellKey);
        if (!anchors) this.byCell.set(cellKey, (anchors = new Set()));
        for (const other of anchors) if (other !== anchorKey) rivals.add(other);
        anchors.add(anchorKey);
      }
      this.byAnchor.set(anchorKey, cells);
      this.areas.set(anchorKey, { sheetId, area });
      return rivals;
    }

    // Drops the anchor's claim; the anchors that claimed the same cells are added to `rivals`.
    release(anchorKey, rivals) {
      const cells = this.byAnchor.get(anchorKey);
      if (!cells) return;
      this.byAnchor.delete(anchorKey);
      this.areas.delete(anchorKey);
      for (const cellKey of cells) {
        const anchors = this.byCell.get(cellKey);
        if (!anchors) continue;
        anchors.delete(anchorKey);
        if (anchors.size === 0) this.byCell.delete(cellKey);
        else if (rivals) for (const other of anchors) rivals.add(other);
      }
    }

    clear() {
      this.byAnchor.clear();
      this.byCell.clear();
      this.areas.clear();
    }
  }

  // The areas of arrays that stored cells, merges or tables leave without
  // room: a change to any cell of one evaluates its array again. Kept as
  // rectangles, not cell by cell: a sheet of arrays side by side blocks
  // every one of them.
  class BlockedAreas {
    constructor() {
      // anchor key -> { sheetId, area } (the area holds the anchor)
      this.areas = new Map();
      // sheet id -> RangeEdgeIndex of the areas, filed by their anchors
      this.indexes = new Map();
    }

    get size() {
      return this.areas.size;
    }

    areaOf(anchorKey) {
      return this.areas.size > 0 ? this.areas.get(anchorKey) : undefined;
    }

    has(anchorKey) {
      return this.areas.size > 0 && this.areas.has(anchorKey);
    }

    claim(anchorKey, sheetId, area) {
      const before = this.areaOf(anchorKey);
      if (before !== undefined && before.sheetId === sheetId && sameRect(before.area, area)) return;
      if (before !== undefined) this.release(anchorKey);
      this.areas.set(anchorKey, { sheetId, area });
      let index = this.indexes.get(sheetId);
      if (index === undefined) this.indexes.set(sheetId, (index = new parts.RangeEdgeIndex()));
      index.add(anchorKey, area);
    }

    release(anchorKey) {
      const blocked = this.areaOf(anchorKey);
      if (blocked === undefined) return;
      this.areas.delete(anchorKey);
      this.indexes.get(blocked.sheetId).remove(anchorKey, blocked.area);
    }

    // The anchors whose areas hold the cell (its own anchor among them).
    forEachAnchorAt(sheetId, row, col, visit) {
      const index = this.areas.size > 0 ? this.indexes.get(sheetId) : undefined;
      if (index !== undefined) index.forEachContaining(row, col, visit);
    }

    // The anchors whose areas meet the rectangle (one may be visited more than once).
    forEachAnchorMeeting(sheetId, area, visit) {
      const index = this.areas.size > 0 ? this.indexes.get(sheetId) : undefined;
      if (index !== undefined) index.forEachMeeting(area, visit);
    }

    clear() {
      this.areas.clear();
      this.indexes.clear();
    }
  }

  parts.SpillClaims = SpillClaims;
  parts.BlockedAreas = BlockedAreas;
})(typeof globalThis !== 'undefined' ? globalThis : this);
