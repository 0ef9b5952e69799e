// AutoFill: the source range continued into the range that contains it (the
// fill handle's preview): series, dates, lists and labels where a pattern
// fits, else the source repeated with its formulas shifted as copies. Every
// target cell is checked before anything is written; one undo step.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const FILL_LIMIT = 100000;
  const SERIES_EXCEEDS = Object.freeze({
    en: 'Fill series exceeds supported values.',
    hr: 'Niz prelazi dopušteni raspon vrijednosti.',
    sl: 'Niz presega dovoljeni obseg vrednosti.',
  });
  const SPILL_CHILD = Object.freeze({
    en: 'Cannot fill a spill child cell.',
    hr: 'Ćelija unutar prelivenog raspona ne može se ispuniti.',
    sl: 'Celice znotraj razlitega obsega ni mogoče zapolniti.',
  });
  const LABELS = Object.freeze({ series: 'Fill series', copy: 'Fill' });

  const mod = (value, size) => ((value % size) + size) % size;
  const contains = (outer, inner) =>
    inner.minRow >= outer.minRow && inner.maxRow <= outer.maxRow && inner.minCol >= outer.minCol && inner.maxCol <= outer.maxCol;
  const inside = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;
  const hasContent = (cell) => Boolean(cell) && ((typeof cell.f === 'string' && cell.f !== '') || (cell.v !== undefined && cell.v !== null && cell.v !== ''));

  parts.push(function installAutoFill(app) {
    const state = app.state;
    const model = app.engines.model;
    const localized = (texts) => texts[state.language] || texts.en;

    // The source records as stored: never changed in place, so each target
    // cell is a record of its own that may share their parts.
    function sourceCells(sheet, source) {
      const rows = [];
      for (let row = source.minRow; row <= source.maxRow; row += 1) {
        const cells = [];
        for (let col = source.minCol; col <= source.maxCol; col += 1) cells.push(state.workbook.getCell(sheet, row, col));
        rows.push(cells);
      }
      return rows;
    }

    // The source cells along the fill, in order; none for a block fill.
    function cellsAlong(cells, direction) {
      if (direction === 'vertical') return cells.map((row) => row[0]);
      if (direction === 'horizontal') return cells[0];
      return [];
    }

    // The value a patterned cell takes `offset` steps from the source's first cell; undefined when none.
    function patternValue(found, offset) {
      if (found.kind === 'series') return found.first + offset * found.step;
      const value = found.pattern.at(offset);
      return value === null || value === undefined ? undefined : value;
    }

    // [row, col, cell or null] for every target cell outside the source, in row
    // order; {refusal} when a patterned value cannot be produced.
    function plannedCells(source, target, cells, direction, found) {
      const height = source.maxRow - source.minRow + 1;
      const width = source.maxCol - source.minCol + 1;
      const writes = [];
      for (let row = target.minRow; row <= target.maxRow; row += 1) {
        for (let col = target.minCol; col <= target.maxCol; col += 1) {
          if (inside(source, row, col)) continue;
          const fromRow = mod(row - source.minRow, height);
          const fromCol = mod(col - source.minCol, width);
          const template = cells[fromRow][fromCol];
          if (!hasContent(template)) {
            writes.push([row, col, template ? { ...template } : null]);
            continue;
          }
          const cell = { ...template };
          if (found) {
            const value = patternValue(found, direction === 'vertical' ? row - source.minRow : col - source.minCol);
            if (value === undefined) return { refusal: localized(SERIES_EXCEEDS) };
            delete cell.f;
            cell.v = value;
          } else if (typeof cell.f === 'string' && cell.f !== '') {
            cell.f = model.shiftFormulaForCopy(cell.f, row - source.minRow - fromRow, col - source.minCol - fromCol);
          }
          writes.push([row, col, cell]);
        }
      }
      return { writes };
    }

    const rawTextOf = (cell) => {
      if (!cell) return '';
      if (typeof cell.f === 'string' && cell.f !== '') return cell.f;
      if (typeof cell.v === 'boolean') return cell.v ? 'TRUE' : 'FALSE';
      return cell.v === undefined || cell.v === null ? '' : String(cell.v);
    };

    // The spilled areas of the sheet that meet the target; only their cells can be spill children.
    function spillsMeeting(sheet, target) {
      const engine = state.calcEngine;
      if (typeof engine.ensureDynamicSpills === 'function') engine.ensureDynamicSpills(sheet);
      const areas = [];
      for (const spill of (engine.spills && engine.spills.values()) || []) {
        const area = { minRow: spill.row, maxRow: spill.row + spill.rows - 1, minCol: spill.col, maxCol: spill.col + spill.cols - 1 };
        if (spill.sheetId === sheet.id && model.rangesOverlap(area, target)) areas.push(area);
      }
      return areas;
    }

    // The first refusal among the target cells: content a saved workbook
    // could not hold (a copied formula grown too long), a spill child, or a
    // Stop rule that rejects the new content.
    function targetRefusal(sheet, target, writes) {
      const validated = Array.isArray(sheet.dataValidations) && sheet.dataValidations.length > 0;
      const spills = spillsMeeting(sheet, target);
      for (const [row, col, cell] of writes) {
        const overLimit = state.workbook.cellLimitRefusal(sheet, row, col, cell);
        if (overLimit) return overLimit;
        if (spills.some((area) => inside(area, row, col)) && app.spillChildAt(sheet, row, col)) return localized(SPILL_CHILD);
        if (!validated) continue;
        const rule = app.optional('validationForCell', sheet, row, col);
        if (!rule || (rule.errorStyle || 'stop') !== 'stop') continue;
        if (app.optional('valuePassesValidation', sheet, row, col, rawTextOf(cell), state.calcEngine) === false) {
          return rule.errorMessage || app.t('validationRejectedMessage', 'The value is not allowed by data validation.');
        }
      }
      return null;
    }

    function refuse(message) {
      app.showToast(message, 'error');
      return false;
    }

    app.applyFill = function (sourceRange, targetRange) {
      const sheet = state.workbook.activeSheet();
      const source = model.normalizeRange(sourceRange);
      const target = model.normalizeRange(targetRange);
      if (!sheet || !contains(target, source)) return false;
      if ((target.maxRow - target.minRow + 1) * (target.maxCol - target.minCol + 1) > FILL_LIMIT) {
        return refuse(app.t('fillLimitMessage', 'Fill is limited to 100,000 cells per operation.'));
      }
      const cells = sourceCells(sheet, source);
      const direction = app.fillDirection(source, target);
      const found = app.fillPatternFor(cellsAlong(cells, direction), direction);
      if (!app.ensureEditable('editCells')) return false;
      const planned = plannedCells(source, target, cells, direction, found);
      if (planned.refusal) return refuse(planned.refusal);
      const refusal = targetRefusal(sheet, target, planned.writes);
      if (refusal) return refuse(refusal);
      // Cells are stored straight into the sheet's map and the workbook touched once.
      app.mutateRange(found ? LABELS.series : LABELS.copy, target, (edited) => {
        for (const [row, col, cell] of planned.writes) {
          if (cell) edited.cells.setAt(row, col, cell);
          else edited.cells.delete(model.key(row, col));
        }
        state.workbook.touch();
      });
      app.setRange({ row: target.minRow, col: target.minCol }, { row: target.maxRow, col: target.maxCol }, { row: source.minRow, col: source.minCol }, false);
      return true;
    };

    app.defineSmokeMembers({
      // AutoFill from the first range (two corners) into the second that contains it.
      fillRange(sourceRow1, sourceCol1, sourceRow2, sourceCol2, targetRow1, targetCol1, targetRow2, targetCol2) {
        const at = app.smokeIndex;
        const range = (r1, c1, r2, c2) => model.normalizeRange({ minRow: at(r1), minCol: at(c1), maxRow: at(r2), maxCol: at(c2) });
        return app.applyFill(range(sourceRow1, sourceCol1, sourceRow2, sourceCol2), range(targetRow1, targetCol1, targetRow2, targetCol2));
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
