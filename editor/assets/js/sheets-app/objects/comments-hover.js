// The card that shows a comment while the pointer rests on its cell's marker.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const CARD_GAP = 8;
  const EDGE_MARGIN = 6;

  // True when the point is on the marker of the cell rectangle, with a little slack around it.
  function onMarker(point, rect, side) {
    const right = rect.x + rect.width;
    return point.x >= right - side - 2 && point.x <= right + 1 && point.y >= rect.y - 1 && point.y <= rect.y + side + 2;
  }

  // The card's place: beside the cell, on the left when the right side lacks room, moved up to fit.
  function cardPlace(rect, card, area) {
    let left = rect.x + rect.width + CARD_GAP;
    if (left + card.width > area.width - EDGE_MARGIN) left = Math.max(EDGE_MARGIN, rect.x - CARD_GAP - card.width);
    const top = Math.max(0, Math.min(rect.y, area.height - EDGE_MARGIN - card.height));
    return { left, top };
  }

  parts.push(function installCommentHover(app) {
    const state = app.state;
    const doc = app.document;
    const card = () => doc.getElementById('commentHoverCard');
    let shownId = null;
    // Pointer moves anywhere reach the grid clamped to its edge; only those over it count.
    let pointerInGrid = false;

    app.commentMarkerHit = onMarker;
    app.commentCardPlace = cardPlace;

    const busy = () => state.dragSelecting || state.fillDragState || state.moveDragState || state.editing;

    function fillCard(node, comment) {
      const line = (className, text) => {
        const part = doc.createElement('div');
        part.className = className;
        part.textContent = text;
        return part;
      };
      const header = line('comment-card-header', '');
      header.append(line('comment-card-cell', app.cellAddress(comment.row, comment.col)), line('comment-card-time', app.commentTimeText(comment)));
      node.replaceChildren(header, line('comment-card-text', comment.text));
      if (comment.author) node.append(line('comment-card-author', `${app.t('commentAuthorPrefix', 'Author: ')}${comment.author}`));
    }

    app.commentHoverAt = function (point) {
      const node = card();
      if (!node || !point || !pointerInGrid || busy()) return app.hideCommentHover();
      const sheet = state.workbook.activeSheet();
      const under = app.annotationCell(sheet, app.rowAtViewportY(point.y), app.colAtViewportX(point.x));
      const comment = app.commentAtCell(under.row, under.col, sheet);
      const merge = (sheet.merges || []).map(app.engines.model.normalizeRange).find((range) => range.minRow === under.row && range.minCol === under.col);
      const rect = merge ? app.rangeRect(merge) : app.cellRect(under.row, under.col);
      if (!comment || !onMarker(point, rect, app.commentMarkerSize(rect.height))) return app.hideCommentHover();
      if (shownId === comment.id && !node.classList.contains('hidden')) return true;
      shownId = comment.id;
      fillCard(node, comment);
      node.classList.remove('hidden');
      const area = node.offsetParent || node.parentElement;
      const place = cardPlace(rect, { width: node.offsetWidth, height: node.offsetHeight }, { width: area.clientWidth, height: area.clientHeight });
      node.style.left = `${place.left}px`;
      node.style.top = `${place.top}px`;
      return true;
    };

    app.bindCommentHover = function () {
      const canvas = doc.getElementById('gridCanvas');
      if (!canvas) return;
      canvas.addEventListener('pointerenter', () => {
        pointerInGrid = true;
      });
      canvas.addEventListener('pointerleave', () => {
        pointerInGrid = false;
        app.hideCommentHover();
      });
    };

    app.hideCommentHover = function () {
      const node = card();
      shownId = null;
      if (node && !node.classList.contains('hidden')) node.classList.add('hidden');
      return false;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
