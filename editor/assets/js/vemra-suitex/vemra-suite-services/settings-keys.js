// Suite services part: dotted setting keys, copies, and the merge of a stored
// settings document over the defaults, with each stored value checked against
// the type its setting has.
(function (root) {
  'use strict';
  const parts = root.VemraSuiteServicesParts || (root.VemraSuiteServicesParts = {});

  const KEY_LIMIT = 160;
  const FORBIDDEN_PARTS = new Set(['__proto__', 'prototype', 'constructor']);
  const INVALID_KEY = 'Invalid suite setting key.';
  // Settings without a store default still have a type.
  const UNDEFAULTED_TYPES = Object.freeze({ 'ui.activityTabEnabled': 'boolean', 'ui.currency': 'object' });

  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const isPlainObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

  // A deep JSON copy that never carries a key able to reach a prototype.
  function copyValue(value) {
    if (value === undefined) return undefined;
    return JSON.parse(JSON.stringify(value), (key, item) => (FORBIDDEN_PARTS.has(key) ? undefined : item));
  }

  function normalizeKey(key) {
    const text = String(key === null || key === undefined ? '' : key).trim().replace(/^\.+|\.+$/g, '');
    if (!text || text.length > KEY_LIMIT) throw new Error(INVALID_KEY);
    const segments = text.split('.');
    if (segments.some((segment) => segment === '' || FORBIDDEN_PARTS.has(segment))) throw new Error(INVALID_KEY);
    return segments.join('.');
  }

  function typeOf(value) {
    if (Array.isArray(value)) return 'list';
    if (value === null) return 'null';
    if (typeof value === 'number') return Number.isFinite(value) ? 'number' : 'non-finite';
    return typeof value;
  }

  // Defaults copied, stored values laid over them; objects merge, lists and
  // everything else replace. A stored value of the wrong type keeps the default.
  function mergeDefaults(defaults, stored, path = '') {
    const result = copyValue(isPlainObject(defaults) ? defaults : {});
    if (!isPlainObject(stored)) return result;
    for (const key of Object.keys(stored)) {
      if (FORBIDDEN_PARTS.has(key)) continue;
      const value = stored[key];
      const here = path ? path + '.' + key : key;
      const fallback = isPlainObject(defaults) && hasOwn(defaults, key) ? defaults[key] : undefined;
      if (isPlainObject(fallback) && isPlainObject(value)) {
        result[key] = mergeDefaults(fallback, value, here);
        continue;
      }
      const expected = fallback !== undefined ? typeOf(fallback) : UNDEFAULTED_TYPES[here];
      if (expected === 'object' ? isPlainObject(value) : !expected || typeOf(value) === expected) result[key] = copyValue(value);
      else if (fallback === undefined) delete result[key];
    }
    return result;
  }

  function readPath(document, key) {
    let node = document;
    for (const segment of key.split('.')) {
      if (!isPlainObject(node) || !hasOwn(node, segment)) return undefined;
      node = node[segment];
    }
    return node;
  }

  function writePath(document, key, value) {
    const segments = key.split('.');
    const last = segments.pop();
    let node = document;
    for (const segment of segments) {
      if (!isPlainObject(node[segment])) node[segment] = {};
      node = node[segment];
    }
    node[last] = copyValue(value);
  }

  function deletePath(document, key) {
    const segments = key.split('.');
    const last = segments.pop();
    const parent = segments.length ? readPath(document, segments.join('.')) : document;
    if (isPlainObject(parent)) delete parent[last];
  }

  parts.settingsKeys = Object.freeze({ INVALID_KEY, isPlainObject, copyValue, normalizeKey, mergeDefaults, readPath, writePath, deletePath });
})(typeof globalThis !== 'undefined' ? globalThis : this);
