// Defined names: range names become range markers, formula names are evaluated
// on their anchor sheet with a name stack that stops circular names.
(function (root) {
  'use strict';
  const parts = root.VemraCalculationEngineParts || (root.VemraCalculationEngineParts = {});
  const { EMPTY_SET, toRect } = parts.keys;

  const ERR_REF = '#REF!';
  const ERR_CYCLE = '#CYCLE!';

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
      if (callerStack.has(stackKey)) return ERR_CYCLE;
      const nameStack = new Set(callerStack).add(stackKey);
      const reader = {
        sheet: target,
        row: env.row,
        col: env.col,
        formulaKey: env.formulaKey || null,
        nameStack,
        lambdaDepth: env.lambdaDepth || 0,
      };
      const value = this.withRun(() => this.formulaEngine.evaluateFormulaReference(chosen.formula, this.makeContext(reader)));
      if (isRangeMarker(value)) return onSheetOf(value, target);
      if (!isLambdaValue(value)) return value;
      // Without its own key on the stack the LAMBDA may call itself through its name.
      const context = this.formulaEngine.copyContext(value.context, { __nameStack: callerStack });
      return Object.assign({}, value, { context });
    },
  });

  parts.rangeMarkerOn = rangeMarkerOn;
})(typeof globalThis !== 'undefined' ? globalThis : this);
