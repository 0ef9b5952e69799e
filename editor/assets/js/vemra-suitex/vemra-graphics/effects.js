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
  // The preset whose values fill the parameters a custom or unknown setting lacks.
  const FALLBACK_PRESETS = Object.freeze({ shadow: 'medium', glow: 'medium', reflection: 'half' });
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

  const round = (value, places) => Number(Number(value).toFixed(places));
  const numberOr = (value, fallback) => (value !== null && value !== '' && value !== undefined && Number.isFinite(Number(value)) ? Number(value) : fallback);
  const hexOr = (value, fallback) => (/^#[0-9a-f]{6}$/i.test(String(value)) ? String(value) : fallback);

  function rgba(hex, opacity) {
    const value = parseInt(hex.slice(1), 16);
    return `rgba(${(value >> 16) & 255}, ${(value >> 8) & 255}, ${value & 255}, ${round(opacity, 3)})`;
  }

  // Stored parameters, with a preset's own values (the family's middle one for custom or unknown) filling gaps.
  function familyValues(family, object, name) {
    const base = PRESETS[family][name] || PRESETS[family][FALLBACK_PRESETS[family]];
    return Object.fromEntries(Object.entries(base).map(([key, fallback]) => [key, numberOr(object[key], fallback)]));
  }

  function normalizeShadowStyle(object = {}) {
    const name = String(object.effectShadow || 'none');
    if (name === 'none') return null;
    const values = familyValues('shadow', object, name);
    return { name, color: hexOr(object.shadowColor, '#101828'), angle: numberOr(object.shadowAngle, 90), distance: values.shadowDistance, blur: values.shadowBlur, opacity: values.shadowOpacity };
  }

  function normalizeAdvancedEffects(object = {}) {
    const glowName = String(object.effectGlow || 'none');
    const reflectionName = String(object.effectReflection || 'none');
    const glow = glowName === 'none' ? null : familyValues('glow', object, glowName);
    const reflection = reflectionName === 'none' ? null : familyValues('reflection', object, reflectionName);
    return {
      glow: glow && { color: hexOr(object.glowColor, '#5b8def'), radius: glow.glowRadius, opacity: glow.glowOpacity },
      softEdges: Math.min(50, Math.max(0, numberOr(object.softEdges, 0))),
      reflection: reflection && { distance: reflection.reflectionDistance, opacity: reflection.reflectionOpacity, blur: reflection.reflectionBlur, size: reflection.reflectionSize },
    };
  }

  // The CSS of an object's effects at `zoom`: one filter chain in the order
  // shadow, glow, soft edges, and the reflection as a mirrored, masked copy.
  function objectEffectStyles(object, zoom = 1) {
    if (!allowsEffects(object)) return { filter: '', reflection: '' };
    const chain = [];
    const shadow = normalizeShadowStyle(object);
    if (shadow && shadow.opacity > 0) {
      const turn = (shadow.angle * Math.PI) / 180;
      chain.push(`drop-shadow(${round(Math.cos(turn) * shadow.distance * zoom, 2)}px ${round(Math.sin(turn) * shadow.distance * zoom, 2)}px ${round(shadow.blur * zoom, 2)}px ${rgba(shadow.color, shadow.opacity / 100)})`);
    }
    const { glow, softEdges, reflection } = normalizeAdvancedEffects(object);
    if (glow && glow.radius > 0 && glow.opacity > 0) chain.push(`drop-shadow(0px 0px ${round(glow.radius * zoom, 2)}px ${rgba(glow.color, glow.opacity / 100)})`);
    if (softEdges > 0) chain.push(`blur(${round(softEdges * 0.08 * zoom, 2)}px)`);
    if (!reflection || reflection.opacity <= 0) return { filter: chain.join(' '), reflection: '' };
    const start = Math.min(95, Math.max(5, 100 - reflection.size));
    return {
      filter: chain.join(' '),
      reflection: `below ${round(reflection.distance, 2)}px linear-gradient(transparent ${start}%, rgba(0, 0, 0, ${round(reflection.opacity / 100, 3)}))`,
    };
  }

  function applyObjectEffectStyles(element, object, zoom = 1) {
    const styles = objectEffectStyles(object, zoom);
    element.style.filter = styles.filter;
    element.style.setProperty('-webkit-box-reflect', styles.reflection);
  }

  parts.effects = Object.freeze({ normalizeShadowStyle, normalizeAdvancedEffects, objectEffectStyles, applyObjectEffectStyles, shadowPresetPatch, glowPresetPatch, reflectionPresetPatch, shadowDetailPatch, advancedEffectDetailPatch, allowsEffects });
})(typeof globalThis !== 'undefined' ? globalThis : this);
