// Which addresses a cell link may hold: web addresses with a host name, and
// e-mail addresses with exactly one at-sign.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MAILTO = /^mailto:/i;
  // The scheme, then a host name right after the two slashes.
  const WEB = /^https?:\/\/[^/\\\s?#]/i;

  function validMailto(address) {
    if (/[\r\n]/.test(address)) return false;
    const mailbox = address.slice('mailto:'.length).split('?')[0];
    const pieces = mailbox.split('@');
    if (pieces.length !== 2) return false;
    return pieces.every((piece) => piece.length > 0 && !/\s/.test(piece));
  }

  function validWeb(address) {
    if (!WEB.test(address) || typeof root.URL !== 'function') return false;
    try {
      return new root.URL(address).hostname.length > 0;
    } catch {
      return false;
    }
  }

  function validHyperlinkAddress(address) {
    const text = typeof address === 'string' ? address : '';
    return MAILTO.test(text) ? validMailto(text) : validWeb(text);
  }

  parts.push(function installHyperlinkAddress(app) {
    app.validHyperlinkAddress = validHyperlinkAddress;
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
