// Clearing the selection: contents (Delete, Backspace, Clear Contents) and the
// Clear menu's all, formatting, comments and hyperlinks, each one undo step.
// Clearing all or formats also cuts the cleared ranges out of rule ranges
// (validation rules as Clear Validation cuts them).
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const GROUPED_SUFFIX = ' (grouped sheets)';
  const LINK_COLOR = '#0563c1';

  const overlaps = (a, b) => a.minRow <= b.maxRow && b.minRow <= a.maxRow && a.minCol <= b.maxCol && b.minCol <= a.maxCol;
  const contains = (range, row, col) => row >= range.minRow && row <= range.maxRow && col >= range.minCol && col <= range.maxCol;
  const rangeText = (range) => `${range.minRow}:${range.minCol}:${range.maxRow}:${range.maxCol}`;

  // A rectangle less an intersecting one: the rows above, the rows below, then left and right of the cut.
  function subtractRange(range, cut) {
    if (!overlaps(range, cut)) return [range];
    const pieces = [];
    if (range.minRow < cut.minRow) pieces.push({ ...range, maxRow: cut.minRow - 1 });
    if (range.maxRow > cut.maxRow) pieces.push({ ...range, minRow: cut.maxRow + 1 });
    const rows = { minRow: Math.max(range.minRow, cut.minRow), maxRow: Math.min(range.maxRow, cut.maxRow) };
    if (range.minCol < cut.minCol) pieces.push({ ...rows, minCol: range.minCol, maxCol: cut.minCol - 1 });
    if (range.maxCol > cut.maxCol) pieces.push({ ...rows, minCol: cut.maxCol + 1, maxCol: range.maxCol });
    return pieces;
  }

  // Conditional-format rules with the cleared ranges cut out. The first piece
  // keeps the rule's id; formula rules move their formula with each piece's top-left cell.
  function clearRuleRegions(rules, cleared, { now = Date.now(), shiftFormula = (formula) => formula } = {}) {
    const result = [];
    for (const rule of rules || []) {
      if (!rule || !rule.range) continue;
      let pieces = [rule.range];
      for (const cut of cleared) pieces = pieces.flatMap((piece) => subtractRange(piece, cut));
      pieces.forEach((piece, index) => {
        const copy = conditionalRuleAt(rule, piece, shiftFormula);
        if (index > 0) copy.id = rulePieceId(rule, now, index);
        result.push(copy);
      });
    }
    return result;
  }

  // The id of a piece split off a conditional-format rule.
  const rulePieceId = (rule, now, index) => `${rule.id || rangeText(rule.range)}-part-${Math.trunc(now).toString(36)}-${index}`;

  // A deep copy of a conditional-format rule over `piece`, a part of its
  // range; a formula rule's formula moves with the piece's top-left cell.
  function conditionalRuleAt(rule, piece, shiftFormula) {
    const copy = JSON.parse(JSON.stringify(rule));
    copy.range = piece;
    const rowShift = piece.minRow - rule.range.minRow;
    const colShift = piece.minCol - rule.range.minCol;
    if (rule.type === 'formula' && typeof rule.value === 'string' && rule.value.charAt(0) === '=' && (rowShift || colShift)) {
      copy.value = shiftFormula(rule.value, rowShift, colShift);
    }
    return copy;
  }

  // A style without the default hyperlink look (link colour and underline).
  function withoutLinkLook(style) {
    if (!style) return style;
    const next = { ...style };
    if (typeof next.textColor === 'string' && next.textColor.toLowerCase() === LINK_COLOR) delete next.textColor;
    if (next.underline === true) delete next.underline;
    return Object.keys(next).length ? next : undefined;
  }

  parts.push(function installClearCells(app) {
    const state = app.state;
    const model = app.engines.model;

    app.clearRuleRegions = clearRuleRegions;
    app.conditionalRuleAt = (rule, piece) => conditionalRuleAt(rule, piece, model.shiftFormulaForCopy);
    app.conditionalRulePieceId = rulePieceId;
    app.subtractRange = subtractRange;

    const cutRules = (rules, ranges) => clearRuleRegions(rules, ranges, { shiftFormula: model.shiftFormulaForCopy });

    // The message of a Stop validation rule that refuses an empty value in the ranges, or ''.
    const validationRefusal = (sheets, ranges) => app.optional('emptyValueRefusal', sheets, ranges) || '';

    app.clearContents = function () {
      const ranges = app.selectedRanges();
      const sheets = app.selectedGroupSheets();
      if (sheets.length > 1 ? !app.groupedRangeSafe(sheets, ranges, 'editCells') : !app.ensureEditable('editCells')) return false;
      const refusal = validationRefusal(sheets, ranges);
      if (refusal) {
        app.showToast(refusal, 'error');
        return false;
      }
      if (sheets.length > 1) {
        return app.mutateWorkbook('Clear contents' + GROUPED_SUFFIX, () => {
          for (const sheet of sheets) for (const range of ranges) state.workbook.clearRange(sheet, range);
        });
      }
      if (ranges.length === 1) return app.mutateRange('Clear contents', ranges[0], (sheet) => state.workbook.clearRange(sheet, ranges[0]), 'editCells');
      return app.mutateWorkbook('Clear contents', () => {
        for (const range of ranges) state.workbook.clearRange(sheets[0], range);
      });
    };

    function rewriteCells(sheet, range, change) {
      const edits = [];
      app.visitStoredCells(sheet, range, (key, row, col, cell) => edits.push([row, col, change(cell)]));
      for (const [row, col, cell] of edits) state.workbook.setCellObject(sheet, row, col, cell || null);
    }

    const removeComments = (sheet, ranges) => {
      sheet.comments = (sheet.comments || []).filter((comment) => !ranges.some((range) => contains(range, comment.row, comment.col)));
    };

    const MODES = {
      all: {
        allowed: (sheets, ranges) => app.ensureEditable('editCells') && app.ensureEditable('formatCells') && app.groupedRangeSafe(sheets, ranges, 'editCells'),
        checksValidation: true,
        edit(sheet, ranges) {
          for (const range of ranges) state.workbook.clearRange(sheet, range, { all: true });
          sheet.conditionalFormats = cutRules(sheet.conditionalFormats, ranges);
          app.optional('clearValidationRegions', sheet, ranges);
          removeComments(sheet, ranges);
        },
      },
      formatting: {
        allowed: () => app.ensureEditable('formatCells'),
        edit(sheet, ranges) {
          for (const range of ranges) rewriteCells(sheet, range, ({ s, ...rest }) => rest);
          sheet.conditionalFormats = cutRules(sheet.conditionalFormats, ranges);
        },
      },
      comments: {
        allowed: () => app.ensureEditable('editCells'),
        edit: removeComments,
      },
      hyperlinks: {
        allowed: () => app.ensureEditable('editCells'),
        edit(sheet, ranges) {
          for (const range of ranges) {
            rewriteCells(sheet, range, (cell) => {
              if (!cell.link) return cell;
              const { link, ...rest } = cell;
              const style = withoutLinkLook(rest.s);
              if (style) rest.s = style;
              else delete rest.s;
              return rest;
            });
          }
        },
      },
    };

    app.clearSelectedCells = function (mode) {
      if (mode === 'contents') return app.clearContents();
      const handler = MODES[mode];
      if (!handler) return false;
      const ranges = app.selectedRanges();
      const sheets = app.selectedGroupSheets();
      if (!handler.allowed(sheets, ranges)) return false;
      if (handler.checksValidation) {
        const refusal = validationRefusal(sheets, ranges);
        if (refusal) {
          app.showToast(refusal, 'error');
          return false;
        }
      }
      const label = `Clear ${mode}${sheets.length > 1 ? GROUPED_SUFFIX : ''}`;
      return app.mutateWorkbook(label, () => {
        for (const sheet of sheets) {
          handler.edit(sheet, ranges);
          app.refreshFilteredRows(sheet);
        }
        state.workbook.touch();
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
