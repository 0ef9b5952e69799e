// Activity Author part: the inspector's "Koraci" list with its commands and
// the "Tok aktivnosti" summary that opens the Flow Designer.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const steps = parts.steps;

  function createStepsSection(session) {
    const ui = session.controls;
    const listSection = ui.section('Koraci');
    const list = ui.el('ol', 'vemra-author-list vemra-author-steps');
    list.setAttribute('role', 'listbox');
    list.setAttribute('aria-label', 'Koraci');

    // Edits that need a selected step; each keeps a step selected where one
    // remains. A restorable edit offers the definition before it back.
    function withSelected(change, message, select, restorable = false) {
      const index = session.selected;
      if (index < 0 || index >= session.config.steps.length) return;
      const before = session.config;
      session.update(change(before, index));
      session.selectStep(Math.min(select(index), session.config.steps.length - 1));
      session.status(message);
      if (restorable) session.offerRestore(before, index);
    }

    listSection.body.append(
      list,
      ui.row(
        ui.button('Novi', () => session.newStep()),
        ui.button('Dupliciraj', () => withSelected(steps.duplicateStep, 'Korak je dupliciran.', (index) => index + 1)),
        ui.button('↑', () => withSelected((config, index) => steps.moveStep(config, index, -1), '', (index) => Math.max(0, index - 1)), { title: 'Pomakni gore' }),
        ui.button('↓', () => withSelected((config, index) => steps.moveStep(config, index, 1), '', (index) => Math.min(session.config.steps.length - 1, index + 1)), { title: 'Pomakni dolje' }),
        ui.button('Izbriši', () => withSelected(steps.deleteStep, 'Korak je uklonjen.', (index) => index, true)),
      ),
    );

    // Beside the list, where the deletion was made: the status line may be out of sight.
    const restoreText = ui.el('span', 'vemra-author-note');
    const restoreRow = ui.row(restoreText, ui.button('Poništi', () => session.restoreDeleted()));
    restoreRow.classList.add('vemra-author-restore');
    listSection.body.append(restoreRow);

    const flowSection = ui.section('Tok aktivnosti');
    const summary = ui.el('ul', 'vemra-author-summary');
    flowSection.body.append(summary, ui.button('Flow Designer', () => session.openFlowDesigner(), { primary: true }));

    function refresh() {
      const { config } = session;
      listSection.count.textContent = String(config.steps.length);
      list.replaceChildren(...config.steps.map((step, index) => {
        const shown = steps.stepListText(step, index);
        const entry = ui.el('li', 'vemra-author-list-item selectable');
        entry.setAttribute('role', 'option');
        entry.setAttribute('aria-selected', String(index === session.selected));
        entry.tabIndex = 0;
        const text = ui.el('div', 'vemra-author-list-text');
        text.append(ui.el('span', 'vemra-author-list-title', `${shown.position} ${shown.title}`), ui.el('span', 'vemra-author-list-meta', shown.label));
        entry.append(text);
        const pick = () => session.selectStep(index);
        entry.addEventListener('click', pick);
        entry.addEventListener('keydown', (event) => {
          if (event.key === 'Enter' || event.key === ' ') {
            event.preventDefault();
            pick();
          }
        });
        return entry;
      }));
      summary.replaceChildren(...steps.flowSummary(config).map((line) => ui.el('li', '', line)));
      const deleted = session.deletedStepTitle();
      restoreRow.hidden = deleted === null;
      restoreText.textContent = deleted === null ? '' : `Korak „${deleted}” je uklonjen.`;
    }

    return { nodes: [listSection.node, flowSection.node], refresh };
  }

  parts.stepsSection = Object.freeze({ createStepsSection });
})(typeof globalThis !== 'undefined' ? globalThis : this);
