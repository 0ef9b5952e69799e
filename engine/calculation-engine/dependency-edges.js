// Dependency edges: which cells and ranges each formula read, and the reverse
// lookups that invalidation walks.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { NO_KEYS, key, sameRect, splitKey, hasKey, countKeys, addKey, withKey, removeKey, forEachKey } = parts.keys;

  // The sets of sheet ids on which formulas read ranges: one shared set per
  // single sheet, since nearly every formula reads ranges on one sheet at
  // most; a set is copied, never changed, when a formula's sheets change.
  const singleSheets = new Map();
  // Cells per range of a sheet above which the readers of many cells are
  // found by testing each range, not by looking each cell up.
  const FEW_CELLS_PER_RANGE = 16;

  function withSheet(sheets, sheetId) {
    if (sheets === null) {
      let shared = singleSheets.get(sheetId);
      if (shared === undefined) singleSheets.set(sheetId, (shared = new Set([sheetId])));
      return shared;
    }
    return sheets.has(sheetId) ? sheets : new Set(sheets).add(sheetId);
  }

  // A formula's sheets with ranges become `sheets`; `rangeSheet` keeps the
  // one sheet's id while there is one, so a replay finds its list without
  // iterating the set.
  // A set is never changed, so the same set keeps its one sheet: nearly every
  // range read finds it unchanged, and iterating a set is slow in the web view.
  function setRangeSheets(deps, sheets) {
    if (sheets === deps.rangeSheets) return;
    deps.rangeSheets = sheets;
    deps.rangeSheet = null;
    if (sheets !== null && sheets.size === 1) for (const sheetId of sheets) deps.rangeSheet = sheetId;
  }

  function withoutSheet(sheets, sheetId) {
    if (!sheets.has(sheetId)) return sheets;
    if (sheets.size === 1) return null;
    const left = new Set(sheets);
    left.delete(sheetId);
    return left;
  }

  // Whether a list of rectangles holds `area` (a loop: a test with a closure makes one per call).
  function holdsRect(list, area) {
    for (let i = 0; i < list.length; i++) if (sameRect(list[i], area)) return true;
    return false;
  }

  // Whether two lists hold the same rectangles (each list holds a rectangle once).
  function sameRectLists(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (!holdsRect(b, a[i])) return false;
    return true;
  }

  function previousRangesOn(previous, sheetId) {
    for (const [id, list] of previous.ranges) if (id === sheetId) return list;
    return null;
  }

  function newEdges(formulaKey) {
    // With the formula's reading, which the formula engine keeps here, and
    // the calls its text makes (formulaCalls), which the evaluation keeps.
    // `records`: the cells whose stored record alone it read (record-reads.js).
    // The texts are '' until known (no formula's text is empty), not null:
    // the web view's engine optimizes the test against the formula's text
    // for what a first evaluation meets, and threw that code away at the
    // second evaluations when it had only met null.
    return { formulaKey, direct: NO_KEYS, records: NO_KEYS, rangeSheets: null, previous: null, dropped: false, rangeSheet: null, replayed: -1, replayedRanges: 0, replayRanges: null, readingText: '', reading: null, callsText: '', calls: 0 };
  }

  function edgesOf(engine, formulaKey) {
    let deps = engine.depsByFormula.get(formulaKey);
    if (deps === undefined) engine.depsByFormula.set(formulaKey, (deps = newEdges(formulaKey)));
    return deps;
  }

  // The edge record of a reader's formula that the engine holds: the one its
  // evaluation keeps on it, else looked up.
  function heldEdges(engine, reader) {
    const deps = reader.edges;
    return deps !== undefined && deps !== null && !deps.dropped ? deps : engine.depsByFormula.get(reader.formulaKey);
  }

  // As heldEdges, made when there is none.
  function readerEdges(engine, reader) {
    return heldEdges(engine, reader) || edgesOf(engine, reader.formulaKey);
  }

  function addDirectEdge(engine, deps, formulaKey, cellKey, sheetId, row, col) {
    if (deps.replayed >= 0) {
      const list = deps.direct;
      const at = deps.replayed;
      if (at < list.length && list[at] === cellKey) {
        deps.replayed = at + 1;
        return;
      }
      const seen = list.indexOf(cellKey);
      if (seen >= 0 && seen < at) return;
      stopReplay(engine, formulaKey, deps);
    }
    if (hasKey(deps.direct, cellKey)) return;
    deps.direct = addKey(deps.direct, cellKey);
    engine.edgeCounts.direct++;
    // A cell the formula read last time: the reverse lookup still holds the pair.
    if (engine.fastPaths && deps.previous !== null && hasKey(deps.previous.direct, cellKey)) return;
    const all = engine.directDependents;
    const readers = all.getAt(sheetId, row, col);
    if (readers === undefined) {
      all.setAt(sheetId, row, col, deps.formulaKey === formulaKey ? deps : formulaKey);
      return;
    }
    const sole = soleReader(readers);
    if (sole !== undefined) {
      if (sole !== formulaKey) all.setAt(sheetId, row, col, [sole, formulaKey]);
    } else {
      const grown = withKey(readers, formulaKey);
      if (grown !== readers) all.setAt(sheetId, row, col, grown);
    }
  }

  // The readers of a cell: while there is one, its formula's edge record
  // (which names it, and is kept anyway: a bare key in the table would be a
  // number boxed apart for every cell) or its bare key; else a collection of
  // keys. The key of a sole reader, or undefined for a collection.
  function soleReader(readers) {
    if (typeof readers === 'number') return readers;
    return readers.formulaKey;
  }

  function visitReaders(readers, visit) {
    if (readers === undefined) return;
    const sole = soleReader(readers);
    if (sole !== undefined) visit(sole);
    else forEachKey(readers, visit);
  }

  function rangeIndexOf(engine, sheetId) {
    let index = engine.rangeIndexes.get(sheetId);
    if (!index) {
      const bySheet = engine.rangeDependentsBySheet.get(sheetId) || new parts.CellPositionMap();
      engine.rangeDependentsBySheet.set(sheetId, bySheet);
      index = new parts.RangeEdgeIndex();
      engine.rangeIndexes.set(sheetId, index);
    }
    return index;
  }

  function holdsNoEdges(deps) {
    return countKeys(deps.direct) === 0 && deps.rangeSheets === null && countKeys(deps.records) === 0;
  }

  function dropEdges(engine, formulaKey, deps) {
    deps.dropped = true;
    engine.depsByFormula.delete(formulaKey);
  }

  // Empties a formula's edges before it is evaluated again, leaving the
  // reverse lookups and the range index in place: an evaluation reads mostly
  // what it read last time, and settleEdges then updates only what changed.
  // The maps keep their keys, so a recalculation does not churn them.
  function detach(engine, formulaKey, deps) {
    // [sheetId, list] pairs: most formulas read ranges on one sheet at most,
    // and most none (the shared empty list).
    const previous = { direct: deps.direct, ranges: NO_KEYS };
    engine.edgeCounts.direct -= countKeys(deps.direct);
    deps.direct = NO_KEYS;
    if (deps.rangeSheets) {
      for (const sheetId of deps.rangeSheets) {
        const bySheet = engine.rangeDependentsBySheet.get(sheetId);
        const list = bySheet && bySheet.get(formulaKey);
        if (!list) continue;
        bySheet.set(formulaKey, NO_KEYS);
        if (previous.ranges === NO_KEYS) previous.ranges = [[sheetId, list]];
        else previous.ranges.push([sheetId, list]);
        engine.edgeCounts.range -= list.length;
      }
    }
    deps.previous = previous;
    return previous;
  }

  // A formula evaluated again first checks its reads against the edges it
  // recorded last time, in their order, and leaves them as they are: most
  // evaluations read what the last one read. `replayed` counts the cells
  // found again (-1: not replaying), `replayedRanges` the ranges of
  // `replayRanges`, the list on the one sheet a replayed formula reads ranges
  // on (taken once: it stays while the replay lasts). startEdges gives REPLAYING for
  // such an evaluation instead of the detached edges (see finishEdges).
  const REPLAYING = Object.freeze({ replaying: true });

  function canReplay(deps) {
    return deps.previous === null && Array.isArray(deps.direct) && (deps.rangeSheets === null || deps.rangeSheet !== null);
  }

  // The range list of the formula at (sheetId, row, col) on the one sheet it reads ranges on, or null.
  function replayedRangeList(engine, deps, sheetId, row, col) {
    if (deps.rangeSheet === null) return null;
    return engine.rangeDependentsBySheet.get(deps.rangeSheet).getAt(sheetId, row, col) || null;
  }

  // Whether a range read is the next one recorded last time, or one found again already.
  function replaysRange(deps, sheetId, area) {
    const list = deps.replayRanges;
    if (list === null || deps.rangeSheet !== sheetId) return false;
    const at = deps.replayedRanges;
    if (at < list.length && sameRect(list[at], area)) {
      deps.replayedRanges = at + 1;
      return true;
    }
    for (let i = 0; i < at; i++) if (sameRect(list[i], area)) return true;
    return false;
  }

  function replayComplete(deps) {
    if (deps.replayed !== deps.direct.length) return false;
    const list = deps.replayRanges;
    return deps.replayedRanges === (list === null ? 0 : list.length);
  }

  // At the first read that differs (or an edge record asked for meanwhile):
  // the edges are detached, as for an evaluation that does not replay, and
  // those found again so far recorded, so the record is what it would be.
  function stopReplay(engine, formulaKey, deps) {
    const direct = deps.direct;
    const directCount = deps.replayed;
    const rangeCount = deps.replayedRanges;
    deps.replayed = -1;
    deps.replayRanges = null;
    const previous = detach(engine, formulaKey, deps);
    for (let i = 0; i < directCount; i++) deps.direct = addKey(deps.direct, direct[i]);
    engine.edgeCounts.direct += directCount;
    if (rangeCount > 0) {
      const [sheetId, list] = previous.ranges[0];
      engine.rangeDependentsBySheet.get(sheetId).set(formulaKey, list.slice(0, rangeCount));
      engine.edgeCounts.range += rangeCount;
    }
  }

  parts.dependencyMethods = Object.freeze({
    recordDirectEdge(formulaKey, cellKey) {
      const cell = splitKey(cellKey);
      if (formulaKey !== cellKey && cell !== null) addDirectEdge(this, edgesOf(this, formulaKey), formulaKey, cellKey, cell.sheetId, cell.row, cell.col);
    },

    // A cell read by the formula a reader evaluates (a reader without one records nothing).
    recordReadEdge(reader, cellKey, sheetId, row, col) {
      const formulaKey = reader.formulaKey;
      if (formulaKey && formulaKey !== cellKey) addDirectEdge(this, readerEdges(this, reader), formulaKey, cellKey, sheetId, row, col);
    },

    // The edge record of the formula a reader evaluates, made when there is none.
    edgesOfReader(reader) {
      return readerEdges(this, reader);
    },

    // Visits the formulas with a direct edge to the cell.
    forEachDirectReader(cellKey, visit) {
      const cell = splitKey(cellKey);
      if (cell !== null) visitReaders(this.directDependents.getAt(cell.sheetId, cell.row, cell.col), visit);
    },

    removeDirectReader(cellKey, formulaKey) {
      const cell = splitKey(cellKey);
      const readers = cell === null ? undefined : this.directDependents.getAt(cell.sheetId, cell.row, cell.col);
      if (readers === undefined) return;
      const sole = soleReader(readers);
      const left = sole !== undefined ? (sole === formulaKey ? null : readers) : removeKey(readers, formulaKey);
      if (left === null) this.directDependents.deleteAt(cell.sheetId, cell.row, cell.col);
      else if (left !== readers) this.directDependents.setAt(cell.sheetId, cell.row, cell.col, Array.isArray(left) && left.length === 1 ? left[0] : left);
    },

    // A rectangle read by the formula a reader evaluates.
    recordRangeEdge(reader, sheetId, area) {
      const formulaKey = reader.formulaKey;
      if (!formulaKey) return;
      const deps = readerEdges(this, reader);
      if (deps.replayed >= 0) {
        if (replaysRange(deps, sheetId, area)) return;
        stopReplay(this, formulaKey, deps);
      }
      const index = rangeIndexOf(this, sheetId);
      const bySheet = this.rangeDependentsBySheet.get(sheetId);
      let ranges = bySheet.get(formulaKey);
      if (ranges && holdsRect(ranges, area)) return;
      setRangeSheets(deps, withSheet(deps.rangeSheets, sheetId));
      const copy = { minRow: area.minRow, maxRow: area.maxRow, minCol: area.minCol, maxCol: area.maxCol };
      if (ranges && ranges !== NO_KEYS) ranges.push(copy);
      else bySheet.set(formulaKey, [copy]);
      // A range the formula read last time is still filed in the index.
      const before = deps.previous ? previousRangesOn(deps.previous, sheetId) : null;
      if (!before || !holdsRect(before, area)) index.add(formulaKey, copy);
      this.edgeCounts.range++;
    },

    // Drops a formula's edges and its volatile mark.
    forgetEdges(formulaKey) {
      const deps = this.depsByFormula.get(formulaKey);
      if (deps !== undefined) this.forgetRecordReads(deps);
      this.volatileKeys.delete(formulaKey);
      this.volatileValues.delete(formulaKey);
      const previous = this.detachEdges(formulaKey);
      if (previous) this.settleEdges(formulaKey, previous);
    },

    // The edges of a formula about to be evaluated: its record, kept on the
    // reader for the reads to come, replayed or emptied when it held edges
    // (the returned previous ones, for finishEdges), else new. `held`: the
    // record the caller looked up for the formula's cell, or undefined.
    startEdges(reader, held) {
      const { formulaKey, row, col } = reader;
      const sheetId = reader.sheet.id;
      const deps = held !== undefined ? held : this.depsByFormula.getAt(sheetId, row, col);
      if (deps) {
        reader.edges = deps;
        this.forgetRecordReads(deps);
        if (this.fastPaths && canReplay(deps)) {
          deps.replayed = 0;
          deps.replayedRanges = 0;
          deps.replayRanges = replayedRangeList(this, deps, sheetId, row, col);
          return REPLAYING;
        }
        return detach(this, formulaKey, deps);
      }
      this.depsByFormula.setAt(sheetId, row, col, (reader.edges = newEdges(formulaKey)));
      return null;
    },

    // After the evaluation: the edges it did not record again go, and a record left empty.
    finishEdges(reader, previous) {
      if (previous === REPLAYING) {
        const replayed = reader.edges;
        if (replayed.replayed >= 0) {
          if (replayComplete(replayed)) {
            replayed.replayed = -1;
            replayed.replayRanges = null;
            return;
          }
          stopReplay(this, reader.formulaKey, replayed);
        }
        previous = replayed.previous;
      }
      const deps = heldEdges(this, reader);
      if (previous) this.settleEdges(reader.formulaKey, previous, deps);
      else if (deps && holdsNoEdges(deps)) dropEdges(this, reader.formulaKey, deps);
    },

    // Empties a formula's edges (see detach); the previous ones for settleEdges.
    detachEdges(formulaKey) {
      const deps = this.recordedEdges(formulaKey);
      return deps ? detach(this, formulaKey, deps) : null;
    },

    // A formula's edge record as its reads so far make it: a replay in
    // progress is stopped first.
    recordedEdges(formulaKey) {
      const deps = this.depsByFormula.get(formulaKey);
      if (deps !== undefined && deps.replayed >= 0) stopReplay(this, formulaKey, deps);
      return deps;
    },

    recordedEdgesAt(sheetId, row, col) {
      const deps = this.depsByFormula.getAt(sheetId, row, col);
      if (deps !== undefined && deps.replayed >= 0) stopReplay(this, key(sheetId, row, col), deps);
      return deps;
    },

    // Removes the reverse lookups of detached edges the formula did not record
    // again, and the entries left empty.
    settleEdges(formulaKey, previous, deps = this.depsByFormula.get(formulaKey)) {
      if (deps) deps.previous = null;
      let kept = 0;
      if (previous.direct !== (deps && deps.direct)) {
        for (const cellKey of previous.direct) {
          if (deps && hasKey(deps.direct, cellKey)) {
            kept++;
            continue;
          }
          this.removeDirectReader(cellKey, formulaKey);
        }
      }
      // Unchanged edges keep their old, long-lived containers; the new ones die young.
      if (deps && kept > 0 && kept === countKeys(deps.direct) && kept === countKeys(previous.direct)) deps.direct = previous.direct;
      for (const [sheetId, before] of previous.ranges) {
        const bySheet = this.rangeDependentsBySheet.get(sheetId);
        const now = (bySheet && bySheet.get(formulaKey)) || [];
        if (now.length === 0) {
          if (bySheet) bySheet.delete(formulaKey);
          if (deps && deps.rangeSheets) setRangeSheets(deps, withoutSheet(deps.rangeSheets, sheetId));
        }
        const index = this.rangeIndexes.get(sheetId);
        const same = sameRectLists(before, now);
        if (same && now.length > 0) bySheet.set(formulaKey, before);
        if (!index || same) continue;
        // Blocks may be shared between ranges, so all of the old ones go and the new ones return.
        for (const area of before) index.remove(formulaKey, area);
        for (const area of now) index.add(formulaKey, area);
      }
      if (deps && holdsNoEdges(deps)) dropEdges(this, formulaKey, deps);
    },

    // Visits the formulas that read the cell, directly or through a range (a
    // formula may come twice); with a `rangeStamp`, through ranges not
    // stamped with it yet (RangeEdgeIndex.forEachContaining).
    forEachDependent(sheetId, row, col, cellKey, visit, rangeStamp = 0) {
      visitReaders(this.directDependents.getAt(sheetId, row, col), visit);
      const index = this.rangeIndexes.get(sheetId);
      if (index) index.forEachContaining(row, col, visit, rangeStamp);
    },

    // Visits the formulas that read any of the cells (calculation keys),
    // directly or through a range (a formula may come more than once). For
    // many cells of a sheet each range there is tested once, instead of
    // every range that holds each cell being met again for the next one.
    forEachReaderOfCells(cellKeys, visit) {
      const bySheet = new Map();
      for (const cellKey of cellKeys) {
        const cell = splitKey(cellKey);
        if (cell === null) continue;
        visitReaders(this.directDependents.getAt(cell.sheetId, cell.row, cell.col), visit);
        let cells = bySheet.get(cell.sheetId);
        if (cells === undefined) bySheet.set(cell.sheetId, (cells = []));
        cells.push(cell.row, cell.col);
      }
      for (const [sheetId, cells] of bySheet) {
        const index = this.rangeIndexes.get(sheetId);
        if (!index) continue;
        if (cells.length / 2 >= index.rectCount() / FEW_CELLS_PER_RANGE) {
          index.forEachHoldingAny(cells, visit);
          continue;
        }
        for (let i = 0; i < cells.length; i += 2) index.forEachContaining(cells[i], cells[i + 1], visit);
      }
    },

    dependentKeysForCell(sheet, row, col) {
      const sheetId = sheet && typeof sheet === 'object' ? sheet.id : sheet;
      const found = new Set();
      this.forEachDependent(sheetId, row, col, key(sheetId, row, col), (formulaKey) => found.add(formulaKey));
      this.forEachRecordReader(sheetId, row, col, (formulaKey) => found.add(formulaKey));
      return found;
    },

    // Visits the formulas with a range edge on the sheet that meets the rectangle.
    forEachRangeReaderMeeting(sheetId, area, visit) {
      const index = this.rangeIndexes.get(sheetId);
      if (!index) return;
      index.forEachMeeting(area, visit);
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
