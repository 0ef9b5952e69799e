'use strict';
// A stand-in for the host's evidence commands, signing with Node's Ed25519 so
// page tests can seal and verify records without the native program.
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { repoRoot } = require('../helpers/page-scripts.js');

const GOLDEN_PATH = path.join(repoRoot, 'tests', 'cpp', 'fixtures', 'evidence', 'golden-seal.json');
const golden = () => JSON.parse(fs.readFileSync(GOLDEN_PATH, 'utf8'));

function signerIdOf(publicKeyPem) {
  return crypto.createHash('sha256').update(publicKeyPem, 'utf8').digest('hex').slice(0, 24);
}

function identityFromSeed(seed) {
  const pkcs8Prefix = Buffer.from('302e020100300506032b657004220420', 'hex');
  const privateKey = crypto.createPrivateKey({ key: Buffer.concat([pkcs8Prefix, seed]), format: 'der', type: 'pkcs8' });
  const publicKey = crypto.createPublicKey(privateKey).export({ type: 'spki', format: 'pem' });
  return {
    publicKey,
    privateKey: privateKey.export({ type: 'pkcs8', format: 'pem' }),
    signerId: signerIdOf(publicKey),
  };
}

function signText(privateKeyPem, payload) {
  return crypto.sign(null, Buffer.from(payload, 'utf8'), privateKeyPem).toString('base64');
}

function verifyText(publicKeyPem, signature, payload) {
  try {
    if (!/^[A-Za-z0-9+/]{86}==$/.test(signature)) return false;
    return crypto.verify(null, Buffer.from(payload, 'utf8'), publicKeyPem, Buffer.from(signature, 'base64'));
  } catch (error) {
    return false;
  }
}

// hostBridge with the three evidence commands over one stored identity; `calls` records each use.
function fakeBridge(identity) {
  const calls = [];
  const commands = {
    evidence_identity: ({ signerId }) => {
      if (signerId !== null && signerId !== identity.signerId) {
        throw 'The original signing key is required to edit this .vtaly file. Save a copy as ODS or XLSX to continue.';
      }
      return { signerId: identity.signerId, publicSpki: identity.publicKey };
    },
    evidence_sign: ({ signerId, payload }) => {
      if (signerId !== identity.signerId) throw 'The original signing key is required to edit this .vtaly file. Save a copy as ODS or XLSX to continue.';
      return signText(identity.privateKey, payload);
    },
    evidence_verify: ({ publicKey, signature, payload }) => verifyText(publicKey, signature, payload),
  };
  return {
    calls,
    invoke: async (command, args) => {
      calls.push({ command, args });
      return commands[command](args);
    },
  };
}

module.exports = { golden, GOLDEN_PATH, identityFromSeed, signerIdOf, signText, verifyText, fakeBridge };
