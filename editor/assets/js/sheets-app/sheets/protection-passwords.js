// Checking a typed password against a sheet's stored protection: the SHA-256
// hexadecimal hash this program writes, the Base64 form of older workbooks, and
// the 16-bit hash that XLSX files carry.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const SHA256_HEX = /^[0-9a-f]{64}$/i;
  const LEGACY_HASH_KEY = 0xce4b;
  const LEGACY_LOW_BITS = 0x7fff;
  const LEGACY_ROTATE = 15;

  // The spreadsheet legacy hash, as upper-case hexadecimal without leading zeros.
  function legacyPasswordHash(password) {
    const text = String(password);
    let hash = 0;
    for (let index = 0; index < text.length; index += 1) {
      let value = text.charCodeAt(index) << (index + 1);
      const rotated = value >>> LEGACY_ROTATE;
      value &= LEGACY_LOW_BITS;
      hash ^= value | rotated;
    }
    hash ^= text.length;
    hash ^= LEGACY_HASH_KEY;
    return (hash >>> 0).toString(16).toUpperCase();
  }

  // Base64 of the text's UTF-8 bytes.
  function base64Utf8(text) {
    const bytes = new TextEncoder().encode(String(text));
    let binary = '';
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return root.btoa(binary);
  }

  const storedText = (value) => (typeof value === 'string' ? value : '');

  // Which password a protection record asks for: "none", "advanced" (the newer
  // XLSX hash this program cannot check) or "password".
  function protectionPasswordKind(protection) {
    const record = protection && typeof protection === 'object' ? protection : {};
    if (storedText(record.passwordHash) || storedText(record.xlsxPasswordHash)) return 'password';
    const advanced = record.xlsxAdvancedPassword;
    if (advanced && typeof advanced === 'object' && storedText(advanced.hashValue)) return 'advanced';
    return 'none';
  }

  // `sha256Hex(text)` answers a promise of the lower-case hexadecimal digest; it may throw.
  async function sheetPasswordMatches(protection, answer, sha256Hex) {
    const record = protection && typeof protection === 'object' ? protection : {};
    const stored = storedText(record.passwordHash);
    if (stored) {
      if (SHA256_HEX.test(stored)) return (await sha256Hex(String(answer))) === stored.toLowerCase();
      return base64Utf8(answer) === stored;
    }
    const legacy = storedText(record.xlsxPasswordHash);
    return Boolean(legacy) && legacyPasswordHash(answer) === legacy.toUpperCase();
  }

  parts.push(function installProtectionPasswords(app) {
    app.legacyPasswordHash = legacyPasswordHash;
    app.protectionPasswordKind = protectionPasswordKind;
    app.sheetPasswordMatches = sheetPasswordMatches;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
