// Activity Author part: the flow as a graph for the Flow Designer: its boxes,
// their ports and positions, where each port leads, and the edits the
// designer makes (targets, auxiliary nodes, layout).
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { filterId, uniqueId } = parts.ids;
  const { targetOf } = parts.steps;
  const { NODE_TITLES } = parts.definition;

  const PORT_LABELS = Object.freeze({ success: '✓ Uspjeh', incorrect: '✕ Pogreška', idle: '◷ Neaktivnost', next: '→ Dalje', true: '✓ Da', false: '✕ Ne' });
  const NEGATIVE_PORTS = new Set(['incorrect', 'false']);
  const MIN_IDLE_MS = 1000;
  const NEW_IDLE_MS = 30000;
  const DRAG_PREVIEW_OFFSET = 60;

  const stepKey = (id) => `step:${id}`;
  const auxKey = (id) => `aux:${id}`;

  function graphNodes(config) {
    return [
      { key: 'start', type: 'start', title: 'Start', ports: ['next'] },
      ...config.steps.map((step, index) => ({ key: stepKey(step.id), type: 'step', title: step.title || step.id, ports: ['success', 'incorrect', 'idle'], index, step })),
      ...config.flowNodes.map((node) => ({ key: auxKey(node.id), type: node.type, title: node.title || node.id, ports: node.type === 'condition' ? ['true', 'false'] : ['next'], node })),
      { key: 'finish', type: 'finish', title: 'Završetak', ports: [] },
    ];
  }

  function defaultPositions(config) {
    return {
      start: { x: 30, y: 70 },
      finish: { x: 1020, y: 90 },
      ...Object.fromEntries(config.steps.map((step, i) => [stepKey(step.id), { x: 220 + (i % 3) * 270, y: 60 + Math.floor(i / 3) * 180 }])),
      ...Object.fromEntries(config.flowNodes.map((node, i) => [auxKey(node.id), { x: 220 + ((i + 1) % 3) * 270, y: 380 + Math.floor(i / 3) * 170 }])),
    };
  }

  // Missing positions filled in; existing ones kept.
  const fillPositions = (config) => ({ ...config, flowLayout: { ...defaultPositions(config), ...config.flowLayout } });

  function autoLayout(config) {
    return {
      ...config,
      flowLayout: {
        start: { x: 30, y: 80 },
        finish: { x: 1050, y: 80 },
        ...Object.fromEntries(config.steps.map((step, i) => [stepKey(step.id), { x: 220 + (i % 3) * 280, y: 60 + Math.floor(i / 3) * 190 }])),
        ...Object.fromEntries(config.flowNodes.map((node, i) => [auxKey(node.id), { x: 360 + (i % 3) * 280, y: 430 + Math.floor(i / 3) * 180 }])),
      },
    };
  }

  const findStep = (config, key) => config.steps.findIndex((step) => stepKey(step.id) === key);
  const findNode = (config, key) => config.flowNodes.findIndex((node) => auxKey(node.id) === key);

  // The raw target a port holds, or '' when it has none.
  function portTarget(config, key, port) {
    if (key === 'start') return targetOf(config.flowStart) || 'next';
    const stepIndex = findStep(config, key);
    if (stepIndex >= 0) {
      const flow = config.steps[stepIndex].flow || {};
      if (port === 'success') return targetOf(flow.onComplete) || 'next';
      return targetOf(port === 'incorrect' ? flow.onIncorrect : flow.onIdle);
    }
    const node = config.flowNodes[findNode(config, key)];
    if (!node) return '';
    if (port === 'true') return targetOf(node.trueTarget) || 'finish';
    if (port === 'false') return targetOf(node.falseTarget) || 'finish';
    return targetOf(node.next) || 'finish';
  }

  // The key of the box a raw target leads to from the origin box.
  function resolveTarget(config, originKey, raw) {
    if (raw === 'finish') return 'finish';
    if (raw.startsWith('node:')) {
      const id = raw.slice(5);
      return config.flowNodes.some((node) => node.id === id) ? auxKey(id) : 'finish';
    }
    if (raw === 'next') {
      const position = originKey === 'start' ? 0 : findStep(config, originKey) + 1;
      const next = position > 0 || originKey === 'start' ? config.steps[position] : null;
      return next ? stepKey(next.id) : 'finish';
    }
    return config.steps.some((step) => step.id === raw) ? stepKey(raw) : 'finish';
  }

  function links(config) {
    const out = [];
    for (const box of graphNodes(config)) {
      for (const port of box.ports) {
        const raw = portTarget(config, box.key, port);
        if (!raw) continue;
        out.push({ from: box.key, port, to: resolveTarget(config, box.key, raw), tone: NEGATIVE_PORTS.has(port) ? 'negative' : port === 'idle' ? 'idle' : 'positive' });
      }
    }
    return out;
  }

  function rawTargetFor(config, key) {
    if (key === 'finish') return 'finish';
    if (key.startsWith('aux:')) return `node:${key.slice(4)}`;
    return key.slice(5);
  }

  // A drop on the start box or back on its own box changes nothing.
  function setPortTarget(config, fromKey, port, toKey) {
    if (toKey === 'start' || toKey === fromKey) return config;
    const target = rawTargetFor(config, toKey);
    if (fromKey === 'start') return { ...config, flowStart: target };
    const stepIndex = findStep(config, fromKey);
    if (stepIndex >= 0) {
      const step = { ...config.steps[stepIndex], flow: { ...(config.steps[stepIndex].flow || {}) } };
      if (port === 'success') step.flow.onComplete = { target };
      if (port === 'incorrect') step.flow.onIncorrect = { afterAttempts: Math.max(1, Number(step.flow.onIncorrect && step.flow.onIncorrect.afterAttempts) || 0), target };
      if (port === 'idle') {
        step.flow.onIdle = { target };
        const idle = Number(step.triggers && step.triggers.idleAfterMs) || 0;
        step.triggers = { ...(step.triggers || {}), idleAfterMs: idle > 0 ? Math.max(MIN_IDLE_MS, idle) : NEW_IDLE_MS };
      }
      const steps = config.steps.slice();
      steps[stepIndex] = step;
      return { ...config, steps };
    }
    const nodeIndex = findNode(config, fromKey);
    if (nodeIndex < 0) return config;
    const key = port === 'true' ? 'trueTarget' : port === 'false' ? 'falseTarget' : 'next';
    return updateNode(config, config.flowNodes[nodeIndex].id, { [key]: target });
  }

  function updateNode(config, id, changes) {
    return { ...config, flowNodes: config.flowNodes.map((node) => (node.id === id ? { ...node, ...changes } : node)) };
  }

  function addNode(config, type) {
    const taken = new Set([...config.steps, ...config.flowNodes].map((item) => item.id));
    const id = uniqueId(filterId(type), taken);
    const node = { id, type, title: NODE_TITLES[type] };
    if (type === 'message') Object.assign(node, { feedback: { type: 'text', message: 'Poruka korisniku.' }, next: 'finish' });
    if (type === 'wait') Object.assign(node, { delayMs: 3000, next: 'finish' });
    if (type === 'condition') Object.assign(node, { conditionRef: config.steps.length ? config.steps[0].id : '', trueTarget: 'finish', falseTarget: 'finish' });
    const flowNodes = [...config.flowNodes, node];
    const flowLayout = { ...config.flowLayout, [auxKey(id)]: { x: 500, y: 220 + 80 * (flowNodes.length - 1) } };
    return { config: { ...config, flowNodes, flowLayout }, key: auxKey(id) };
  }

  // flowStart naming the node is left as it is: validation reports it.
  function deleteNode(config, id) {
    const raw = `node:${id}`;
    const { [auxKey(id)]: removed, ...flowLayout } = config.flowLayout || {};
    const steps = config.steps.map((source) => {
      if (!source.flow) return source;
      const flow = { ...source.flow };
      if (targetOf(flow.onComplete) === raw) flow.onComplete = { target: 'next' };
      if (flow.onIncorrect && targetOf(flow.onIncorrect) === raw) delete flow.onIncorrect;
      if (flow.onIdle && targetOf(flow.onIdle) === raw) delete flow.onIdle;
      return { ...source, flow };
    });
    const flowNodes = config.flowNodes.filter((node) => node.id !== id).map((source) => {
      const node = { ...source };
      for (const key of ['next', 'trueTarget', 'falseTarget']) if (targetOf(node[key]) === raw) node[key] = 'finish';
      return node;
    });
    return { ...config, steps, flowNodes, flowLayout };
  }

  const controlOffset = (a, b) => Math.max(50, 0.45 * Math.abs(b.x - a.x));

  function curvePath(a, b, offset = controlOffset(a, b)) {
    const r = (value) => Math.round(value * 10) / 10;
    return `M ${r(a.x)} ${r(a.y)} C ${r(a.x + offset)} ${r(a.y)}, ${r(b.x - offset)} ${r(b.y)}, ${r(b.x)} ${r(b.y)}`;
  }

  // A dragged box: start position plus the pointer's movement, never negative.
  const dragPosition = (start, dx, dy) => ({ x: Math.max(0, start.x + dx), y: Math.max(0, start.y + dy) });

  parts.flowGraph = Object.freeze({
    graphNodes, fillPositions, autoLayout, portTarget, resolveTarget, links, setPortTarget, updateNode, addNode, deleteNode,
    controlOffset, curvePath, dragPosition, PORT_LABELS, DRAG_PREVIEW_OFFSET, stepKey, auxKey,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
