// Activity Author part: the id filter every id written by the Author passes,
// and unique ids made by numbered suffixes.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});

  const ID_LIMIT = 96;

  function filterId(value, limit = ID_LIMIT) {
    const text = String(value ?? '')
      .trim()
      .toLowerCase()
      .replace(/[^a-z0-9._-]+/g, '-')
      .replace(/^-+|-+$/g, '');
    return text.slice(0, limit).replace(/-+$/g, '');
  }

  // base, then base-2, base-3, ... until none of `taken` has it.
  function uniqueId(base, taken) {
    const used = taken instanceof Set ? taken : new Set(taken);
    if (!used.has(base)) return base;
    for (let number = 2; ; number += 1) {
      const candidate = `${base}-${number}`;
      if (!used.has(candidate)) return candidate;
    }
  }

  parts.ids = Object.freeze({ filterId, uniqueId, ID_LIMIT });
})(typeof globalThis !== 'undefined' ? globalThis : this);
