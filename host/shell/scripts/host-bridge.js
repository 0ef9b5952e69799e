(function () {
  'use strict';
  // The page's channel to the host: invoke(command, args) answers a promise
  // with the JSON reply, or rejects with the host's plain text. Byte values
  // (an ArrayBuffer or a typed array) at the top level of the arguments, and
  // the host's byte replies, travel beside the JSON text, never Base64 inside
  // it: the shell's web-process extension moves them as memory files, each
  // under a one-time name (the message channel turns an ArrayBuffer into an
  // empty object); the page receives Uint8Array.
  // The extension's functions, taken before any page script runs and removed
  // from the page's reach.
  const byteChannel = window['@BYTE_CHANNEL@'];
  delete window['@BYTE_CHANNEL@'];
  if (window.hostBridge) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.hostBridge;
  // Filled in by the host for each window: only messages that carry the key
  // are answered, so other frames' messages are not.
  const channelKey = '@CHANNEL_KEY@';
  const messageLimit = Number('@MESSAGE_LIMIT@');
  const listeners = new Map();
  // Run by the host just before this script, and taken before any page script runs.
  const wellFormedJson = window.VemraWellFormedJson.wellFormedJson;

  const isBytes = (value) => value instanceof ArrayBuffer || ArrayBuffer.isView(value);
  const byteLimit = Number('@BYTE_LIMIT@');
  const refusedBytes = 'The bytes of this request could not be read; nothing was done.';
  const tooLarge = 'This request is too large for the host; nothing was done.';
  const unreadableReply = 'The host\'s reply could not be read.';

  // Calls one of the extension's functions with a callback that answers
  // (refusal text or null, value); answers a promise of the value.
  function viaChannel(method, first, second, refused) {
    return new Promise(function (resolve, reject) {
      if (!byteChannel) {
        reject(refused);
        return;
      }
      byteChannel[method](first, second, function (refusal, value) {
        if (refusal === null) resolve(value);
        else reject(String(refusal));
      });
    });
  }

  function keyed(command, args) {
    return channelKey + wellFormedJson(JSON.stringify({ command: command, args: args }));
  }

  // A byte value goes to the host in a memory file; answers the name the
  // call takes it by.
  function upload(value) {
    const bytes = value instanceof ArrayBuffer ? new Uint8Array(value) : new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    if (bytes.byteLength > byteLimit) return Promise.reject(tooLarge);
    return viaChannel('send', channelKey, bytes, refusedBytes);
  }

  // The arguments without their byte values, and those values by key.
  function splitBytes(args) {
    const plain = {};
    const binary = {};
    let count = 0;
    for (const key of Object.keys(args)) {
      if (isBytes(args[key])) {
        binary[key] = args[key];
        count += 1;
      } else {
        plain[key] = args[key];
      }
    }
    return { plain: plain, binary: count > 0 ? binary : null };
  }

  async function uploadAll(binary) {
    const names = {};
    for (const key of Object.keys(binary)) names[key] = await upload(binary[key]);
    return names;
  }

  async function readReply(reply) {
    if (typeof reply === 'string') return reply !== '' ? JSON.parse(reply) : null;
    if (!reply || typeof reply.json !== 'string') return null;
    const value = JSON.parse(reply.json);
    for (const key of Object.keys(reply.binary || {})) {
      // Whatever the refusal, the page learns only that the reply did not come.
      const buffer = await viaChannel('fetch', channelKey, String(reply.binary[key]), unreadableReply).catch(() => {
        throw unreadableReply;
      });
      value[key] = new Uint8Array(buffer);
    }
    return value;
  }

  function rejectedText(error) {
    throw error instanceof Error ? error.message : String(error);
  }

  function invoke(command, args) {
    if (!handler) return Promise.reject('The host is not available.');
    const given = args === undefined || args === null || typeof args !== 'object' || Array.isArray(args) ? null : splitBytes(args);
    let message;
    try {
      message = keyed(String(command), args === undefined ? {} : given ? given.plain : args);
    } catch (error) {
      return Promise.reject(String(error && error.message ? error.message : error));
    }
    if (message.length - channelKey.length > messageLimit) return Promise.reject(tooLarge);
    if (!given || !given.binary) return handler.postMessage(message).then(readReply, rejectedText);
    return uploadAll(given.binary)
      .then((names) => handler.postMessage({ call: message, uploads: names }), rejectedText)
      .then(readReply, rejectedText);
  }

  function listen(event, callback) {
    const name = String(event);
    if (typeof callback !== 'function') throw new TypeError('listen needs a function');
    if (!listeners.has(name)) listeners.set(name, new Set());
    listeners.get(name).add(callback);
    return function unlisten() { listeners.get(name).delete(callback); };
  }

  // Answers how many listeners took the event, so the host learns that the page heard it.
  function emit(event, payload) {
    const callbacks = listeners.get(String(event));
    let heard = 0;
    if (!callbacks) return heard;
    for (const callback of Array.from(callbacks)) {
      try {
        callback({ event: String(event), payload: payload });
        heard += 1;
      } catch (error) {
        console.error(error);
      }
    }
    return heard;
  }

  const bridge = { invoke: invoke, listen: listen };
  Object.defineProperty(bridge, '__emit', { value: emit });
  Object.freeze(bridge);
  Object.defineProperty(window, 'hostBridge', { value: bridge, enumerable: true });
})();
