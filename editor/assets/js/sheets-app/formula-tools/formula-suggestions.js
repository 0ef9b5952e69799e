// What the autocomplete list offers: the defined names the current sheet sees,
// then the functions (the common five first, then the catalog), each function
// left out when a defined name has its name.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_CANDIDATES = 12;

  parts.push(function installFormulaSuggestions(app) {
    const state = app.state;
    const assist = () => app.root.VemraFormulaAssist || null;

    // Every function name in offer order, each once.
    function functionNames() {
      const module = assist();
      if (!module) return [];
      const names = new Set(module.COMMON_FUNCTIONS);
      for (const list of Object.values(module.FUNCTION_CATEGORIES)) for (const name of list) names.add(name);
      return [...names];
    }

    function functionSuggestion(module, name) {
      const signature = module.signature(name);
      return {
        kind: 'function',
        name,
        display: `${name}(${signature === null ? '…' : signature})`,
        insert: `${name}(`,
        signature,
        detail: module.description(name, state.language) || app.t('functions', 'Functions'),
      };
    }

    app.formulaSuggestionCatalog = function () {
      const module = assist();
      const names = (app.optional('definedNameSuggestions') || []).map((item) => ({
        kind: item.kind,
        name: item.name,
        display: item.kind === 'lambda' ? item.signature : item.name,
        insert: item.insert,
        signature: null,
        detail: item.note,
      }));
      if (!module) return names;
      const taken = new Set(names.map((item) => item.name.toUpperCase()));
      const functions = functionNames().filter((name) => !taken.has(name)).map((name) => functionSuggestion(module, name));
      return [...names, ...functions];
    };

    // The suggestions whose name begins with the query: an exact match first, then by name, at most twelve.
    app.formulaCandidates = function (query) {
      const wanted = String(query || '').toUpperCase();
      if (!wanted) return [];
      const compare = new Intl.Collator(app.localeTag ? app.localeTag() : undefined).compare;
      const found = app.formulaSuggestionCatalog().filter((item) => item.name.toUpperCase().startsWith(wanted));
      const exact = (item) => (item.name.toUpperCase() === wanted ? 0 : 1);
      return found.sort((a, b) => exact(a) - exact(b) || compare(a.name, b.name)).slice(0, MAX_CANDIDATES);
    };

    // The suggestion a call in the text names, for the argument hint.
    app.formulaSuggestionNamed = function (name) {
      const wanted = String(name || '').toUpperCase();
      return app.formulaSuggestionCatalog().find((item) => item.name.toUpperCase() === wanted) || null;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
