// Work that should run as its own task, as soon as the current one ends: a
// message task starts at once, where setTimeout would wait at least 4 ms once
// nested.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  parts.push(function installTaskQueue(app) {
    // A queue whose post(fn) runs fn as a new task (the last one posted, once);
    // close() ends it.
    app.newTaskQueue = function () {
      if (typeof app.root.MessageChannel !== 'function') return { post: (fn) => app.root.setTimeout(fn, 0), close() {} };
      const channel = new app.root.MessageChannel();
      let next = null;
      channel.port1.onmessage = () => next();
      return {
        post(fn) {
          next = fn;
          channel.port2.postMessage(null);
        },
        close() {
          channel.port1.close();
        },
      };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
