// The graph the cycle search runs over: which formulas a formula read (cells,
// spilled and claimed cells through their arrays, ranges), which were read
// below others in a run, and the strongly connected parts of it.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { rectsMeet, hasFormula, forEachStoredCell } = parts.keys;

  // Names the size part of an array in the cycle search.
  const SIZE_OF = 'size of ';
  // Formulas a search of recorded edges visits before it gives up.
  const MAX_REACHED = 5000;

  // Strongly connected parts of the graph (Tarjan, without recursion); gives
  // the nodes that lie on a cycle.
  function circularNodes(nodes, neighbours) {
    const index = new Map();
    const low = new Map();
    const onStack = new Set();
    const stack = [];
    const circular = new Set();
    let counter = 0;
    for (const start of nodes) {
      if (index.has(start)) continue;
      const work = [{ node: start, next: null }];
      while (work.length > 0) {
        const frame = work[work.length - 1];
        if (frame.next === null) {
          index.set(frame.node, counter);
          low.set(frame.node, counter++);
          stack.push(frame.node);
          onStack.add(frame.node);
          frame.list = neighbours(frame.node);
          frame.next = 0;
          frame.selfLoop = frame.list.includes(frame.node);
        }
        if (frame.next < frame.list.length) {
          const other = frame.list[frame.next++];
          if (!index.has(other)) work.push({ node: other, next: null });
          else if (onStack.has(other)) low.set(frame.node, Math.min(low.get(frame.node), index.get(other)));
          continue;
        }
        work.pop();
        if (work.length > 0) {
          const parent = work[work.length - 1].node;
          low.set(parent, Math.min(low.get(parent), low.get(frame.node)));
        }
        if (low.get(frame.node) !== index.get(frame.node)) continue;
        const component = [];
        let member;
        do {
          member = stack.pop();
          onStack.delete(member);
          component.push(member);
        } while (member !== frame.node);
        if (component.length > 1 || frame.selfLoop) for (const node of component) circular.add(node);
      }
    }
    return circular;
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
        const reader = log[i + 1];
        if (reader === undefined) continue;
        let read = readBy.get(reader);
        if (!read) readBy.set(reader, (read = []));
        read.push(log[i]);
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
    reachedFrom(...fromKeys) {
      const reached = new Set();
      const queue = fromKeys;
      while (queue.length > 0 && reached.size < MAX_REACHED) {
        for (const key of this.formulasReadBy(queue.pop())) {
          if (reached.has(key)) continue;
          reached.add(key);
          queue.push(key);
        }
      }
      return reached;
    },

    // The formulas whose cells or areas a formula read: cells directly,
    // spilled or claimed cells through their arrays, and those inside the
    // ranges it read or whose areas meet them.
    formulasReadBy(formulaKey) {
      const deps = this.depsByFormula.get(formulaKey);
      const found = [];
      if (!deps) return found;
      const atCell = (cellKey) => {
        if (this.depsByFormula.has(cellKey) || this.cache.get(cellKey) !== undefined || this.volatileValues.has(cellKey) || this.isFormulaCell(cellKey)) found.push(cellKey);
        const spilled = this.spillCells.get(cellKey);
        if (spilled) found.push(spilled.anchor);
        for (const areas of [this.spillClaims, this.circularAreas]) {
          const claimants = areas.byCell.get(cellKey);
          if (claimants) found.push(...claimants);
        }
      };
      for (const cellKey of deps.direct) atCell(cellKey);
      for (const sheetId of deps.rangeSheets || []) {
        const sheet = this.workbook.sheetById(sheetId);
        for (const range of this.rangeDependentsBySheet.get(sheetId).get(formulaKey) || []) {
          if (sheet) {
            forEachStoredCell(sheet, range, (row, col, record) => {
              if (hasFormula(record)) found.push(this.cellKeys.of(sheetId, row, col));
            });
          }
          for (const areas of [this.spillClaims, this.circularAreas]) {
            for (const [anchorKey, asked] of areas.areas) if (asked.sheetId === sheetId && rectsMeet(asked.area, range)) found.push(anchorKey);
          }
          for (const [anchorKey, spill] of this.spills) if (spill.sheetId === sheetId && rectsMeet(parts.spillArea(spill), range)) found.push(anchorKey);
        }
      }
      return found;
    },

    // Whether the workbook holds a formula at the cell (one that read nothing
    // and whose value was dropped has neither edges nor a cached value).
    isFormulaCell(cellKey) {
      const cell = this.decodeKey(cellKey);
      return !!cell && hasFormula(this.storedRecord(cell.sheet, cell.row, cell.col));
    },

    // The formulas among `nodes` that a formula read.
    readNeighbours(formulaKey, nodes) {
      return [...new Set(this.formulasReadBy(formulaKey))].filter((key) => nodes.has(key));
    },

    // The formulas among `nodes` that lie on a cycle. An array has two parts:
    // its size, which comes from what it read, and its outcome (spilled or
    // "#SPILL!"), which comes from its size and the sizes of the arrays whose
    // areas meet its own (as met while the cycle was open); formulas that
    // read its cells read its outcome. So arrays that read nothing never form
    // a cycle through their areas.
    circularAmong(nodes, areaEdges) {
      const isArray = (key) => this.spillClaims.has(key) || this.spills.has(key) || this.circularAreas.has(key);
      const neighbours = (node) => {
        if (node.startsWith(SIZE_OF)) return this.readNeighbours(node.slice(SIZE_OF.length), nodes);
        if (!isArray(node)) return this.readNeighbours(node, nodes);
        const list = [SIZE_OF + node];
        for (const rival of areaEdges.get(node) || []) if (nodes.has(rival)) list.push(SIZE_OF + rival);
        return list;
      };
      const circular = new Set();
      for (const node of circularNodes(nodes, neighbours)) circular.add(node.startsWith(SIZE_OF) ? node.slice(SIZE_OF.length) : node);
      return circular;
    },

  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
