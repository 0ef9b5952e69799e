// Activity runtime part: the definition as the runtime reads it, with every
// default filled in and every structural fault refused with its message.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const MAX_EVENTS_FLOOR = 100;
  // The log is saved after every event; a larger cap would outgrow local storage.
  const MAX_EVENTS_CEILING = 100000;
  const POLL_FLOOR_MS = 200;
  const NODE_TYPES = new Set(['message', 'wait', 'condition']);
  const FEEDBACK_TYPES = new Set(['text', 'audio', 'video', 'image']);

  const SETTINGS_DEFAULTS = Object.freeze({
    strictOrder: true,
    progression: 'validated',
    persistLocal: true,
    logSelections: true,
    selectionPollMs: 350,
    feedbackEnabled: true,
    visibleValidation: true,
    showProgress: true,
    showManualCheck: true,
    showExportButtons: true,
    includeWorkbookInExport: false,
    maxEvents: 5000,
    revealValidationCompletion: true,
  });

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const text = (value) => (value === undefined || value === null ? '' : String(value));
  const orDefault = (value, fallback) => text(value).trim() || fallback;
  const numberOr = (value, fallback) => (Number.isFinite(Number(value)) && value !== null && value !== '' ? Number(value) : fallback);
  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

  function settingsOf(raw) {
    const given = isObject(raw) ? raw : {};
    const settings = {};
    for (const [key, fallback] of Object.entries(SETTINGS_DEFAULTS)) {
      // A switch is a boolean or nothing: 0, "false" or "yes" leave it at its default.
      settings[key] = typeof fallback === 'boolean' ? (typeof given[key] === 'boolean' ? given[key] : fallback) : given[key] ?? fallback;
    }
    settings.progression = settings.progression === 'observe' ? 'observe' : 'validated';
    settings.selectionPollMs = Math.max(POLL_FLOOR_MS, numberOr(given.selectionPollMs, SETTINGS_DEFAULTS.selectionPollMs));
    settings.maxEvents = clamp(Math.trunc(numberOr(given.maxEvents, SETTINGS_DEFAULTS.maxEvents)), MAX_EVENTS_FLOOR, MAX_EVENTS_CEILING);
    return settings;
  }

  function participantUIOf(raw) {
    const given = isObject(raw) ? raw : {};
    const mode = given.mode === 'instructorMessages' ? 'instructorMessages' : 'standard';
    return {
      mode,
      hideStepContent: mode === 'instructorMessages' ? true : given.hideStepContent === true,
      messageGate: ['opened', 'closed'].includes(given.messageGate) ? given.messageGate : 'none',
      messageGateTimeoutMs: Math.max(0, numberOr(given.messageGateTimeoutMs, 0)),
      messageHistory: typeof given.messageHistory === 'boolean' ? given.messageHistory : true,
      mediaExposureThresholdPercent: clamp(numberOr(given.mediaExposureThresholdPercent, 0), 0, 100),
    };
  }

  function instructorProfileOf(raw) {
    const given = isObject(raw) ? raw : {};
    return {
      name: orDefault(given.name, 'Instruktor'),
      avatar: text(given.avatar),
      notificationText: orDefault(given.notificationText, 'Nova poruka od instruktora'),
    };
  }

  function stepsOf(list, fail) {
    const seen = new Set();
    return list.map((raw, index) => {
      const step = isObject(raw) ? raw : {};
      const id = text(step.id).trim() || `step-${index + 1}`;
      if (seen.has(id)) fail(`Duplicirani step id: ${id}`);
      seen.add(id);
      if (!isObject(step.condition)) fail(`Korak ${id} nema condition.`);
      return {
        ...step,
        id,
        title: orDefault(step.title, `Korak ${index + 1}`),
        instruction: text(step.instruction),
        hint: text(step.hint),
        feedback: isObject(step.feedback) ? step.feedback : {},
        flow: isObject(step.flow) ? step.flow : {},
        triggers: { idleAfterMs: Math.max(0, numberOr(isObject(step.triggers) ? step.triggers.idleAfterMs : 0, 0)) },
      };
    });
  }

  function flowNodesOf(list, stepIds, fail) {
    const seen = new Set();
    return list.map((raw) => {
      const node = isObject(raw) ? raw : {};
      const id = text(node.id).trim();
      if (!id) fail('Flow čvor nema id.');
      if (seen.has(id) || stepIds.has(id)) fail(`Duplicirani flow node id: ${id}`);
      seen.add(id);
      if (!NODE_TYPES.has(node.type)) fail(`Nepodržan flow node tip: ${text(node.type)}`);
      return {
        ...node,
        id,
        title: text(node.title),
        delayMs: Math.max(0, numberOr(node.delayMs, 0)),
        conditionRef: text(node.conditionRef),
        next: flowTarget(node.next) || 'finish',
        trueTarget: flowTarget(node.trueTarget) || 'finish',
        falseTarget: flowTarget(node.falseTarget) || 'finish',
      };
    });
  }

  // A copy through JSON text: the runtime never holds the caller's objects.
  function normalizeDefinition(raw) {
    const fail = (message) => {
      throw new Error(message);
    };
    if (!isObject(raw) || !Array.isArray(raw.steps) || !text(raw.activityId).trim()) fail('Neispravna activity konfiguracija.');
    const source = JSON.parse(JSON.stringify(raw));
    const steps = stepsOf(source.steps, fail);
    const flowNodes = flowNodesOf(Array.isArray(source.flowNodes) ? source.flowNodes : [], new Set(steps.map((step) => step.id)), fail);
    return {
      ...source,
      activityId: text(source.activityId).trim(),
      version: orDefault(source.version, '1'),
      title: orDefault(source.title, 'Vođena aktivnost'),
      completeTitle: orDefault(source.completeTitle, 'Aktivnost je dovršena'),
      completeText: orDefault(source.completeText, 'Aktivnost je završena.'),
      steps,
      flowStart: flowTarget(source.flowStart) || 'next',
      flowNodes,
      feedback: isObject(source.feedback) ? source.feedback : {},
      media: Array.isArray(source.media) ? source.media.filter(isObject) : [],
      instructorProfile: instructorProfileOf(source.instructorProfile),
      participantUI: participantUIOf(source.participantUI),
      settings: settingsOf(source.settings),
    };
  }

  // The mode the runtime routes in: observe, free (any order) or flow.
  function modeOf(config) {
    if (config.settings.progression === 'observe') return 'observe';
    return config.settings.strictOrder === false ? 'free' : 'flow';
  }

  function flowTarget(value) {
    if (typeof value === 'string') return value.trim();
    return isObject(value) && typeof value.target === 'string' ? value.target.trim() : '';
  }

  // A feedback spec's items, each with its type and texts.
  function feedbackItems(spec) {
    const list = Array.isArray(spec) ? spec : isObject(spec) ? [spec] : [];
    return list.filter(isObject).map((item) => ({
      type: FEEDBACK_TYPES.has(item.type) ? item.type : 'text',
      title: text(item.title),
      message: text(item.message ?? item.text),
      src: text(item.src),
      alt: text(item.alt),
      autoplay: item.autoplay === true,
    }));
  }

  // Incorrect feedback appears at attempt `afterAttempts`, then every `repeatEvery`.
  function incorrectFeedbackDue(spec, attempts) {
    const first = Array.isArray(spec) ? spec[0] : spec;
    if (!isObject(first)) return false;
    const after = Math.max(1, Math.trunc(numberOr(first.afterAttempts, 1)));
    const every = Math.max(0, Math.trunc(numberOr(first.repeatEvery, 0)));
    return attempts === after || (every > 0 && attempts > after && (attempts - after) % every === 0);
  }

  // The attempts after which a step leaves through its incorrect branch, 0 for never.
  function branchAfterAttempts(step) {
    const branch = step.flow.onIncorrect;
    return isObject(branch) ? Math.max(0, Math.trunc(numberOr(branch.afterAttempts, 0))) : 0;
  }

  parts.definition = Object.freeze({
    normalizeDefinition,
    modeOf,
    flowTarget,
    feedbackItems,
    incorrectFeedbackDue,
    branchAfterAttempts,
    MAX_EVENTS_CEILING,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
