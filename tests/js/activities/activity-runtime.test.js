'use strict';
// The participant runtime over a fake bridge, storage and timers: routing,
// attempts, feedback, idle, selection polling, the log, exports and reset.
const test = require('node:test');
const assert = require('node:assert/strict');
const { parts, plain, fakeTimers, fakeStorage, startRuntime, cellIs } = require('../helpers/activity-runtime.js');

const steps3 = () => [
  { id: 'a', condition: cellIs('A1', 1) },
  { id: 'b', condition: cellIs('B1', 2) },
  { id: 'c', condition: cellIs('C1', 3) },
];
const finishReason = (run) => run.events('flow_finish').map((event) => event.reason);

test('edits complete steps in order and the activity once', () => {
  const run = startRuntime({ activityId: 'act', steps: steps3(), feedback: { onComplete: { message: 'Gotovo' } } });
  assert.equal(run.runtime.state().activeStepId, 'a');
  run.edit('A1', 1);
  assert.equal(run.runtime.state().activeStepId, 'b');
  run.edit('B1', 2);
  run.edit('C1', 3);
  const state = run.runtime.state();
  assert.deepEqual(Object.values(state.steps).map((step) => step.status), ['completed', 'completed', 'completed']);
  assert.equal(state.flowFinished, true);
  assert.equal(run.events('activity_completed').length, 1);
  assert.equal(run.runtime.displayComplete(), true);
  assert.deepEqual(plain(run.runtime.feedback().items.map((item) => item.message)), ['Gotovo']);
  assert.deepEqual(finishReason(run), ['finish']);
});

test('routing ends the flow on a self loop, an unknown target and a runaway chain', () => {
  const selfLoop = startRuntime({ activityId: 'loop', steps: [{ id: 'a', condition: cellIs('A1', 1), flow: { onComplete: 'a' } }] });
  selfLoop.edit('A1', 1);
  assert.equal(selfLoop.events('flow_invalid_self_loop').length, 1);
  assert.deepEqual(finishReason(selfLoop), ['self_loop']);

  const unknown = startRuntime({ activityId: 'bad', flowStart: 'nowhere', steps: steps3() });
  assert.deepEqual(plain(unknown.events('flow_invalid_target').map((event) => event.target)), ['nowhere']);
  assert.deepEqual(finishReason(unknown), ['invalid_target']);
  assert.equal(unknown.runtime.state().flowFinished, true);

  const cycle = startRuntime({
    activityId: 'cycle',
    flowStart: 'node:m1',
    steps: steps3(),
    flowNodes: [{ id: 'm1', type: 'message', next: 'node:m2' }, { id: 'm2', type: 'message', next: 'node:m1' }],
  });
  assert.deepEqual(finishReason(cycle), ['flow_guard']);
  assert.equal(cycle.events('flow_node_enter').length, parts.flow.ROUTING_GUARD + 1);
});

test('condition nodes route by another step\'s condition; a missing reference takes the false branch', () => {
  const definition = (ref) => ({
    activityId: 'cond',
    flowStart: 'node:check',
    steps: steps3(),
    flowNodes: [{ id: 'check', type: 'condition', conditionRef: ref, trueTarget: 'c', falseTarget: 'b' }],
  });
  const bridge = require('../helpers/activity-runtime.js').fakeBridge({ A1: 1 });
  const passed = startRuntime(definition('a'), { bridge });
  assert.equal(passed.runtime.state().activeStepId, 'c');
  const missing = startRuntime(definition('zzz'));
  assert.deepEqual(plain(missing.events('flow_node_condition').map((event) => [event.success, event.reason])), [[false, 'missing_condition_ref']]);
  assert.equal(missing.runtime.state().activeStepId, 'b');
});

test('a wait node shows its wait, then routes on when its time is up', () => {
  const run = startRuntime({ activityId: 'wait', flowStart: 'node:w', steps: steps3(), flowNodes: [{ id: 'w', type: 'wait', title: 'Pauza', delayMs: 1500, next: 'b' }] });
  assert.equal(run.runtime.activeNode().id, 'w');
  run.clock.advance(1499);
  assert.equal(run.events('flow_node_wait_complete').length, 0);
  run.clock.advance(1);
  assert.deepEqual(plain(run.events('flow_node_wait_complete').map((event) => event.delayMs)), [1500]);
  assert.equal(run.runtime.activeNode(), null);
  assert.equal(run.runtime.state().activeStepId, 'b');
});

