// Activity Author part: the inspector's "Uredi korak" section: the step's
// texts, its condition captured from the workbook and tested against it,
// feedback, branching, and adding or updating the step.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const steps = parts.steps;

  const BLOCKS = Object.freeze([['onComplete', 'Nakon uspjeha'], ['onIncorrect', 'Nakon pogreške'], ['onIdle', 'Nakon neaktivnosti']]);

  function createStepEditor(session) {
    const ui = session.controls;
    const { node, body } = ui.section('Uredi korak');
    const f = { id: ui.input(), title: ui.input(), instruction: ui.textarea('', 3), hint: ui.input() };
    f.id.placeholder = 'iz naslova';
    const selectionText = ui.el('span', 'vemra-author-selection');
    selectionText.setAttribute('aria-live', 'off');
    const criterion = parts.criterionEditor.createCriterionEditor(session);
    const feedback = Object.fromEntries(BLOCKS.map(([slot, heading]) => [slot, parts.feedbackEditor.createFeedbackEditor(session, heading, slot)]));
    const branch = {
      onComplete: ui.select([]), incorrectAfter: ui.input('0', 'number'), incorrectTarget: ui.select([]),
      idleSeconds: ui.input('0', 'number'), idleTarget: ui.select([]),
    };
    branch.incorrectAfter.min = '0';
    branch.idleSeconds.min = '0';
    const branching = ui.el('fieldset', 'vemra-author-feedback');
    branching.append(
      ui.el('legend', '', 'Grananje i vremenski okidač'),
      ui.field('Nakon uspjeha', branch.onComplete, true),
      ui.row(ui.field('Pogreška nakon N pokušaja', branch.incorrectAfter), ui.field('Tada idi na', branch.incorrectTarget)),
      ui.row(ui.field('Neaktivnost (sekunde)', branch.idleSeconds), ui.field('Nakon neaktivnosti idi na', branch.idleTarget)),
    );
    let loadedId = '';

    body.append(
      ui.row(ui.field('ID', f.id), ui.field('Naslov', f.title)),
      ui.field('Uputa', f.instruction, true), ui.field('Hint', f.hint, true),
      ui.row(selectionText, ui.button('Snimi trenutno stanje', () => captureNow())),
      criterion.node,
      ui.button('Testiraj uvjet na trenutačnom dokumentu', () => testNow()),
      ...BLOCKS.map(([slot]) => feedback[slot].node),
      branching,
      ui.row(ui.button('Dodaj kao novi korak', () => save(false), { primary: true }), ui.button('Ažuriraj odabrani korak', () => save(true))),
    );

    function captureNow(type) {
      try {
        if (type && type !== criterion.criterionType()) criterion.setType(type);
        session.status(criterion.capture());
        return true;
      } catch (error) {
        session.status(error.message, true);
        return false;
      }
    }

    function test() {
      const condition = criterion.condition();
      return session.validation.validateCondition(condition, session.bridge);
    }

    function testNow() {
      try {
        const result = test();
        session.status(result.ok ? 'Uvjet je trenutačno zadovoljen.' : `Uvjet još nije zadovoljen (${result.reason || 'nije podudaranje'}).`, !result.ok);
        return result;
      } catch (error) {
        session.status(error.message, true);
        return null;
      }
    }

    function form() {
      return {
        id: f.id.value, title: f.title.value, instruction: f.instruction.value, hint: f.hint.value,
        condition: criterion.condition(),
        feedback: Object.fromEntries(BLOCKS.map(([slot]) => [slot, feedback[slot].read()])),
        branch: Object.fromEntries(Object.entries(branch).map(([key, control]) => [key, control.value])),
      };
    }

    function save(update) {
      try {
        const index = session.selected;
        if (update && index < 0) throw new Error('Odaberite korak za ažuriranje.');
        const next = update ? steps.updateStep(session.config, index, form()) : steps.addStep(session.config, form(), loadedId);
        session.update(next);
        session.selectStep(update ? index : next.steps.length - 1);
        session.status(update ? 'Korak je ažuriran.' : 'Korak je dodan.');
        return true;
      } catch (error) {
        session.status(error.message, true);
        return false;
      }
    }

    function fillTargets() {
      const choices = steps.targetChoices(session.config);
      for (const key of ['onComplete', 'incorrectTarget', 'idleTarget']) ui.fillSelect(branch[key], choices, branch[key].value);
    }

    function load(step) {
      loadedId = step ? step.id : '';
      f.id.value = loadedId;
      f.title.value = step ? step.title : '';
      f.instruction.value = step ? String(step.instruction ?? '') : '';
      f.hint.value = step ? String(step.hint ?? '') : '';
      criterion.setCondition(step ? step.condition : null);
      const given = step && step.feedback ? step.feedback : {};
      for (const [slot] of BLOCKS) feedback[slot].set(given[slot]);
      fillTargets();
      const flow = step && step.flow ? step.flow : {};
      ui.fillSelect(branch.onComplete, steps.targetChoices(session.config), steps.targetOf(flow.onComplete) || 'next');
      branch.incorrectAfter.value = String(flow.onIncorrect ? flow.onIncorrect.afterAttempts : 0);
      branch.incorrectTarget.value = flow.onIncorrect ? steps.targetOf(flow.onIncorrect) : 'next';
      const idleMs = step && step.triggers ? Number(step.triggers.idleAfterMs) || 0 : 0;
      branch.idleSeconds.value = String(idleMs / 1000);
      branch.idleTarget.value = flow.onIdle ? steps.targetOf(flow.onIdle) : 'next';
    }

    function refresh() {
      fillTargets();
      for (const [slot] of BLOCKS) feedback[slot].refresh();
    }

    function showSelection(text) {
      selectionText.textContent = text;
    }

    load(null);
    return { node, refresh, load, showSelection, capture: captureNow, criterion: () => criterion.condition(), test, save };
  }

  parts.stepEditor = Object.freeze({ createStepEditor });
})(typeof globalThis !== 'undefined' ? globalThis : this);
