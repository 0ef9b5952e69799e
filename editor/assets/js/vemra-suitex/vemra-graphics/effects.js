// Graphics runtime: the record patches of the shadow, glow, soft-edge and
// reflection settings: presets set their family's name and parameters, a
// changed parameter makes its family custom.
(function (root) {
  'use strict';
  const parts = (root.VemraGraphicsParts = root.VemraGraphicsParts || {});

  const PRESETS = Object.freeze({
    shadow: { soft: { shadowDistance: 3, shadowBlur: 6, shadowOpacity: 18 }, medium: { shadowDistance: 7, shadowBlur: 12, shadowOpacity: 24 }, strong: { shadowDistance: 12, shadowBlur: 20, shadowOpacity: 32 } },
    glow: { soft: { glowRadius: 4, glowOpacity: 25 }, medium: { glowRadius: 8, glowOpacity: 38 }, strong: { glowRadius: 14, glowOpacity: 52 } },
    reflection: {
      tight: { reflectionDistance: 2, reflectionOpacity: 28, reflectionBlur: 0, reflectionSize: 42 },
      half: { reflectionDistance: 4, reflectionOpacity: 24, reflectionBlur: 1, reflectionSize: 58 },
      full: { reflectionDistance: 6, reflectionOpacity: 20, reflectionBlur: 2, reflectionSize: 82 },
    },
  });
  const NAME_KEYS = Object.freeze({ shadow: 'effectShadow', glow: 'effectGlow', reflection: 'effectReflection' });
  // Parameter key → [family or '' for soft edges, min, max].
  const DETAILS = Object.freeze({
    shadowAngle: ['shadow', 0, 359],
    shadowDistance: ['shadow', 0, 100],
    shadowBlur: ['shadow', 0, 100],
    shadowOpacity: ['shadow', 0, 100],
    glowRadius: ['glow', 0, 100],
    glowOpacity: ['glow', 0, 100],
    softEdges: ['', 0, 50],
    reflectionDistance: ['reflection', 0, 100],
    reflectionOpacity: ['reflection', 0, 100],
    reflectionBlur: ['reflection', 0, 40],
    reflectionSize: ['reflection', 5, 100],
  });
  const COLOR_KEYS = Object.freeze({ shadowColor: 'shadow', glowColor: 'glow' });
  const NO_EFFECT_TYPES = new Set(['qr', 'barcode']);

  // None sets only the name; a shadow preset also turns the angle back to 90.
  function effectPresetPatch(family, name) {
    const table = PRESETS[family];
    if (!table) return null;
    if (name === 'none') return { [NAME_KEYS[family]]: 'none' };
    if (!table[name]) return null;
    return { [NAME_KEYS[family]]: name, ...table[name], ...(family === 'shadow' ? { shadowAngle: 90 } : {}) };
  }

  const shadowPresetPatch = (name) => effectPresetPatch('shadow', name);
  const glowPresetPatch = (name) => effectPresetPatch('glow', name);
  const reflectionPresetPatch = (name) => effectPresetPatch('reflection', name);

  // One parameter (or colour) changed: the value bounded, its family made custom.
  function advancedEffectDetailPatch(key, value) {
    if (COLOR_KEYS[key]) return /^#[0-9a-f]{6}$/i.test(String(value)) ? { [key]: String(value).toLowerCase(), [NAME_KEYS[COLOR_KEYS[key]]]: 'custom' } : null;
    const detail = DETAILS[key];
    const number = Number(value);
    if (!detail || !Number.isFinite(number)) return null;
    const [family, min, max] = detail;
    const patch = { [key]: Math.min(max, Math.max(min, number)) };
    if (family) patch[NAME_KEYS[family]] = 'custom';
    return patch;
  }

  const shadowDetailPatch = advancedEffectDetailPatch;
  const allowsEffects = (object) => Boolean(object) && !NO_EFFECT_TYPES.has(object.type);

  parts.effects = Object.freeze({ shadowPresetPatch, glowPresetPatch, reflectionPresetPatch, shadowDetailPatch, advancedEffectDetailPatch, allowsEffects });
})(typeof globalThis !== 'undefined' ? globalThis : this);
