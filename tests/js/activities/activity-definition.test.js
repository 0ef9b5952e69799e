'use strict';
// The activity definition as the runtime reads it, the ids that name saved
// progress, and the log's exports.
const test = require('node:test');
const assert = require('node:assert/strict');
const { parts, plain, fakeStorage } = require('../helpers/activity-runtime.js');

const { normalizeDefinition, incorrectFeedbackDue } = parts.definition;
const condition = { type: 'cellValue', cell: 'A1', equals: 1 };
const base = (extra) => ({ activityId: 'a', steps: [{ condition }], ...extra });

test('steps without ids are numbered, defaults are filled in', () => {
  const config = normalizeDefinition({ activityId: 'a', steps: [{ condition }, { id: 'x', condition }, { condition }] });
  assert.deepEqual(plain(config.steps.map((step) => [step.id, step.title])), [['step-1', 'Korak 1'], ['x', 'Korak 2'], ['step-3', 'Korak 3']]);
  assert.equal(config.version, '1');
  assert.equal(config.title, 'Vođena aktivnost');
  assert.equal(config.flowStart, 'next');
  assert.deepEqual(plain(config.instructorProfile), { name: 'Instruktor', avatar: '', notificationText: 'Nova poruka od instruktora' });
  assert.equal(config.settings.selectionPollMs, 350);
  assert.equal(config.settings.strictOrder, true);
});

test('faults in a definition are refused with their messages', () => {
  const cases = [
    [null, 'Neispravna activity konfiguracija.'],
    [{ activityId: 'a' }, 'Neispravna activity konfiguracija.'],
    [{ activityId: ' ', steps: [] }, 'Neispravna activity konfiguracija.'],
    [{ activityId: 'a', steps: [{ id: 'x', condition }, { id: 'x', condition }] }, 'Duplicirani step id: x'],
    [{ activityId: 'a', steps: [{ id: 'x' }] }, 'Korak x nema condition.'],
    [base({ flowNodes: [{ type: 'message' }] }), 'Flow čvor nema id.'],
    [base({ flowNodes: [{ id: 'n', type: 'wait' }, { id: 'n', type: 'wait' }] }), 'Duplicirani flow node id: n'],
    [base({ flowNodes: [{ id: 'step-1', type: 'wait' }] }), 'Duplicirani flow node id: step-1'],
    [base({ flowNodes: [{ id: 'n', type: 'jump' }] }), 'Nepodržan flow node tip: jump'],
  ];
  for (const [definition, message] of cases) assert.throws(() => normalizeDefinition(definition), { message }, JSON.stringify(definition));
});

test('participant settings: modes, the gate, history, caps and clamps', () => {
  const cases = [
    [{}, { mode: 'standard', hideStepContent: false, messageGate: 'none', messageGateTimeoutMs: 0, messageHistory: true, mediaExposureThresholdPercent: 0 }],
    [{ mode: 'instructorMessages', messageGate: 'closed', messageGateTimeoutMs: -5, messageHistory: false, mediaExposureThresholdPercent: 140 },
      { mode: 'instructorMessages', hideStepContent: true, messageGate: 'closed', messageGateTimeoutMs: 0, messageHistory: false, mediaExposureThresholdPercent: 100 }],
    [{ mode: 'kiosk', hideStepContent: true, messageGate: 'sometimes' }, { mode: 'standard', hideStepContent: true, messageGate: 'none', messageGateTimeoutMs: 0, messageHistory: true, mediaExposureThresholdPercent: 0 }],
  ];
  for (const [given, expected] of cases) assert.deepEqual(plain(normalizeDefinition(base({ participantUI: given })).participantUI), expected);
  const capped = (maxEvents) => normalizeDefinition(base({ settings: { maxEvents } })).settings.maxEvents;
  assert.deepEqual([capped(50), capped(undefined), capped(1e9)], [100, 5000, 100000]);
  assert.equal(normalizeDefinition(base({ settings: { selectionPollMs: 10 } })).settings.selectionPollMs, 200);
});

test('switches are read only from booleans: 0, 1, "false" and null keep their defaults', () => {
  const read = (value) => {
    const config = normalizeDefinition(base({ settings: { includeWorkbookInExport: value, feedbackEnabled: value, strictOrder: value }, participantUI: { messageHistory: value } }));
    const { includeWorkbookInExport, feedbackEnabled, strictOrder } = config.settings;
    return [includeWorkbookInExport, feedbackEnabled, strictOrder, config.participantUI.messageHistory];
  };
  const cases = [
    [0, [false, true, true, true]],
    [1, [false, true, true, true]],
    ['false', [false, true, true, true]],
    ['true', [false, true, true, true]],
    [null, [false, true, true, true]],
    [true, [true, true, true, true]],
    [false, [false, false, false, false]],
  ];
  for (const [value, expected] of cases) assert.deepEqual(read(value), expected, JSON.stringify(value));
});

