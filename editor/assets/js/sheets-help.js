// The help panel: written help docked beside the grid, and practice courses
// guided step by step in a floating card, each step checked on the practice
// workbook the editor's adapter builds.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpParts || {};
  const { checkStep, stepIssue } = parts.stepCheck;
  const MENU_ICONS = Object.freeze({ basics: 'graduation-cap', formulas: 'sigma', data: 'database', analysis: 'chart-column' });

  function install({ document: doc, adapter, enabled } = {}) {
    const content = root.VemraFoliumHelpContent;
    const panel = doc && doc.getElementById('sheetsHelpPanel');
    const tab = doc && doc.querySelector('.ribbon-tab[data-tab="help"]');
    const guides = doc && doc.getElementById('sheetsGuideButtons');
    const ready = panel && tab && guides && content && root.VemraActivityValidation && adapter;
    if (!ready || enabled === false) {
      if (tab) tab.hidden = true;
      if (panel) panel.hidden = true;
      return null;
    }
    const { el, button } = parts.dom;
    const stage = panel.parentElement;
    const state = { mode: '', topic: '', query: '', scroll: 0, offset: { x: 0, y: 0 }, opener: null, starting: false };
    let session = null;
    let texts = null;
    const menus = new Map();

    const loadTexts = () => {
      texts = content.locale(adapter.language(), adapter.label);
    };

    // ---- Panel modes ------------------------------------------------------

    function show(mode) {
      state.mode = mode;
      panel.hidden = false;
      panel.classList.toggle('is-docked', mode === 'written');
      panel.classList.toggle('is-card', mode !== 'written');
      stage.classList.toggle('sheets-help-open', mode === 'written');
      panel.setAttribute('role', mode === 'written' ? 'complementary' : 'dialog');
      panel.setAttribute('aria-label', mode === 'written' ? texts.ui.written : texts.ui.practiceBook);
      render();
      adapter.resize();
    }

    function close() {
      if (!state.mode) return;
      state.mode = '';
      panel.hidden = true;
      panel.classList.remove('is-docked', 'is-card');
      stage.classList.remove('sheets-help-open');
      panel.replaceChildren();
      adapter.resize();
      const opener = state.opener;
      state.opener = null;
      if (opener && opener.isConnected && !opener.closest('[hidden]')) opener.focus();
      else adapter.focusGrid();
    }

    function render() {
      if (state.mode === 'written') renderWritten();
      else if (state.mode === 'card' && session) renderStep();
      else if (state.mode === 'error') renderError();
    }

    // ---- Written help -----------------------------------------------------

    function renderWritten() {
      const body = el(doc, 'div', 'side-panel-body sheets-help-written');
      const view = parts.writtenView;
      panel.replaceChildren(parts.dom.header(doc, texts.ui.written, texts.ui.close, close), body);
      if (state.topic) {
        body.append(view.topicPage(doc, texts, state.topic, content.courseById(state.topic), () => openTopic('')));
        body.scrollTop = 0;
        return;
      }
      const index = view.topicIndex(doc, texts, content.writtenGroups, state.query, {
        onSearch: (query) => {
          state.query = query;
          index.fill(query);
        },
        onOpen: (topicId) => {
          state.scroll = body.scrollTop;
          openTopic(topicId);
        },
      });
      body.append(index.node);
      body.scrollTop = state.scroll;
    }

    function openTopic(topicId) {
      const returning = state.topic;
      state.topic = topicId;
      render();
      const focusTarget = topicId
        ? panel.querySelector('.sheets-help-back')
        : panel.querySelector(`.sheets-help-topic-link[data-topic="${returning}"]`) || panel.querySelector('.sheets-help-search');
      if (focusTarget) focusTarget.focus();
    }

    function openWritten() {
      if (!state.mode) state.opener = doc.activeElement;
      show('written');
      const search = panel.querySelector('.sheets-help-search') || panel.querySelector('.sheets-help-back');
      if (search) search.focus();
    }

    // ---- Practice ---------------------------------------------------------

    const currentStep = () => session.course.steps[session.index];

    function statusText(issue) {
      if (issue === '') return currentStep().explanation ? '' : texts.ui.correct;
      if (issue === 'retry') return texts.topics[session.course.id][2][session.index][2];
      return texts.ui[issue] || texts.stepFeedback[issue] || '';
    }

    function evaluate() {
      const issue = stepIssue(currentStep(), session);
      session.passed = issue === '';
      session.status = statusText(issue);
      return session.passed;
    }

    function renderStep() {
      const course = session.course;
      const topic = texts.topics[course.id];
      const actions = {
        close,
        back: () => goTo(session.index - 1),
        next: () => {
          if (currentStep().explanation || evaluate()) goTo(session.index + 1);
          else renderStep();
        },
        check: () => {
          evaluate();
          renderStep();
          focusControl('.sheets-help-check');
        },
        locate: () => {
          session.book.select(currentStep().range);
          adapter.focusGrid();
        },
        moveKey: (event) => {
          const next = parts.practiceCard.keyedOffset(state.offset, event);
          if (!next) return;
          event.preventDefault();
          placeCard(next);
        },
        dragStart,
      };
      parts.practiceCard.renderCard(doc, panel, {
        texts,
        title: `${texts.ui.practiceBook} — ${texts.guideLabels[course.id]}`,
        step: currentStep(),
        stepText: topic[2][session.index],
        index: session.index,
        count: course.steps.length,
        passed: session.passed,
        status: session.status,
        recap: texts.recaps[course.id],
        live: course.live,
      }, actions);
      placeCard(state.offset);
    }

    function focusControl(selector) {
      const control = panel.querySelector(selector) || panel.querySelector('.sheets-help-next') || panel.querySelector('.dialog-close');
      if (control && !control.disabled) control.focus();
    }

    function goTo(index) {
      session.index = Math.max(0, Math.min(session.course.steps.length - 1, index));
      session.passed = Boolean(currentStep().explanation);
      session.status = '';
      if (session.course.live) evaluate();
      renderStep();
      focusControl('.sheets-help-next');
    }

    // The room left and above the card's home corner inside the workbook area.
    function placeCard(offset) {
      const area = stage.getBoundingClientRect();
      const card = panel.getBoundingClientRect();
      const homeLeft = card.left - state.offset.x;
      const homeTop = card.top - state.offset.y;
      state.offset = parts.practiceCard.clampOffset(offset, { left: homeLeft - area.left, up: homeTop - area.top });
      panel.style.transform = state.offset.x || state.offset.y ? `translate(${state.offset.x}px, ${state.offset.y}px)` : '';
    }

    function dragStart(event) {
      if (event.button !== 0 || event.target.closest('button')) return;
      const start = { x: event.clientX, y: event.clientY, offset: { ...state.offset } };
      const move = (moved) => placeCard({ x: start.offset.x + moved.clientX - start.x, y: start.offset.y + moved.clientY - start.y });
      const stop = () => {
        doc.removeEventListener('pointermove', move);
        doc.removeEventListener('pointerup', stop);
      };
      doc.addEventListener('pointermove', move);
      doc.addEventListener('pointerup', stop);
      event.preventDefault();
    }

    function renderError() {
      const body = el(doc, 'div', 'side-panel-body');
      body.append(el(doc, 'p', 'sheets-help-error', texts.ui.practiceError));
      panel.replaceChildren(parts.dom.header(doc, texts.ui.practiceBook, texts.ui.close, close), body);
      placeCard(state.offset);
    }

    async function startCourse(courseId, opener) {
      if (state.starting) return;
      const course = content.courseById(courseId);
      if (!course) return;
      state.opener = opener || null;
      if (session && session.course.id === courseId && session.book.isCurrent()) {
        show('card');
        focusControl('.sheets-help-next');
        return;
      }
      state.starting = true;
      try {
        const book = await adapter.start(course, `${texts.ui.practiceBook} — ${texts.topics[courseId][0]}`);
        if (!book) return;
        session = { course, book, index: 0, passed: true, status: '', runs: new Map() };
        state.offset = { x: 0, y: 0 };
        show('card');
        focusControl('.sheets-help-next');
      } catch (error) {
        session = null;
        show('error');
      } finally {
        state.starting = false;
      }
    }

    // ---- Ribbon menus -----------------------------------------------------

    function buildGuideMenus() {
      for (const { menu } of menus.values()) menu.remove();
      menus.clear();
      guides.replaceChildren();
      for (const category of content.MENUS) {
        const anchor = button(doc, 'ribbon-button sheets-guide-button');
        anchor.id = `sheetsGuide-${category}`;
        anchor.setAttribute('aria-haspopup', 'menu');
        anchor.setAttribute('aria-expanded', 'false');
        const icon = el(doc, 'span');
        icon.dataset.lucide = MENU_ICONS[category];
        anchor.append(icon, el(doc, 'span', 'ribbon-label', texts.categories[category]));
        const menu = el(doc, 'div', 'file-popup hidden sheets-guide-menu');
        menu.id = `sheetsGuideMenu-${category}`;
        menu.setAttribute('role', 'menu');
        anchor.setAttribute('aria-controls', menu.id);
        for (const course of content.coursesOfMenu(category)) {
          const item = button(doc, '', texts.guideLabels[course.id], () => {
            adapter.closeMenu(menu, false);
            startCourse(course.id, anchor);
          });
          item.setAttribute('role', 'menuitem');
          item.dataset.course = course.id;
          menu.append(item);
        }
        anchor.addEventListener('click', () => adapter.openMenu(menu, anchor));
        doc.body.append(menu);
        guides.append(anchor);
        menus.set(category, { anchor, menu });
      }
      if (root.VemraIcons) root.VemraIcons.hydrate(guides);
    }

    // ---- Editor events ----------------------------------------------------

    function endSessionIfReplaced() {
      if (!session || session.book.isCurrent()) return;
      session = null;
      if (state.mode === 'card') close();
    }

    function updateLive() {
      if (state.mode !== 'card' || !session || !session.course.live) return;
      const before = `${session.passed}|${session.status}`;
      evaluate();
      if (`${session.passed}|${session.status}` !== before) renderStep();
    }

    function fileEvent(stageName, info) {
      if (!session || typeof session.book.recordFile !== 'function') return;
      session.book.recordFile(stageName, info || {});
    }

    function analysisEvent(kind, result) {
      if (!session || !session.book.isCurrent() || !session.book.onSheet()) return;
      if (!session.course.steps.some((step) => step.analysis && step.analysis.kind === kind)) return;
      session.runs.set(kind, { ...(result || {}) });
    }

    panel.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      close();
    });

    // A floating card stays inside the workbook area when the window resizes.
    (doc.defaultView || root).addEventListener('resize', () => {
      if (state.mode === 'card' || state.mode === 'error') placeCard(state.offset);
    });

    loadTexts();
    buildGuideMenus();
    tab.hidden = false;

    return Object.freeze({
      openWritten,
      refresh() {
        loadTexts();
        buildGuideMenus();
        render();
      },
      workbookChanged: endSessionIfReplaced,
      updateLive,
      fileEvent,
      analysisEvent,
    });
  }

  root.VemraFoliumHelp = Object.freeze({ install, checkStep });
})(typeof globalThis !== 'undefined' ? globalThis : this);
