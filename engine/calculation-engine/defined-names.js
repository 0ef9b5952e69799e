// Defined names: range names become range markers, formula names are evaluated
// on their anchor sheet with a name stack that stops circular names.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { EMPTY_SET, toRect } = parts.keys;

  const ERR_REF = '#REF!';
  const ERR_CYCLE = '#CYCLE!';
  // What a read put off answers (evaluation.js).
  const ERR_PUT_OFF = '#VALUE!';

  function isLambdaValue(value) {
    return value !== null && typeof value === 'object' && value.__lambda === true;
  }

  function isRangeMarker(value) {
    return value !== null && typeof value === 'object' && value.__range === true;
  }

  // A reference the name's formula wrote without a sheet means its anchor
  // sheet, wherever the name is used.
  function onSheetOf(marker, sheet) {
    if (typeof marker.start.sheetName === 'string' || typeof marker.end.sheetName === 'string') return marker;
    return {
      __range: true,
      start: Object.assign({}, marker.start, { sheetName: sheet.name }),
      end: Object.assign({}, marker.end, { sheetName: sheet.name }),
    };
  }

  function rangeMarkerOn(sheet, area) {
    return {
      __range: true,
      start: { row: area.minRow, col: area.minCol, sheetName: sheet.name },
      end: { row: area.maxRow, col: area.maxCol, sheetName: sheet.name },
    };
  }

  // Whether two name evaluations have the same place, formula and depth.
  function sameReader(a, b) {
    return a.sheet === b.sheet && a.row === b.row && a.col === b.col && a.formulaKey === b.formulaKey && a.lambdaDepth === b.lambdaDepth;
  }

  function scopeSheetOf(definedName) {
    return definedName.scopeSheetId || definedName.sheetId;
  }

  // A worksheet-scoped name of the current sheet wins over a workbook name.
  function chooseName(workbook, upperName, currentSheet) {
    const names = workbook && Array.isArray(workbook.namedRanges) ? workbook.namedRanges : [];
    let workbookScoped = null;
    for (const candidate of names) {
      if (!candidate || typeof candidate.name !== 'string' || candidate.name.toUpperCase() !== upperName) continue;
      if (candidate.scope === 'worksheet') {
        if (currentSheet && scopeSheetOf(candidate) === currentSheet.id) return candidate;
      } else if (!workbookScoped) {
        workbookScoped = candidate;
      }
    }
    return workbookScoped;
  }

  parts.nameMethods = Object.freeze({
    // Whether a name means anything on the sheet (function names seldom do).
    definesName(name, sheet) {
      const names = this.workbook ? this.workbook.namedRanges : null;
      // Every function call asks: a workbook without names answers at once.
      if (!Array.isArray(names) || names.length === 0) return false;
      return chooseName(this.workbook, String(name).toUpperCase(), sheet || null) !== null;
    },

    // env: { sheet, row, col, formulaKey, nameStack, lambdaDepth } of the asking formula.
    resolveName(name, env) {
      const upperName = String(name).toUpperCase();
      const current = env && env.sheet ? env.sheet : null;
      const chosen = chooseName(this.workbook, upperName, current);
      if (!chosen) return undefined;
      const target = chosen.sheetId ? this.workbook.sheetById(chosen.sheetId) : current;
      if (!target) return ERR_REF;
      const area = chosen.range ? toRect(chosen.range) : null;
      if (area) return rangeMarkerOn(target, area);
      if (typeof chosen.formula !== 'string' || chosen.formula === '') return ERR_REF;
      const stackKey = (chosen.scope === 'worksheet' ? scopeSheetOf(chosen) : '*') + '!' + upperName;
      const callerStack = env.nameStack instanceof Set ? env.nameStack : EMPTY_SET;
      if (callerStack.has(stackKey)) {
        this.nameCycles++;
        return ERR_CYCLE;
      }
      // An evaluation whose read was put off is abandoned: its names need no value.
      if (this.run !== null && this.run.deferred !== null) return ERR_PUT_OFF;
      const reader = {
        sheet: target,
        row: env.row,
        col: env.col,
        formulaKey: env.formulaKey || null,
        nameStack: new Set(callerStack).add(stackKey),
        lambdaDepth: env.lambdaDepth || 0,
      };
      const memo = this.formulaEngine.evaluationMemo();
      const kept = memo === null ? undefined : memo.get(chosen);
      const found = kept === undefined ? undefined : kept.find((entry) => sameReader(entry.reader, reader));
      if (found !== undefined) return found.value;
      const before = this.evaluationMark();
      const value = this.withRun(() => this.formulaEngine.evaluateFormulaReference(chosen.formula, this.makeContext(reader)));
      if (isLambdaValue(value)) {
        // Without its own key on the stack the LAMBDA may call itself through its name.
        const context = this.formulaEngine.copyContext(value.context, { __nameStack: callerStack });
        return Object.assign({}, value, { context });
      }
      const result = isRangeMarker(value) ? onSheetOf(value, target) : value;
      // Within one evaluation the name reads the same cells at the same place,
      // so it gives the same again: names that use the next name twice are
      // evaluated once each. Not where it depends on more than that.
      if (memo !== null && this.evaluationMark() === before && (this.run === null || this.run.deferred === null)) {
        if (kept === undefined) memo.set(chosen, [{ reader, value: result }]);
        else kept.push({ reader, value: result });
      }
      return result;
    },

    // A count that grows with what a name's value may depend on besides the
    // cells it reads at its place: a volatile call or cell, a circular name or
    // cell met (its value then depends on what was in progress), or a spill
    // installed meanwhile (what was read before it may be read again).
    evaluationMark() {
      const run = this.run;
      return this.volatileMarks + this.nameCycles + this.spillEpoch + (run === null ? 0 : run.hitDepths.length);
    },
  });

  parts.rangeMarkerOn = rangeMarkerOn;
})(typeof globalThis !== 'undefined' ? globalThis : this);