test('only edits of cells the condition reads count as attempts; selection changes never do', () => {
  const run = startRuntime({ activityId: 'att', steps: steps3() });
  run.edit('D9', 5);
  assert.equal(run.runtime.state().steps.a.attempts, 0);
  run.edit('A1', 7);
  assert.equal(run.runtime.state().steps.a.attempts, 1);
  assert.deepEqual(plain(run.events('step_attempt').map((event) => [event.stepId, event.attempt, event.success, event.reason])), [['a', 1, false, 'value_mismatch']]);
  run.bridge.select(4, 4);
  run.clock.advance(400);
  assert.equal(run.events('selection_changed').length, 1);
  assert.deepEqual(plain(run.events('selection_changed')[0].activeCell), { row: 4, col: 4, a1: 'E5' });
  assert.equal(run.runtime.state().steps.a.attempts, 1);
});

// The step the issue names: "Formula in cell" with ; and , not told apart.
test('a formula step fails ";" written for ","; the runtime notes that fault until the formula reads', () => {
  const formula = { type: 'formula', cell: 'D2', equals: '=IF(B2>=E1,"Free","Paid")' };
  const run = startRuntime({ activityId: 'sep', steps: [{ id: 'a', condition: formula }, { id: 'b', condition: cellIs('A9', 1) }] });
  const cases = [
    [{ f: '=if(b2>=e1;"Free";"Paid")', value: '#VALUE!' }, 'active', true],
    [{ f: '=IF(B2>E1;"Free";"Paid")', value: '#VALUE!' }, 'active', false],
    [{ f: '=IF(B2>=E1,"Free","Paid")', value: 'Paid' }, 'completed', false],
  ];
  for (const [cell, status, fault] of cases) {
    run.edit('D2', cell);
    assert.equal(run.runtime.state().steps.a.status, status, cell.f);
    assert.equal(run.runtime.separatorFault('a'), fault, cell.f);
  }
  assert.deepEqual(run.events('step_attempt').map((event) => event.reason), ['formula_separator', 'formula_mismatch']);
});

test('evaluations are queued for 20 ms; a request while one waits is dropped with its edit', () => {
  const run = startRuntime({ activityId: 'queue', steps: steps3() });
  run.bridge.cells.A1 = 5;
  run.runtime.handleMutation({ label: 'Typing', sheetName: 'Sheet1', activeCell: { row: 0, col: 0 } });
  run.clock.advance(10);
  run.runtime.handleMutation({ label: 'Typing', sheetName: 'Sheet1', activeCell: { row: 0, col: 0 } });
  assert.equal(run.runtime.state().steps.a.attempts, 0);
  run.clock.advance(10);
  assert.equal(run.runtime.state().steps.a.attempts, 1);
  run.clock.advance(100);
  assert.equal(run.runtime.state().steps.a.attempts, 1);
  assert.equal(run.events('workbook_action').length, 2);
});

test('an edit right after a selection change still counts as an attempt', () => {
  const run = startRuntime({ activityId: 'queue-select', steps: steps3() });
  run.clock.advance(1000);
  run.bridge.select(4, 4);
  for (let waited = 0; waited < 1000 && run.events('selection_changed').length === 0; waited++) run.clock.advance(1);
  // The poll has queued an evaluation for the new selection; the edit comes within its 20 ms.
  run.bridge.cells.A1 = 5;
  run.runtime.handleMutation({ label: 'Typing', sheetName: 'Sheet1', activeCell: { row: 0, col: 0 } });
  run.clock.advance(100);
  assert.equal(run.events('selection_changed').length, 1);
  assert.equal(run.runtime.state().steps.a.attempts, 1);
});

test('incorrect feedback at attempts 2, 5 and 8 with afterAttempts 2 and repeatEvery 3', () => {
  const run = startRuntime({
    activityId: 'fb',
    participantUI: { mode: 'instructorMessages' },
    steps: [{ id: 'a', condition: cellIs('A1', 1), feedback: { onIncorrect: { message: 'Ne', afterAttempts: 2, repeatEvery: 3 } } }],
  });
  for (let attempt = 1; attempt <= 9; attempt++) run.edit('A1', 100 + attempt);
  assert.deepEqual(plain(run.runtime.state().instructorMessages.map((message) => message.deliveryKey)), ['step:a:incorrect:2', 'step:a:incorrect:5', 'step:a:incorrect:8']);
});

