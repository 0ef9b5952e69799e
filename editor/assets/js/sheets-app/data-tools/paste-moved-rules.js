// Moved cells (a cut pasted, or a border drag) take their conditional-format
// and validation rules along: the part of each rule over the moved cells lands
// with them, the rest stays, and the rules of the cells landed on give way.
// It runs inside the move's workbook step, so undo puts every rule back.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const sameRange = (a, b) => a.minRow === b.minRow && a.maxRow === b.maxRow && a.minCol === b.minCol && a.maxCol === b.maxCol;
  const intersection = (a, b) => ({
    minRow: Math.max(a.minRow, b.minRow),
    maxRow: Math.min(a.maxRow, b.maxRow),
    minCol: Math.max(a.minCol, b.minCol),
    maxCol: Math.min(a.maxCol, b.maxCol),
  });

  parts.push(function installPasteMovedRules(app) {
    const model = app.engines.model;
    const overlaps = (a, b) => model.rangesOverlap(a, b);

    // How each list of rules is cut, how a rule is copied onto a piece of its
    // range, and which of its fields hold formulas written for its top-left cell.
    const KINDS = [
      {
        key: 'conditionalFormats',
        cut: (rules, areas) => app.clearRuleRegions(rules, areas, { shiftFormula: model.shiftFormulaForCopy }),
        at: (rule, piece) => Object.assign(app.conditionalRuleAt(rule, piece), { id: app.conditionalRulePieceId(rule, Date.now(), 0) }),
        formulaKeys: (rule) => (rule.type === 'formula' ? ['value'] : []),
        limit: () => ({ count: app.CONDITIONAL_RULE_LIMITS.rules, message: app.t('conditionalRuleLimit', 'This sheet already has 200 conditional formatting rules.') }),
      },
      {
        key: 'dataValidations',
        cut: (rules, areas) => areas.reduce((kept, area) => app.replaceValidationRegion(kept, area, null), rules),
        at: (rule, piece) => app.validationRuleAt(rule, piece),
        formulaKeys: (rule) => (rule.type === 'list' ? [] : ['formula1', 'formula2']),
        limit: () => null,
      },
    ];

    app.moveCellRules = function (copy, sourceSheet, destination, origin, transpose) {
      const source = model.normalizeRange(copy.range);
      const target = app.placedRange(source, source, origin, transpose);
      const sameSheet = sourceSheet === destination;
      const rows = origin.row - source.minRow;
      const cols = origin.col - source.minCol;
      // A moved rule's formula follows the moved cells as the cells' own formulas do.
      const follow = (text) => {
        if (transpose || typeof text !== 'string' || text.charAt(0) !== '=') return text;
        if (!sameSheet) return model.adjustMovedFormulaAcrossSheets(text, source, rows, cols, sourceSheet.name, destination.name);
        return model.adjustFormulaForMove(text, source, rows, cols, { formulaSheetName: sourceSheet.name, sourceSheetName: sourceSheet.name, destinationSheetName: destination.name });
      };
      const meets = (rules, area) => rules.some((rule) => rule && rule.range && overlaps(model.normalizeRange(rule.range), area));

      for (const kind of KINDS) {
        const rules = sourceSheet[kind.key] || [];
        const landedOn = sameSheet ? rules : destination[kind.key] || [];
        if (!meets(rules, source) && !meets(landedOn, target)) continue;
        const movedPiece = (rule) => {
          const range = model.normalizeRange(rule.range);
          const piece = intersection(range, source);
          const moved = kind.at({ ...rule, range }, piece);
          if (sameRange(piece, range)) moved.id = rule.id;
          moved.range = app.placedRange(piece, source, origin, transpose);
          for (const name of kind.formulaKeys(rule)) if (name in moved) moved[name] = follow(moved[name]);
          return moved;
        };
        const moving = (rule) => Boolean(rule && rule.range) && overlaps(model.normalizeRange(rule.range), source);
        const cutAway = sameSheet ? [source, target] : [source];
        // On one sheet each moved piece keeps its rule's place in the list (a
        // conditional format's priority); elsewhere the moved rules come last.
        const staying = rules.flatMap((rule) => [...kind.cut([rule], cutAway), ...(sameSheet && moving(rule) ? [movedPiece(rule)] : [])]);
        const arriving = sameSheet ? null : [...kind.cut(landedOn, [target]), ...rules.filter(moving).map(movedPiece)];
        const limit = kind.limit();
        if (limit && [staying, arriving].some((list) => list && list.length > limit.count)) throw new Error(limit.message);
        sourceSheet[kind.key] = staying;
        if (arriving) destination[kind.key] = arriving;
      }
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
