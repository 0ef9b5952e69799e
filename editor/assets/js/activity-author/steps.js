// Activity Author part: steps added, updated, duplicated, moved and deleted,
// with every reference to a deleted step repaired; feedback items and
// branching written from the form; flow targets offered and described.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { filterId, uniqueId } = parts.ids;
  const { conditionLabel } = parts.conditions;

  const NODE_ICONS = Object.freeze({ message: '💬', wait: '◷', condition: '◇' });
  const FEEDBACK_SLOTS = Object.freeze(['onComplete', 'onIncorrect', 'onIdle']);

  const text = (value) => (value === undefined || value === null ? '' : String(value));
  const copy = (value) => JSON.parse(JSON.stringify(value));
  const targetOf = (value) => (value && typeof value === 'object' ? text(value.target) : text(value));

  // block: { type: 'none'|'text'|'audio'|..., title, message, src, autoplay, afterAttempts }
  function feedbackItem(block, slot) {
    if (!block || !block.type || block.type === 'none') return null;
    const item = { type: block.type };
    if (text(block.title).trim()) item.title = block.title.trim();
    if (block.type === 'text') item.message = text(block.message);
    else {
      item.src = text(block.src).trim();
      if ((block.type === 'audio' || block.type === 'video') && block.autoplay) item.autoplay = true;
    }
    if (slot === 'onIncorrect') item.afterAttempts = Math.max(1, Math.trunc(Number(block.afterAttempts)) || 1);
    return item;
  }

  // branch: { onComplete, incorrectAfter, incorrectTarget, idleSeconds, idleTarget }
  function flowOf(branch) {
    const flow = { onComplete: { target: text(branch.onComplete) || 'next' } };
    const after = Math.max(0, Math.trunc(Number(branch.incorrectAfter)) || 0);
    if (after > 0) flow.onIncorrect = { afterAttempts: after, target: text(branch.incorrectTarget) || 'next' };
    const idleMs = Math.round(Math.max(0, Number(String(branch.idleSeconds ?? '').replace(',', '.')) || 0) * 1000);
    if (idleMs > 0) flow.onIdle = { target: text(branch.idleTarget) || 'next' };
    return { flow, idleMs };
  }

  // form: { id, title, instruction, hint, condition, feedback: {slot: block}, branch }
  // keepId: the id the edited step had (updating it, or adding a copy of it).
  function stepFromForm(form, takenIds, keepId) {
    const typedId = filterId(form.id);
    const base = (typedId && typedId !== keepId ? typedId : '') || filterId(form.title) || typedId || 'step';
    const step = { id: uniqueId(base, takenIds), title: text(form.title).trim(), instruction: text(form.instruction), condition: copy(form.condition) };
    if (text(form.hint).trim()) step.hint = form.hint;
    const feedback = {};
    for (const slot of FEEDBACK_SLOTS) {
      const item = feedbackItem(form.feedback && form.feedback[slot], slot);
      if (item) feedback[slot] = item;
    }
    if (Object.keys(feedback).length) step.feedback = feedback;
    const { flow, idleMs } = flowOf(form.branch || {});
    step.flow = flow;
    if (idleMs > 0) step.triggers = { idleAfterMs: idleMs };
    return step;
  }

  const idsOf = (config, except) => new Set([...config.steps, ...config.flowNodes].map((item) => item.id).filter((id) => id !== except));

  function addStep(config, form, sourceId) {
    const step = stepFromForm(form, idsOf(config), sourceId);
    return { ...config, steps: [...config.steps, step] };
  }

  // The edited step's own id is free to keep.
  function updateStep(config, index, form) {
    const step = stepFromForm(form, idsOf(config, config.steps[index].id), '');
    const steps = config.steps.slice();
    steps[index] = step;
    return { ...config, steps };
  }

  function duplicateStep(config, index) {
    const source = config.steps[index];
    const clone = { ...copy(source), id: uniqueId(`${source.id}-copy`, idsOf(config)) };
    const steps = config.steps.slice();
    steps.splice(index + 1, 0, clone);
    return { ...config, steps };
  }

  function moveStep(config, index, offset) {
    const other = index + offset;
    if (other < 0 || other >= config.steps.length) return config;
    const steps = config.steps.slice();
    [steps[index], steps[other]] = [steps[other], steps[index]];
    return { ...config, steps };
  }

  function deleteStep(config, index) {
    const removed = config.steps[index].id;
    const steps = config.steps.filter((_, at) => at !== index).map((source) => {
      const step = copy(source);
      const flow = step.flow && typeof step.flow === 'object' ? step.flow : null;
      if (flow) {
        if (targetOf(flow.onComplete) === removed) flow.onComplete = { target: 'next' };
        if (flow.onIncorrect && targetOf(flow.onIncorrect) === removed) delete flow.onIncorrect;
        if (flow.onIdle && targetOf(flow.onIdle) === removed) delete flow.onIdle;
      }
      return step;
    });
    const first = steps.length ? steps[0].id : '';
    const flowNodes = config.flowNodes.map((source) => {
      const node = { ...source };
      if (node.conditionRef === removed) node.conditionRef = first;
      for (const key of ['next', 'trueTarget', 'falseTarget']) if (targetOf(node[key]) === removed) node[key] = 'finish';
      return node;
    });
    const flowStart = targetOf(config.flowStart) === removed ? first || 'finish' : config.flowStart;
    return { ...config, steps, flowNodes, flowStart };
  }

  // The choices of a target field.
  function targetChoices(config) {
    return [
      { value: 'next', label: 'Sljedeći korak po redoslijedu' },
      { value: 'finish', label: 'Završi aktivnost' },
      ...config.steps.map((step, index) => ({ value: step.id, label: `${index + 1}. ${step.title || step.id}` })),
      ...config.flowNodes.map((node) => ({ value: `node:${node.id}`, label: `${NODE_ICONS[node.type] || ''} ${node.title || node.id}`.trim() })),
    ];
  }

  function describeTarget(config, target) {
    if (target === 'next') return 'Sljedeći korak po redoslijedu';
    if (target === 'finish') return 'Završi';
    const position = config.steps.findIndex((step) => step.id === target);
    if (position >= 0) return `${position + 1}. ${config.steps[position].title}`;
    const node = target.startsWith('node:') ? config.flowNodes.find((entry) => `node:${entry.id}` === target) : null;
    if (node) return `${NODE_ICONS[node.type] || ''} ${node.title || node.id}`.trim();
    return `? ${target}`;
  }

  // One line per step for the flow summary.
  function flowSummary(config) {
    return config.steps.map((step, index) => {
      const flow = step.flow || {};
      const pieces = [`${index + 1}. ${step.title}`, `✓ ${describeTarget(config, targetOf(flow.onComplete) || 'next')}`];
      if (flow.onIncorrect) pieces.push(`✕ nakon ${flow.onIncorrect.afterAttempts} → ${describeTarget(config, targetOf(flow.onIncorrect))}`);
      const idleMs = step.triggers ? Number(step.triggers.idleAfterMs) || 0 : 0;
      if (flow.onIdle && idleMs > 0) pieces.push(`◷ ${idleMs / 1000} s → ${describeTarget(config, targetOf(flow.onIdle))}`);
      return pieces.join('  ');
    });
  }

  const stepListText = (step, index) => ({ position: `${index + 1}.`, title: step.title, label: conditionLabel(step.condition) });

  parts.steps = Object.freeze({ feedbackItem, stepFromForm, addStep, updateStep, duplicateStep, moveStep, deleteStep, targetChoices, describeTarget, flowSummary, stepListText, targetOf, NODE_ICONS, FEEDBACK_SLOTS });
})(typeof globalThis !== 'undefined' ? globalThis : this);
