// Activity Author part: the definition the Author edits, normalised with its
// defaults, the presets of the activity section and the head's badge.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const engineParts = root.VemraActivityEngineParts;
  const { filterId } = parts.ids;

  const NODE_TITLES = Object.freeze({ message: 'Poruka', wait: 'Čekanje', condition: 'Uvjet' });
  const DEFAULT_WAIT_MS = 1000;
  const KIND_EXTENSIONS = Object.freeze({
    audio: ['mp3', 'wav', 'ogg', 'm4a', 'aac', 'flac'],
    video: ['mp4', 'webm', 'mov', 'm4v', 'ogv'],
    image: ['png', 'jpg', 'jpeg', 'webp', 'gif', 'svg'],
  });

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const text = (value) => (value === undefined || value === null ? '' : String(value));
  const orDefault = (value, fallback) => text(value).trim() || fallback;

  function mediaKind(mime, name) {
    const type = text(mime).toLowerCase();
    const extension = (/\.([a-z0-9]+)$/i.exec(text(name)) || ['', ''])[1].toLowerCase();
    for (const [kind, extensions] of Object.entries(KIND_EXTENSIONS)) {
      if (type.startsWith(`${kind}/`) || extensions.includes(extension)) return kind;
    }
    return 'file';
  }

  function formatSize(bytes) {
    const size = Math.max(0, Number(bytes) || 0);
    if (size < 1024) return `${size} B`;
    if (size < 1048576) return `${(size / 1024).toFixed(1)} KB`;
    return `${(size / 1048576).toFixed(1)} MB`;
  }

  // Ids through the filter, a position-based id when empty, then "-{position}" on a clash.
  function uniqueByPosition(list, prefix, taken) {
    return list.map((item, index) => {
      let id = filterId(item.id) || `${prefix}-${index + 1}`;
      if (taken.has(id)) id = `${id}-${index + 1}`;
      taken.add(id);
      return { ...item, id };
    });
  }

  function mediaOf(list) {
    const items = (Array.isArray(list) ? list : []).filter(isObject);
    return uniqueByPosition(items, 'media', new Set()).map((item) => ({
      ...item,
      name: orDefault(item.name, item.id),
      mime: orDefault(item.mime, 'application/octet-stream'),
      size: Math.max(0, Number(item.size) || 0),
      kind: mediaKind(item.mime, item.name),
    }));
  }

  function stepsOf(list) {
    const items = (Array.isArray(list) ? list : []).filter(isObject);
    return uniqueByPosition(items, 'step', new Set()).map((step, index) => ({
      ...step,
      title: orDefault(step.title, `Korak ${index + 1}`),
      condition: isObject(step.condition) ? step.condition : { type: 'selection', sheet: '', cell: 'A1' },
    }));
  }

  function nodesOf(list, steps) {
    const taken = new Set(steps.map((step) => step.id));
    const items = (Array.isArray(list) ? list : []).filter(isObject);
    return uniqueByPosition(items, 'node', taken).map((raw) => {
      const type = Object.hasOwn(NODE_TITLES, raw.type) ? raw.type : 'message';
      const node = { ...raw, type, title: orDefault(raw.title, NODE_TITLES[type]) };
      if (type === 'message' && raw.feedback === undefined) node.feedback = { type: 'text', message: '' };
      if (type === 'wait' && !Number(raw.delayMs)) node.delayMs = DEFAULT_WAIT_MS;
      if (type === 'condition' && !text(raw.conditionRef)) node.conditionRef = steps.length ? steps[0].id : '';
      return node;
    });
  }

  // The runtime's own reading of settings, the profile and the participant view.
  function runtimeSections(source) {
    return engineParts.definition.normalizeDefinition({
      activityId: 'author',
      steps: [],
      settings: source.settings,
      instructorProfile: source.instructorProfile,
      participantUI: source.participantUI,
    });
  }

  function normalizeAuthorDefinition(raw) {
    const source = isObject(raw) ? JSON.parse(JSON.stringify(raw)) : {};
    const sections = runtimeSections(source);
    const steps = stepsOf(source.steps);
    return {
      ...source,
      schema: 'vemra.tallomy.activity',
      schemaVersion: 1,
      activityId: filterId(source.activityId) || 'new-tallomy-activity',
      version: orDefault(source.version, '0.1'),
      title: orDefault(source.title, 'Nova Tallomy aktivnost'),
      completeTitle: orDefault(source.completeTitle, 'Aktivnost je dovršena'),
      completeText: source.completeText === undefined ? 'Svi koraci su završeni.' : text(source.completeText),
      settings: sections.settings,
      media: mediaOf(source.media),
      steps,
      flowStart: orDefault(engineParts.definition.flowTarget(source.flowStart), 'next'),
      flowNodes: nodesOf(source.flowNodes, steps),
      flowLayout: isObject(source.flowLayout) ? source.flowLayout : {},
      instructorProfile: sections.instructorProfile,
      participantUI: sections.participantUI,
    };
  }

  const ALWAYS_ON = Object.freeze({ persistLocal: true, logSelections: true });
  const DISPLAY_SWITCHES = ['feedbackEnabled', 'visibleValidation', 'showProgress', 'showManualCheck', 'showExportButtons', 'revealValidationCompletion'];
  const switches = (on) => Object.fromEntries(DISPLAY_SWITCHES.map((key) => [key, on]));
  const quietUI = { messageGate: 'none', mediaExposureThresholdPercent: 0 };

  const PRESETS = Object.freeze({
    tutor: {
      label: 'Tutorski profil',
      report: 'Primijenjen je tutorski profil.',
      settings: { strictOrder: true, progression: 'validated', ...switches(true) },
      participantUI: { ...quietUI, mode: 'standard', hideStepContent: false, messageGateTimeoutMs: 0, messageHistory: true },
    },
    research: {
      label: 'Istraživački · bez feedbacka',
      report: 'Primijenjen je istraživački profil bez vidljive validacije i feedbacka.',
      settings: { strictOrder: false, progression: 'observe', ...switches(false) },
      participantUI: { ...quietUI, mode: 'standard', hideStepContent: true, messageHistory: false },
    },
    dissertation: {
      label: 'Disertacija · poruke instruktora',
      report: 'Primijenjen je disertacijski participant profil s porukama instruktora.',
      settings: { strictOrder: true, progression: 'validated', ...switches(false), feedbackEnabled: true },
      participantUI: { ...quietUI, mode: 'instructorMessages', messageGate: 'closed', messageGateTimeoutMs: 0, messageHistory: true },
    },
  });

  function applyPreset(config, name) {
    const preset = PRESETS[name];
    return normalizeAuthorDefinition({
      ...config,
      settings: { ...config.settings, ...preset.settings, ...ALWAYS_ON },
      participantUI: { ...config.participantUI, ...preset.participantUI },
    });
  }

  function badge(config) {
    const { settings, participantUI } = config;
    const quiet = ['feedbackEnabled', 'visibleValidation', 'showProgress', 'showManualCheck'].every((key) => settings[key] === false);
    if (settings.progression === 'observe' && quiet) return PRESETS.research.label;
    if (participantUI.mode === 'instructorMessages') return PRESETS.dissertation.label;
    return 'Tutorski / prilagođeni';
  }

  parts.definition = Object.freeze({ normalizeAuthorDefinition, mediaKind, formatSize, applyPreset, badge, PRESETS, NODE_TITLES });
})(typeof globalThis !== 'undefined' ? globalThis : this);
