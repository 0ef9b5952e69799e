// Activity runtime part: the participant's side panel (standard mode), in
// Croatian. Redraws from the runtime; the feedback area is rebuilt only when
// the feedback changes, so playing media keeps playing.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const PANEL_ID = 'vemraActivityPanel';

  function nodeBody(node) {
    if (node.type === 'wait') return { text: `Čekanje ${(node.delayMs / 1000).toFixed(1)} s…`, status: 'Čekanje je aktivno' };
    if (node.type === 'message') return { text: 'Prikazuje se poruka.', status: 'Obrada toka' };
    return { text: 'Provjerava se uvjet.', status: 'Obrada toka' };
  }

  // options: doc, resolver, and the preview's (parts.previewControls).
  function createPanel(runtime, options) {
    const doc = options.doc;
    const { element, renderItems } = parts.feedbackView;
    const config = runtime.config;
    const settings = config.settings;
    let collapsed = false;
    let shownFeedback = null;

    const panel = element(doc, 'aside', 'vemra-activity-panel');
    panel.id = PANEL_ID;
    panel.setAttribute('aria-label', 'Praćenje aktivnosti');
    const head = element(doc, 'div', 'vemra-activity-head');
    const titles = element(doc, 'div', 'vemra-activity-titles');
    const title = element(doc, 'h2', 'vemra-activity-title', config.title);
    const ids = element(doc, 'div', 'vemra-activity-ids');
    titles.append(title, ids);
    const collapse = element(doc, 'button', 'vemra-activity-collapse');
    collapse.type = 'button';
    collapse.setAttribute('aria-label', 'Sakrij/prikaži panel');
    collapse.title = 'Sakrij/prikaži panel';
    head.append(titles, collapse);

    const content = element(doc, 'div', 'vemra-activity-content');
    const progress = element(doc, 'div', 'vemra-activity-progress');
    const progressLine = element(doc, 'div', 'vemra-activity-progress-line');
    const progressCount = element(doc, 'span', 'vemra-activity-progress-count');
    progressLine.append(element(doc, 'span', '', 'Napredak'), progressCount);
    const bar = element(doc, 'div', 'vemra-activity-bar');
    const barFill = element(doc, 'div', 'vemra-activity-bar-fill');
    bar.append(barFill);
    progress.append(progressLine, bar);
    const body = element(doc, 'div', 'vemra-activity-body');
    const feedbackBox = element(doc, 'div', 'vemra-activity-feedback');
    feedbackBox.setAttribute('role', 'status');
    feedbackBox.hidden = true;
    const actions = element(doc, 'div', 'vemra-activity-actions');
    const exportStatus = element(doc, 'p', 'vemra-activity-export-status');
    exportStatus.setAttribute('role', 'status');
    exportStatus.hidden = true;
    content.append(progress, body, feedbackBox, actions);
    panel.append(head, content);

    function button(label, handler, primary) {
      const node = element(doc, 'button', 'vemra-activity-button' + (primary ? ' primary' : ''), label);
      node.type = 'button';
      node.addEventListener('click', handler);
      return node;
    }

    collapse.addEventListener('click', () => {
      collapsed = !collapsed;
      render();
    });

    function renderBody() {
      const state = runtime.state();
      const steps = config.steps;
      if (runtime.displayComplete()) {
        body.replaceChildren(element(doc, 'h3', 'vemra-activity-step-title', config.completeTitle), element(doc, 'p', 'vemra-activity-text', config.completeText));
        body.dataset.view = 'complete';
        return;
      }
      const node = runtime.activeNode();
      if (node) {
        const { text, status } = nodeBody(node);
        body.replaceChildren(
          element(doc, 'div', 'vemra-activity-kicker', 'Tok aktivnosti'),
          element(doc, 'h3', 'vemra-activity-step-title', node.title),
          element(doc, 'p', 'vemra-activity-text', text),
          element(doc, 'div', 'vemra-activity-status', status)
        );
        body.dataset.view = 'node';
        return;
      }
      if (steps.length === 0) {
        body.replaceChildren(element(doc, 'p', 'vemra-activity-text', 'Nema definiranih koraka.'));
        body.dataset.view = 'empty';
        return;
      }
      const index = runtime.visibleIndex();
      const step = steps[index];
      const record = state.steps[step.id];
      const children = [element(doc, 'div', 'vemra-activity-kicker', `Korak ${index + 1} od ${steps.length}`), element(doc, 'h3', 'vemra-activity-step-title', step.title)];
      if (step.instruction) children.push(element(doc, 'p', 'vemra-activity-text', step.instruction));
      if (step.hint) children.push(element(doc, 'p', 'vemra-activity-hint', step.hint));
      if (record.status !== 'completed' && runtime.separatorFault(step.id)) children.push(element(doc, 'p', 'vemra-activity-hint vemra-activity-separator', parts.texts.text('formulaSeparator')));
      let status;
      if (!settings.visibleValidation) status = 'Praćenje je aktivno';
      else if (record.status === 'completed') status = '✓ Korak evidentiran';
      else status = `Pokušaji: ${record.attempts}`;
      const statusLine = element(doc, 'div', 'vemra-activity-status', status);
      if (settings.visibleValidation && record.status === 'completed') statusLine.classList.add('done');
      children.push(statusLine);
      body.replaceChildren(...children);
      body.dataset.view = 'step';
    }

    function renderFeedback() {
      const feedback = runtime.feedback();
      if (feedback === shownFeedback) return;
      shownFeedback = feedback;
      feedbackBox.replaceChildren(...(feedback ? [renderItems(doc, feedback.items, options.resolver)] : []));
      feedbackBox.hidden = !feedback;
      feedbackBox.dataset.kind = feedback ? feedback.kind : '';
    }

    function renderActions() {
      const state = runtime.state();
      const list = [];
      if (settings.showManualCheck) list.push(button('Provjeri sada', () => runtime.evaluate(), runtime.mode !== 'observe'));
      if (runtime.mode === 'observe' && !state.displayFinished && config.steps.length > 0) {
        const last = runtime.visibleIndex() >= config.steps.length - 1;
        list.push(button(last ? 'Završi' : 'Dalje', () => runtime.next(), true));
      }
      if (settings.showExportButtons) list.push(button('JSON', () => runtime.exportJson()), button('CSV', () => runtime.exportCsv()));
      list.push(...parts.previewControls.previewButtons(doc, options, () => runtime.reset()));
      // The export's outcome stays in sight with the buttons.
      const notice = runtime.exportNotice();
      exportStatus.textContent = notice ? notice.text : '';
      exportStatus.classList.toggle('error', Boolean(notice && notice.error));
      exportStatus.hidden = !notice;
      actions.replaceChildren(...list, exportStatus);
      actions.hidden = list.length === 0 && !notice;
    }

    function render() {
      const state = runtime.state();
      panel.classList.toggle('collapsed', collapsed);
      collapse.textContent = collapsed ? '+' : '–';
      collapse.setAttribute('aria-expanded', String(!collapsed));
      content.hidden = collapsed;
      ids.textContent = `${state.participantId} · ${state.sessionId}`;
      const total = config.steps.length;
      const done = runtime.doneCount();
      progress.hidden = !settings.showProgress;
      progressCount.textContent = `${done}/${total}`;
      barFill.style.width = `${total === 0 ? 100 : Math.round((done / total) * 100)}%`;
      renderBody();
      renderFeedback();
      renderActions();
    }

    doc.body.append(panel);
    return Object.freeze({ element: panel, render });
  }

  // The error panel: start-up failed, the editor stays usable; a preview
  // still leads back to the Author (options as the panel's).
  function showErrorPanel(doc, message, options = {}) {
    const { element } = parts.feedbackView;
    const existing = doc.getElementById(PANEL_ID);
    const panel = element(doc, 'aside', 'vemra-activity-panel error');
    panel.id = PANEL_ID;
    panel.setAttribute('aria-label', 'Praćenje aktivnosti');
    const head = element(doc, 'div', 'vemra-activity-head');
    head.append(element(doc, 'h2', 'vemra-activity-title', 'Activity Engine'));
    const content = element(doc, 'div', 'vemra-activity-content');
    const text = element(doc, 'p', 'vemra-activity-error', message);
    text.setAttribute('role', 'alert');
    content.append(text);
    const back = parts.previewControls.previewButtons(doc, { ...options, admin: false });
    if (back.length) {
      const actions = element(doc, 'div', 'vemra-activity-actions');
      actions.append(...back);
      content.append(actions);
    }
    panel.append(head, content);
    const bar = doc.getElementById(parts.previewControls.BAR_ID);
    if (bar) bar.remove();
    if (existing) existing.replaceWith(panel);
    else doc.body.append(panel);
    return panel;
  }

  parts.panel = Object.freeze({ createPanel, showErrorPanel, PANEL_ID });
})(typeof globalThis !== 'undefined' ? globalThis : this);
