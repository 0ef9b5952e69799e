'use strict';
// The Flow Designer's graph: default and automatic positions, where ports
// lead, targets set by dropping a link, auxiliary nodes added and deleted,
// and the link curve.
const test = require('node:test');
const assert = require('node:assert/strict');
const { parts, plain } = require('../helpers/activity-author.js');

const graph = parts.flowGraph;
const { normalizeAuthorDefinition } = parts.definition;
const condition = { type: 'selection', sheet: '', cell: 'A1' };
const steps = (count) => Array.from({ length: count }, (_, index) => ({ id: `s${index + 1}`, title: `S${index + 1}`, condition }));

test('missing positions take their defaults; automatic layout uses the three-column grid', () => {
  const config = normalizeAuthorDefinition({ steps: steps(4), flowNodes: [{ id: 'm', type: 'message' }, { id: 'w', type: 'wait' }], flowLayout: { 'step:s2': { x: 5, y: 6 } } });
  const filled = graph.fillPositions(config).flowLayout;
  assert.deepEqual(plain([filled.start, filled.finish, filled['step:s1'], filled['step:s2'], filled['step:s4'], filled['aux:m'], filled['aux:w']]), [
    { x: 30, y: 70 }, { x: 1020, y: 90 }, { x: 220, y: 60 }, { x: 5, y: 6 }, { x: 220, y: 240 }, { x: 490, y: 380 }, { x: 760, y: 380 },
  ]);
  const auto = graph.autoLayout(config).flowLayout;
  assert.deepEqual(plain([auto.start, auto.finish, auto['step:s2'], auto['step:s4'], auto['aux:m'], auto['aux:w']]), [
    { x: 30, y: 80 }, { x: 1050, y: 80 }, { x: 500, y: 60 }, { x: 220, y: 250 }, { x: 360, y: 430 }, { x: 640, y: 430 },
  ]);
});

test('ports resolve to boxes: "next" on the last step is the finish, unknown targets too', () => {
  const config = normalizeAuthorDefinition({
    steps: [{ ...steps(1)[0], flow: { onIncorrect: { afterAttempts: 1, target: 'node:c' } } }, { ...steps(2)[1], flow: { onComplete: { target: 'nowhere' } } }],
    flowNodes: [{ id: 'c', type: 'condition', trueTarget: 's1' }],
  });
  const links = plain(graph.links(config)).map((link) => `${link.from}.${link.port}>${link.to}:${link.tone}`);
  assert.deepEqual(links, ['start.next>step:s1:positive', 'step:s1.success>step:s2:positive', 'step:s1.incorrect>aux:c:negative', 'step:s2.success>finish:positive', 'aux:c.true>step:s1:positive', 'aux:c.false>finish:negative']);
});

test('dropping a link sets the raw target; on the start or its own box nothing changes', () => {
  const config = normalizeAuthorDefinition({ steps: [{ ...steps(1)[0], flow: { onIncorrect: { afterAttempts: 3, target: 'next' } } }, { ...steps(2)[1], triggers: { idleAfterMs: 500 } }], flowNodes: [{ id: 'm', type: 'message' }, { id: 'c', type: 'condition' }] });
  assert.equal(graph.setPortTarget(config, 'step:s1', 'success', 'start'), config);
  assert.equal(graph.setPortTarget(config, 'step:s1', 'success', 'step:s1'), config);
  assert.equal(graph.setPortTarget(config, 'start', 'next', 'aux:m').flowStart, 'node:m');
  assert.deepEqual(plain(graph.setPortTarget(config, 'step:s1', 'success', 'finish').steps[0].flow.onComplete), { target: 'finish' });
  assert.deepEqual(plain(graph.setPortTarget(config, 'step:s1', 'incorrect', 'step:s2').steps[0].flow.onIncorrect), { afterAttempts: 3, target: 's2' });
  assert.deepEqual(plain(graph.setPortTarget(config, 'step:s2', 'incorrect', 'step:s1').steps[1].flow.onIncorrect), { afterAttempts: 1, target: 's1' });
  const idleNew = graph.setPortTarget(config, 'step:s1', 'idle', 'finish').steps[0];
  assert.deepEqual(plain([idleNew.flow.onIdle, idleNew.triggers.idleAfterMs]), [{ target: 'finish' }, 30000]);
  assert.equal(graph.setPortTarget(config, 'step:s2', 'idle', 'finish').steps[1].triggers.idleAfterMs, 1000);
  const node = graph.setPortTarget(graph.setPortTarget(config, 'aux:c', 'false', 'step:s2'), 'aux:m', 'next', 'aux:c').flowNodes;
  assert.deepEqual(plain([node[1].falseTarget, node[0].next]), ['s2', 'node:c']);
});

test('auxiliary nodes are added with unique ids and deleted with their references', () => {
  let config = normalizeAuthorDefinition({ steps: [{ id: 'message', title: 'M', condition }] });
  const first = graph.addNode(config, 'message');
  config = first.config;
  assert.equal(first.key, 'aux:message-2');
  assert.deepEqual(plain(config.flowNodes[0]), { id: 'message-2', type: 'message', title: 'Poruka', feedback: { type: 'text', message: 'Poruka korisniku.' }, next: 'finish' });
  assert.deepEqual(plain(config.flowLayout['aux:message-2']), { x: 500, y: 220 });
  config = graph.addNode(config, 'wait').config;
  config = graph.addNode(config, 'condition').config;
  assert.deepEqual(plain(config.flowNodes.slice(1)), [
    { id: 'wait', type: 'wait', title: 'Čekanje', delayMs: 3000, next: 'finish' },
    { id: 'condition', type: 'condition', title: 'Uvjet', conditionRef: 'message', trueTarget: 'finish', falseTarget: 'finish' },
  ]);
  assert.deepEqual(plain(config.flowLayout['aux:condition']), { x: 500, y: 380 });
  config = { ...config, flowStart: 'node:condition', steps: [{ ...config.steps[0], flow: { onComplete: { target: 'node:condition' }, onIdle: { target: 'node:condition' } } }] };
  config = graph.updateNode(config, 'wait', { next: 'node:condition' });
  const after = graph.deleteNode(config, 'condition');
  assert.equal(after.flowStart, 'node:condition', 'the start is left dangling for validation to report');
  assert.deepEqual(plain(after.steps[0].flow), { onComplete: { target: 'next' } });
  assert.equal(after.flowNodes.find((node) => node.id === 'wait').next, 'finish');
  assert.equal(Object.hasOwn(after.flowLayout, 'aux:condition'), false);
});

test('the link curve bends by max(50, 0.45·|Δx|); a dragged box stays at 0 or more', () => {
  assert.equal(graph.controlOffset({ x: 0, y: 0 }, { x: 100, y: 0 }), 50);
  assert.equal(graph.controlOffset({ x: 400, y: 0 }, { x: 0, y: 0 }), 180);
  assert.equal(graph.curvePath({ x: 10, y: 20 }, { x: 410, y: 120 }), 'M 10 20 C 190 20, 230 120, 410 120');
  assert.deepEqual(plain(graph.dragPosition({ x: 30, y: 40 }, -50, 15)), { x: 0, y: 55 });
});
