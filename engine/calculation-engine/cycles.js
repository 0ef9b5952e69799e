// Cycles: every formula of a circular chain gives "#CYCLE!", whichever of them
// is read first. The evaluation stack only sees the one cell it meets again,
// and what the others computed depends on the order they were reached in, so a
// read that met a cycle finds the formulas that are circular (those that read,
// through their recorded edges, one another) among the ones it evaluated, fixes
// them to "#CYCLE!", drops what was computed from them, and reads again.
// Words used below:
//   confirmed: the members evaluated again, each reading the others' "#CYCLE!", still read one another.
//   fixed: a member holding "#CYCLE!" until the next reported change, what was computed from it dropped.
//   let go: found off the cycle by a confirmation round; its value dropped, it is evaluated again.
//   kept member: one a confirmation held on the cycle while it let others go.
//   met again: let go since the last reported change and then found on the stack with the cycle once more.
//   a stretch of the stack: the evaluation path from the formula met in progress up to its reader.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { splitKey, hasFormula, sameRect, rectContains, rectContainsRect } = parts.keys;

  const ERR_CYCLE = '#CYCLE!';
  const MAX_CONFIRM_ROUNDS = 3;
  // Functions whose branches and reads do not depend on which error they meet.
  const ERROR_ALIKE_CALLS = new Set(['SUM', 'PRODUCT', 'MIN', 'MAX', 'AVERAGE', 'COUNT', 'COUNTA', 'ROUND', 'ABS', 'IF', 'AND', 'OR', 'NOT']);

  function isNameChar(code) {
    return (code >= 65 && code <= 90) || (code >= 97 && code <= 122) || (code >= 48 && code <= 57) || code === 95 || code === 46;
  }

  // Whether every name a formula text calls is one of `calls` (a text
  // scan: a call inside a string counts too, which only says no more often).
  function callsOnly(text, calls) {
    for (let open = text.indexOf('('); open >= 0; open = text.indexOf('(', open + 1)) {
      let end = open;
      while (end > 0 && text.charCodeAt(end - 1) === 32) end--;
      let start = end;
      while (start > 0 && isNameChar(text.charCodeAt(start - 1))) start--;
      if (start < end && !calls.has(text.slice(start, end).toUpperCase())) return false;
    }
    return true;
  }

  function sameMembers(a, b) {
    if (a.size !== b.size) return false;
    for (const key of a) if (!b.has(key)) return false;
    return true;
  }

  // Adds [outcome, size] pairs: the outcome of one array depends on the size of the other.
  function addAreaEdges(areaEdges, edges) {
    for (const [outcome, size] of edges) {
      if (!areaEdges.has(outcome)) areaEdges.set(outcome, new Set());
      areaEdges.get(outcome).add(size);
    }
  }

  // Whether the size of an [outcome, size] pair comes from a formula met on
  // the stack of the open cycle.
  function sizedOnStack(cycle, edges, anchorKey, fromAnchor, fromRival) {
    return edges.some(([, size]) => [...(size === anchorKey ? fromAnchor : fromRival)].some((key) => cycle.onStack.has(key)));
  }

  parts.cycleMethods = Object.freeze({
    // A formula met again while in progress: from here on the run keeps the
    // formulas it evaluates, starting with those in progress.
    noteCycle(run, cellKey) {
      this.openCycle(run, run.path.length);
      const reader = run.path.top();
      if (reader === cellKey) run.cycle.selfLoops.add(cellKey);
      else if (reader !== undefined) run.cycle.readers.add(reader);
      // The formulas from the one met up to its reader read one another now:
      // whether they still do once they all give "#CYCLE!" is for the
      // confirmation to find, even where an area or branch taken from a
      // provisional value hides the cycle from their recorded edges.
      const { onStack, onReads } = run.cycle;
      // A list without repeats: a key is on the path once at most.
      const from = run.path.lastIndexOf(cellKey);
      const stretch = run.path.slice(Math.max(0, from));
      if (from < 0) stretch.unshift(cellKey);
      for (const key of stretch) onStack.add(key);
      run.cycle.stretches.push(stretch);
      // A stretch through an array evaluated to learn the room of the one
      // below it does not show that they read one another.
      if (run.roomChecks.size === 0 || !stretch.some((key) => key !== cellKey && run.roomChecks.has(key))) for (const key of stretch) onReads.add(key);
    },

    // A cell of an array's area read while the array is in progress: the
    // area is kept for the fix, since the array may give no array once its
    // provisional values go.
    noteCycleThroughArea(run, anchorKey) {
      this.noteCycle(run, anchorKey);
      if (!run.cycle.asked.get(anchorKey)) run.cycle.asked.set(anchorKey, this.askedArea(anchorKey));
    },

    // `depth`: the path's length when the cell in progress was read (its
    // reader on top); 0 where no read met it, which counts for every read.
    openCycle(run, depth = 0) {
      run.hitDepths.push(depth);
      if (run.cycle === null) {
        run.cycle = { evaluated: new Set(run.path), selfLoops: new Set(), readers: new Set(), onStack: new Set(), onReads: new Set(), stretches: [], areaEdges: new Map(), asked: new Map(), metAgain: new Set(), metOnce: [], pairsMetOnce: new Set(), putOffMeetings: new Map(), reachedByMember: new Map(), roundEvaluated: new Set(), readAgain: new Set(), blocked: new Map() };
        for (const key of run.inProgress) run.cycle.evaluated.add(key);
      }
    },

    // An array whose area meets the area of one it depends on (through what
    // it read) decides that one's room while its own size comes from it.
    // Met once, the two may still settle (one gives way and the other fits),
    // so the other one, spilled or not, judges the meeting again: the verdict
    // does not depend on which of them was evaluated last. Met again before
    // the next reported change, they keep undoing each other: a cycle
    // through their areas. The meeting is kept for the cycle search: the
    // sizes may change once the cycle is fixed, but they were taken from
    // values computed in it. `fromAnchor`: the formulas the anchor reaches;
    // `circularReaders`: those of them that read its area. A rival that
    // reaches one of these has its size from the anchor's outcome, though
    // that reader read the area before the anchor spilled there.
    noteAreaCycle(anchorKey, rivals, readers, fromAnchor, circularReaders) {
      const run = this.run;
      // Once a cycle is fixed, its arrays meeting again say nothing new; while
      // it is confirmed, they meet with all its members giving "#CYCLE!": the
      // meeting is an edge of the confirmed cycle.
      const members = run.circular.has(anchorKey) && [...rivals].every((rival) => run.circular.has(rival));
      const confirming = this.confirmingCycle;
      if (members && confirming === null) return;
      for (const rival of rivals) {
        const fromRival = this.reachedFrom([rival]);
        const edges = [];
        if (this.isInProgress(rival) || fromAnchor.has(rival)) edges.push([rival, anchorKey]);
        if (fromRival.has(anchorKey) || circularReaders.some((reader) => fromRival.has(reader))) edges.push([anchorKey, rival]);
        if (edges.length === 0) continue;
        if (members) {
          addAreaEdges(confirming.areaEdges, edges);
          continue;
        }
        const pair = anchorKey < rival ? anchorKey + ' ' + rival : rival + ' ' + anchorKey;
        if (!this.areaMeetings.has(pair)) {
          this.areaMeetings.add(pair);
          readers.add(rival);
          // Met once while a cycle is open: whether they still meet with its
          // members at "#CYCLE!" is for the confirmation to find.
          if (run.cycle !== null) {
            run.cycle.pairsMetOnce.add(pair);
            for (const [outcome, size] of edges) run.cycle.metOnce.push(outcome, size);
          }
          continue;
        }
        // Met both times while the same cycle was open, with a size taken
        // from its provisional values: judged again once the cycle is fixed.
        if (run.cycle !== null && run.cycle.pairsMetOnce.has(pair) && sizedOnStack(run.cycle, edges, anchorKey, fromAnchor, fromRival)) {
          run.cycle.putOffMeetings.set(pair, [anchorKey, rival]);
          continue;
        }
        this.openCycle(run);
        const { areaEdges, evaluated, asked } = run.cycle;
        addAreaEdges(areaEdges, edges);
        for (const key of [anchorKey, rival]) if (!asked.has(key)) asked.set(key, this.askedArea(key));
        for (const key of [anchorKey, rival, ...fromAnchor, ...fromRival]) evaluated.add(key);
      }
    },

    // An array met a fixed circular array's area, its size read from that
    // one's cycle: that one's outcome depends on its size, as noteAreaCycle
    // finds. `fromFixed`: the formulas the circular array reaches.
    noteMeetingWithFixed(anchorKey, fixedKey, fromFixed) {
      const run = this.run;
      this.openCycle(run);
      const { areaEdges, evaluated, asked } = run.cycle;
      const edges = [[fixedKey, anchorKey]];
      if (fromFixed.has(anchorKey)) edges.push([anchorKey, fixedKey]);
      addAreaEdges(areaEdges, edges);
      if (!asked.has(fixedKey)) asked.set(fixedKey, this.askedArea(fixedKey));
      evaluated.add(anchorKey);
      evaluated.add(fixedKey);
    },

    // A blocked array met the area of one whose outcome depends on its size
    // (`edges`, as noteAreaCycle gives them): a cycle through their areas.
    // Its blocked area (`blocked`) is kept for the fix: evaluated while its
    // cycle is confirmed it gives no array, but a later claim over that area
    // must evaluate it first to meet the cycle again.
    noteBlockedAreaCycle(anchorKey, otherKey, edges, blocked) {
      const run = this.run;
      const members = run.circular.has(anchorKey) && run.circular.has(otherKey);
      if (members) {
        if (this.confirmingCycle !== null) addAreaEdges(this.confirmingCycle.areaEdges, edges);
        return;
      }
      this.openCycle(run);
      const { areaEdges, evaluated, asked } = run.cycle;
      addAreaEdges(areaEdges, edges);
      run.cycle.blocked.set(anchorKey, blocked);
      for (const key of [anchorKey, otherKey]) {
        if (!asked.has(key)) asked.set(key, this.askedArea(key));
        evaluated.add(key);
      }
    },

    // The formulas among those evaluated below `roots`, or read by them
    // through their recorded edges, that lie on a cycle. A formula found
    // circular before (cached "#CYCLE!") may be on a larger cycle through
    // an area that was not there yet: its edges find it.
    // What the graph alone gave is kept on `cycle` as `graph`.
    circularBelow(run, roots, cycle, members = null) {
      const nodes = this.evaluatedBelow(run, roots);
      const reads = this.keptReads();
      const reached = this.reachedFrom(roots, reads);
      for (const key of reached) nodes.add(key);
      const spans = this.formulaSpans(nodes);
      const found = this.circularAmong(nodes, this.areaEdgesOffCycle(nodes, cycle.areaEdges, members, spans, reads), spans, reads);
      cycle.graph = { nodes, spans, circular: new Set(found), whole: this.reachedWhole(reached) };
      for (const key of cycle.selfLoops) if (roots.has(key)) found.add(key);
      return found;
    },

    // The recorded edges of the members before they are evaluated again with
    // one another at "#CYCLE!", when the search that found them saw the whole
    // graph, all of them in it, and no area decided it; else null.
    graphBefore(run, members, met) {
      if (!met.graph || !met.graph.whole || met.areaEdges.size > 0) return null;
      // By member: its cell, how many lists follow, the lists.
      const edges = [];
      for (const key of members) {
        const cell = splitKey(key);
        if (cell === null || this.arrayFormulas.has(key) || !met.graph.nodes.has(key)) return null;
        const at = edges.length;
        edges.push(cell, 0);
        edges[at + 1] = this.pushEdgeLists(cell, edges);
      }
      return { edges, evaluations: run.evaluations.length, spillEpoch: this.spillEpoch };
    },

    // Whether evaluating the members again left the graph as it was: each read
    // what it read before (edges kept unchanged keep their lists), nothing
    // else was evaluated, no spill moved and no other cycle was met. The
    // search would then find the same cycles among the formulas below them,
    // since each member's cycle runs through what it reads.
    sameGraph(run, before) {
      if (run.cycle !== null || run.evaluations.length !== before.evaluations || this.spillEpoch !== before.spillEpoch) return false;
      const { edges } = before;
      for (let i = 0; i < edges.length; i += 2 + edges[i + 1]) if (!this.hasEdgeLists(edges[i], edges, i + 2, edges[i + 1])) return false;
      return true;
    },

    // Appends the lists of recorded edges of the formula at a cell ({ sheetId,
    // row, col }) to `out`, its cells then its ranges by sheet; gives how many.
    pushEdgeLists(cell, out) {
      const deps = this.recordedEdgesAt(cell.sheetId, cell.row, cell.col);
      if (!deps) return 0;
      out.push(deps.direct);
      if (deps.rangeSheets === null) return 1;
      for (const sheetId of deps.rangeSheets) out.push(this.rangeDependentsBySheet.get(sheetId).getAt(cell.sheetId, cell.row, cell.col));
      return 1 + deps.rangeSheets.size;
    },

    // Whether the formula at a cell has the lists pushEdgeLists gave, the
    // same list objects, as `count` items of `lists` from `from`.
    hasEdgeLists(cell, lists, from, count) {
      const deps = this.recordedEdgesAt(cell.sheetId, cell.row, cell.col);
      if (!deps) return count === 0;
      const sheets = deps.rangeSheets;
      if (count !== 1 + (sheets === null ? 0 : sheets.size) || lists[from] !== deps.direct) return false;
      if (sheets === null) return true;
      let at = from + 1;
      for (const sheetId of sheets) if (lists[at++] !== this.rangeDependentsBySheet.get(sheetId).getAt(cell.sheetId, cell.row, cell.col)) return false;
      return true;
    },

    // The meetings of arrays' areas that still decide an outcome. An array
    // circular through its reads alone gives "#CYCLE!" and blocks no other
    // array; nor does one sized from such a cycle that, evaluated with the
    // `members` giving "#CYCLE!", asks for no area: the size it met another
    // with was taken from values computed while the cycle was open.
    areaEdgesOffCycle(nodes, areaEdges, members, spans, reads) {
      if (areaEdges.size === 0) return areaEdges;
      const onItsOwn = this.circularAmong(nodes, new Map(), spans, reads);
      if (onItsOwn.size === 0) return areaEdges;
      const sizedFromCycle = (size) =>
        members !== null && members.has(size) && !this.askedArea(size) && [...this.reachedFrom([size])].some((key) => onItsOwn.has(key));
      // An array circular on its own gives "#CYCLE!" whatever room it has:
      // a size that reaches its cycle only through the areas of its members,
      // read as empty once it is fixed, is not taken from it; nor does any
      // size decide one that reads its own cell.
      const readsItself = (key) => this.readsCellAmong(key, new Set([key]), [splitKey(key)]);
      const decides = (outcome, size) => !onItsOwn.has(outcome) || (!readsItself(outcome) && this.readsMemberCell(size, onItsOwn, reads));
      const kept = new Map();
      for (const [outcome, sizes] of areaEdges) {
        const left = [...sizes].filter((size) => !onItsOwn.has(size) && !sizedFromCycle(size) && decides(outcome, size));
        if (left.length > 0) kept.set(outcome, new Set(left));
      }
      return kept;
    },

    // Whether the formula, or one it reads other than through `members`,
    // reads the cell of a member itself.
    readsMemberCell(formulaKey, members, reads) {
      const reached = this.reachedFrom([formulaKey], this.readsApartFrom(members, reads));
      reached.add(formulaKey);
      const cells = [...members].map(splitKey).filter((cell) => cell !== null);
      for (const key of reached) if (!members.has(key) && this.readsCellAmong(key, members, cells)) return true;
      return false;
    },

    // Whether the formula reads, by its own recorded edges, the cell of one
    // of `members` (`cells`: their cells).
    readsCellAmong(formulaKey, members, cells) {
      const at = splitKey(formulaKey);
      const deps = at && this.recordedEdgesAt(at.sheetId, at.row, at.col);
      if (!deps) return false;
      for (const cellKey of deps.direct) if (members.has(cellKey)) return true;
      for (const sheetId of deps.rangeSheets || []) {
        for (const range of this.rangeDependentsBySheet.get(sheetId).getAt(at.sheetId, at.row, at.col) || []) {
          if (cells.some((cell) => cell.sheetId === sheetId && rectContains(range, cell.row, cell.col))) return true;
        }
      }
      return false;
    },

    // The formulas found circular read one another through values computed
    // while the cycle was open; a branch or area taken from such a value may
    // not be taken once they all give "#CYCLE!", and one may be taken that
    // leads back into the cycle. They are evaluated again, each reading the
    // others' "#CYCLE!", and the cycle is found again over what they read
    // then, until it stays the same, so which formulas form the cycle does not
    // depend on which was read first. Gives the formulas that stay circular,
    // kept for the run.
    confirmCircular(run, found, met) {
      this.confirmingCycle = met;
      const letGoBefore = new Set(this.letGoCircular.keys());
      try {
        const circular = this.confirmRounds(run, found, met);
        this.forgetLetGoOffCycle(met, circular, letGoBefore);
        return circular;
      } finally {
        this.confirmingCycle = null;
      }
    },

    // A formula let go counts as met again later only if it was on a stretch
    // of the stack with a member kept, or on a stretch with none kept: a
    // cycle of its own, closed on the stack without the kept members, though
    // it may pass through formulas met with them elsewhere. One reached only
    // through others of the kept cycle by its edges read them while they had
    // their provisional values, which the fix takes away.
    forgetLetGoOffCycle(met, circular, letGoBefore) {
      const letGoNow = [...this.letGoCircular.keys()].filter((key) => !letGoBefore.has(key));
      if (circular.size === 0 || letGoNow.length === 0) return;
      const kept = met.stretches.filter((stretch) => stretch.some((key) => circular.has(key)));
      const nearKept = new Set();
      for (const stretch of kept) for (const key of stretch) nearKept.add(key);
      const ownCycle = new Set();
      for (const stretch of met.stretches) {
        if (stretch.some((key) => circular.has(key))) continue;
        for (const key of stretch) ownCycle.add(key);
      }
      for (const key of letGoNow) {
        if (nearKept.has(key)) continue;
        // One let go on a cycle of its own was let go with none of its cycle kept.
        if (ownCycle.has(key)) this.letGoCircular.set(key, new Set());
        else this.letGoCircular.delete(key);
      }
    },

    // Let go again by the same kept cycle, and met again with none of the
    // others let go (met reading one another): the members at "#CYCLE!"
    // leave it off once more. Not one that met itself: it read its own cell
    // with the members fixed, on a cycle that does not pass through them.
    letGoAgain(key, confirmed, circular, met) {
      if (met.selfLoops.has(key)) return false;
      const keptThen = this.letGoCircular.get(key);
      if (keptThen.size === 0 || ![...keptThen].every((member) => confirmed.has(member))) return false;
      return ![...circular].some((other) => other !== key && !confirmed.has(other) && this.letGoCircular.has(other) && met.onReads.has(other));
    },

    // Met again only on stretches of the stack without a member, where one
    // of them read a member of another cycle met in the same read: they met
    // through that member's provisional value, which the fix takes away.
    metThroughOpenMember(key, confirmed, met) {
      const open = new Set([...confirmed].filter((member) => met.onStack.has(member)));
      if (open.size === 0) return false;
      const stretches = met.stretches.filter((stretch) => stretch.includes(key));
      if (stretches.length === 0) return false;
      const cells = [...open].map(splitKey).filter((cell) => cell !== null);
      return stretches.every((stretch) => !stretch.some((other) => confirmed.has(other)) && stretch.some((other) => this.readsCellAmong(other, open, cells)));
    },

    // A formula met on a stretch of the stack with one let go while no cycle
    // was kept, and met again now, is on its cycle with its own values too:
    // when the cycle was met first it read a provisional value of theirs (an
    // array giving "#CYCLE!" has no area) and was not let go with them. One
    // let go by a kept cycle may have been left off it on purpose (see
    // forgetLetGoOffCycle). Added to `metAgain`.
    addMetOnStretches(metAgain, circular, met) {
      const letGo = [...metAgain].filter((key) => this.letGoCircular.get(key).size === 0);
      if (letGo.length === 0) return;
      for (const stretch of met.stretches) {
        if (!letGo.some((key) => stretch.includes(key))) continue;
        for (const key of stretch) if (circular.has(key)) metAgain.add(key);
      }
    },

    confirmRounds(run, found, met) {
      let circular = found;
      const seen = [circular];
      for (const key of circular) run.circular.add(key);
      for (let round = 0; round < MAX_CONFIRM_ROUNDS; round++) {
        const held = new Map();
        const sheets = new Set();
        // Whether every member held "#CYCLE!" already, as a plain cached
        // value: what was read from them then stands, and is not read again.
        let heldCycles = true;
        for (const key of circular) {
          const cell = splitKey(key);
          const before = { cell, volatile: this.volatileKeys.has(key), cached: this.cache.get(key), kept: this.volatileValues.get(key) };
          held.set(key, before);
          if (before.volatile || before.cached !== ERR_CYCLE || before.kept !== undefined || this.spills.has(key)) heldCycles = false;
          // An array that gives no array while the others give "#CYCLE!" keeps the area it asked for.
          if (!met.asked.get(key)) met.asked.set(key, this.askedArea(key));
          this.cache.set(key, ERR_CYCLE, cell);
          this.volatileValues.set(key, ERR_CYCLE);
          if (cell) sheets.add(cell.sheetId);
        }
        // Ranges read while they gave their provisional values are read again.
        if (!heldCycles) for (const sheetId of sheets) this.rangeReads.dropSheet(sheetId);
        // What was computed from their provisional values may decide a branch.
        const outside = heldCycles ? [...met.readers].filter((key) => !circular.has(key)) : this.readersOutside(circular, met.readers);
        // Their arrays show no values computed while the cycle was open (their
        // cells give "#CYCLE!"); their claims stay, so two of them still meet.
        const areaReaders = new Set();
        for (const key of circular) if (this.spills.has(key)) this.removeSpill(key, areaReaders, true);
        this.walk([...outside, ...areaReaders], circular);
        // A formula that reads its own cell meets itself on the stack: it
        // stays on a cycle of its own only if it still does.
        const selfLoops = new Set();
        // Arrays first, those fixed before and known by their circular area
        // too: an area one asked for with its provisional values is gone
        // before the others read its cells, unless it asks for it again.
        const arrays = [];
        for (const key of circular) if (this.spillClaims.has(key) || this.circularAreas.has(key)) arrays.push(key);
        const graph = round === 0 ? this.graphBefore(run, circular, met) : null;
        const asBefore = round === 0 ? this.selfLoopsAsBefore(circular, met, held) : null;
        let putOff = false;
        met.roundEvaluated.clear();
        met.readAgain.clear();
        met.reachedByMember.clear();
        for (const key of arrays.length === 0 ? circular : new Set([...arrays, ...circular])) {
          if (asBefore !== null && asBefore.has(key)) {
            selfLoops.add(key);
            continue;
          }
          this.evaluateScannedMember(run, key, selfLoops);
          met.roundEvaluated.add(key);
          putOff = run.deferred !== null;
          if (putOff) break;
        }
        // A member that read a cell of an area another member claimed after
        // it: it reads it again, as it would had that one come first.
        for (const key of putOff ? [] : [...met.readAgain]) {
          selfLoops.delete(key);
          this.evaluateScannedMember(run, key, selfLoops);
          putOff = run.deferred !== null;
          if (putOff) break;
        }
        // The values they gave before stand until the cycle is fixed (fixing
        // it then tells whether the read computed from them); ranges read
        // while they gave "#CYCLE!" are read again.
        if (!heldCycles) for (const sheetId of sheets) this.rangeReads.dropSheet(sheetId);
        for (const [key, before] of held) {
          if (before.volatile) this.volatileKeys.add(key);
          else this.volatileKeys.delete(key);
          if (before.cached === undefined) this.cache.delete(key, before.cell);
          else this.cache.set(key, before.cached, before.cell);
          this.restoreValue(this.volatileValues, key, before.kept);
        }
        // A read put off for depth leaves the edges unsure: the first verdict stands.
        if (putOff) {
          run.deferred = null;
          return circular;
        }
        let confirmed;
        if (graph !== null && this.sameGraph(run, graph)) {
          confirmed = new Set(met.graph.circular);
          for (const key of selfLoops) if (circular.has(key)) confirmed.add(key);
        } else {
          confirmed = this.circularBelow(run, circular, { selfLoops, areaEdges: met.areaEdges }, circular);
        }
        for (const key of met.settled) confirmed.delete(key);
        // Let go since the last reported change and met again on the stack,
        // reading one another, once computed from their own values: they are
        // on the cycle whatever the members give, until the next change.
        const below = new Set(confirmed);
        const metAgain = new Set([...circular].filter((key) => this.letGoCircular.has(key) && met.onReads.has(key) && !this.letGoAgain(key, below, circular, met) && !this.metThroughOpenMember(key, below, met)));
        this.addMetOnStretches(metAgain, circular, met);
        for (const key of circular) {
          if (!metAgain.has(key) && !this.keptCircular.has(key)) continue;
          confirmed.add(key);
          met.metAgain.add(key);
          this.keptCircular.add(key);
        }
        if (sameMembers(confirmed, circular)) return circular;
        // The rounds go round: some formulas are circular only while others
        // are not. Those circular in every round of it stay, whichever round
        // the search started from.
        const earlier = seen.findIndex((members) => sameMembers(members, confirmed));
        if (earlier >= 0) {
          const round = seen.slice(earlier);
          confirmed = new Set([...confirmed].filter((key) => round.every((members) => members.has(key))));
        }
        seen.push(confirmed);
        const letGo = [...circular].filter((key) => !confirmed.has(key));
        for (const key of letGo) {
          run.letGo.add(key);
          this.letGoCircular.set(key, confirmed);
          run.circular.delete(key);
          this.cache.delete(key);
          this.volatileValues.delete(key);
        }
        for (const key of confirmed) run.circular.add(key);
        this.walk(letGo, confirmed);
        circular = confirmed;
        if (earlier >= 0) break;
      }
      return circular;
    },

    // The members that read their own cell and otherwise only what gives the
    // same value while the cycle is confirmed: stored values and members that
    // held "#CYCLE!" already, or any error where the member's formula treats
    // every error alike. Evaluated again they would read what they read
    // before, themselves included, so they are not. Only in a workbook
    // without arrays, whose areas may change what a read meets, and when the
    // search saw the whole graph.
    selfLoopsAsBefore(circular, met, held) {
      if (!this.fastPaths || !met.graph || !met.graph.whole || met.areaEdges.size > 0 || met.metOnce.length > 0 || !this.withoutArrays()) return null;
      const heldValue = (key) => {
        const before = held.get(key);
        return before === undefined || before.volatile ? undefined : before.cached;
      };
      const heldCycle = (key) => heldValue(key) === ERR_CYCLE;
      const heldError = (key) => this.formulaEngine.isError(heldValue(key));
      const candidates = [...met.selfLoops].filter((key) => held.has(key) && !held.get(key).volatile && !this.letGoCircular.has(key) && !this.keptCircular.has(key));
      // A defined name may call anything.
      const named = Array.isArray(this.workbook.namedRanges) && this.workbook.namedRanges.length > 0;
      return this.readingOnlyFixed(candidates, met.graph.spans, (key, deps) => (!named && this.treatsErrorsAlike(key, deps) ? heldError : heldCycle));
    },

    // Whether a formula calls only functions that give the same for any error
    // read. Its recorded edges (`deps`) may hold the text it was evaluated
    // from, which spares looking up its cell.
    treatsErrorsAlike(formulaKey, deps) {
      if (deps.readingText !== '') return callsOnly(deps.readingText, ERROR_ALIKE_CALLS);
      const cell = this.decodeKey(formulaKey);
      const record = cell && this.storedRecord(cell.sheet, cell.row, cell.col);
      return !!record && hasFormula(record) && callsOnly(String(record.f), ERROR_ALIKE_CALLS);
    },

    // Evaluates a member as evaluateAsMember does. A sheet's spill scan put
    // off below it (by a formula it reads that reads an empty cell) runs now,
    // as it does for an empty cell the member reads itself, and the member is
    // evaluated again: else the first verdict would stand only because no
    // earlier read had scanned that sheet.
    evaluateScannedMember(run, key, selfLoops) {
      for (;;) {
        this.evaluateAsMember(run, key, selfLoops);
        const scan = run.deferred !== null ? run.deferred.scanSheet : undefined;
        if (!scan) return;
        run.deferred = null;
        this.ensureDynamicSpills(scan);
        // Put off in turn: the first verdict stands.
        if (run.deferred !== null) return;
        selfLoops.delete(key);
      }
    },

    // Evaluates a member of a cycle with the others giving "#CYCLE!"; notes
    // it in `selfLoops` when it still reads itself.
    evaluateAsMember(run, key, selfLoops) {
      const cell = this.decodeKey(key);
      const record = cell && this.storedRecord(cell.sheet, cell.row, cell.col);
      if (!record || !hasFormula(record)) return;
      const outer = run.cycle;
      run.cycle = null;
      const at = { sheetId: cell.sheet.id, row: cell.row, col: cell.col };
      this.cache.delete(key, at);
      this.volatileValues.delete(key);
      run.path.push(key);
      try {
        this.evaluateFormulaAt(cell.sheet, cell.row, cell.col, key, record.f);
      } finally {
        run.path.pop();
        this.cache.set(key, ERR_CYCLE, at);
        this.volatileValues.set(key, ERR_CYCLE);
        const metHere = run.cycle;
        if (metHere !== null && metHere.selfLoops.delete(key)) selfLoops.add(key);
        // Any other cycle met here is resolved after this one.
        const other = metHere !== null && (metHere.selfLoops.size > 0 || metHere.readers.size > 0 || metHere.areaEdges.size > 0);
        run.cycle = outer || (other ? metHere : null);
      }
    },

    // The formulas outside `keys` that read one of them (a cell, or a cell of
    // its area), with the given others.
    readersOutside(keys, others) {
      const readers = new Set(others);
      this.forEachReaderOfCells(keys, (reader) => readers.add(reader));
      for (const key of keys) {
        const asked = this.askedArea(key);
        if (asked) this.collectAreaReaders(asked.sheetId, asked.area, key, readers);
      }
      for (const key of keys) readers.delete(key);
      return [...readers];
    },

    // The area an array spills into or asks for, circular or not.
    askedArea(formulaKey) {
      const spill = this.spills.get(formulaKey);
      if (spill) return { sheetId: spill.sheetId, area: parts.spillArea(spill) };
      return this.spillClaims.areaOf(formulaKey) || this.circularAreas.areaOf(formulaKey);
    },

    // Arrays whose areas met once while the cycle was open, as [outcome,
    // size] pairs: an array whose size decides the outcome of a candidate
    // is one too. A fresh calculation, evaluating them while the cycle is
    // open, often meets them twice; after an edit the member may be fixed
    // before they meet again.
    addArraysMetOnce(found, pairs) {
      for (let grew = true; grew; ) {
        grew = false;
        for (let i = 0; i < pairs.length; i += 2) {
          if (!found.has(pairs[i]) || found.has(pairs[i + 1])) continue;
          found.add(pairs[i + 1]);
          grew = true;
        }
      }
    },

    // The area a circular array asked for while its cycle was open, when it
    // reaches beyond the area kept: a value typed there blocks the array as
    // a fresh calculation finds it, which may leave no cycle.
    noteCircularReach(formulaKey, kept, openArea) {
      if (!openArea || openArea.sheetId !== kept.sheetId || rectContainsRect(kept.area, openArea.area)) return;
      this.circularReach.claim(formulaKey, openArea.sheetId, openArea.area, null);
    },

    // The formulas found circular that were fixed before and stay so: each
    // still holds "#CYCLE!" as a current value, so nothing it reads (its
    // cycle included) changed since it was confirmed, and it reads none of
    // the formulas met now. They keep "#CYCLE!" without being confirmed
    // again. Only in a workbook without arrays, whose areas may decide a
    // verdict from afar; and not volatile formulas, or formulas met on this
    // run or let go or kept by an earlier confirmation.
    settledMembers(found, met) {
      const settled = new Set();
      if (!this.fastPaths || !this.withoutArrays() || met.areaEdges.size > 0 || met.metOnce.length > 0) return settled;
      for (const key of found) {
        if (met.evaluated.has(key) || met.onStack.has(key) || met.readers.has(key)) continue;
        if (this.volatileKeys.has(key) || this.letGoCircular.has(key) || this.keptCircular.has(key)) continue;
        if (this.cache.get(key) === ERR_CYCLE) settled.add(key);
      }
      return settled;
    },

    // Whether the formula's current value is "#CYCLE!".
    holdsCycle(formulaKey) {
      return (this.volatileKeys.has(formulaKey) ? this.volatileValues.get(formulaKey) : this.cache.get(formulaKey)) === ERR_CYCLE;
    },

    // Whether the workbook holds no array formula, spill or area one asked for.
    withoutArrays() {
      return this.arrayFormulas.size === 0 && this.spills.size === 0 && this.spillClaims.byCell.size === 0 && this.circularAreas.byCell.size === 0 && this.blockedAreas.size === 0;
    },

    restoreValue(store, key, value) {
      if (value === undefined) store.delete(key);
      else store.set(key, value);
    },

    // Two arrays whose meeting was put off while the cycle was open meet
    // afresh with its members fixed, as they would had the cycle been fixed
    // before either was read: their values go to `readers`. True when any do.
    meetAgainAfterFix(met, circular, readers) {
      let any = false;
      for (const [pair, arrays] of met.putOffMeetings) {
        if (arrays.every((key) => circular.has(key))) continue;
        this.areaMeetings.delete(pair);
        for (const key of arrays) readers.add(key);
        any = true;
      }
      return any;
    },

    // After a read that met a cycle: fixes the circular formulas to "#CYCLE!"
    // and drops what was computed from them; true when any value changed.
    resolveCycles(run) {
      const met = run.cycle;
      run.cycle = null;
      const found = this.circularBelow(run, met.evaluated, met);
      for (const key of met.onStack) found.add(key);
      this.addArraysMetOnce(found, met.metOnce);
      met.settled = this.settledMembers(found, met);
      for (const key of met.settled) found.delete(key);
      const letGoBefore = run.letGo.size;
      const circular = this.confirmCircular(run, found, met);
      // An array circular through another's area is evaluated again when that one changes.
      // One that asks for no area while the others give "#CYCLE!" met it with
      // its own values: the members at "#CYCLE!" do not close that cycle.
      let sizedOwnValues = false;
      for (const [outcome, sizes] of met.areaEdges) {
        if (!circular.has(outcome)) continue;
        for (const size of sizes) {
          if (!circular.has(size)) continue;
          this.recordDirectEdge(outcome, size);
          if (!this.askedArea(size)) sizedOwnValues = true;
        }
      }
      const metCycle = met.readers;
      const readers = new Set();
      // The members whose values changed: their readers are evaluated again.
      const fixed = [];
      // Formulas let go lost the values (and areas) they had while the cycle
      // was open, which the read may have computed from.
      let changed = run.letGo.size > letGoBefore;
      // A cycle with a volatile member is volatile whole: each pass evaluates
      // all of it again, so the stack meets the cycle again whichever is read
      // first. So is one kept though its members giving "#CYCLE!" do not
      // close it: the edges they recorded then miss what they read with
      // their own values.
      let volatile = sizedOwnValues;
      for (const formulaKey of circular) if (this.volatileKeys.has(formulaKey) || met.metAgain.has(formulaKey)) volatile = true;
      for (const formulaKey of circular) {
        const current = this.volatileKeys.has(formulaKey) ? this.volatileValues.get(formulaKey) : this.cache.get(formulaKey);
        if (volatile && !this.volatileKeys.has(formulaKey)) {
          this.volatileKeys.add(formulaKey);
          this.cache.delete(formulaKey);
          this.volatileValues.set(formulaKey, current);
        }
        // Its area blocks no other array, but is remembered: reading a cell of
        // it evaluates the array first, so the cycle is met again whichever
        // member is read first. Of a cycle the members giving "#CYCLE!" do
        // not close, the area it asked for with its own values.
        const ownArea = met.metAgain.has(formulaKey) ? met.asked.get(formulaKey) : null;
        const asked = ownArea || this.askedArea(formulaKey) || met.asked.get(formulaKey);
        const remembered = this.circularAreas.areaOf(formulaKey);
        const newArea = asked && (!remembered || remembered.sheetId !== asked.sheetId || !sameRect(remembered.area, asked.area));
        const blockedMet = met.blocked.get(formulaKey);
        if (blockedMet && !asked && !this.blockedAreas.has(formulaKey)) this.blockedAreas.claim(formulaKey, blockedMet.sheetId, blockedMet.area);
        if (current === ERR_CYCLE && !this.spills.has(formulaKey) && !this.spillClaims.has(formulaKey) && !newArea) continue;
        changed = true;
        const blocked = this.blockedAreas.areaOf(formulaKey);
        this.removeSpill(formulaKey, readers, true);
        // An array blocked by stored cells stays tied to them: freeing its area evaluates it again.
        if (blocked && !asked) this.blockedAreas.claim(formulaKey, blocked.sheetId, blocked.area, null);
        if (asked) {
          this.spillClaims.release(formulaKey, readers);
          this.claimCircularArea(formulaKey, asked.sheetId, asked.area, readers);
          this.noteCircularReach(formulaKey, asked, met.asked.get(formulaKey));
        }
        if (volatile) this.volatileValues.set(formulaKey, ERR_CYCLE);
        else this.cache.set(formulaKey, ERR_CYCLE);
        const cell = splitKey(formulaKey);
        if (!cell) continue;
        this.rangeReads.dropSheet(cell.sheetId);
        fixed.push(formulaKey);
      }
      this.forEachReaderOfCells(fixed, (reader) => readers.add(reader));
      // A formula that met one in progress but is on no cycle (the other's
      // area or branch changed as it finished) computed from a provisional
      // "#CYCLE!": it is evaluated again.
      for (const reader of metCycle) {
        if (circular.has(reader)) continue;
        readers.add(reader);
        changed = true;
      }
      if (this.meetAgainAfterFix(met, circular, readers)) changed = true;
      if (changed) this.walk([...readers].filter((reader) => !circular.has(reader)), circular);
      return changed;
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
