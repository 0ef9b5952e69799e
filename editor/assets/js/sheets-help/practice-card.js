// The practice card: one step of a course with its controls, floating at the
// bottom right of the workbook area; dragged by its header or moved with the
// arrow keys on its handle, and kept inside the area.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpParts || (root.VemraFoliumHelpParts = {});
  const STEP = 16;
  const BIG_STEP = 48;

  // The card's offset from its home corner (never right of or below it),
  // limited by the room it has to the left of and above that corner.
  function clampOffset(offset, room) {
    const x = Math.min(0, Math.max(-Math.max(0, room.left), offset.x));
    const y = Math.min(0, Math.max(-Math.max(0, room.up), offset.y));
    return { x, y };
  }

  const MOVES = Object.freeze({ ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] });

  // Step view: `view` is {texts, title, step, stepText, index, count, passed,
  // status, recap, live}; `actions` the handlers of the controls.
  function renderCard(doc, panel, view, actions) {
    const { el, button, paragraphs, header } = parts.dom;
    const { ui } = view.texts;
    const bar = header(doc, view.title, ui.close, actions.close);
    const handle = button(doc, 'sheets-help-move', '⠿');
    handle.setAttribute('aria-label', ui.move);
    handle.title = ui.move;
    handle.addEventListener('keydown', actions.moveKey);
    bar.prepend(handle);
    bar.addEventListener('pointerdown', actions.dragStart);

    const body = el(doc, 'div', 'side-panel-body sheets-help-card-body');
    const [stepTitle, instructions, hint] = view.stepText;
    body.append(el(doc, 'p', 'sheets-help-counter', `${view.index + 1} / ${view.count}`), el(doc, 'h3', '', stepTitle), ...paragraphs(doc, instructions));
    const checked = !view.step.explanation;
    if (checked) {
      const tools = el(doc, 'div', 'sheets-help-tools');
      if (view.step.range && !(view.step.condition && view.step.condition.type === 'selection')) {
        tools.append(button(doc, 'dialog-button sheets-help-locate', ui.locate, actions.locate));
      }
      const details = el(doc, 'details', 'sheets-help-hint');
      details.append(el(doc, 'summary', '', ui.hint), el(doc, 'p', '', hint));
      tools.append(details);
      body.append(tools);
    }
    const status = el(doc, 'p', 'sheets-help-status', view.status);
    status.setAttribute('role', 'status');
    if (view.passed && checked) status.classList.add('is-correct');
    body.append(status);
    if (view.index === view.count - 1 && view.passed) {
      body.append(el(doc, 'p', 'sheets-help-completed', ui.completed), el(doc, 'p', 'sheets-help-recap', view.recap));
    }

    const footer = el(doc, 'div', 'dialog-actions sheets-help-card-actions');
    const back = button(doc, 'dialog-button', ui.back, actions.back);
    back.disabled = view.index === 0;
    footer.append(back);
    if (checked && !view.live) footer.append(button(doc, 'dialog-button sheets-help-check', ui.check, actions.check));
    if (view.index < view.count - 1) {
      const next = button(doc, 'dialog-button primary sheets-help-next', ui.next, actions.next);
      next.disabled = checked && !view.passed;
      footer.append(next);
    }
    panel.replaceChildren(bar, body, footer);
    return { handle };
  }

  // The offset after a key on the move handle, or null for other keys.
  function keyedOffset(offset, event) {
    if (event.key === 'Home') return { x: 0, y: 0 };
    const move = MOVES[event.key];
    if (!move) return null;
    const size = event.shiftKey ? BIG_STEP : STEP;
    return { x: offset.x + move[0] * size, y: offset.y + move[1] * size };
  }

  parts.practiceCard = Object.freeze({ renderCard, clampOffset, keyedOffset });
})(typeof globalThis !== 'undefined' ? globalThis : this);
