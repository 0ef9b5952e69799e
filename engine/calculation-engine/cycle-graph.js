// The graph the cycle search runs over: which formulas a formula read (cells,
// spilled and claimed cells through their arrays, ranges), which were read
// below others in a run, and the strongly connected parts of it.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { key, rectsMeet, hasFormula, forEachStoredCell, splitKey, firstAtOrAfter } = parts.keys;

  // The size part of an array in the cycle search: its key negated (keys are
  // positive), a node apart from the array's own.
  function sizeNode(formulaKey) {
    return -formulaKey;
  }

  function isSizeNode(node) {
    return node < 0;
  }

  function arrayOfSizeNode(node) {
    return -node;
  }
  // Formulas a search of recorded edges visits before it gives up.
  const MAX_REACHED = 5000;

  // Strongly connected parts of the graph (Tarjan, without recursion); gives
  // the nodes that lie on a cycle. Each node met gets one record
  // ({ index, low, onStack }), so an edge costs one lookup.
  function circularNodes(nodes, neighbours) {
    const met = new Map();
    const stack = [];
    const circular = new Set();
    let counter = 0;
    const visit = (node) => {
      const record = { node, index: counter, low: counter, onStack: true, list: neighbours(node), next: 0, selfLoop: false };
      counter++;
      record.selfLoop = record.list.includes(node);
      met.set(node, record);
      stack.push(record);
      return record;
    };
    for (const start of nodes) {
      if (met.has(start)) continue;
      const work = [visit(start)];
      while (work.length > 0) {
        const frame = work[work.length - 1];
        if (frame.next < frame.list.length) {
          const other = frame.list[frame.next++];
          const seen = met.get(other);
          if (seen === undefined) work.push(visit(other));
          else if (seen.onStack && seen.index < frame.low) frame.low = seen.index;
          continue;
        }
        work.pop();
        if (work.length > 0) {
          const parent = work[work.length - 1];
          if (frame.low < parent.low) parent.low = frame.low;
        }
        if (frame.low !== frame.index) continue;
        const component = [];
        let member;
        do {
          member = stack.pop();
          member.onStack = false;
          member.list = null;
          component.push(member.node);
        } while (member !== frame);
        if (component.length > 1 || frame.selfLoop) for (const node of component) circular.add(node);
      }
    }
    return circular;
  }

  // The row spans of each column already searched by one walk of recorded
  // edges: a range read again, or inside one read before, holds no formula
  // the walk has not met, so the ranges of a column are searched once.
  class SearchedSpans {
    constructor() {
      // sheet id -> col -> [first, last, first, last, ...], sorted and apart.
      this.bySheet = new Map();
    }

    // Visits the spans of rows of the column within first..last not searched
    // before, as (first, last), and counts all of first..last as searched.
    forEachNew(sheetId, col, first, last, visit) {
      let columns = this.bySheet.get(sheetId);
      if (columns === undefined) this.bySheet.set(sheetId, (columns = new Map()));
      const spans = columns.get(col) || [];
      for (let i = 0; i < spans.length && spans[i] <= first; i += 2) if (spans[i + 1] >= last) return;
      const merged = [];
      let row = first;
      let i = 0;
      for (; i < spans.length && spans[i + 1] < first - 1; i += 2) merged.push(spans[i], spans[i + 1]);
      let start = first;
      let end = last;
      for (; i < spans.length && spans[i] <= last + 1; i += 2) {
        if (spans[i] > row) visit(row, spans[i] - 1);
        row = Math.max(row, spans[i + 1] + 1);
        start = Math.min(start, spans[i]);
        end = Math.max(end, spans[i + 1]);
      }
      if (row <= last) visit(row, last);
      merged.push(start, end);
      for (; i < spans.length; i++) merged.push(spans[i]);
      columns.set(col, merged);
    }
  }

  // The formulas of a set by column, each column's rows in order, with a
  // tree of row spans over them: a range holds the formulas of a few of its
  // spans, so the graph has a handful of edges per range read instead of one
  // per formula in it. A span's neighbours are its two halves (a single
  // formula's, that formula): it passes on what its range was read for and
  // closes no cycle of its own.
  class FormulaSpans {
    constructor(engine, nodes) {
      // sheet id -> col -> { rows, keys, spans }; by sheet first, so a lookup builds no text.
      this.bySheet = new Map();
      const lists = new Map();
      for (const node of nodes) {
        const cell = splitKey(node);
        if (!cell || !engine.holdsFormula(cell)) continue;
        let columns = lists.get(cell.sheetId);
        if (columns === undefined) lists.set(cell.sheetId, (columns = new Map()));
        let list = columns.get(cell.col);
        if (!list) columns.set(cell.col, (list = []));
        list.push({ row: cell.row, node });
      }
      for (const [sheetId, columns] of lists) {
        const built = new Map();
        for (const [col, list] of columns) {
          list.sort((a, b) => a.row - b.row);
          const rows = list.map((entry) => entry.row);
          const keys = list.map((entry) => entry.node);
          built.set(col, { rows, keys, spans: new Map() });
        }
        this.bySheet.set(sheetId, built);
      }
    }

    // Adds to `out` the spans and formulas that together hold the set's
    // formulas inside the range.
    addInRange(sheetId, range, out) {
      const columns = this.bySheet.get(sheetId);
      if (!columns) return;
      for (const [col, column] of columns) {
        if (col < range.minCol || col > range.maxCol) continue;
        const lo = firstAtOrAfter(column.rows, range.minRow);
        const hi = firstAtOrAfter(column.rows, range.maxRow + 1) - 1;
        if (lo <= hi) this.addSpans(column, 0, column.rows.length - 1, lo, hi, out);
      }
    }

    addSpans(column, from, to, lo, hi, out) {
      if (lo <= from && to <= hi) {
        out.push(this.span(column, from, to));
        return;
      }
      const mid = (from + to) >> 1;
      if (lo <= mid) this.addSpans(column, from, mid, lo, hi, out);
      if (hi > mid) this.addSpans(column, mid + 1, to, lo, hi, out);
    }

    span(column, from, to) {
      if (from === to) return column.keys[from];
      const id = from * column.rows.length + to;
      let span = column.spans.get(id);
      if (!span) column.spans.set(id, (span = { column, from, to }));
      return span;
    }

    static isSpan(node) {
      return typeof node === 'object';
    }

    halves(span) {
      const mid = (span.from + span.to) >> 1;
      return [this.span(span.column, span.from, mid), this.span(span.column, mid + 1, span.to)];
    }
  }

  // The formulas of a FormulaSpans by column with a count of those before
  // each that are not `fixed`: whether a range holds only fixed ones takes
  // two searches per column.
  class FixedColumns {
    constructor(spans, fixed) {
      // sheet id -> [{ col, rows, notFixedBefore }]
      this.bySheet = new Map();
      for (const [sheetId, columns] of spans.bySheet) {
        const counted = [];
        for (const [col, { rows, keys }] of columns) {
          const notFixedBefore = new Int32Array(keys.length + 1);
          for (let i = 0; i < keys.length; i++) notFixedBefore[i + 1] = notFixedBefore[i] + (fixed(keys[i]) ? 0 : 1);
          counted.push({ col, rows, notFixedBefore });
        }
        this.bySheet.set(sheetId, counted);
      }
    }

    // How many formulas of the set inside the rectangle are not fixed, but
    // for the cell `own` ({ sheetId, row, col }, or null) where it lies in it.
    notFixedBeside(own, sheetId, minRow, maxRow, minCol, maxCol) {
      const columns = this.bySheet.get(sheetId);
      if (columns === undefined) return 0;
      let count = 0;
      for (let i = 0; i < columns.length; i++) {
        const { col, rows, notFixedBefore } = columns[i];
        if (col < minCol || col > maxCol) continue;
        count += notFixedBefore[firstAtOrAfter(rows, maxRow + 1)] - notFixedBefore[firstAtOrAfter(rows, minRow)];
      }
      if (own !== null && own.sheetId === sheetId && own.row >= minRow && own.row <= maxRow && own.col >= minCol && own.col <= maxCol) count--;
      return count;
    }
  }

  // What formulas read, as forEachRead visits it, kept for one search: the
  // edges stay while nothing is evaluated, and the search visits each
  // formula's reads once to find what it reaches and again for the cycles.
  class KeptReads {
    constructor(engine) {
      this.engine = engine;
      this.byFormula = new Map();
    }

    forEach(formulaKey, visitKey, visitRange) {
      let kept = this.byFormula.get(formulaKey);
      if (kept === undefined) {
        const keys = [];
        const ranges = [];
        this.engine.forEachRead(formulaKey, (key) => keys.push(key), (sheet, range) => ranges.push(sheet, range));
        this.byFormula.set(formulaKey, (kept = { keys, ranges }));
      }
      for (const key of kept.keys) visitKey(key);
      const { ranges } = kept;
      for (let i = 0; i < ranges.length; i += 2) visitRange(ranges[i], ranges[i + 1]);
    }
  }

  parts.cycleGraphMethods = Object.freeze({
    // The formulas evaluated in this run below any of `roots` (read by one of
    // them, directly or through others), with the roots: a cycle through the
    // roots can only pass through these, including formulas read before the
    // cycle was met and arrays whose areas the roots read.
    evaluatedBelow(run, roots) {
      const readBy = new Map();
      const log = run.evaluations;
      for (let i = 0; i < log.length; i += 2) {
        const reader = log.at(i + 1);
        if (reader === undefined) continue;
        let read = readBy.get(reader);
        if (!read) readBy.set(reader, (read = []));
        read.push(log.at(i));
      }
      const below = new Set(roots);
      const queue = [...roots];
      while (queue.length > 0) {
        const read = readBy.get(queue.pop());
        if (!read) continue;
        for (const key of read) {
          if (below.has(key)) continue;
          below.add(key);
          queue.push(key);
        }
      }
      return below;
    },

    // The formulas the given ones read, directly or through others, by their
    // recorded edges (bounded: a search this wide gives up).
    reachedFrom(fromKeys, reads = this.keptReads()) {
      const reached = new Set();
      const queue = [...fromKeys];
      const searched = new SearchedSpans();
      const reach = (key) => {
        this.stats.cycleSearchSteps++;
        if (reached.has(key)) return;
        reached.add(key);
        queue.push(key);
      };
      const reachInRange = (sheet, range) => {
        for (let col = range.minCol; col <= range.maxCol; col++) {
          searched.forEachNew(sheet.id, col, range.minRow, range.maxRow, (first, last) => {
            forEachStoredCell(sheet, { minRow: first, maxRow: last, minCol: col, maxCol: col }, (row, at, record) => {
              this.stats.cycleSearchSteps++;
              if (hasFormula(record)) reach(key(sheet.id, row, at));
            });
          });
        }
      };
      // A formula both given and reached is followed once.
      const followed = new Set();
      while (queue.length > 0 && reached.size < MAX_REACHED) {
        const key = queue.pop();
        if (followed.has(key)) continue;
        followed.add(key);
        reads.forEach(key, reach, reachInRange);
      }
      return reached;
    },

    // A store of what formulas read for one search (see circularAmong).
    keptReads() {
      return new KeptReads(this);
    },

    // What formulas read, but for the reads of the `skipped` keys: a search
    // over it reaches only what is read other than through them.
    readsApartFrom(skipped, reads = this.keptReads()) {
      return { forEach: (key, visitKey, visitRange) => skipped.has(key) || reads.forEach(key, visitKey, visitRange) };
    },

    // Whether a set reachedFrom gave holds all that was reached, not cut short.
    reachedWhole(reached) {
      return reached.size < MAX_REACHED;
    },

    // Visits what a formula read by its recorded edges: `visitKey` with the
    // formulas of the cells it read, the arrays spilled into or claiming
    // them, and the arrays whose areas meet the ranges it read;
    // `visitRange(sheet, range)` with each range, whose formulas are the
    // caller's to find.
    forEachRead(formulaKey, visitKey, visitRange) {
      const at = splitKey(formulaKey);
      const deps = at === null ? undefined : this.recordedEdgesAt(at.sheetId, at.row, at.col);
      if (!deps) return;
      const arrays = this.spills.size > 0 || this.spillClaims.areas.size > 0 || this.circularAreas.areas.size > 0;
      for (const cellKey of deps.direct) {
        if (this.readsFormulaAt(cellKey)) visitKey(cellKey);
        if (!arrays) continue;
        const spilled = this.spillCells.get(cellKey);
        if (spilled) visitKey(spilled.anchor);
        for (const areas of [this.spillClaims, this.circularAreas]) {
          const claimants = areas.byCell.get(cellKey);
          if (claimants) for (const anchorKey of claimants) visitKey(anchorKey);
        }
      }
      for (const sheetId of deps.rangeSheets || []) {
        const sheet = this.workbook.sheetById(sheetId);
        for (const range of this.rangeDependentsBySheet.get(sheetId).getAt(at.sheetId, at.row, at.col) || []) {
          if (sheet) visitRange(sheet, range);
          if (arrays) this.forEachArrayMeeting(sheetId, range, visitKey);
        }
      }
    },

    // Visits the arrays whose areas (spilled, claimed or circular) meet a range.
    forEachArrayMeeting(sheetId, range, visit) {
      for (const areas of [this.spillClaims, this.circularAreas]) {
        for (const [anchorKey, asked] of areas.areas) if (asked.sheetId === sheetId && rectsMeet(asked.area, range)) visit(anchorKey);
      }
      for (const [anchorKey, spill] of this.spills) if (spill.sheetId === sheetId && rectsMeet(parts.spillArea(spill), range)) visit(anchorKey);
    },

    // Whether the workbook holds a formula at the cell (one that read nothing
    // and whose value was dropped has neither edges nor a cached value).
    isFormulaCell(cellKey) {
      const cell = splitKey(cellKey);
      return cell !== null && this.holdsFormula(cell);
    },

    holdsFormula(cell) {
      const sheet = this.workbook.sheetById(cell.sheetId);
      return !!sheet && hasFormula(this.storedRecord(sheet, cell.row, cell.col));
    },

    // Whether a cell read is a formula's: one with edges or a value, or one stored.
    readsFormulaAt(cellKey) {
      const cell = splitKey(cellKey);
      if (cell === null) return false;
      if (this.depsByFormula.getAt(cell.sheetId, cell.row, cell.col) !== undefined || this.cache.get(cellKey) !== undefined || this.volatileValues.has(cellKey)) return true;
      return this.holdsFormula(cell);
    },

    // What a formula read among `nodes`: formulas, and spans of `spans`
    // holding those inside the ranges it read.
    readNeighbours(formulaKey, nodes, spans, reads) {
      const found = [];
      const visitKey = (key) => {
        if (nodes.has(key)) found.push(key);
      };
      reads.forEach(formulaKey, visitKey, (sheet, range) => spans.addInRange(sheet.id, range, found));
      return found;
    },

    // The formulas among `nodes` that lie on a cycle. An array has two parts:
    // its size, which comes from what it read, and its outcome (spilled or
    // "#SPILL!"), which comes from its size and the sizes of the arrays whose
    // areas meet its own (as met while the cycle was open); formulas that
    // read its cells read its outcome. So arrays that read nothing never form
    // a cycle through their areas.
    // `reads` (keptReads) may hold what they read from the search that found them.
    circularAmong(nodes, areaEdges, spans, reads) {
      const neighbours = (node) => {
        const list = this.neighboursInGraph(node, nodes, spans, areaEdges, reads);
        this.stats.cycleSearchSteps += list.length + 1;
        return list;
      };
      const circular = new Set();
      for (const node of circularNodes(nodes, neighbours)) {
        if (!FormulaSpans.isSpan(node)) circular.add(isSizeNode(node) ? arrayOfSizeNode(node) : node);
      }
      return circular;
    },

    // The formulas among `nodes` that lie on a cycle through what they read.
    formulasOnCycles(nodes, reads) {
      return this.circularAmong(nodes, new Map(), this.formulaSpans(nodes), reads);
    },

    // The formulas among `nodes` by column, for circularAmong and readingOnlyFixed.
    formulaSpans(nodes) {
      return new FormulaSpans(this, nodes);
    },

    // A node's neighbours in the graph circularAmong searches.
    neighboursInGraph(node, nodes, spans, areaEdges, reads) {
      if (FormulaSpans.isSpan(node)) return spans.halves(node);
      if (isSizeNode(node)) return this.readNeighbours(arrayOfSizeNode(node), nodes, spans, reads);
      if (!this.spillClaims.has(node) && !this.spills.has(node) && !this.circularAreas.has(node)) return this.readNeighbours(node, nodes, spans, reads);
      const list = [sizeNode(node)];
      for (const rival of areaEdges.get(node) || []) if (nodes.has(rival)) list.push(sizeNode(rival));
      return list;
    },

    // The formulas among `candidates` that read, besides their own cell,
    // only stored values and formulas fixed by `fixedFor(candidate, its
    // recorded edges)`, a predicate of a formula's key. Every formula they
    // read must be among `spans` (formulaSpans), which hold all a search of
    // the whole graph reached.
    readingOnlyFixed(candidates, spans, fixedFor) {
      const found = new Set();
      const columnsFor = new Map();
      for (const key of candidates) {
        const at = splitKey(key);
        const deps = at === null ? undefined : this.recordedEdgesAt(at.sheetId, at.row, at.col);
        if (!deps) continue;
        const fixed = fixedFor(key, deps);
        let columns = columnsFor.get(fixed);
        if (columns === undefined) columnsFor.set(fixed, (columns = new FixedColumns(spans, fixed)));
        // The own cell, where it counts as not fixed, is allowed once in each read holding it.
        const own = fixed(key) ? null : at;
        let same = true;
        for (const cellKey of deps.direct) {
          const cell = cellKey === key ? null : splitKey(cellKey);
          if (cell === null || columns.notFixedBeside(own, cell.sheetId, cell.row, cell.row, cell.col, cell.col) === 0) continue;
          same = false;
          break;
        }
        if (same && deps.rangeSheets !== null) {
          for (const sheetId of deps.rangeSheets) {
            for (const range of this.rangeDependentsBySheet.get(sheetId).getAt(at.sheetId, at.row, at.col) || []) {
              if (columns.notFixedBeside(own, sheetId, range.minRow, range.maxRow, range.minCol, range.maxCol) > 0) same = false;
            }
          }
        }
        if (same) found.add(key);
      }
      return found;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
