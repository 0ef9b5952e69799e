// Range folds (SUM, COUNT, MAX... of one range) answered from fold states
// kept per column band: the state after every FOLD_STEP rows and after the
// last row, so a read further down the band resumes from the end and a
// shorter one from the checkpoint above its last row. A change cuts the
// states back above it (RangeReadCache.dropRows) and keeps the old ones as
// `resume`: a fold that reaches one of them again in the same state, past
// every changed row, takes the rest from there.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});

  const FOLD_STEP = parts.FOLD_STEP;

  // Whether two states of one fold are the same.
  function sameState(a, b) {
    for (const name in a) if (!Object.is(a[name], b[name])) return false;
    return true;
  }

  parts.rangeFoldMethods = Object.freeze({
    // As readArea, for a fold. Areas shorter than a step are folded afresh each time.
    foldArea(reader, sheet, area, fold) {
      const rows = area.maxRow - area.minRow + 1;
      const band = rows >= FOLD_STEP ? parts.rangeBands.foldBand(fold.key, area) : null;
      const cached = band === null ? undefined : this.rangeReads.get(sheet.id, band);
      const steps = Math.floor(rows / FOLD_STEP);
      if (cached && (cached.maxRow === area.maxRow || (cached.maxRow > area.maxRow && rows % FOLD_STEP === 0))) {
        this.stats.cacheHits++;
        return fold.finish(cached.maxRow === area.maxRow ? cached.last : cached.checkpoints[steps - 1]);
      }
      const run = this.run;
      this.scanBeforeEmptyRead(sheet);
      if (run.deferred) return undefined;
      const before = this.readMarks();
      const grows = !cached || cached.maxRow < area.maxRow;
      let state;
      let from;
      if (!cached) {
        state = fold.start();
        from = area.minRow;
      } else if (grows) {
        state = fold.copy(cached.last);
        from = cached.maxRow + 1;
      } else {
        state = steps > 0 ? fold.copy(cached.checkpoints[steps - 1]) : fold.start();
        from = area.minRow + steps * FOLD_STEP;
      }
      const checkpoints = [];
      // Started with a non-number so that numbers stay as they are kept
      // instead of being unboxed on the way in and boxed again for the fold.
      const values = [null];
      values.length = 0;
      let volatile = false;
      const resume = grows && cached ? cached.resume : undefined;
      let resumed = false;
      // The read up to the row before the first that met a cycle.
      const clean = { before, steps: -1, maxRow: -1, state: null };
      if (resume === undefined) {
        volatile = this.foldRows(sheet, area, fold, state, from, area.maxRow, values, checkpoints, clean);
      } else {
        // A step at a time, looking at each step's end for an old state to go on from.
        for (let row = from; row <= area.maxRow; ) {
          const end = Math.min(area.maxRow, row + FOLD_STEP - 1 - ((row - area.minRow) % FOLD_STEP));
          if (this.foldRows(sheet, area, fold, state, row, end, values, checkpoints, clean)) volatile = true;
          row = end + 1;
          if (resumed || end <= resume.changedTo || (end - area.minRow + 1) % FOLD_STEP !== 0) continue;
          const old = resume.from;
          const at = (end - area.minRow + 1) / FOLD_STEP - 1;
          if (at >= old.checkpoints.length || !sameState(state, old.checkpoints[at])) continue;
          resumed = true;
          const upTo = Math.min(area.maxRow, old.maxRow);
          const last = upTo === old.maxRow ? old.checkpoints.length : Math.floor((upTo - area.minRow + 1) / FOLD_STEP) - 1;
          for (let i = at + 1; i < old.checkpoints.length && i <= last; i++) checkpoints.push(old.checkpoints[i]);
          if (upTo === old.maxRow) {
            state = fold.copy(old.last);
            row = old.maxRow + 1;
          } else if (last > at) {
            state = fold.copy(old.checkpoints[last]);
            row = area.minRow + (last + 1) * FOLD_STEP;
          }
        }
      }
      const whole = this.keepRead(reader, volatile, before);
      // A read that met a cycle keeps the rows read before it, unless a spill
      // or a drop since may have changed one of them.
      const partly = !whole && !volatile && run.deferred === null && clean.maxRow >= from && this.spillEpoch === before.spillEpoch && this.rangeReads.drops === before.drops;
      if (band !== null && grows && (whole || partly)) {
        // Kept states are never handed out, so the entry grows in place.
        const entry = cached || { maxRow: area.maxRow, checkpoints: [], last: null, resume: undefined };
        const kept = whole ? checkpoints.length : clean.steps;
        for (let i = 0; i < kept; i++) entry.checkpoints.push(checkpoints[i]);
        entry.maxRow = whole ? area.maxRow : clean.maxRow;
        entry.last = whole ? state : clean.state;
        if (entry.resume !== undefined && entry.maxRow >= entry.resume.from.maxRow) entry.resume = undefined;
        this.rangeReads.set(sheet.id, band, entry, entry.checkpoints.length + 1);
      }
      return fold.finish(state);
    },

    // Folds rows `from` to `to` of the area into the state, a step of rows at
    // a time, adding a copy of the state at each step's end to `checkpoints`;
    // true when a volatile cell was met. At the first row that met a cycle,
    // `clean` takes the checkpoints made before it, and the row before it
    // with the state there.
    foldRows(sheet, area, fold, state, from, to, values, checkpoints, clean) {
      let volatile = false;
      for (let row = from; row <= to; row++) {
        const folded = values.length;
        if (this.readRowInto(sheet, row, area, false, fold.preserveEmptyText, values)) volatile = true;
        if (clean.steps < 0 && this.metCycleSince(clean.before)) {
          clean.steps = checkpoints.length;
          clean.maxRow = row - 1;
          clean.state = fold.copy(state);
          for (let i = 0; i < folded; i++) fold.add(clean.state, values[i]);
        }
        const step = (row - area.minRow + 1) % FOLD_STEP === 0;
        if (!step && row < to) continue;
        for (let i = 0; i < values.length; i++) fold.add(state, values[i]);
        values.length = 0;
        if (step) checkpoints.push(fold.copy(state));
      }
      return volatile;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