test('after enough wrong attempts a step leaves through its incorrect branch', () => {
  const run = startRuntime({ activityId: 'branch', steps: [{ id: 'a', condition: cellIs('A1', 1), flow: { onIncorrect: { target: 'c', afterAttempts: 2 } } }, ...steps3().slice(1)] });
  run.edit('A1', 9);
  assert.equal(run.runtime.state().activeStepId, 'a');
  run.edit('A1', 8);
  assert.equal(run.runtime.state().steps.a.status, 'branched');
  assert.equal(run.runtime.state().activeStepId, 'c');
  assert.equal(run.events('step_branched').length, 1);
});

test('observe mode logs completions but moves only with Next and Finish', () => {
  const run = startRuntime({ activityId: 'obs', settings: { progression: 'observe' }, steps: steps3().slice(0, 2) });
  run.edit('B1', 2);
  assert.equal(run.runtime.state().steps.b.status, 'completed');
  assert.equal(run.runtime.visibleIndex(), 0);
  run.runtime.next();
  assert.equal(run.runtime.visibleIndex(), 1);
  assert.equal(run.events('manual_next').length, 1);
  assert.equal(run.runtime.displayComplete(), false);
  run.runtime.next();
  assert.equal(run.events('manual_finish').length, 1);
  assert.equal(run.runtime.displayComplete(), true);
});

test('free mode checks every unfinished step in any order', () => {
  const run = startRuntime({ activityId: 'free', settings: { strictOrder: false }, steps: steps3() });
  run.edit('C1', 3);
  assert.equal(run.runtime.state().steps.c.status, 'completed');
  assert.equal(run.runtime.visibleIndex(), 0);
});

test('idle feedback fires once per quiet spell; an edit lets it fire again', () => {
  const run = startRuntime({
    activityId: 'idle',
    participantUI: { mode: 'instructorMessages' },
    steps: [{ id: 'a', condition: cellIs('A1', 1), triggers: { idleAfterMs: 5000 }, feedback: { onIdle: { message: 'Trebate pomoć?' } } }],
  });
  run.clock.advance(4999);
  assert.equal(run.events('idle_trigger').length, 0);
  run.clock.advance(1);
  run.clock.advance(20000);
  assert.equal(run.events('idle_trigger').length, 1);
  run.edit('B7', 1);
  run.clock.advance(5000);
  assert.deepEqual(plain(run.runtime.state().instructorMessages.map((message) => message.deliveryKey)), ['step:a:idle:1', 'step:a:idle:2']);
});

test('progress is kept: a reload resumes at the active step without loading the template again', () => {
  const storage = fakeStorage();
  const definition = { activityId: 'keep', initialWorkbook: { sheets: [], title: 'Predložak' }, steps: steps3() };
  const first = startRuntime(definition, { storage });
  assert.equal(first.bridge.loaded.length, 1);
  assert.equal(first.events('activity_open')[0].resumed, false);
  first.edit('A1', 1);
  const second = startRuntime(definition, { storage });
  assert.equal(second.bridge.loaded.length, 0);
  assert.equal(second.runtime.state().activeStepId, 'b');
  assert.equal(second.events('activity_open').at(-1).resumed, true);

  const notKept = { ...definition, activityId: 'nokeep', settings: { persistLocal: false } };
  startRuntime(notKept, { storage }).edit('A1', 1);
  assert.equal(startRuntime(notKept, { storage }).runtime.state().activeStepId, 'a');
  assert.equal([...storage.map.keys()].some((key) => key.includes('nokeep')), false);
});

test('a stored state is merged by step; malformed parts fall back to fresh ones', () => {
  const storage = fakeStorage();
  const key = parts.ids.progressKey('merge', 'P-test', 'S-2025-01-06');
  storage.setItem(key, JSON.stringify({ activityId: 'merge', activeStepId: 'b', events: 'broken', steps: { a: { status: 'completed', attempts: 4 }, gone: {} } }));
  const run = startRuntime({ activityId: 'merge', steps: steps3() }, { storage });
  const state = run.runtime.state();
  assert.equal(state.flowStarted, true);
  assert.deepEqual([state.steps.a.status, state.steps.a.attempts, state.steps.a.idleCount], ['completed', 4, 0]);
  assert.equal(state.steps.gone, undefined);
  assert.equal(state.activeStepId, 'b');
  assert.ok(Array.isArray(state.events));
});

test('the log keeps at most maxEvents (at least 100): the 101st drops the oldest', () => {
  const run = startRuntime({ activityId: 'cap', settings: { maxEvents: 50, logSelections: false }, steps: steps3() });
  while (run.runtime.state().events.length < 100) run.runtime.logEvent('filler', {});
  const oldest = run.runtime.state().events[0].id;
  run.runtime.logEvent('', { note: 'one more' });
  const events = run.runtime.state().events;
  assert.equal(events.length, 100);
  assert.notEqual(events[0].id, oldest);
  assert.equal(events.at(-1).type, 'external_event');
  assert.equal(run.runtime.logEvent('x'.repeat(200)).type.length, 80);
});

