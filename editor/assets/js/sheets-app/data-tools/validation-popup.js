// The in-cell list drop-down of a list rule, and the validation card's input
// message and alerts as the active cell moves. List values come from the
// workbook and reach the page only as text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAX_SHOWN = 80;
  const POPUP_ID = 'validationPopup';
  const GAP = 2;
  const EDGE = 8;
  const MIN_WIDTH = 180;
  const UNDO_LABEL = 'Data validation list';
  // An alert stays through the one selection change that follows its commit.
  const ALERT_MOVES = 1;

  // The values containing the search text (compared in `lower` case): at most 80 shown.
  function matchingValues(values, search, lower) {
    const wanted = lower(search.trim());
    const matching = wanted ? values.filter((value) => lower(value).includes(wanted)) : values;
    return { shown: matching.slice(0, MAX_SHOWN), matching: matching.length };
  }

  parts.push(function installValidationPopup(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    // What the validation card shows: 'input', 'alert' or ''.
    let card = '';
    let alertMoves = 0;
    // The cell the open drop-down belongs to, or null.
    let popupCell = null;

    app.showValidationAlert = function (title, message, kind, row, col) {
      app.showValidationNotice(title, message, kind, row, col);
      card = 'alert';
      alertMoves = ALERT_MOVES;
    };

    app.showValidationInputMessage = function (row, col) {
      if (card === 'alert' && alertMoves > 0) {
        alertMoves -= 1;
        return;
      }
      const rule = app.validationForCell(state.workbook.activeSheet(), row, col);
      const title = rule ? String(rule.inputTitle || '') : '';
      const message = rule ? String(rule.inputMessage || '') : '';
      if (rule && rule.showInputMessage !== false && (title || message)) {
        app.showValidationNotice(title, message, 'info', row, col);
        card = 'input';
        return;
      }
      if (card) app.hideValidationNotice();
      card = '';
    };

    app.positionValidationMessage = function () {
      app.placeValidationNotice();
      app.hideValidationPopup();
    };

    app.hideValidationPopup = function () {
      const popup = byId(POPUP_ID);
      if (!popup || popup.classList.contains('hidden')) return;
      popup.classList.add('hidden');
      popupCell = null;
    };

    function popupElement() {
      let popup = byId(POPUP_ID);
      if (popup) return popup;
      popup = app.buildElement('div', { className: 'validation-popup hidden', attributes: { id: POPUP_ID, role: 'dialog' } }, [
        app.buildElement('input', { className: 'text-field', attributes: { type: 'search', id: 'validationPopupSearch', autocomplete: 'off' } }),
        app.buildElement('div', { className: 'validation-popup-list', attributes: { id: 'validationPopupList', role: 'listbox' } }),
        app.buildElement('div', { className: 'validation-popup-count', attributes: { id: 'validationPopupCount', 'aria-live': 'polite' } }),
      ]);
      doc.body.append(popup);
      const search = byId('validationPopupSearch');
      search.addEventListener('input', renderValues);
      popup.addEventListener('keydown', onPopupKey);
      return popup;
    }

    const lower = (text) => String(text).toLocaleLowerCase(app.localeTag());
    const options = () => [...byId('validationPopupList').querySelectorAll('[role="option"]')];

    function renderValues() {
      const rule = popupCell && app.validationListRule(state.workbook.activeSheet(), popupCell.row, popupCell.col);
      const values = rule ? app.validationValues(rule, state.workbook.activeSheet(), state.calcEngine) : [];
      const { shown, matching } = matchingValues(values, byId('validationPopupSearch').value, lower);
      const items = shown.map((value) => {
        const item = app.buildElement('button', { className: 'validation-popup-item', text: value, attributes: { type: 'button', role: 'option', tabindex: '-1' } });
        item.addEventListener('click', () => pick(value));
        return item;
      });
      byId('validationPopupList').replaceChildren(...(items.length ? items : [app.buildElement('div', { className: 'validation-popup-empty', text: app.ruleText('noMatchingValues') })]));
      byId('validationPopupCount').textContent = `${shown.length}${app.ruleText('shownOf')}${matching}${app.ruleText('shown')}`;
    }

    function pick(value) {
      const cell = popupCell;
      closeToGrid();
      if (cell) app.commitCellRaw(cell.row, cell.col, value, UNDO_LABEL);
    }

    function closeToGrid() {
      app.hideValidationPopup();
      const grid = byId('gridCanvas');
      if (grid) grid.focus({ preventScroll: true });
    }

    // Keys in the search field (no option focused) and in the list: Arrow Down
    // and Up move between the field and the options, Enter picks the focused
    // option or else the first, Escape closes.
    function onPopupKey(event) {
      const list = options();
      const index = list.indexOf(doc.activeElement);
      const move = { ArrowDown: 1, ArrowUp: -1 }[event.key];
      if (move && index + move < 0) byId('validationPopupSearch').focus();
      else if (move && list[index + move]) list[index + move].focus();
      else if (event.key === 'Enter' && list.length) pick(list[Math.max(0, index)].textContent);
      else if (event.key === 'Escape') closeToGrid();
      else if (!move) return;
      event.preventDefault();
      event.stopPropagation();
    }

    function placePopup(popup, row, col) {
      const box = byId('gridCanvas').getBoundingClientRect();
      const cell = app.cellRect(row, col);
      const width = Math.max(MIN_WIDTH, cell.width);
      const view = { width: app.root.innerWidth, height: app.root.innerHeight };
      const left = Math.max(EDGE, Math.min(box.left + cell.x, view.width - width - EDGE));
      let top = box.top + cell.y + cell.height + GAP;
      const height = popup.offsetHeight;
      if (top + height > view.height - EDGE) top = Math.max(EDGE, box.top + cell.y - height - GAP);
      Object.assign(popup.style, { left: `${left}px`, top: `${top}px`, minWidth: `${width}px` });
    }

    app.showValidationPopup = function (row, col) {
      if (!app.validationListRule(state.workbook.activeSheet(), row, col)) return false;
      if (state.editing) app.finishEdit(true);
      const popup = popupElement();
      popupCell = { row, col };
      const search = byId('validationPopupSearch');
      search.value = '';
      search.placeholder = app.ruleText('searchAllowed');
      search.setAttribute('aria-label', app.ruleText('searchAllowed'));
      renderValues();
      popup.classList.remove('hidden');
      placePopup(popup, row, col);
      search.focus();
      return true;
    };

    app.openValidationList = (row, col) => app.showValidationPopup(row, col);

    // A press on the active cell's drop-down button opens the list.
    app.validationDropdownPress = function (event) {
      const active = state.activeCell;
      if (!app.validationDropdownShown(state.workbook.activeSheet(), active.row, active.col)) return false;
      const box = byId('gridCanvas').getBoundingClientRect();
      const x = event.clientX - box.left;
      const y = event.clientY - box.top;
      const button = app.cellDropdownRect(app.cellRect(active.row, active.col));
      if (x < button.x || x > button.x + button.width || y < button.y || y > button.y + button.height) return false;
      event.preventDefault();
      return app.showValidationPopup(active.row, active.col);
    };

    app.validationMatchingValues = (values, search) => matchingValues(values, search, lower);

    let bound = false;
    app.bindValidationPopup = function () {
      if (bound) return;
      bound = true;
      doc.addEventListener('pointerdown', (event) => {
        const popup = byId(POPUP_ID);
        if (popup && !popup.contains(event.target)) app.hideValidationPopup();
      }, true);
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
