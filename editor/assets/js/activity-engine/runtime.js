// Activity runtime part: the participant runtime over a definition, a bridge,
// storage and timers: steps, live checking, attempts, idle and incorrect
// feedback, selection polling, the event log, exports and reset. It draws
// nothing itself; the view it is given redraws from it.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const QUEUE_DELAY_MS = 20;
  const EVENT_TYPE_LIMIT = 80;
  const LABEL_LIMIT = 120;
  const SHEET_NAME_LIMIT = 100;
  const ENTRY_KIND_LIMIT = 32;

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const cut = (value, limit, fallback) => String(value ?? '').slice(0, limit) || fallback;
  const copy = (value) => (value === undefined ? null : JSON.parse(JSON.stringify(value)));

  // deps: config (normalised), bridge, validation, storage (or null), timers,
  // now(), randomUUID(), ids {participantId, sessionId}, reset (start afresh),
  // saveFile(name, text, mime), loadWorkbook(document).
  function createActivityRuntime(deps) {
    const { config, bridge, validation, timers } = deps;
    const { definition, progress, exports: exporting } = parts;
    const mode = definition.modeOf(config);
    const settings = config.settings;
    const instructorMode = config.participantUI.mode === 'instructorMessages';
    const key = parts.ids.progressKey(config.activityId, deps.ids.participantId, deps.ids.sessionId);
    const storage = settings.persistLocal ? deps.storage : null;
    const iso = () => new Date(deps.now()).toISOString();

    let clockStart = deps.now();
    let view = null;
    let idleTimer = null;
    let idleStepId = '';
    let queuedTimer = null;
    let queuedMutation = null;
    let pollTimer = null;
    let lastSelection = '';
    let feedback = null;
    let exportNotice = null;
    // Steps whose last check failed only for ";" written where the program reads ",".
    const separatorFaults = new Set();

    const ctx = {
      config,
      mode,
      timers,
      state: null,
      now: deps.now,
      iso,
      randomUUID: deps.randomUUID,
      log: logEvent,
      save,
      redraw,
      evaluate: () => evaluate({}),
      queueEvaluation,
      showFeedback,
      markStepStarted,
      visibleStep,
      checkCondition,
    };
    const flow = parts.flow.createFlow(ctx);
    const messages = parts.instructorMessages.createInstructorMessages(ctx);

    const stepIndexOf = (id) => config.steps.findIndex((step) => step.id === id);
    const record = (step) => ctx.state.steps[step.id];
    const allDone = () => config.steps.every((step) => record(step).status === 'completed');

    function logEvent(type, data) {
      const event = {
        ...(isObject(data) ? copy(data) : {}),
        id: deps.randomUUID(),
        timestamp: iso(),
        elapsedMs: Math.round(deps.now() - clockStart),
        type: cut(type, EVENT_TYPE_LIMIT, 'external_event'),
      };
      progress.appendEvent(ctx.state.events, event, settings.maxEvents);
      save();
      return event;
    }

    function save() {
      if (!ctx.state) return;
      ctx.state.updatedAt = iso();
      progress.saveState(storage, key, ctx.state);
    }

    function redraw() {
      if (view) view.render();
    }

    function checkCondition(condition) {
      try {
        return validation.validateCondition(condition, bridge);
      } catch {
        return { ok: false, reason: 'validator_error' };
      }
    }

    function visibleIndex() {
      const state = ctx.state;
      const last = config.steps.length - 1;
      if (mode === 'observe') return Math.min(Math.max(0, Math.trunc(Number(state.displayStepIndex)) || 0), Math.max(0, last));
      if (mode === 'flow' && state.activeStepId) {
        const active = stepIndexOf(state.activeStepId);
        if (active >= 0) return active;
      }
      const open = config.steps.findIndex((step) => record(step).status !== 'completed');
      return open >= 0 ? open : Math.max(0, last);
    }

    function visibleStep() {
      return config.steps[visibleIndex()] || null;
    }

    function markStepStarted(step, throughFlow) {
      const entry = record(step);
      if (mode === 'flow') ctx.state.activeStepId = step.id;
      const stepIndex = stepIndexOf(step.id);
      if (throughFlow && entry.status === 'completed') {
        Object.assign(entry, { status: 'pending', startedAt: '', completedAt: '', durationMs: 0 });
        logEvent('step_reentered', { stepId: step.id, stepIndex });
      }
      if (entry.status === 'pending' || entry.status === 'branched') {
        Object.assign(entry, { status: 'active', startedAt: iso(), idleTriggered: false });
        logEvent('step_started', { stepId: step.id, stepIndex });
      }
    }

    function showFeedback(spec, meta) {
      if (!settings.feedbackEnabled) return;
      const items = definition.feedbackItems(spec);
      if (items.length === 0) return;
      const step = config.steps.find((candidate) => candidate.id === meta.stepId);
      if (step) record(step).feedbackShown = true;
      if (instructorMode) {
        messages.queue(spec, meta);
        return;
      }
      feedback = { kind: meta.kind, stepId: meta.stepId, items };
      logEvent('feedback_shown', { kind: meta.kind, stepId: meta.stepId, types: items.map((item) => item.type) });
    }

    function completeStep(step) {
      const entry = record(step);
      const started = Date.parse(entry.startedAt);
      entry.status = 'completed';
      entry.completedAt = iso();
      entry.durationMs = Number.isFinite(started) ? Math.max(0, Math.round(deps.now() - started)) : 0;
      const stepIndex = stepIndexOf(step.id);
      logEvent('step_completed', { stepId: step.id, stepIndex, attempts: entry.attempts, durationMs: entry.durationMs });
      // What the step's failed attempts or idling said is wrong now; left under the next step it reads as still wrong.
      if (feedback && feedback.stepId === step.id) feedback = null;
      showFeedback(step.feedback.onComplete, { kind: 'complete', stepId: step.id, deliveryKey: `step:${step.id}:complete` });
      if (mode === 'flow') flow.route(definition.flowTarget(step.flow.onComplete) || 'next', { stepId: step.id }, 'onComplete');
      else if (mode === 'free') {
        const next = config.steps[stepIndex + 1];
        if (next) markStepStarted(next, false);
      }
    }

    function editTouchesStep(step, mutation) {
      try {
        return validation.mutationRelevant(step.condition, mutation);
      } catch {
        return true;
      }
    }

    function countAttempt(step, reason) {
      const entry = record(step);
      entry.attempts += 1;
      const attempt = entry.attempts;
      logEvent('step_attempt', { stepId: step.id, attempt, success: false, reason });
      if (definition.incorrectFeedbackDue(step.feedback.onIncorrect, attempt)) {
        showFeedback(step.feedback.onIncorrect, { kind: 'incorrect', stepId: step.id, deliveryKey: `step:${step.id}:incorrect:${attempt}` });
      }
      const after = definition.branchAfterAttempts(step);
      if (mode !== 'flow' || after === 0 || attempt < after) return;
      entry.status = 'branched';
      const target = definition.flowTarget(step.flow.onIncorrect);
      logEvent('step_branched', { stepId: step.id, attempts: attempt, target });
      flow.route(target, { stepId: step.id }, 'onIncorrect');
    }

    // One check of one step; true when it passed.
    function checkStep(step, trigger) {
      record(step).lastCheckedAt = iso();
      const outcome = checkCondition(step.condition);
      if (validation.failedFor(outcome, 'formula_separator')) separatorFaults.add(step.id);
      else separatorFaults.delete(step.id);
      if (outcome.ok) {
        if (record(step).status !== 'completed') completeStep(step);
        return true;
      }
      const reason = outcome.reason || 'not_matched';
      if (trigger.mutation) {
        if (editTouchesStep(step, trigger.mutation)) countAttempt(step, reason);
      } else if (trigger.manual) {
        logEvent('manual_check', { stepId: step.id, success: false, reason });
      }
      return false;
    }

    function finished() {
      return mode === 'flow' ? ctx.state.flowFinished : allDone();
    }

    function noteCompletion() {
      const state = ctx.state;
      if (state.completedAt || !finished()) return;
      state.completedAt = iso();
      const started = Date.parse(state.startedAt);
      logEvent('activity_completed', {
        completedSteps: config.steps.filter((step) => record(step).status === 'completed').length,
        durationMs: Number.isFinite(started) ? Math.max(0, Math.round(deps.now() - started)) : 0,
        flowFinished: state.flowFinished,
      });
      showFeedback(config.feedback.onComplete, { kind: 'activity-complete', stepId: '', deliveryKey: 'activity:complete' });
    }

    function evaluate(trigger) {
      if (!ctx.state) return;
      if (messages.gateBlocks()) {
        stopIdle();
        save();
        redraw();
        return;
      }
      let current = trigger || {};
      if (mode === 'flow') {
        const limit = Math.max(1, (config.steps.length + config.flowNodes.length) * 3);
        for (let check = 0; check < limit; check++) {
          const state = ctx.state;
          if (state.flowFinished || state.activeFlowNodeId) break;
          const step = config.steps.find((candidate) => candidate.id === state.activeStepId);
          if (!step || !checkStep(step, current)) break;
          if (messages.gateBlocks()) break;
          // Steps reached by this evaluation are checked, not charged for the edit.
          current = {};
        }
      } else {
        for (const step of config.steps) {
          if (record(step).status === 'completed') continue;
          checkStep(step, current);
          if (messages.gateBlocks()) break;
        }
      }
      noteCompletion();
      save();
      redraw();
      armIdle();
    }

    // One evaluation per 20 ms: a request while one waits adds nothing, except
    // that an edit joins a wait a selection change started, so the attempt it
    // makes is never lost to the selection's evaluation.
    function queueEvaluation(mutation) {
      if (queuedTimer !== null) {
        if (queuedMutation === null) queuedMutation = mutation;
        return;
      }
      queuedMutation = mutation;
      queuedTimer = timers.setTimeout(() => {
        const carried = queuedMutation;
        queuedTimer = null;
        queuedMutation = null;
        evaluate({ mutation: carried });
      }, QUEUE_DELAY_MS);
    }

    function stopIdle() {
      if (idleTimer !== null) timers.clearTimeout(idleTimer);
      idleTimer = null;
    }

    function displayComplete() {
      const state = ctx.state;
      if (mode === 'observe') return state.displayFinished === true;
      return Boolean(state.completedAt || state.flowFinished || allDone()) && settings.revealValidationCompletion !== false;
    }

    function armIdle() {
      stopIdle();
      const state = ctx.state;
      if (finished() || state.activeFlowNodeId || messages.gateBlocks()) return;
      const step = visibleStep();
      if (!step || step.triggers.idleAfterMs <= 0 || record(step).idleTriggered) return;
      idleStepId = step.id;
      idleTimer = timers.setTimeout(() => {
        idleTimer = null;
        const current = visibleStep();
        if (!current || current.id !== idleStepId) return;
        const entry = record(current);
        entry.idleTriggered = true;
        entry.idleCount += 1;
        logEvent('idle_trigger', { stepId: current.id, stepIndex: stepIndexOf(current.id), idleAfterMs: current.triggers.idleAfterMs, idleCount: entry.idleCount });
        showFeedback(current.feedback.onIdle, { kind: 'idle', stepId: current.id, deliveryKey: `step:${current.id}:idle:${entry.idleCount}` });
        const target = definition.flowTarget(current.flow.onIdle);
        if (mode === 'flow' && target) flow.route(target, { stepId: current.id }, 'onIdle');
        save();
        redraw();
      }, step.triggers.idleAfterMs);
    }

    // Activity in the workbook: the idle reaction may fire again.
    function participantActed() {
      const step = visibleStep();
      if (step) record(step).idleTriggered = false;
      armIdle();
    }

    function cellOf(active) {
      if (!isObject(active) || !Number.isInteger(active.row) || !Number.isInteger(active.col)) return null;
      return { row: active.row, col: active.col, a1: validation.formatA1(active.row, active.col) };
    }

    function keptMutation(detail) {
      const given = isObject(detail) ? detail : {};
      return {
        label: cut(given.label, LABEL_LIMIT, 'change'),
        sheetName: cut(given.sheetName, SHEET_NAME_LIMIT, ''),
        activeCell: cellOf(given.activeCell),
        entryKind: cut(given.entryKind, ENTRY_KIND_LIMIT, 'change'),
      };
    }

    function handleMutation(detail) {
      if (!ctx.state) return;
      const mutation = keptMutation(detail);
      logEvent('workbook_action', mutation);
      participantActed();
      queueEvaluation(mutation);
    }

    function readSelection() {
      try {
        const selection = bridge.selection();
        return isObject(selection) ? selection : null;
      } catch {
        return null;
      }
    }

    function rangeText(range) {
      if (!isObject(range)) return '';
      const first = validation.formatA1(range.minRow, range.minCol);
      const last = validation.formatA1(range.maxRow, range.maxCol);
      return first === last ? first : `${first}:${last}`;
    }

    function pollSelection() {
      const selection = readSelection();
      if (!selection) return;
      const seen = JSON.stringify([selection.sheetName, selection.activeCell, selection.range]);
      if (seen === lastSelection) return;
      const first = lastSelection === '';
      lastSelection = seen;
      if (first) return;
      logEvent('selection_changed', { sheetName: String(selection.sheetName || ''), activeCell: cellOf(selection.activeCell), range: rangeText(selection.range) });
      participantActed();
      queueEvaluation(null);
    }

    function startPolling() {
      if (!settings.logSelections) return;
      pollSelection();
      pollTimer = timers.setInterval(pollSelection, settings.selectionPollMs);
    }

    function loadTemplate() {
      if (!isObject(config.initialWorkbook) || ctx.state.templateLoaded) return;
      deps.loadWorkbook(copy(config.initialWorkbook));
      ctx.state.templateLoaded = true;
      logEvent('template_loaded', { title: String(config.initialWorkbook.title || '') });
    }

    function freshState() {
      return progress.freshState(config, deps.ids, iso());
    }

    function start() {
      const fresh = freshState();
      ctx.state = deps.reset ? fresh : progress.loadState(storage, key, fresh);
      // Events from earlier visits, not the ones this start logs before opening.
      const resumed = ctx.state.events.length > 0;
      clockStart = deps.now();
      loadTemplate();
      flow.begin();
      logEvent('activity_open', {
        activityVersion: config.version,
        coreVersion: String(bridge.coreVersion || ''),
        engineVersion: progress.ENGINE_VERSION,
        resumed,
      });
      startPolling();
      evaluate({});
      messages.armGateTimer();
    }

    function stopTimers() {
      flow.stopWait();
      messages.stopGateTimer();
      stopIdle();
      if (queuedTimer !== null) timers.clearTimeout(queuedTimer);
      queuedTimer = null;
      queuedMutation = null;
    }

    function reset() {
      if (storage) {
        try {
          storage.removeItem(key);
        } catch {
          // Nothing kept to remove.
        }
      }
      stopTimers();
      feedback = null;
      ctx.state = freshState();
      clockStart = deps.now();
      loadTemplate();
      flow.begin();
      logEvent('activity_reset', {});
      evaluate({});
      return true;
    }

    function close() {
      if (!ctx.state) return;
      logEvent('activity_close', {});
      save();
      stopTimers();
      if (pollTimer !== null) timers.clearInterval(pollTimer);
      pollTimer = null;
    }

    function next() {
      if (mode !== 'observe' || ctx.state.displayFinished) return;
      const state = ctx.state;
      feedback = null;
      const index = visibleIndex();
      if (index >= config.steps.length - 1) {
        state.displayFinished = true;
        logEvent('manual_finish', { displayStepIndex: index });
      } else {
        state.displayStepIndex = index + 1;
        markStepStarted(config.steps[index + 1], false);
        logEvent('manual_next', { displayStepIndex: index + 1, stepId: config.steps[index + 1].id });
      }
      save();
      redraw();
      armIdle();
    }

    function workbookDocument() {
      try {
        return copy(bridge.workbook());
      } catch {
        return null;
      }
    }

    function exportPayload() {
      return exporting.jsonPayload(config, ctx.state, iso(), settings.includeWorkbookInExport ? workbookDocument() : undefined);
    }

    // Logged only once the file is written; the panel says how the export ended.
    async function exportLog(format, text, mime) {
      const { texts, downloads } = parts;
      let outcome;
      try {
        outcome = await deps.saveFile(exporting.exportFileName(config, ctx.state, format), text, mime);
      } catch (error) {
        exportNotice = { text: texts.text('exportFailed', { error: texts.failureText(error) }), error: true };
        redraw();
        return 'failed';
      }
      if (outcome === downloads.CANCELED) {
        exportNotice = { text: texts.text('exportCanceled'), error: false };
      } else {
        logEvent(`export_${format}`, {});
        exportNotice = { text: texts.text(format === 'json' ? 'logExportedJson' : 'logExportedCsv'), error: false };
      }
      redraw();
      return outcome === downloads.CANCELED ? downloads.CANCELED : downloads.SAVED;
    }

    const exportJson = () => exportLog('json', JSON.stringify(exportPayload(), null, 2), 'application/json');
    const exportCsv = () => exportLog('csv', exporting.csvText(ctx.state.events), 'text/csv;charset=utf-8');

    return Object.freeze({
      config,
      mode,
      instructorMode,
      messages,
      start,
      state: () => ctx.state,
      setView(next) {
        view = next;
      },
      evaluate: () => evaluate({ manual: true }),
      handleMutation,
      pollSelection,
      next,
      reset,
      close,
      logEvent: (type, data) => copy(logEvent(type, data)),
      exportPayload: () => copy(exportPayload()),
      exportJson,
      exportCsv,
      visibleIndex,
      displayComplete,
      activeNode: () => flow.nodeById(ctx.state.activeFlowNodeId),
      feedback: () => feedback,
      separatorFault: (stepId) => separatorFaults.has(stepId),
      exportNotice: () => exportNotice,
      doneCount: () => config.steps.filter((step) => record(step).status === 'completed').length,
    });
  }

  parts.runtime = Object.freeze({ createActivityRuntime, QUEUE_DELAY_MS });
})(typeof globalThis !== 'undefined' ? globalThis : this);
