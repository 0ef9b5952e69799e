// The validation card beside a cell: a rule's input message, warning or error.
// Its title and message come from the workbook and are shown only as text.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const GAP = 8;
  const MAX_WIDTH = 280;
  const BOTTOM_ROOM = 18;
  const TYPES = Object.freeze({
    info: { icon: 'ℹ', className: '', role: 'status', titleKey: 'inputMessage' },
    warning: { icon: '!', className: 'warning', role: 'status', titleKey: 'inputMessage' },
    error: { icon: '!', className: 'error', role: 'alert', titleKey: 'errorAlert' },
  });

  // {left, top, width} of the card in viewport coordinates: right of the cell,
  // else left of it; at least 8 px inside; its bottom 18 px above the viewport's.
  function noticePlacement(cell, viewport, cardHeight) {
    const width = Math.max(0, Math.min(MAX_WIDTH, viewport.width - 2 * GAP));
    let left = cell.x + cell.width + GAP;
    if (left + width > viewport.width - GAP) left = cell.x - GAP - width;
    left = Math.max(GAP, Math.min(left, viewport.width - GAP - width));
    const top = Math.max(GAP, Math.min(cell.y, viewport.height - BOTTOM_ROOM - cardHeight));
    return { left, top, width };
  }

  parts.push(function installValidationNotice(app) {
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    // The cell the shown card belongs to, or null while hidden.
    let anchor = null;

    function fillCard(kind, title, message) {
      const head = doc.createElement('div');
      head.className = 'validation-notice-head';
      const icon = doc.createElement('span');
      icon.className = 'validation-notice-icon';
      icon.setAttribute('aria-hidden', 'true');
      icon.textContent = kind.icon;
      const heading = doc.createElement('strong');
      heading.className = 'validation-notice-title';
      heading.textContent = title || app.t(kind.titleKey);
      head.append(icon, heading);
      const body = doc.createElement('div');
      body.className = 'validation-notice-message';
      body.textContent = message;
      byId('validationNoticeText').replaceChildren(head, ...(message ? [body] : []));
    }

    app.placeValidationNotice = function () {
      const card = byId('validationNotice');
      if (!anchor || !card) return;
      const place = noticePlacement(app.cellRect(anchor.row, anchor.col), app.worksheetViewportSize(), card.offsetHeight || 0);
      Object.assign(card.style, { left: `${place.left}px`, top: `${place.top}px`, width: `${place.width}px` });
    };

    app.showValidationNotice = function (title, message, type, row, column) {
      const card = byId('validationNotice');
      if (!card) return;
      const heading = typeof title === 'string' ? title : '';
      const text = typeof message === 'string' ? message : '';
      if (!heading && !text) {
        app.hideValidationNotice();
        return;
      }
      const kind = TYPES[type] || TYPES.info;
      fillCard(kind, heading, text);
      card.classList.remove('error', 'warning');
      if (kind.className) card.classList.add(kind.className);
      card.setAttribute('role', kind.role);
      card.classList.remove('hidden');
      anchor = { row, col: column };
      app.placeValidationNotice();
    };

    app.hideValidationNotice = function () {
      anchor = null;
      const card = byId('validationNotice');
      if (card) card.classList.add('hidden');
    };

    app.bindValidationNotice = function () {
      const close = byId('validationNoticeClose');
      if (close) close.addEventListener('click', () => app.hideValidationNotice());
    };

    app.noticePlacement = noticePlacement;

    app.defineSmokeMembers({
      showValidationNotice(title, message, type, row, col) {
        app.showValidationNotice(title, message, type, app.smokeIndex(row), app.smokeIndex(col));
        return true;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
