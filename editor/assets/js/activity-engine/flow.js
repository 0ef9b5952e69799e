// Activity runtime part: routing through steps and flow nodes, entering
// nodes and the wait timer. Works on the runtime's shared context.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  // Nested routings in one chain before the flow is ended as runaway.
  const ROUTING_GUARD = 50;
  const NODE_PREFIX = 'node:';

  function createFlow(ctx) {
    const { config } = ctx;
    const stepIndex = (id) => config.steps.findIndex((step) => step.id === id);
    const nodeById = (id) => config.flowNodes.find((node) => node.id === id) || null;
    let waitTimer = null;
    // The step "next" counts from when leaving a node; -1 before any step.
    let cursor = -1;

    function stopWait() {
      if (waitTimer !== null) ctx.timers.clearTimeout(waitTimer);
      waitTimer = null;
    }

    function endFlow(reason, from) {
      stopWait();
      const state = ctx.state;
      state.activeStepId = '';
      state.activeFlowNodeId = '';
      state.flowFinished = true;
      ctx.log('flow_finish', { reason, from });
    }

    function resolve(target, from) {
      if (target === 'next') {
        const at = from.stepId ? stepIndex(from.stepId) : from.nodeId ? cursor : -1;
        const next = config.steps[at + 1];
        return next ? { step: next } : { finish: true };
      }
      if (target === 'finish') return { finish: true };
      const nodeId = target.startsWith(NODE_PREFIX) ? target.slice(NODE_PREFIX.length) : target;
      const step = target.startsWith(NODE_PREFIX) ? null : config.steps.find((candidate) => candidate.id === target);
      if (step) return { step };
      const node = nodeById(nodeId);
      return node ? { node } : null;
    }

    function route(target, from, reason, depth = 0) {
      const fromText = from.stepId || (from.nodeId ? NODE_PREFIX + from.nodeId : 'start');
      if (depth > ROUTING_GUARD) return endFlow('flow_guard', fromText);
      const wanted = target || 'next';
      const found = resolve(wanted, from);
      if (!found) {
        ctx.log('flow_invalid_target', { target: wanted, from: fromText, reason });
        return endFlow('invalid_target', fromText);
      }
      if (found.finish) return endFlow('finish', fromText);
      const state = ctx.state;
      if (found.node) {
        stopWait();
        state.activeStepId = '';
        state.activeFlowNodeId = found.node.id;
        ctx.log('flow_transition', { from: fromText, to: NODE_PREFIX + found.node.id, reason });
        return enterNode(found.node, depth);
      }
      if (found.step.id === from.stepId && reason === 'onComplete') {
        ctx.log('flow_invalid_self_loop', { stepId: found.step.id });
        return endFlow('self_loop', fromText);
      }
      state.activeFlowNodeId = '';
      cursor = stepIndex(found.step.id);
      ctx.markStepStarted(found.step, true);
      ctx.log('flow_transition', { from: fromText, to: found.step.id, reason });
      return undefined;
    }

    function conditionOutcome(node) {
      const step = config.steps.find((candidate) => candidate.id === node.conditionRef);
      if (!step) return { ok: false, reason: 'missing_condition_ref' };
      return ctx.checkCondition(step.condition);
    }

    function enterNode(node, depth) {
      const state = ctx.state;
      const visit = (Number(state.flowNodeVisits[node.id]) || 0) + 1;
      state.flowNodeVisits[node.id] = visit;
      ctx.log('flow_node_enter', { nodeId: node.id, nodeType: node.type, title: node.title, visit });
      const from = { nodeId: node.id };
      if (node.type === 'message') {
        ctx.showFeedback(node.feedback, { kind: 'flow-message', stepId: '', deliveryKey: `flow:${node.id}:visit:${visit}` });
        ctx.log('flow_node_message', { nodeId: node.id, visit });
        return route(node.next, from, 'message', depth + 1);
      }
      if (node.type === 'condition') {
        const outcome = conditionOutcome(node);
        ctx.log('flow_node_condition', { nodeId: node.id, conditionRef: node.conditionRef, success: outcome.ok, reason: outcome.reason || '' });
        return outcome.ok ? route(node.trueTarget, from, 'condition_true', depth + 1) : route(node.falseTarget, from, 'condition_false', depth + 1);
      }
      return startWait(node);
    }

    function startWait(node) {
      stopWait();
      waitTimer = ctx.timers.setTimeout(() => {
        waitTimer = null;
        const state = ctx.state;
        if (state.activeFlowNodeId !== node.id || state.flowFinished) return;
        ctx.log('flow_node_wait_complete', { nodeId: node.id, delayMs: node.delayMs });
        route(node.next, { nodeId: node.id }, 'wait_complete');
        ctx.save();
        ctx.redraw();
        ctx.evaluate();
      }, node.delayMs);
    }

    function resume() {
      const state = ctx.state;
      // Message and condition nodes route on entry; only a wait stays active.
      const node = nodeById(state.activeFlowNodeId);
      if (node && node.type === 'wait') return startWait(node);
      state.activeFlowNodeId = '';
      const active = config.steps.find((step) => step.id === state.activeStepId);
      const open = active || config.steps.find((step) => !['completed', 'branched'].includes(state.steps[step.id].status));
      if (!open) {
        state.activeStepId = '';
        state.flowFinished = true;
        return undefined;
      }
      cursor = stepIndex(open.id);
      return ctx.markStepStarted(open, false);
    }

    function begin() {
      const state = ctx.state;
      cursor = -1;
      if (ctx.mode !== 'flow') {
        const visible = ctx.visibleStep();
        if (visible) ctx.markStepStarted(visible, false);
        return;
      }
      if (state.flowFinished) return;
      if (state.flowStarted) {
        resume();
        return;
      }
      state.flowStarted = true;
      route(config.flowStart, {}, 'start');
    }

    return Object.freeze({ route, begin, stopWait, nodeById });
  }

  parts.flow = Object.freeze({ createFlow, ROUTING_GUARD });
})(typeof globalThis !== 'undefined' ? globalThis : this);
