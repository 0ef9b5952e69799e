// UI runtime part: the hash that protection stores for a password, and the
// check of a typed password against it.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});

  const DIGEST_UNAVAILABLE = 'Password protection is unavailable: this window offers no secure hashing.';
  const FALLBACK_PREFIX = 'fallback-';
  const FNV_OFFSET = 0x811c9dc5;
  const FNV_PRIME = 0x01000193;

  const textOf = (value) => (value === null || value === undefined ? '' : String(value));

  // A weaker hash is never made: without the digest, protection refuses.
  async function protectionPasswordHash(text) {
    const password = textOf(text);
    if (password === '') return '';
    const subtle = root.crypto && root.crypto.subtle;
    if (!subtle || typeof subtle.digest !== 'function') throw new Error(DIGEST_UNAVAILABLE);
    const digest = await subtle.digest('SHA-256', new TextEncoder().encode(password));
    return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
  }

  // Hashes of this form may come with older workbooks; they are only ever checked.
  function fallbackHash(password) {
    let hash = FNV_OFFSET;
    for (let i = 0; i < password.length; i += 1) {
      hash ^= password.charCodeAt(i);
      hash = Math.imul(hash, FNV_PRIME) >>> 0;
    }
    return FALLBACK_PREFIX + hash.toString(16).padStart(8, '0');
  }

  async function verifyProtectionPassword(text, hash) {
    const password = textOf(text);
    const stored = textOf(hash);
    if (stored === '') return password === '';
    if (stored.startsWith(FALLBACK_PREFIX)) return fallbackHash(password) === stored;
    return (await protectionPasswordHash(password)) === stored;
  }

  parts.protection = Object.freeze({ protectionPasswordHash, verifyProtectionPassword });
})(typeof globalThis !== 'undefined' ? globalThis : this);
