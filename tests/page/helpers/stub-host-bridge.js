'use strict';
// A stand-in for the shell's hostBridge, installed before the page's scripts:
// the native commands answered from memory, every call recorded.
// Runs inside the page; configured through its options. A test may answer a
// command its own way by setting window.__stubHostAnswers[command] to a value
// or a function of the arguments. Byte arguments are recorded by their length.
function installStubHostBridge(options) {
  const isBytes = (value) => value instanceof ArrayBuffer || ArrayBuffer.isView(value);
  const recordable = (args) => {
    if (args === undefined) return null;
    const copy = {};
    for (const [key, value] of Object.entries(args)) copy[key] = isBytes(value) ? { byteLength: value.byteLength } : value;
    return JSON.parse(JSON.stringify(copy));
  };
  const calls = [];
  const listeners = new Map();
  let preferences = options && options.preferences ? options.preferences : null;
  const recent = [];
  const answers = {
    pick_workbook: () => null,
    open_recent_workbook: () => null,
    launch_workbook: () => (options && options.launch) || null,
    pick_save: () => null,
    write_workbook: () => null,
    list_recent_workbooks: () => recent.slice(),
    record_recent_workbook: () => null,
    set_workbook_dirty: () => null,
    finish_close: () => null,
    prepare_print: (args) => ({ printer: args.pdf === true ? 'Print to File' : null }),
    preferences_read: () => (preferences === null ? null : JSON.parse(JSON.stringify(preferences))),
    preferences_write: (args) => {
      preferences = JSON.parse(JSON.stringify(args.settings));
      return null;
    },
    unreadable_settings: () => (options && options.unreadableSettings) || null,
    evidence_identity: () => ({ publicSpki: '', signerId: '000000000000000000000000' }),
    evidence_sign: () => '',
    evidence_verify: () => false,
    clipboard_read_text: () => '',
    // The text clipboard_read_text answers, as clipboard_read carries it.
    clipboard_read: (args) => {
      const own = window.__stubHostAnswers && window.__stubHostAnswers.clipboard_read_text;
      const text = own === undefined ? '' : typeof own === 'function' ? own(args) : own;
      return text ? { flavour: 'text', content: new TextEncoder().encode(text) } : { flavour: 'none' };
    },
    clipboard_write_text: () => null,
    open_external_url: () => true,
  };
  const failures = (options && options.failures) || {};
  window.hostBridge = Object.freeze({
    invoke(command, args) {
      calls.push({ command, args: recordable(args) });
      if (Object.prototype.hasOwnProperty.call(failures, command)) return Promise.reject(failures[command]);
      const own = window.__stubHostAnswers && window.__stubHostAnswers[command];
      const answer = own === undefined ? answers[command] : typeof own === 'function' ? own : () => own;
      if (!answer) return Promise.reject('Unknown command: ' + command);
      return Promise.resolve(answer(args || {}));
    },
    listen(event, handler) {
      if (!listeners.has(event)) listeners.set(event, []);
      listeners.get(event).push(handler);
      return () => {};
    },
  });
  Object.defineProperty(window, '__stubHost', {
    value: Object.freeze({
      calls: () => JSON.parse(JSON.stringify(calls)),
      emit(event, payload) {
        for (const handler of listeners.get(event) || []) handler(payload);
      },
    }),
  });
}

module.exports = { installStubHostBridge };
