// Activity runtime part: feedback as messages from the instructor, the gate
// that holds the activity until messages are opened or closed, and how much
// of each audio and video item the participant played.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const MAX_MESSAGES = 200;
  const MILESTONES = Object.freeze([25, 50, 75, 90, 100]);
  const TOLERANCE = 1e-9;

  const milliseconds = (seconds, finite) => (finite ? Math.round(seconds * 1000) : 0);
  const copy = (value) => (value === undefined || value === null ? null : JSON.parse(JSON.stringify(value)));

  function createInstructorMessages(ctx) {
    const ui = ctx.config.participantUI;
    const { feedbackItems } = parts.definition;
    let gateTimer = null;
    let reopened = false;

    const messages = () => ctx.state.instructorMessages;
    const byId = (id) => messages().find((message) => message.id === id) || null;
    const about = (message) => ({ messageId: message.id, deliveryKey: message.deliveryKey, kind: message.kind, stepId: message.stepId });

    function holdsGate(message) {
      if (message.gateReleasedAt) return false;
      if (ui.messageGate === 'opened') return !message.openedAt;
      if (ui.messageGate === 'closed') return !message.closedAt;
      return false;
    }

    const gateBlocks = () => messages().some(holdsGate);

    function stopGateTimer() {
      if (gateTimer !== null) ctx.timers.clearTimeout(gateTimer);
      gateTimer = null;
    }

    function armGateTimer() {
      stopGateTimer();
      if (ui.messageGateTimeoutMs <= 0) return;
      const holding = messages().find(holdsGate);
      if (!holding) return;
      const waited = ctx.now() - Date.parse(holding.createdAt);
      const delay = Math.max(0, ui.messageGateTimeoutMs - (Number.isFinite(waited) ? waited : 0));
      gateTimer = ctx.timers.setTimeout(() => {
        gateTimer = null;
        if (holdsGate(holding)) {
          holding.gateReleasedAt = ctx.iso();
          ctx.log('instructor_message_gate_timeout', { ...about(holding), gate: ui.messageGate, timeoutMs: ui.messageGateTimeoutMs });
          ctx.save();
          ctx.redraw();
          ctx.queueEvaluation(null);
        }
        armGateTimer();
      }, delay);
    }

    function queue(spec, meta) {
      const items = feedbackItems(spec);
      if (items.length === 0) return null;
      const state = ctx.state;
      const key = String(meta.deliveryKey || '');
      if (key && Object.prototype.hasOwnProperty.call(state.instructorDeliveries, key)) return byId(state.instructorDeliveries[key]);
      const message = {
        id: ctx.randomUUID(),
        deliveryKey: key,
        kind: String(meta.kind || ''),
        stepId: String(meta.stepId || ''),
        createdAt: ctx.iso(),
        openedAt: '',
        closedAt: '',
        gateReleasedAt: '',
        lastReopenedAt: '',
        reopenCount: 0,
        metrics: { textDisplayedAt: '', imageDisplayedAt: '', media: {} },
        spec: copy(spec),
      };
      if (key) state.instructorDeliveries[key] = message.id;
      messages().push(message);
      if (messages().length > MAX_MESSAGES) messages().splice(0, messages().length - MAX_MESSAGES);
      ctx.log('instructor_message_available', { ...about(message), types: items.map((item) => item.type) });
      ctx.save();
      ctx.redraw();
      armGateTimer();
      return message;
    }

    function noteDisplayed(message) {
      const types = new Set(feedbackItems(message.spec).map((item) => item.type));
      for (const [type, field] of [['text', 'textDisplayedAt'], ['image', 'imageDisplayedAt']]) {
        if (!types.has(type) || message.metrics[field]) continue;
        message.metrics[field] = ctx.iso();
        ctx.log(`instructor_${type}_displayed`, about(message));
      }
    }

    function afterAction(gate) {
      if (ui.messageGate === gate) ctx.queueEvaluation(null);
      armGateTimer();
      ctx.save();
      ctx.redraw();
    }

    function open(id) {
      const message = byId(id);
      if (!message) return false;
      if (!message.openedAt) {
        message.openedAt = ctx.iso();
        ctx.log('instructor_message_opened', about(message));
      }
      reopened = false;
      ctx.state.activeInstructorMessageId = id;
      ctx.state.instructorHistoryOpen = false;
      noteDisplayed(message);
      afterAction('opened');
      return true;
    }

    function reopen(id) {
      const message = byId(id);
      if (!message || !ui.messageHistory || !message.closedAt) return false;
      message.reopenCount += 1;
      message.lastReopenedAt = ctx.iso();
      ctx.log('instructor_message_reopened', { ...about(message), reopenCount: message.reopenCount });
      reopened = true;
      ctx.state.activeInstructorMessageId = id;
      ctx.state.instructorHistoryOpen = false;
      noteDisplayed(message);
      ctx.save();
      ctx.redraw();
      return true;
    }

    function close(id, closedBy = 'participant') {
      const message = byId(id);
      if (!message) return false;
      if (!message.closedAt) {
        message.closedAt = ctx.iso();
        ctx.log('instructor_message_closed', { ...about(message), closedBy });
      }
      if (ctx.state.activeInstructorMessageId === id) ctx.state.activeInstructorMessageId = '';
      reopened = false;
      afterAction('closed');
      return true;
    }

    function toggleHistory() {
      ctx.state.instructorHistoryOpen = !ctx.state.instructorHistoryOpen;
      ctx.save();
      ctx.redraw();
    }

    function exposureOf(message, index, type) {
      const key = String(index);
      const metrics = message.metrics;
      if (!metrics.media[key]) {
        metrics.media[key] = {
          type,
          startedAt: '',
          firstCompletedAt: '',
          lastCompletedAt: '',
          thresholdReachedAt: '',
          playCount: 0,
          completionCount: 0,
          maxPositionMs: 0,
          maxPercent: 0,
          milestones: [],
        };
      }
      return metrics.media[key];
    }

    function measure(playback) {
      const durationKnown = Number.isFinite(playback.duration) && playback.duration > 0;
      const durationMs = milliseconds(playback.duration, durationKnown);
      let positionMs = milliseconds(playback.position, Number.isFinite(playback.position) && playback.position >= 0);
      if (playback.ended && durationKnown) positionMs = durationMs;
      const percent = durationKnown ? Math.min(100, Math.max(0, (positionMs / durationMs) * 100)) : 0;
      return { durationMs, positionMs, percent };
    }

    // Position updates and the end of playback of one audio or video item.
    function mediaProgress(messageId, index, playback) {
      const message = byId(messageId);
      if (!message || (playback.type !== 'audio' && playback.type !== 'video')) return false;
      const exposure = exposureOf(message, index, playback.type);
      const { durationMs, positionMs, percent } = measure(playback);
      exposure.maxPositionMs = Math.max(exposure.maxPositionMs, positionMs);
      exposure.maxPercent = Math.max(exposure.maxPercent, percent);
      const fields = (thresholdPercent) => ({
        ...about(message),
        mediaIndex: index,
        thresholdPercent,
        maxPercent: Math.round(exposure.maxPercent * 100) / 100,
        positionMs,
        durationMs,
      });
      for (const mark of MILESTONES) {
        if (exposure.maxPercent + TOLERANCE < mark || exposure.milestones.includes(mark)) continue;
        exposure.milestones.push(mark);
        ctx.log(`instructor_${playback.type}_progress`, fields(mark));
      }
      const threshold = ui.mediaExposureThresholdPercent;
      if (threshold > 0 && !exposure.thresholdReachedAt && exposure.maxPercent + TOLERANCE >= Math.max(1, threshold)) {
        exposure.thresholdReachedAt = ctx.iso();
        ctx.log(`instructor_${playback.type}_threshold_reached`, fields(Math.max(1, threshold)));
      }
      if (playback.ended) {
        exposure.completionCount += 1;
        exposure.lastCompletedAt = ctx.iso();
        if (!exposure.firstCompletedAt) exposure.firstCompletedAt = exposure.lastCompletedAt;
        ctx.log(`instructor_${playback.type}_completed`, {
          ...about(message),
          mediaIndex: index,
          completionCount: exposure.completionCount,
          positionMs: exposure.maxPositionMs,
          durationMs,
          maxPercent: Math.round(exposure.maxPercent * 100) / 100,
        });
      }
      ctx.save();
      return true;
    }

    function mediaStarted(messageId, index, playback) {
      const message = byId(messageId);
      if (!message || (playback.type !== 'audio' && playback.type !== 'video')) return false;
      const exposure = exposureOf(message, index, playback.type);
      const { durationMs, positionMs } = measure(playback);
      exposure.playCount += 1;
      if (!exposure.startedAt) exposure.startedAt = ctx.iso();
      ctx.log(`instructor_${playback.type}_started`, { ...about(message), mediaIndex: index, playCount: exposure.playCount, positionMs, durationMs });
      ctx.save();
      return true;
    }

    // Messages from outside the activity: not tied to a step, delivered even with feedback off.
    function deliver(spec, meta) {
      const given = meta && typeof meta === 'object' ? meta : {};
      const message = queue(spec, { kind: given.kind ? String(given.kind) : 'zep-message', stepId: '', deliveryKey: given.deliveryKey });
      return copy(message);
    }

    function byDeliveryKey(key) {
      const id = ctx.state.instructorDeliveries[String(key ?? '')];
      return id ? byId(id) : null;
    }

    function closeByDeliveryKey(key) {
      const message = byDeliveryKey(key);
      if (!message) return false;
      return close(message.id, 'external');
    }

    return Object.freeze({
      queue,
      gateBlocks,
      armGateTimer,
      stopGateTimer,
      open,
      reopen,
      close,
      toggleHistory,
      mediaStarted,
      mediaProgress,
      deliver,
      messageByDeliveryKey: (key) => copy(byDeliveryKey(key)),
      closeByDeliveryKey,
      isReopened: () => reopened,
      unread: () => messages().filter((message) => !message.openedAt && !message.closedAt),
      closed: () => messages().filter((message) => message.closedAt),
      active: () => byId(ctx.state.activeInstructorMessageId),
    });
  }

  parts.instructorMessages = Object.freeze({ createInstructorMessages, MAX_MESSAGES, MILESTONES });
})(typeof globalThis !== 'undefined' ? globalThis : this);
