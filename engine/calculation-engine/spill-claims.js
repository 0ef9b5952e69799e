// The areas that array formulas ask for, whether installed or not. Two arrays
// whose areas overlap both give "#SPILL!", so which one was read first never
// decides what the sheet shows; a claim that goes frees the ones it met.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { key } = parts.keys;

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

  parts.SpillClaims = SpillClaims;
})(typeof globalThis !== 'undefined' ? globalThis : this);
