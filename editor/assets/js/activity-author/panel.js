// Activity Author part: the docked inspector: its head, its six sections,
// collapsing, and narrowing the editor beside it.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { badge } = parts.definition;

  const PANEL_ID = 'vemraActivityAuthor';
  const OPEN_CLASS = 'vemra-author-open';
  const COLLAPSED_CLASS = 'vemra-author-collapsed';
  const RESIZE_DELAY_MS = 30;
  const SELECTION_POLL_MS = 300;

  function createPanel(session, version) {
    const { doc, win } = session;
    const ui = session.controls;
    const panel = ui.el('aside', 'vemra-author-panel');
    panel.id = PANEL_ID;
    panel.setAttribute('aria-label', 'Activity Author');
    const head = ui.el('header', 'vemra-author-head');
    const titles = ui.el('div', 'vemra-author-titles');
    const badgeText = ui.el('span', 'vemra-author-badge');
    titles.append(ui.el('h2', 'vemra-author-title', 'Activity Inspector'), ui.el('div', 'vemra-author-subtitle', `Author · Tallomy · ${version}`), badgeText);
    const collapse = ui.button('–', () => setCollapsed(!panel.classList.contains('collapsed')), { title: 'Sakrij/prikaži Activity Author' });
    const close = ui.button('×', () => session.close(), { title: 'Zatvori Activity Author' });
    collapse.classList.add('vemra-author-icon');
    close.classList.add('vemra-author-icon');
    head.append(titles, collapse, close);

    const activity = parts.activitySection.createActivitySection(session);
    const media = parts.mediaSection.createMediaSection(session);
    const stepList = parts.stepsSection.createStepsSection(session);
    const editor = parts.stepEditor.createStepEditor(session);
    const config = parts.configSection.createConfigSection(session);
    const content = ui.el('div', 'vemra-author-content');
    content.append(activity.node, media.node, ...stepList.nodes, editor.node, config.node);
    panel.append(head, content);

    session.status = config.show;
    session.stepLoaded = editor.load;
    session.onRedraw(() => {
      badgeText.textContent = badge(session.config);
      activity.refresh();
      media.refresh();
      stepList.refresh();
      editor.refresh();
    });

    let poll = 0;
    function showSelection() {
      try {
        const selection = session.bridge.selection();
        const { range, sheetName } = selection;
        const a1 = (row, col) => session.validation.formatA1(row, col);
        const single = range.minRow === range.maxRow && range.minCol === range.maxCol;
        editor.showSelection(`Odabir: ${sheetName}!${a1(range.minRow, range.minCol)}${single ? '' : `:${a1(range.maxRow, range.maxCol)}`}`);
      } catch {
        editor.showSelection('');
      }
    }

    function relayout() {
      win.setTimeout(() => win.dispatchEvent(new win.Event('resize')), RESIZE_DELAY_MS);
    }

    function setCollapsed(collapsed) {
      panel.classList.toggle('collapsed', collapsed);
      content.hidden = collapsed;
      doc.body.classList.toggle(COLLAPSED_CLASS, collapsed);
      relayout();
    }

    function show() {
      if (!panel.isConnected) doc.body.append(panel);
      panel.hidden = false;
      doc.body.classList.add(OPEN_CLASS);
      session.update(session.config);
      showSelection();
      win.clearInterval(poll);
      poll = win.setInterval(showSelection, SELECTION_POLL_MS);
      relayout();
    }

    function hide() {
      win.clearInterval(poll);
      media.close();
      panel.hidden = true;
      doc.body.classList.remove(OPEN_CLASS, COLLAPSED_CLASS);
      relayout();
    }

    return { element: panel, show, hide, editor, addMediaFiles: media.add };
  }

  function showFailure(doc, message) {
    let panel = doc.getElementById(PANEL_ID);
    if (!panel) {
      panel = doc.createElement('aside');
      panel.id = PANEL_ID;
      panel.className = 'vemra-author-panel';
      panel.setAttribute('aria-label', 'Activity Author');
      doc.body.append(panel);
    }
    const title = doc.createElement('h2');
    title.className = 'vemra-author-title';
    title.textContent = 'Activity Author';
    const text = doc.createElement('p');
    text.className = 'vemra-author-status error';
    text.textContent = message;
    panel.replaceChildren(title, text);
    panel.hidden = false;
    return panel;
  }

  parts.panel = Object.freeze({ createPanel, showFailure, PANEL_ID });
})(typeof globalThis !== 'undefined' ? globalThis : this);
