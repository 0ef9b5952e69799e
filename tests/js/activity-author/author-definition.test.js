'use strict';
// The Author's definition: the id filter, unique ids, defaults, loose values,
// media sizes and kinds, presets and the badge.
const test = require('node:test');
const assert = require('node:assert/strict');
const { parts, plain } = require('../helpers/activity-author.js');

const { filterId, uniqueId } = parts.ids;
const { normalizeAuthorDefinition, formatSize, mediaKind, applyPreset, badge } = parts.definition;

test('the id filter lower-cases, joins runs of other characters into one "-" and trims them', () => {
  const cases = [
    ['  Unos podataka ', 'unos-podataka'],
    ['Čaša  &&  voda!', 'a-a-voda'],
    ['--a..b__c--', 'a..b__c'],
    ['x'.repeat(120), 'x'.repeat(96)],
    ['', ''],
  ];
  for (const [raw, expected] of cases) assert.equal(filterId(raw), expected, raw);
});

test('unique ids take "-2", "-3" and so on', () => {
  assert.equal(uniqueId('a', ['b']), 'a');
  assert.equal(uniqueId('a', ['a', 'a-2']), 'a-3');
});

test('a bare definition gets every default, ids are filtered and made unique by position', () => {
  const config = normalizeAuthorDefinition({
    activityId: 'Moja Aktivnost',
    steps: [{ id: 'X' }, { id: 'x' }, {}],
    media: [{ name: 'zvuk.mp3' }, { id: 'media-1', mime: 'video/mp4' }],
    flowNodes: [{ id: 'x', type: 'odd' }, { id: 'w', type: 'wait', delayMs: 0 }, { id: 'c', type: 'condition' }],
  });
  assert.equal(config.activityId, 'moja-aktivnost');
  assert.equal(config.schema, 'vemra.tallomy.activity');
  assert.equal(config.title, 'Nova Tallomy aktivnost');
  assert.deepEqual(plain(config.steps.map((step) => [step.id, step.title])), [['x', 'Korak 1'], ['x-2', 'Korak 2'], ['step-3', 'Korak 3']]);
  assert.deepEqual(plain(config.steps[0].condition), { type: 'selection', sheet: '', cell: 'A1' });
  assert.deepEqual(plain(config.media.map((item) => [item.id, item.kind, item.mime])), [['media-1', 'audio', 'application/octet-stream'], ['media-1-2', 'video', 'video/mp4']]);
  assert.deepEqual(plain(config.flowNodes.map((node) => [node.id, node.type, node.title])), [['x-1', 'message', 'Poruka'], ['w', 'wait', 'Čekanje'], ['c', 'condition', 'Uvjet']]);
  assert.deepEqual(plain(config.flowNodes[0].feedback), { type: 'text', message: '' });
  assert.equal(config.flowNodes[1].delayMs, 1000);
  assert.equal(config.flowNodes[2].conditionRef, 'x');
  assert.equal(config.participantUI.messageHistory, true);
  assert.equal(normalizeAuthorDefinition({ participantUI: { mode: 'instructorMessages' } }).participantUI.hideStepContent, true);
  assert.equal(normalizeAuthorDefinition({}).activityId, 'new-tallomy-activity');
});

test('typed expected values are read loosely', () => {
  const { readExpected, readTolerance } = parts.values;
  const cases = [['007', 7], ['abc', 'abc'], ['[1,2]', [1, 2]], ['', ''], ['true', true], ['false', false], ['null', null], ['-2.5', -2.5], ['{"a":1}', { a: 1 }], ['1,5', '1,5']];
  for (const [typed, expected] of cases) assert.deepEqual(plain({ v: readExpected(typed) }), plain({ v: expected }), typed);
  assert.equal(readTolerance('0,25'), 0.25);
  assert.equal(readTolerance('-1'), 0);
});

test('media sizes and kinds', () => {
  assert.deepEqual([0, 1023, 1024, 1536, 1048575, 1048576, 5 * 1048576].map(formatSize), ['0 B', '1023 B', '1.0 KB', '1.5 KB', '1024.0 KB', '1.0 MB', '5.0 MB']);
  assert.deepEqual(plain([['audio/x', 'a'], ['', 'clip.OGV'], ['', 'slika.svg'], ['text/plain', 'a.txt']].map(([mime, name]) => mediaKind(mime, name))), ['audio', 'video', 'image', 'file']);
});

test('presets set their switches and the badge follows', () => {
  const base = normalizeAuthorDefinition({});
  assert.equal(badge(base), 'Tutorski / prilagođeni');
  const research = applyPreset(base, 'research');
  assert.equal(research.settings.progression, 'observe');
  assert.equal(research.settings.persistLocal, true);
  assert.equal(research.participantUI.messageHistory, false);
  assert.equal(badge(research), 'Istraživački · bez feedbacka');
  const dissertation = applyPreset(research, 'dissertation');
  assert.equal(dissertation.participantUI.messageGate, 'closed');
  assert.equal(dissertation.settings.feedbackEnabled, true);
  assert.equal(dissertation.settings.showProgress, false);
  assert.equal(badge(dissertation), 'Disertacija · poruke instruktora');
});
