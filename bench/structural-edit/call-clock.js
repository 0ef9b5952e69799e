// Adds the time spent in calls of a method to a table of times, under a label
// (text, or a function giving one per call). Loaded by the bench in Node and
// as an init script in the editor page.
(function (root) {
  'use strict';
  function clock(times, label, object, name) {
    const original = object[name];
    object[name] = function (...args) {
      const start = performance.now();
      try {
        return original.apply(this, args);
      } finally {
        const key = typeof label === 'function' ? label() : label;
        times[key] = (times[key] || 0) + performance.now() - start;
      }
    };
  }

  const api = Object.freeze({ clock });
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.VemraBenchClock = api;
})(typeof globalThis !== 'undefined' ? globalThis : this);
