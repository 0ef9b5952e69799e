// The autocomplete list of functions and defined names under the field a
// formula is typed in, and the argument hint of the call at the caret.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const EDGE = 8;
  const LIST_ROOM = { width: 400, height: 270 };
  const LIST_GAP = 3;
  const HINT_GAP = 4;
  const WORD_PART = /[A-Za-z0-9_.\\]/;
  const CARET_KEYS = new Set(['ArrowLeft', 'ArrowRight', 'Home', 'End']);
  // The argument word stays English in every language.
  const ARGUMENT = ' · Argument ';

  parts.push(function installFormulaAutocomplete(app) {
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    const assist = () => app.root.VemraFormulaAssist || null;
    let open = null;

    const place = (element, left, top) => Object.assign(element.style, { left: `${Math.round(left)}px`, top: `${Math.round(top)}px` });

    function placeList(list, input) {
      const box = input.getBoundingClientRect();
      const win = app.root;
      place(list, Math.max(EDGE, Math.min(win.innerWidth - LIST_ROOM.width, Math.max(EDGE, box.left))), Math.max(EDGE, Math.min(win.innerHeight - LIST_ROOM.height, box.bottom + LIST_GAP)));
    }

    // The word at the caret, its end stretched over the word characters after the caret.
    function wordAtCaret(input) {
      const module = assist();
      const found = module ? module.tokenAtCaret(input.value, input.selectionStart) : null;
      if (!found) return null;
      let end = found.end;
      while (end < input.value.length && WORD_PART.test(input.value[end])) end++;
      return { ...found, end };
    }

    function setExpanded(input, expanded, active) {
      input.setAttribute('aria-expanded', expanded ? 'true' : 'false');
      if (active) input.setAttribute('aria-activedescendant', active);
      else input.removeAttribute('aria-activedescendant');
    }

    function option(item, index, highlighted) {
      const entry = doc.createElement('div');
      entry.className = 'formula-suggestion';
      entry.id = `formulaSuggestion-${index}`;
      entry.setAttribute('role', 'option');
      entry.setAttribute('aria-selected', highlighted ? 'true' : 'false');
      const name = doc.createElement('span');
      name.className = 'formula-suggestion-name';
      name.textContent = item.display;
      const detail = doc.createElement('span');
      detail.className = 'formula-suggestion-detail';
      detail.textContent = item.detail;
      entry.append(name, detail);
      // The press must not take the focus from the field being typed in.
      entry.addEventListener('mousedown', (event) => event.preventDefault());
      entry.addEventListener('click', () => app.applyFormulaSuggestion(index));
      return entry;
    }

    function showList(input, word, items, index) {
      const list = byId('formulaAutocomplete');
      if (!list) return;
      open = { input, token: word, query: word.token.toUpperCase(), items, index };
      list.replaceChildren(...items.map((item, at) => option(item, at, at === index)));
      list.classList.remove('hidden');
      placeList(list, input);
      setExpanded(input, true, `formulaSuggestion-${index}`);
      const chosen = list.children[index];
      if (chosen && typeof chosen.scrollIntoView === 'function') chosen.scrollIntoView({ block: 'nearest' });
    }

    app.hideFormulaAutocomplete = function () {
      const list = byId('formulaAutocomplete');
      if (list) {
        list.classList.add('hidden');
        list.replaceChildren();
      }
      if (open) setExpanded(open.input, false, '');
      open = null;
    };

    app.renderFormulaAutocomplete = function (input) {
      const word = input ? wordAtCaret(input) : null;
      const items = word ? app.formulaCandidates(word.token) : [];
      if (!items.length) {
        app.hideFormulaAutocomplete();
      } else {
        const same = open && open.input === input && open.query === word.token.toUpperCase();
        showList(input, word, items, same ? Math.min(open.index, items.length - 1) : 0);
      }
      app.updateFormulaFunctionHint(input);
    };

    app.applyFormulaSuggestion = function (index) {
      if (!open || !open.items[index]) return false;
      const { input, token, items } = open;
      const insert = items[index].insert;
      const text = input.value;
      app.hideFormulaAutocomplete();
      input.value = text.slice(0, token.start) + insert + text.slice(token.end);
      const caret = token.start + insert.length;
      input.focus({ preventScroll: true });
      input.setSelectionRange(caret, caret);
      input.dispatchEvent(new app.root.Event('input', { bubbles: true }));
      return true;
    };

    function moveHighlight(step) {
      const count = open.items.length;
      showList(open.input, open.token, open.items, (open.index + step + count) % count);
      app.updateFormulaFunctionHint(open.input);
    }

    // Keys while the list is open for this field; true when the key was used.
    app.handleFormulaAutocompleteKey = function (event) {
      const input = event.currentTarget;
      if (CARET_KEYS.has(event.key)) app.root.requestAnimationFrame(() => app.renderFormulaAutocomplete(input));
      if (!open || open.input !== input || event.isComposing || event.altKey || event.ctrlKey || event.metaKey) return false;
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') moveHighlight(event.key === 'ArrowDown' ? 1 : -1);
      else if (event.key === 'Tab' || event.key === 'Enter') app.applyFormulaSuggestion(open.index);
      else if (event.key === 'Escape') app.hideFormulaAutocomplete();
      else return false;
      event.preventDefault();
      event.stopImmediatePropagation();
      return true;
    };

    function hideHint() {
      const hint = byId('formulaFunctionHint');
      if (hint) hint.classList.add('hidden');
    }

    // The first line of the hint for the call, or null when it shows none.
    function hintLine(call, suggestion) {
      if (suggestion.kind === 'function') {
        if (suggestion.signature === null) return null;
        const argument = suggestion.signature === '' ? '' : `${ARGUMENT}${call.index + 1}`;
        return `${suggestion.name}(${suggestion.signature})${argument}`;
      }
      return suggestion.kind === 'lambda' ? `${suggestion.display}${ARGUMENT}${call.index + 1}` : suggestion.display;
    }

    function placeHint(hint, input) {
      const box = input.getBoundingClientRect();
      const list = byId('formulaAutocomplete');
      const anchor = open && open.input === input && list ? list.getBoundingClientRect().bottom : box.bottom;
      const win = app.root;
      place(hint, Math.max(EDGE, Math.min(win.innerWidth - hint.offsetWidth - EDGE, box.left)), Math.max(EDGE, Math.min(win.innerHeight - hint.offsetHeight - EDGE, anchor + HINT_GAP)));
    }

    app.updateFormulaFunctionHint = function (input) {
      const hint = byId('formulaFunctionHint');
      const module = assist();
      if (!hint || !module || !input || doc.activeElement !== input) return hideHint();
      const call = module.activeCall(input.value, input.selectionStart);
      const suggestion = call ? app.formulaSuggestionNamed(call.name) : null;
      const line = suggestion ? hintLine(call, suggestion) : null;
      if (line === null) return hideHint();
      const title = doc.createElement('div');
      title.className = 'formula-hint-signature';
      title.textContent = line;
      const detail = doc.createElement('div');
      detail.className = 'formula-hint-detail';
      detail.textContent = suggestion.detail;
      hint.replaceChildren(title, detail);
      hint.classList.remove('hidden');
      placeHint(hint, input);
      return undefined;
    };

    // Input of the in-cell editor (the formula bar's is bound with the other tools).
    app.cellEditorInput = function (field) {
      app.renderFormulaAutocomplete(field);
      app.refreshFormulaReferenceVisuals();
      app.scheduleRender();
    };

    // Leaving the field closes the list and the hint.
    app.closeFormulaAssistance = function () {
      app.hideFormulaAutocomplete();
      hideHint();
    };

    app.defineSmokeMembers({
      formulaAutocomplete: () =>
        app.smokeCopy(open ? { query: open.query, index: open.index, items: open.items.map((item) => item.display) } : null),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
