// The page's way to the host's signing identity: the private key stays in the
// host, the page only asks for the public part, a signature or a verdict.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  // Without the shell's bridge there is no identity, and the package layer
  // must see that the forwarder is absent.
  if (!api) return;
  root.VemraDesktopEvidence = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const bridge = root.hostBridge;
  if (!bridge || typeof bridge.invoke !== 'function') return null;

  // A failed command rejects with the host's own message text, passed on as it is.
  const invoke = (command, args) => Promise.resolve(bridge.invoke(command, args));

  return Object.freeze({
    identity: (wantedSignerId) =>
      invoke('evidence_identity', { signerId: wantedSignerId ? String(wantedSignerId) : null }),
    sign: (signerId, payload) =>
      invoke('evidence_sign', { signerId: String(signerId), payload: String(payload) }),
    verify: (publicKey, signature, payload) =>
      invoke('evidence_verify', {
        publicKey: String(publicKey),
        signature: String(signature),
        payload: String(payload),
      }),
  });
});