test('a workbook goes into the JSON export only when includeWorkbookInExport is true itself', () => {
  const payload = (flag) => parts.exports.jsonPayload(normalizeDefinition(base({ settings: { includeWorkbookInExport: flag } })), { steps: {}, events: [] }, 'now', { sheets: [] });
  assert.equal('workbook' in payload(0), false);
  assert.equal('workbook' in payload('yes'), false);
  assert.deepEqual(plain(payload(true).workbook), { sheets: [] });
});

test('incorrect feedback after 2 attempts, repeated every 3', () => {
  const spec = { message: 'no', afterAttempts: 2, repeatEvery: 3 };
  const due = [];
  for (let attempt = 1; attempt <= 10; attempt++) if (incorrectFeedbackDue(spec, attempt)) due.push(attempt);
  assert.deepEqual(due, [2, 5, 8]);
  assert.deepEqual([1, 2, 3].filter((attempt) => incorrectFeedbackDue([{ message: 'once' }], attempt)), [1]);
  assert.equal(incorrectFeedbackDue(undefined, 1), false);
});

test('ids are filtered into storage keys; the participant is kept once made', () => {
  const { filterId, progressKey, participantId, sessionId } = parts.ids;
  assert.deepEqual([filterId('a b/č'), filterId(''), filterId('x'.repeat(200)).length], ['a-b--', 'default', 96]);
  assert.equal(progressKey('act 1', 'P', ''), 'vemra.activity.v1.act-1.P.default');
  const storage = fakeStorage();
  const none = new URLSearchParams('');
  let count = 0;
  const uuid = () => `abcdef12-3456-${++count}`;
  const first = participantId(none, storage, uuid);
  assert.equal(first, 'P-abcdef12-345');
  assert.equal(participantId(none, storage, uuid), first);
  assert.equal(participantId(new URLSearchParams('participant=Ana K'), storage, uuid), 'Ana-K');
  const broken = { getItem: () => { throw new Error('denied'); } };
  assert.match(participantId(none, broken, uuid), /^P-/);
  assert.equal(sessionId(none, Date.UTC(2025, 2, 4, 23, 59)), 'S-2025-03-04');
  assert.equal(sessionId(new URLSearchParams('session=lab 3'), 0), 'lab-3');
});

test('CSV quotes every field, doubles inner quotes and writes other values as JSON', () => {
  const text = parts.exports.csvText([
    { id: 'e1', timestamp: 't', elapsedMs: 12, type: 'step_attempt', stepId: 's "1"', attempt: 2, success: false, reason: 'a,b' },
    { id: 'e2', type: 'workbook_action', label: 'Line\nbreak', activeCell: { row: 1, col: 1, a1: 'B2' } },
    { id: 'e3', type: 'x', cell: 'C3' },
  ]);
  const lines = text.split('\n');
  assert.equal(lines[0], '"id","timestamp","elapsedMs","type","stepId","stepIndex","attempt","success","durationMs","label","sheetName","cell","reason"');
  assert.equal(lines[1], '"e1","t","12","step_attempt","s ""1""","","2","false","","","","","a,b"');
  assert.equal(lines[2], '"e2","","","workbook_action","","","","","","Line');
  assert.equal(lines[3], 'break","","B2",""');
  assert.match(lines[4], /"C3",""$/);
});

test('CSV fields from the participant work that a spreadsheet program would run as formulas get an apostrophe', () => {
  const text = parts.exports.csvText([
    { id: 'e1', type: 'selection_changed', sheetName: '=HYPERLINK("http://x","y")', label: '+1', reason: '@x', stepIndex: -1 },
    { id: 'e2', type: 'workbook_action', sheetName: '-List', label: '\tTab', reason: 'fine' },
  ]);
  const lines = text.split('\n');
  assert.equal(lines[1], `"e1","","","selection_changed","","-1","","","","'+1","'=HYPERLINK(""http://x"",""y"")","","'@x"`);
  assert.equal(lines[2], `"e2","","","workbook_action","","","","","","'\tTab","'-List","","fine"`);
});
