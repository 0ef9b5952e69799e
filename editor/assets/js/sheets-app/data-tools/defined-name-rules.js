// Defined names: which texts make a valid name, scopes and the names a sheet
// sees, LAMBDA parameters, the in-use check that protects names still referred
// to, and the entries formula assistance offers.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_NAME_LENGTH = 80;
  const NAME = /^[A-Za-z_][A-Za-z0-9_.]*$/;
  const RESERVED = /^(?:TRUE|FALSE|R\d*C\d*|R\d*|C\d*)$/i;
  // Any column letters and row digits read as a cell address in a formula.
  const CELL_ADDRESS = /^[A-Za-z]{1,3}\d{1,7}$/;
  const LAMBDA_FORMULA = /^\s*=\s*LAMBDA\s*\(([\s\S]*)\)\s*$/i;
  const LAMBDA_START = /^=LAMBDA\(/i;
  const OPENERS = '([{';
  const CLOSERS = ')]}';

  // TRUE, FALSE and texts a formula reads as a cell reference (A1 or R1C1 form).
  const readsAsReference = (name) => RESERVED.test(name) || CELL_ADDRESS.test(name);

  // Why a text is not a valid new name, as the string key of the message; '' when it is valid.
  function definedNameProblem(name) {
    if (typeof name !== 'string' || name.length < 1 || name.length > MAX_NAME_LENGTH) return 'invalidName';
    if (!NAME.test(name)) return 'definedNameCharacters';
    return readsAsReference(name) ? 'nameReadsAsReference' : '';
  }

  const validDefinedName = (name) => definedNameProblem(name) === '';

  const definedNameScope = (item) => (item && item.scope === 'worksheet' ? 'worksheet' : 'workbook');
  const scopeSheetForName = (item) => (definedNameScope(item) === 'worksheet' ? item.scopeSheetId || item.sheetId : null);

  // The inside of a LAMBDA split at its top-level commas (outside strings and brackets).
  function splitArguments(inside) {
    const pieces = [];
    let depth = 0;
    let quoted = false;
    let start = 0;
    for (let index = 0; index < inside.length; index += 1) {
      const character = inside[index];
      if (character === '"') quoted = !quoted;
      else if (quoted) continue;
      else if (OPENERS.includes(character)) depth += 1;
      else if (CLOSERS.includes(character)) depth -= 1;
      else if (character === ',' && depth === 0) {
        pieces.push(inside.slice(start, index));
        start = index + 1;
      }
    }
    pieces.push(inside.slice(start));
    return pieces.map((piece) => piece.trim());
  }

  function lambdaParameters(item) {
    const found = item && typeof item.formula === 'string' ? LAMBDA_FORMULA.exec(item.formula) : null;
    if (!found) return [];
    return splitArguments(found[1]).slice(0, -1).filter((piece) => NAME.test(piece));
  }

  const isLambdaName = (item) => lambdaParameters(item).length > 0 || (typeof item.formula === 'string' && LAMBDA_START.test(item.formula.replace(/\s+/g, '')));

  parts.push(function installDefinedNameRules(app) {
    const state = app.state;
    const formulaEngine = app.engines.formula;
    const names = () => state.workbook.namedRanges || [];
    const fold = (text) => String(text).trim().toLocaleLowerCase(state.language);

    app.validDefinedName = validDefinedName;
    app.definedNameProblem = definedNameProblem;
    app.nameReadsAsReference = readsAsReference;
    app.definedNameScope = definedNameScope;
    app.scopeSheetForName = scopeSheetForName;
    app.lambdaParameters = lambdaParameters;

    // Its own worksheet names first, then the workbook names none of them hides.
    app.availableDefinedNames = function (sheet) {
      const local = names().filter((item) => sheet && scopeSheetForName(item) === sheet.id);
      const hidden = new Set(local.map((item) => fold(item.name)));
      return [...local, ...names().filter((item) => definedNameScope(item) === 'workbook' && !hidden.has(fold(item.name)))];
    };

    app.definedNameByName = function (name, sheet) {
      const wanted = fold(name === undefined || name === null ? '' : name);
      if (!wanted) return null;
      return app.availableDefinedNames(sheet).find((item) => fold(item.name) === wanted) || null;
    };

    // The name shown in the Name Box for the primary range of the active sheet.
    app.definedNameForRange = function (range) {
      const sheet = state.workbook.activeSheet();
      const area = app.engines.model.normalizeRange(range);
      const found = app.availableDefinedNames(sheet).find((item) => {
        if (!item.range || item.sheetId !== sheet.id) return false;
        const named = app.engines.model.normalizeRange(item.range);
        return named.minRow === area.minRow && named.maxRow === area.maxRow && named.minCol === area.minCol && named.maxCol === area.maxCol;
      });
      return found ? found.name : null;
    };

    // Whether this text on that sheet means this very name.
    const resolvesTo = (item, sheet) => Boolean(sheet) && app.definedNameByName(item.name, sheet) === item;
    const refersTo = (formula, item) => typeof formula === 'string' && formulaEngine.referencesDefinedName(formula, item.name);

    function sheetFormulas(sheet) {
      const formulas = [];
      for (const [, cell] of sheet.cells) if (cell && typeof cell.f === 'string') formulas.push(cell.f);
      for (const rule of sheet.conditionalFormats || []) if (rule && rule.type === 'formula') formulas.push(rule.value);
      for (const rule of sheet.dataValidations || []) if (rule) formulas.push(rule.formula1, rule.formula2);
      for (const table of sheet.tables || []) {
        for (const column of Object.values((table && table.calculatedColumns) || {})) if (column) formulas.push(column.formula);
      }
      return formulas;
    }

    app.definedNameIsInUse = function (item) {
      const workbook = state.workbook;
      const byOtherName = names().some(
        (other) => other !== item && refersTo(other.formula, item) && resolvesTo(item, workbook.sheetById(other.sheetId))
      );
      if (byOtherName) return true;
      return workbook.sheets.some((sheet) => resolvesTo(item, sheet) && sheetFormulas(sheet).some((formula) => refersTo(formula, item)));
    };

    // "Worksheet: Sheet1" or "Workbook"; "?" for a scope sheet that no longer exists.
    app.definedNameScopeLabel = function (item) {
      if (definedNameScope(item) === 'workbook') return app.t('workbookScope', 'Workbook');
      const sheet = state.workbook.sheetById(scopeSheetForName(item));
      return `${app.t('worksheetScope', 'Worksheet')}: ${sheet ? sheet.name : '?'}`;
    };

    // What formula assistance offers for the names the active sheet sees.
    app.definedNameSuggestions = function () {
      return app.availableDefinedNames(state.workbook.activeSheet()).map((item) => {
        const lambda = isLambdaName(item);
        const parameters = lambdaParameters(item);
        return {
          kind: lambda ? 'lambda' : 'name',
          name: item.name,
          insert: lambda ? `${item.name}(` : item.name,
          signature: `${item.name}(${parameters.join(', ')})`,
          note: item.description || app.definedNameScopeLabel(item),
        };
      });
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
