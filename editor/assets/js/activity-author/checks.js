// Activity Author part: the checks a definition passes before export and
// preview, each fault as the message the status line shows.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { targetOf } = parts.steps;

  const CELL_TYPES = new Set(['formula', 'formulaResult', 'result', 'value', 'style']);
  const text = (value) => (value === undefined || value === null ? '' : String(value));
  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const MEDIA_PREFIX = 'media:';

  function checkCondition(condition, path, validation, errors) {
    if (!isObject(condition) || !condition.type) return errors.push(`${path} nema tip.`);
    const { type } = condition;
    if (type === 'all' || type === 'any') {
      const members = Array.isArray(condition.conditions) ? condition.conditions : [];
      if (members.length < 2) errors.push(`${path} ${type.toUpperCase()} mora imati najmanje dva kriterija.`);
      members.forEach((member, index) => checkCondition(member, `${path}.${index + 1}`, validation, errors));
      return;
    }
    if (type === 'not') {
      if (!isObject(condition.condition)) return errors.push(`${path} NOT nema unutarnji kriterij.`);
      return checkCondition(condition.condition, `${path}.NOT`, validation, errors);
    }
    if (CELL_TYPES.has(type)) {
      if (!text(condition.sheet).trim()) errors.push(`${path} nema zadan list.`);
      if (!validation.parseA1(condition.cell)) errors.push(`${path} nema ispravnu adresu ćelije.`);
    }
    if (type === 'rangeValues') {
      if (!text(condition.sheet).trim()) errors.push(`${path} nema zadan list.`);
      if (!validation.parseRange(condition.range)) errors.push(`${path} nema ispravan raspon.`);
      if (!Array.isArray(condition.expected)) errors.push(`${path} nema očekivane vrijednosti raspona.`);
    }
    if (type === 'selection') {
      if (!condition.sheet && !condition.cell && !condition.range) errors.push(`${path} nema definiran odabir.`);
      if (condition.cell && !validation.parseA1(condition.cell)) errors.push(`${path} ima neispravnu ćeliju odabira.`);
      if (condition.range && !validation.parseRange(condition.range)) errors.push(`${path} ima neispravan raspon odabira.`);
    }
    if (type === 'formula' && !(Array.isArray(condition.accept) && condition.accept.some((line) => text(line).trim()))) errors.push(`${path} formula nema prihvatljivu formulu.`);
    if (type === 'value' && !Object.hasOwn(condition, 'equals')) errors.push(`${path} nema očekivanu vrijednost.`);
    if ((type === 'formulaResult' || type === 'result') && !Object.hasOwn(condition, 'expected') && !Object.hasOwn(condition, 'equals')) errors.push(`${path} nema očekivani rezultat.`);
    if (type === 'style' && !(isObject(condition.style) && Object.keys(condition.style).length)) errors.push(`${path} nema odabrano svojstvo oblikovanja.`);
    if (type === 'sheetExists' && !text(condition.sheet || condition.name).trim()) errors.push(`${path} nema naziv lista.`);
    if (type === 'sheetCount' && !(Number.isInteger(Number(condition.expected)) && Number(condition.expected) >= 1)) errors.push(`${path} nema ispravan broj listova.`);
    if (type === 'namedRangeExists' && !text(condition.name).trim()) errors.push(`${path} nema naziv imenovanog raspona.`);
    return undefined;
  }

  function targetValid(config, target) {
    if (!target || target === 'next' || target === 'finish') return true;
    if (target.startsWith('node:')) return config.flowNodes.some((node) => node.id === target.slice(5));
    return config.steps.some((step) => step.id === target);
  }

  // Every "media:" source in a feedback spec (an item or a list of items).
  function mediaSources(spec) {
    const list = Array.isArray(spec) ? spec : isObject(spec) ? [spec] : [];
    return list.filter(isObject).map((item) => text(item.src)).filter((src) => src.startsWith(MEDIA_PREFIX));
  }

  function validateDefinition(config, validation) {
    const errors = [];
    const mediaIds = new Set(config.media.map((item) => item.id));
    const missingMedia = (src) => !mediaIds.has(src.slice(MEDIA_PREFIX.length));
    if (!text(config.activityId).trim()) errors.push('Nedostaje activityId.');
    if (config.steps.length === 0) errors.push('Nema definiranih koraka.');
    const stepIds = new Set();
    config.steps.forEach((step, index) => {
      const path = `Korak ${index + 1}`;
      if (!text(step.id).trim()) errors.push(`${path} nema ID.`);
      else if (stepIds.has(step.id)) errors.push(`Duplicirani ID: ${step.id}`);
      stepIds.add(step.id);
      checkCondition(step.condition, path, validation, errors);
      const flow = isObject(step.flow) ? step.flow : {};
      for (const [key, name] of [['onComplete', 'uspjeh'], ['onIncorrect', 'pogreška'], ['onIdle', 'neaktivnost']]) {
        const target = targetOf(flow[key]);
        if (!targetValid(config, target)) errors.push(`${path}: cilj za ${name} ne postoji (${target}).`);
      }
      if (isObject(step.triggers) && Number(step.triggers.idleAfterMs) < 0) errors.push(`${path}: vrijeme neaktivnosti ne može biti negativno.`);
      const feedback = isObject(step.feedback) ? step.feedback : {};
      for (const src of Object.values(feedback).flatMap(mediaSources)) if (missingMedia(src)) errors.push(`${path} referencira nepostojeći medij ${src}.`);
    });
    const nodeIds = new Set();
    config.flowNodes.forEach((node, index) => {
      if (!text(node.id).trim()) errors.push(`Flow čvor ${index + 1} nema ID.`);
      else if (nodeIds.has(node.id) || stepIds.has(node.id)) errors.push(`Duplicirani flow ID: ${node.id}`);
      nodeIds.add(node.id);
      if (node.type === 'wait' && Number(node.delayMs) < 0) errors.push(`Flow čvor ${node.id}: čekanje ne može biti negativno.`);
      if (node.type === 'condition' && !stepIds.has(node.conditionRef)) errors.push(`Flow čvor ${node.id}: conditionRef ne upućuje na postojeći korak.`);
      const ports = node.type === 'condition' ? [['trueTarget', 'DA'], ['falseTarget', 'NE']] : [['next', 'dalje']];
      for (const [key, name] of ports) {
        const target = targetOf(node[key]);
        if (!targetValid(config, target)) errors.push(`Flow čvor ${node.id}: cilj ${name} ne postoji (${target}).`);
      }
      for (const src of mediaSources(node.feedback)) if (missingMedia(src)) errors.push(`Flow čvor ${node.id} referencira nepostojeći medij ${src}.`);
    });
    const start = targetOf(config.flowStart);
    if (!targetValid(config, start)) errors.push(`Početni cilj toka ne postoji (${start}).`);
    const avatar = text(config.instructorProfile.avatar);
    if (avatar.startsWith(MEDIA_PREFIX)) {
      const item = config.media.find((entry) => entry.id === avatar.slice(MEDIA_PREFIX.length));
      if (!item) errors.push(`Profil instruktora referencira nepostojeći avatar ${avatar}.`);
      else if (item.kind !== 'image') errors.push('Avatar instruktora mora biti slika.');
    }
    if (config.participantUI.mode === 'instructorMessages' && !avatar) errors.push('Za participant prikaz s porukama instruktora potrebno je odabrati avatar instruktora.');
    const { settings } = config;
    if (settings.progression === 'observe' && ['feedbackEnabled', 'visibleValidation', 'showProgress', 'showManualCheck'].some((key) => settings[key] !== false)) {
      errors.push('Observe način još ima uključene elemente koji mogu otkriti validaciju.');
    }
    return errors;
  }

  parts.checks = Object.freeze({ validateDefinition, checkCondition, targetValid, mediaSources });
})(typeof globalThis !== 'undefined' ? globalThis : this);
