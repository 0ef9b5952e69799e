// Activity runtime part: the participant's state, fresh or merged from what
// an earlier visit saved, and the event log with its cap.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const ENGINE_VERSION = '0.11.0-WIP';
  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

  function freshStepRecord() {
    return {
      status: 'pending',
      attempts: 0,
      startedAt: '',
      completedAt: '',
      durationMs: 0,
      lastCheckedAt: '',
      feedbackShown: false,
      idleTriggered: false,
      idleCount: 0,
    };
  }

  function freshState(config, ids, nowIso) {
    const steps = {};
    for (const step of config.steps) steps[step.id] = freshStepRecord();
    return {
      schemaVersion: 1,
      engineVersion: ENGINE_VERSION,
      activityId: config.activityId,
      activityVersion: config.version,
      participantId: ids.participantId,
      sessionId: ids.sessionId,
      startedAt: nowIso,
      updatedAt: nowIso,
      completedAt: '',
      displayStepIndex: 0,
      displayFinished: false,
      activeStepId: '',
      activeFlowNodeId: '',
      flowStarted: false,
      flowFinished: false,
      templateLoaded: false,
      activeInstructorMessageId: '',
      instructorHistoryOpen: false,
      instructorMessages: [],
      instructorDeliveries: {},
      flowNodeVisits: {},
      steps,
      events: [],
    };
  }

  const LISTS = ['events', 'instructorMessages'];
  const MAPS = ['instructorDeliveries', 'flowNodeVisits'];

  // A fresh state overlaid by the stored one; malformed parts fall back to fresh.
  function mergeState(fresh, stored) {
    if (!isObject(stored) || stored.activityId !== fresh.activityId) return fresh;
    const merged = { ...fresh, ...stored, participantId: fresh.participantId, sessionId: fresh.sessionId };
    for (const key of LISTS) merged[key] = Array.isArray(stored[key]) ? stored[key].filter(isObject) : [];
    for (const key of MAPS) merged[key] = isObject(stored[key]) ? stored[key] : {};
    const storedSteps = isObject(stored.steps) ? stored.steps : {};
    merged.steps = {};
    for (const [id, record] of Object.entries(fresh.steps)) {
      merged.steps[id] = { ...record, ...(isObject(storedSteps[id]) ? storedSteps[id] : {}) };
    }
    if (stored.flowStarted === undefined) {
      merged.flowStarted = Boolean(stored.activeStepId || stored.activeFlowNodeId || merged.events.length > 0);
    }
    return merged;
  }

  // Reads saved progress; any failure gives the fresh state.
  function loadState(storage, key, fresh) {
    if (!storage) return fresh;
    try {
      const text = storage.getItem(key);
      return text ? mergeState(fresh, JSON.parse(text)) : fresh;
    } catch {
      return fresh;
    }
  }

  function saveState(storage, key, state) {
    if (!storage) return;
    try {
      storage.setItem(key, JSON.stringify(state));
    } catch {
      // Progress is then not kept; the activity goes on.
    }
  }

  function appendEvent(events, event, cap) {
    events.push(event);
    if (events.length > cap) events.splice(0, events.length - cap);
  }

  parts.progress = Object.freeze({ ENGINE_VERSION, freshState, mergeState, loadState, saveState, appendEvent });
})(typeof globalThis !== 'undefined' ? globalThis : this);
