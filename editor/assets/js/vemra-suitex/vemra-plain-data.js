// Plain data shared by the suite's modules: the copy that JSON would make,
// built by walking the value (faster on many small records, and no text in between).
(function (root, factory) {
  'use strict';
  const api = factory();
  root.VemraPlainData = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const dropped = (item) => item === undefined || typeof item === 'function' || typeof item === 'symbol';

  // What JSON.parse(JSON.stringify(value)) gives for a defined value.
  function jsonCopy(value) {
    if (typeof value === 'number') return Number.isFinite(value) ? value + 0 : null;
    if (value === null || typeof value !== 'object') return value;
    if (typeof value.toJSON === 'function') return jsonCopy(value.toJSON());
    if (Array.isArray(value)) {
      const copy = new Array(value.length);
      for (let index = 0; index < value.length; index += 1) {
        const item = value[index];
        copy[index] = dropped(item) ? null : jsonCopy(item);
      }
      return copy;
    }
    const copy = {};
    for (const name of Object.keys(value)) {
      const item = value[name];
      if (dropped(item)) continue;
      // An own "__proto__" key stays data, as JSON.parse keeps it.
      if (name === '__proto__') Object.defineProperty(copy, name, { value: jsonCopy(item), enumerable: true, writable: true, configurable: true });
      else copy[name] = jsonCopy(item);
    }
    return copy;
  }

  return Object.freeze({ jsonCopy });
});
