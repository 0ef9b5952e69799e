// JSON text the host can read: JSON.stringify escapes a lone surrogate
// (\ud800 to \udfff alone), which the host's reader refuses; each becomes
// U+FFFD. The host also runs this file before its bridge, which uses it on
// every call; the page uses it on the JSON it sends as bytes.
(function (root) {
  'use strict';
  if (root.VemraWellFormedJson) return;
  // An odd run of backslashes before "u" means the escape is real, not escaped text.
  const SURROGATE_ESCAPE = /(\\+)u(d[89a-f][0-9a-f]{2})/g;

  function wellFormedJson(text) {
    if (text.indexOf('\\ud') < 0) return text;
    return text.replace(SURROGATE_ESCAPE, (match, slashes) => (slashes.length % 2 === 1 ? slashes + 'ufffd' : match));
  }

  root.VemraWellFormedJson = Object.freeze({ wellFormedJson });
})(typeof globalThis !== 'undefined' ? globalThis : this);
