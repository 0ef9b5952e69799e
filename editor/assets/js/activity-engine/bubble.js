// Activity runtime part: the instructor's bubble (instructor-message mode) at
// the bottom right: the open message, else the unread notification, else the
// list of earlier messages. The open message is rebuilt only when another is
// opened, so its media keep playing across redraws.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  function messageLabel(message, position) {
    const first = parts.definition.feedbackItems(message.spec)[0];
    return (first && first.title) || `Poruka ${position}`;
  }

  function createBubble(runtime, options) {
    const doc = options.doc;
    const { element, renderItems } = parts.feedbackView;
    const messages = runtime.messages;
    const profile = runtime.config.instructorProfile;
    const history = runtime.config.participantUI.messageHistory;
    let shownViewer = '';

    const bubble = element(doc, 'aside', 'vemra-activity-bubble');
    bubble.id = parts.panel.PANEL_ID;
    bubble.setAttribute('aria-label', 'Praćenje aktivnosti');

    function avatar() {
      const holder = element(doc, 'span', 'vemra-activity-avatar');
      holder.setAttribute('aria-hidden', 'true');
      holder.append(element(doc, 'span', 'vemra-activity-avatar-letter', (Array.from(profile.name)[0] || 'I').toUpperCase()));
      if (profile.avatar) {
        options.resolver.resolve(profile.avatar).then((address) => {
          if (!address) return;
          const image = element(doc, 'img', 'vemra-activity-avatar-image');
          image.alt = '';
          image.src = address;
          holder.append(image);
        }, () => {});
      }
      return holder;
    }

    function button(className, label) {
      const node = element(doc, 'button', className);
      node.type = 'button';
      if (label) {
        node.setAttribute('aria-label', label);
        node.title = label;
      }
      return node;
    }

    function viewer(message) {
      const box = element(doc, 'div', 'vemra-activity-message');
      const head = element(doc, 'div', 'vemra-activity-message-head');
      const names = element(doc, 'div', 'vemra-activity-message-names');
      names.append(element(doc, 'strong', '', profile.name), element(doc, 'span', '', messages.isReopened() ? 'Ponovno otvorena poruka' : 'Poruka instruktora'));
      const close = button('vemra-activity-message-close', 'Zatvori poruku');
      close.textContent = '×';
      close.addEventListener('click', () => messages.close(message.id));
      head.append(avatar(), names, close);
      const items = parts.definition.feedbackItems(message.spec);
      const hooks = {
        onPlay: (index, playback) => messages.mediaStarted(message.id, index, playback),
        onProgress: (index, playback) => messages.mediaProgress(message.id, index, playback),
      };
      const content = items.length ? renderItems(doc, items, options.resolver, hooks) : element(doc, 'p', 'vemra-activity-text', 'Poruka nema sadržaj.');
      content.classList.add('vemra-activity-message-content');
      box.append(head, content);
      return box;
    }

    function notification(unread) {
      const node = button('vemra-activity-notification');
      const texts = element(doc, 'span', 'vemra-activity-notification-texts');
      texts.append(element(doc, 'strong', '', profile.notificationText), element(doc, 'span', '', profile.name));
      node.append(avatar(), texts);
      if (unread.length > 1) node.append(element(doc, 'span', 'vemra-activity-badge', String(unread.length)));
      node.addEventListener('click', () => messages.open(unread[0].id));
      return node;
    }

    function historyList(closed) {
      const box = element(doc, 'div', 'vemra-activity-history');
      const head = element(doc, 'div', 'vemra-activity-history-head');
      const close = button('vemra-activity-message-close', 'Zatvori popis poruka');
      close.textContent = '×';
      close.addEventListener('click', () => messages.toggleHistory());
      head.append(element(doc, 'h3', '', 'Prethodne poruke'), close);
      const list = element(doc, 'div', 'vemra-activity-history-list');
      const all = runtime.state().instructorMessages;
      for (const message of closed) {
        const entry = button('vemra-activity-history-entry');
        entry.append(element(doc, 'span', 'vemra-activity-history-label', messageLabel(message, all.indexOf(message) + 1)), element(doc, 'span', 'vemra-activity-history-time', new Date(message.closedAt).toLocaleString()));
        entry.addEventListener('click', () => messages.reopen(message.id));
        list.append(entry);
      }
      box.append(head, list);
      return box;
    }

    function historyButton(closed) {
      const node = button('vemra-activity-history-button', 'Prethodne poruke instruktora');
      node.setAttribute('aria-expanded', String(runtime.state().instructorHistoryOpen === true));
      node.append(avatar(), element(doc, 'span', '', 'Prethodne poruke'), element(doc, 'span', 'vemra-activity-history-count', String(closed.length)));
      node.addEventListener('click', () => messages.toggleHistory());
      return node;
    }

    function render() {
      const active = messages.active();
      if (active) {
        const shown = active.id + (messages.isReopened() ? ':again' : '');
        if (shown !== shownViewer) bubble.replaceChildren(viewer(active));
        shownViewer = shown;
        bubble.dataset.view = 'message';
        bubble.hidden = false;
        return;
      }
      shownViewer = '';
      const unread = messages.unread();
      const closed = history ? messages.closed() : [];
      if (unread.length > 0) {
        bubble.replaceChildren(notification(unread));
        bubble.dataset.view = 'notification';
      } else if (closed.length > 0) {
        const open = runtime.state().instructorHistoryOpen === true;
        bubble.replaceChildren(...(open ? [historyList(closed)] : []), historyButton(closed));
        bubble.dataset.view = open ? 'history' : 'history-button';
      } else {
        bubble.replaceChildren();
        bubble.dataset.view = 'none';
      }
      bubble.hidden = bubble.dataset.view === 'none';
    }

    doc.body.append(bubble);
    // The bubble hides when nothing is waiting, so the preview's buttons live beside it.
    parts.previewControls.createPreviewBar(doc, options, () => runtime.reset());
    return Object.freeze({ element: bubble, render });
  }

  parts.bubble = Object.freeze({ createBubble });
})(typeof globalThis !== 'undefined' ? globalThis : this);
