// Settings module part: the module's defaults and what each stored value
// resolves to for the page; author details and font preferences.
(function (root) {
  'use strict';
  const parts = root.VemraSettingsParts || (root.VemraSettingsParts = {});

  const LANGUAGES = Object.freeze(['en', 'hr', 'sl']);
  const INTERFACE_SCALES = Object.freeze([100, 125, 150, 175, 200]);
  const SHEET_ZOOM_LEVELS = Object.freeze(Array.from({ length: 31 }, (_, index) => 50 + index * 5));
  const INITIALS_LIMIT = 12;
  const INITIALS_WORDS = 3;
  const FALLBACK_CREATOR = 'Vemra Kovena';

  function deepFreeze(value) {
    if (value && typeof value === 'object') {
      for (const item of Object.values(value)) deepFreeze(item);
      Object.freeze(value);
    }
    return value;
  }

  const DEFAULTS = deepFreeze({
    ui: {
      language: 'system', appearance: 'system', scale: 100, defaultSheetZoom: 100, measurementUnit: 'in',
      activityTabEnabled: false, currency: { symbol: '€', position: 'after' },
    },
    user: { name: '', initials: '', organization: '', email: '' },
    fonts: { disabled: [] },
    files: { autosaveRecovery: true, autosaveIntervalSeconds: 30, defaultWorkbookFormat: 'vtaly' },
    recent: { limit: 30 },
  });

  const trimmed = (value) => (typeof value === 'string' ? value.trim() : '');

  function systemLanguage(global) {
    const navigator = global && global.navigator;
    const language = navigator && typeof navigator.language === 'string' ? navigator.language.slice(0, 2).toLowerCase() : '';
    return LANGUAGES.includes(language) ? language : 'en';
  }

  function resolveLanguage(raw, global = root) {
    return LANGUAGES.includes(raw) ? raw : systemLanguage(global);
  }

  function systemPrefersDark(global) {
    try {
      return Boolean(global && typeof global.matchMedia === 'function' && global.matchMedia('(prefers-color-scheme: dark)').matches);
    } catch {
      return false;
    }
  }

  function resolveAppearance(raw, global = root) {
    if (raw === 'light' || raw === 'dark') return raw;
    return systemPrefersDark(global) ? 'dark' : 'light';
  }

  function allowedNumber(raw, allowed) {
    const number = typeof raw === 'string' && raw.trim() !== '' ? Number(raw) : raw;
    return allowed.includes(number) ? number : 100;
  }
  const resolveInterfaceScale = (raw) => allowedNumber(raw, INTERFACE_SCALES);
  const resolveSheetZoom = (raw) => allowedNumber(raw, SHEET_ZOOM_LEVELS);

  function normalizeProfile(value) {
    const source = value && typeof value === 'object' ? value : {};
    const name = trimmed(source.name);
    const initials = trimmed(source.initials) || name.split(/\s+/).filter(Boolean).slice(0, INITIALS_WORDS)
      .map((word) => word.charAt(0).toUpperCase()).join('');
    return {
      name,
      initials: initials.slice(0, INITIALS_LIMIT),
      organization: trimmed(source.organization),
      email: trimmed(source.email),
    };
  }

  function metadataFromProfile(profile, fallbackCreator) {
    const details = normalizeProfile(profile);
    const creator = details.name || trimmed(fallbackCreator) || FALLBACK_CREATOR;
    return {
      creator, lastModifiedBy: creator, initialCreator: creator,
      initials: details.initials, organization: details.organization, email: details.email,
    };
  }

  function normalizeFontPrefs(value) {
    const list = value && typeof value === 'object' && Array.isArray(value.disabled) ? value.disabled : [];
    const seen = new Set();
    const disabled = [];
    for (const family of list.map(trimmed)) {
      if (!family || seen.has(family.toLowerCase())) continue;
      seen.add(family.toLowerCase());
      disabled.push(family);
    }
    return { disabled };
  }

  function fontIsActive(family, prefs) {
    const name = trimmed(family).toLowerCase();
    if (!name) return false;
    return !normalizeFontPrefs(prefs).disabled.some((disabled) => disabled.toLowerCase() === name);
  }

  function filterFontCatalog(catalog, prefs, documentFonts) {
    const used = new Set((Array.isArray(documentFonts) ? documentFonts : []).map((family) => trimmed(family).toLowerCase()));
    return (Array.isArray(catalog) ? catalog : []).filter((entry) => {
      const family = entry && typeof entry === 'object' ? entry.family : entry;
      return fontIsActive(family, prefs) || used.has(trimmed(family).toLowerCase());
    });
  }

  parts.resolve = Object.freeze({
    LANGUAGES, INTERFACE_SCALES, SHEET_ZOOM_LEVELS, DEFAULTS, deepFreeze,
    resolveLanguage, resolveAppearance, resolveInterfaceScale, resolveSheetZoom,
    normalizeProfile, metadataFromProfile, normalizeFontPrefs, fontIsActive, filterFontCatalog,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
