// UI runtime part: saved gradients in local storage, newest first, at most 24;
// what storage holds is normalised and checked before use.
(function (root) {
  'use strict';
  const parts = root.VemraUIParts || (root.VemraUIParts = {});
  const gradient = parts.gradient;

  const STORAGE_KEY = 'vemra.suitex.gradient-presets.v1';
  const MAX_PRESETS = 24;
  const ALL_TYPES = Object.freeze(['linear', 'radial', 'diamond']);
  const ID_PATTERN = /^gradient-\d+-[a-z0-9]{5}$/;

  // The gradient's own fields, normalised; the angle reduced to 0..360 with one decimal.
  function presetData(style) {
    const s = gradient.ensureStyle(style, '#ffffff', { types: ALL_TYPES });
    const angle = Math.round((((s.gradientAngle % 360) + 360) % 360) * 10) / 10;
    return {
      gradientType: s.gradientType,
      gradientAngle: angle >= 360 ? 0 : angle,
      gradientShape: s.gradientShape,
      gradientCenterX: s.gradientCenterX,
      gradientCenterY: s.gradientCenterY,
      gradientRadiusX: s.gradientRadiusX,
      gradientRadiusY: s.gradientRadiusY,
      gradientStops: s.gradientStops,
    };
  }

  const storageOf = (storage) => storage || (() => {
    try {
      return root.localStorage || null;
    } catch {
      return null;
    }
  })();

  function readPresets({ storage, key = STORAGE_KEY } = {}) {
    try {
      const list = JSON.parse(storageOf(storage).getItem(key) || '[]');
      if (!Array.isArray(list)) return [];
      return list
        .filter((entry) => entry && typeof entry.id === 'string' && ID_PATTERN.test(entry.id) && entry.data && typeof entry.data === 'object')
        .slice(0, MAX_PRESETS)
        .map((entry) => ({ id: entry.id, data: presetData(entry.data) }));
    } catch {
      return [];
    }
  }

  function writePresets(list, { storage, key = STORAGE_KEY } = {}) {
    try {
      storageOf(storage).setItem(key, JSON.stringify(list));
    } catch {
      // A full or refused storage keeps the list it had.
    }
  }

  const randomPart = () => Array.from({ length: 5 }, () => Math.floor(Math.random() * 36).toString(36)).join('');

  // Stores the style's gradient at the front unless an identical one is saved.
  function savePreset(style, options = {}) {
    const list = readPresets(options);
    const data = presetData(style);
    const text = JSON.stringify(data);
    if (list.some((entry) => JSON.stringify(entry.data) === text)) return list;
    const now = Number.isFinite(options.now) ? options.now : Date.now();
    const next = [{ id: `gradient-${Math.floor(now)}-${(options.random || randomPart)()}`, data }, ...list].slice(0, MAX_PRESETS);
    writePresets(next, options);
    return next;
  }

  function deletePreset(id, options = {}) {
    const next = readPresets(options).filter((entry) => entry.id !== id);
    writePresets(next, options);
    return next;
  }

  parts.gradientPresets = Object.freeze({ STORAGE_KEY, MAX_PRESETS, presetData, readPresets, savePreset, deletePreset });
})(typeof globalThis !== 'undefined' ? globalThis : this);