test('exports are named by activity, participant and session; reset starts afresh', async () => {
  const run = startRuntime({ activityId: 'exp ort', steps: steps3(), initialWorkbook: { sheets: [] } });
  run.edit('A1', 1);
  await run.runtime.exportJson();
  await run.runtime.exportCsv();
  assert.deepEqual(run.saved.map((file) => file.name), ['exp-ort-P-test-S-2025-01-06.json', 'exp-ort-P-test-S-2025-01-06.csv']);
  const payload = JSON.parse(run.saved[0].text);
  assert.equal(payload.kind, 'vemra-tallomy-activity-log');
  assert.equal(payload.steps.a.status, 'completed');
  assert.equal(payload.workbook, undefined);
  assert.match(run.saved[1].text.split('\n')[0], /^"id","timestamp"/);
  run.runtime.reset();
  const state = run.runtime.state();
  assert.equal(state.steps.a.status, 'active');
  assert.deepEqual(plain(state.events.map((event) => event.type)), ['template_loaded', 'step_started', 'flow_transition', 'activity_reset']);
  assert.equal(run.bridge.loaded.length, 2);
});

test('object addresses of downloads are released 1,200 ms after the click', () => {
  const clock = fakeTimers();
  const revoked = [];
  const clicked = [];
  const doc = {
    body: { append() {} },
    createElement: () => ({ click() { clicked.push(this.download); }, remove() {} }),
  };
  const URL = { createObjectURL: () => 'blob:1', revokeObjectURL: (address) => revoked.push(address) };
  const saveFile = parts.downloads.createSaveFile({ doc, URL, Blob: class {}, timers: clock.timers, host: null });
  saveFile('log.csv', 'a', 'text/csv');
  assert.deepEqual(clicked, ['log.csv']);
  clock.advance(1199);
  assert.deepEqual(revoked, []);
  clock.advance(1);
  assert.deepEqual(revoked, ['blob:1']);
  const sent = [];
  parts.downloads.createSaveFile({ host: { exportText: (payload) => sent.push(payload) } })('a-b.json', '{}', 'application/json');
  assert.deepEqual(plain(sent), [{ kind: 'json', title: 'a-b', text: '{}' }]);
});

test('an export is logged only once written; a cancelled or failed one says so and logs nothing', async () => {
  const cases = [
    ['written', () => parts.downloads.SAVED, 'saved', 'Zapis aktivnosti izvezen je kao JSON.', false],
    ['cancelled', () => parts.downloads.CANCELED, 'canceled', 'Izvoz je otkazan: datoteka nije spremljena.', false],
    ['failed with an Error', () => { throw new Error('Disk full'); }, 'failed', 'Izvoz nije uspio: Disk full', true],
    ['refused by the host with a text', () => Promise.reject('Permission denied'), 'failed', 'Izvoz nije uspio: Permission denied', true],
  ];
  for (const [name, saveFile, outcome, notice, isError] of cases) {
    const run = startRuntime({ activityId: 'log', steps: steps3() }, { saveFile });
    const redrawn = run.redraws();
    assert.equal(await run.runtime.exportJson(), outcome, name);
    assert.deepEqual(plain(run.runtime.exportNotice()), { text: notice, error: isError }, name);
    assert.equal(run.events('export_json').length, outcome === 'saved' ? 1 : 0, name);
    assert.ok(run.redraws() > redrawn, `${name}: the panel shows it`);
  }
  const csv = startRuntime({ activityId: 'log', steps: steps3() });
  assert.equal(await csv.runtime.exportCsv(), 'saved');
  assert.equal(csv.runtime.exportNotice().text, 'Zapis aktivnosti izvezen je kao CSV.');
  assert.equal(csv.events('export_csv').length, 1);
});

test('a save through the host answers saved or cancelled, and a refusal rejects', async () => {
  const through = (exportText) => parts.downloads.createSaveFile({ host: { exportText } })('a.csv', 'x', 'text/csv');
  assert.equal(await through(async () => ({ token: 't', path: '/home/ana/a.csv' })), 'saved');
  assert.equal(await through(async () => ({ canceled: true })), 'canceled');
  await assert.rejects(through(() => Promise.reject('No room left on the disk.')), (error) => error === 'No room left on the disk.');
});
