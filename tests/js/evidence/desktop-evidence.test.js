'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts } = require('../helpers/page-scripts.js');

const SCRIPT = 'editor/assets/js/vemra-suitex/vemra-desktop-evidence.js';

function withBridge(answer) {
  const calls = [];
  const hostBridge = {
    invoke: (command, args) => {
      calls.push([command, { ...args }]);
      return answer(command, args);
    },
  };
  return { calls, evidence: loadScripts([SCRIPT], { hostBridge }).VemraDesktopEvidence };
}

test('without the shell bridge the forwarder is not installed', () => {
  assert.equal(loadScripts([SCRIPT]).VemraDesktopEvidence, undefined);
});

test('each call becomes its command with camelCase arguments', async () => {
  const { calls, evidence } = withBridge(async (command) => (command === 'evidence_verify' ? true : 'answer'));
  assert.ok(Object.isFrozen(evidence));
  await evidence.identity('');
  await evidence.identity(undefined);
  await evidence.identity('abc');
  assert.equal(await evidence.sign('abc', 'payload'), 'answer');
  assert.equal(await evidence.verify('pem', 'sig', 'payload'), true);
  assert.deepEqual(calls, [
    ['evidence_identity', { signerId: null }],
    ['evidence_identity', { signerId: null }],
    ['evidence_identity', { signerId: 'abc' }],
    ['evidence_sign', { signerId: 'abc', payload: 'payload' }],
    ['evidence_verify', { publicKey: 'pem', signature: 'sig', payload: 'payload' }],
  ]);
});

test('a host failure rejects with the host text unchanged', async () => {
  const { evidence } = withBridge(async () => {
    throw 'The evidence record is too large.';
  });
  await assert.rejects(evidence.sign('abc', 'x'), (error) => error === 'The evidence record is too large.');
});
