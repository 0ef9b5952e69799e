'use strict';
// Instructor messages: delivery once per key, the gate and its timeout, media
// exposure milestones, and messages delivered from outside.
const test = require('node:test');
const assert = require('node:assert/strict');
const { plain, fakeStorage, startRuntime, cellIs } = require('../helpers/activity-runtime.js');

const gated = (gate, extra = {}) => ({
  activityId: `gate-${gate}`,
  participantUI: { mode: 'instructorMessages', messageGate: gate, ...extra },
  steps: [
    { id: 'a', condition: cellIs('A1', 1), feedback: { onIncorrect: { message: 'Pogrešno' } } },
    { id: 'b', condition: cellIs('B1', 2) },
  ],
});

test('with the gate "closed" a wrong attempt holds all checking until its message is closed', () => {
  const run = startRuntime(gated('closed'));
  run.edit('A1', 5);
  const [message] = run.runtime.state().instructorMessages;
  assert.equal(message.deliveryKey, 'step:a:incorrect:1');
  run.edit('A1', 1);
  assert.equal(run.runtime.state().steps.a.status, 'active');
  run.runtime.messages.open(message.id);
  run.clock.advance(20);
  assert.equal(run.runtime.state().steps.a.status, 'active');
  run.runtime.messages.close(message.id);
  run.clock.advance(20);
  assert.equal(run.runtime.state().steps.a.status, 'completed');
  assert.deepEqual(run.events().filter((event) => event.type.startsWith('instructor_message')).map((event) => event.type),
    ['instructor_message_available', 'instructor_message_opened', 'instructor_message_closed']);
});

test('a gate timeout releases checking 60 s after the message was created', () => {
  const run = startRuntime(gated('opened', { messageGateTimeoutMs: 60000 }));
  run.edit('A1', 5);
  run.clock.advance(30000);
  run.edit('A1', 1);
  assert.equal(run.runtime.state().steps.a.status, 'active');
  run.clock.advance(29980 - 20);
  assert.equal(run.events('instructor_message_gate_timeout').length, 0);
  run.clock.advance(20);
  const [timeout] = run.events('instructor_message_gate_timeout');
  assert.deepEqual([timeout.gate, timeout.timeoutMs, timeout.kind], ['opened', 60000, 'incorrect']);
  run.clock.advance(20);
  assert.equal(run.runtime.state().steps.a.status, 'completed');
});

test('each feedback occurrence arrives once, across reloads too', () => {
  const storage = fakeStorage();
  const definition = {
    activityId: 'once',
    participantUI: { mode: 'instructorMessages' },
    steps: [{ id: 'a', condition: cellIs('A1', 1), feedback: { onIncorrect: { message: 'Ne', afterAttempts: 2, repeatEvery: 3 } } }],
  };
  const first = startRuntime(definition, { storage });
  for (let attempt = 0; attempt < 5; attempt++) first.edit('A1', 9);
  assert.equal(first.runtime.state().instructorMessages.length, 2);
  const again = startRuntime(definition, { storage });
  again.runtime.evaluate();
  const kept = again.runtime.state().instructorMessages;
  assert.deepEqual(plain(kept.map((message) => message.deliveryKey)), ['step:a:incorrect:2', 'step:a:incorrect:5']);
  assert.equal(again.runtime.messages.deliver({ message: 'Ne' }, { deliveryKey: 'step:a:incorrect:2' }).id, kept[0].id);
  assert.equal(again.runtime.state().instructorMessages.length, 2);
});

test('seeking to 80 % logs 25, 50 and 75 at once; the end logs 90 and 100 and one completion', () => {
  const run = startRuntime({ activityId: 'media', participantUI: { mode: 'instructorMessages', mediaExposureThresholdPercent: 60 }, steps: [] });
  const message = run.runtime.messages.deliver([{ type: 'text', message: 'Pogledajte' }, { type: 'video', src: 'media:v1' }], { deliveryKey: 'intro' });
  const messages = run.runtime.messages;
  messages.mediaStarted(message.id, 1, { type: 'video', position: 0, duration: 10 });
  messages.mediaProgress(message.id, 1, { type: 'video', position: 8, duration: 10 });
  const marks = () => run.events('instructor_video_progress').map((event) => event.thresholdPercent);
  assert.deepEqual(marks(), [25, 50, 75]);
  assert.equal(run.events('instructor_video_threshold_reached').length, 1);
  messages.mediaProgress(message.id, 1, { type: 'video', position: 9.7, duration: 10, ended: true });
  assert.deepEqual(marks(), [25, 50, 75, 90, 100]);
  const [completed] = run.events('instructor_video_completed');
  assert.deepEqual([completed.completionCount, completed.positionMs, completed.durationMs, completed.maxPercent], [1, 10000, 10000, 100]);
  const exposure = run.runtime.state().instructorMessages[0].metrics.media['1'];
  assert.deepEqual(plain([exposure.playCount, exposure.completionCount, exposure.milestones]), [1, 1, [25, 50, 75, 90, 100]]);
  messages.mediaProgress(message.id, 1, { type: 'video', position: NaN, duration: Infinity });
  assert.equal(marks().length, 5);
});

test('messages from outside: once per key, null without items, delivered even with feedback off', () => {
  const run = startRuntime({ activityId: 'outside', participantUI: { mode: 'instructorMessages' }, settings: { feedbackEnabled: false }, steps: [{ id: 'a', condition: cellIs('A1', 1), feedback: { onIncorrect: { message: 'Ne' } } }] });
  run.edit('A1', 4);
  assert.equal(run.runtime.state().instructorMessages.length, 0);
  const messages = run.runtime.messages;
  const first = messages.deliver({ message: 'Pozdrav' }, { deliveryKey: 'hello' });
  assert.equal(first.kind, 'zep-message');
  assert.equal(messages.deliver({ message: 'Opet' }, { deliveryKey: 'hello' }).id, first.id);
  assert.equal(messages.deliver([], { deliveryKey: 'empty' }), null);
  assert.equal(messages.messageByDeliveryKey('hello').id, first.id);
  assert.equal(messages.messageByDeliveryKey('nobody'), null);
  assert.equal(messages.closeByDeliveryKey('nobody'), false);
  assert.equal(messages.closeByDeliveryKey('hello'), true);
  assert.equal(run.events('instructor_message_closed')[0].closedBy, 'external');
});

test('unread, closed and reopened messages; history off keeps closed ones shut', () => {
  for (const history of [true, false]) {
    const run = startRuntime({ activityId: `history-${history}`, participantUI: { mode: 'instructorMessages', messageHistory: history }, steps: [] });
    const messages = run.runtime.messages;
    const ids = ['prva', 'druga', 'treća'].map((key) => messages.deliver({ title: key, message: key }, { deliveryKey: key }).id);
    assert.deepEqual(plain(messages.unread().map((message) => message.id)), ids);
    messages.open(ids[0]);
    assert.equal(run.events('instructor_text_displayed').length, 1);
    messages.close(ids[0]);
    assert.deepEqual(plain(messages.unread().map((message) => message.id)), ids.slice(1));
    assert.equal(messages.reopen(ids[0]), history);
    assert.equal(messages.isReopened(), history);
    assert.equal(run.events('instructor_text_displayed').length, 1);
  }
});
