(function () {
  'use strict';
  // The page's channel to the host: invoke(command, args) answers a promise
  // with the JSON reply, or rejects with the host's plain text.
  if (window.hostBridge) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.hostBridge;
  // Filled in by the host for each window: only messages that carry the key
  // are answered, so other frames' messages are not.
  const channelKey = '@CHANNEL_KEY@';
  const messageLimit = Number('@MESSAGE_LIMIT@');
  const listeners = new Map();
  // JSON.stringify escapes exactly the lone surrogates; an odd run of
  // backslashes before "u" means the escape is real, not escaped text.
  const surrogateEscape = /(\\+)u(d[89a-f][0-9a-f]{2})/g;

  function wellFormed(text) {
    if (text.indexOf('\\ud') < 0) return text;
    return text.replace(surrogateEscape, function (match, slashes) {
      return slashes.length % 2 === 1 ? slashes + 'ufffd' : match;
    });
  }

  function invoke(command, args) {
    if (!handler) return Promise.reject('The host is not available.');
    let message;
    try {
      message = wellFormed(JSON.stringify({ command: String(command), args: args === undefined ? {} : args }));
    } catch (error) {
      return Promise.reject(String(error && error.message ? error.message : error));
    }
    if (message.length > messageLimit) return Promise.reject('This request is too large for the host; nothing was done.');
    return handler.postMessage(channelKey + message).then(
      (reply) => (typeof reply === 'string' && reply !== '' ? JSON.parse(reply) : null),
      (error) => { throw error instanceof Error ? error.message : String(error); }
    );
  }

  function listen(event, callback) {
    const name = String(event);
    if (typeof callback !== 'function') throw new TypeError('listen needs a function');
    if (!listeners.has(name)) listeners.set(name, new Set());
    listeners.get(name).add(callback);
    return function unlisten() { listeners.get(name).delete(callback); };
  }

  function emit(event, payload) {
    const callbacks = listeners.get(String(event));
    if (!callbacks) return;
    for (const callback of Array.from(callbacks)) {
      try {
        callback({ event: String(event), payload: payload });
      } catch (error) {
        console.error(error);
      }
    }
  }

  const bridge = { invoke: invoke, listen: listen };
  Object.defineProperty(bridge, '__emit', { value: emit });
  Object.freeze(bridge);
  Object.defineProperty(window, 'hostBridge', { value: bridge, enumerable: true });
})();
