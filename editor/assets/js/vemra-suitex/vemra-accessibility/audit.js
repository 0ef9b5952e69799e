// Accessibility layer: the audit of floating objects (names, descriptions,
// media alternatives, captions, contrast) and of the document language.
(function (root) {
  'use strict';
  const parts = root.VemraAccessibilityParts;
  const { contrastRatio } = parts.contrast;

  const DESCRIBED_TYPES = new Set(['image', 'picture', 'shape', 'chart', 'table', 'qr', 'qrcode', 'barcode']);
  const MEDIA_TYPES = new Set(['audio', 'video']);
  const LANGUAGE_TAG = /^[A-Za-z]{2,3}(?:-[A-Za-z0-9]{2,8})*$/;
  const ROLE = /^(?:heading[1-6]|[a-z]+)$/;
  const CUE_TIME = '(?:\\d{2,}:)?\\d{2}:\\d{2}\\.\\d{3}';
  const CUE_TIMING = new RegExp(`^[ \\t]*${CUE_TIME}[ \\t]*-->[ \\t]*${CUE_TIME}`, 'm');
  const RATIO_TOLERANCE = 0.000001;
  const LARGE_TEXT_PX = 24;
  const LARGE_BOLD_TEXT_PX = 56 / 3; // 14 pt
  const BOLD_WEIGHT = 700;

  const text = (value) => (typeof value === 'string' ? value.trim() : typeof value === 'number' ? String(value) : '');
  const firstText = (...values) => values.map(text).find((value) => value !== '') || '';
  const recordOf = (value) => (value !== null && typeof value === 'object' ? value : {});

  function normalizeObjectMetadata(object) {
    const source = recordOf(object);
    const meta = recordOf(source.accessibility);
    const content = recordOf(source.content);
    const decorative = meta.decorative === true;
    const role = text(meta.role);
    return {
      decorative,
      label: decorative ? '' : firstText(meta.label, source.title, source.accessibilityTitle, source.name),
      description: decorative
        ? ''
        : firstText(meta.description, source.altText, source.description, source.accessibilityDescription, content.alt),
      role: ROLE.test(role) ? role : 'auto',
      transcript: text(meta.transcript),
      captionsVtt: text(meta.captionsVtt),
      captionsLanguage: text(meta.captionsLanguage),
      captionsLabel: text(meta.captionsLabel),
      captionsDefault: meta.captionsDefault !== false,
    };
  }

  function accessibleName(object, metadata) {
    const source = recordOf(object);
    const content = recordOf(source.content);
    const meta = metadata || normalizeObjectMetadata(object);
    return firstText(
      meta.label, content.alt, content.text, content.label, content.question, content.title,
      source.tooltip, source.name, source.type,
    );
  }

  function validWebVtt(value) {
    if (typeof value !== 'string') return false;
    const body = value.replace(/^\uFEFF/, '');
    return /^WEBVTT(?:[ \t\r\n]|$)/.test(body) && CUE_TIMING.test(body);
  }

  function requiredRatio(fontSize, fontWeight) {
    const size = Number(fontSize);
    const weight = Number(fontWeight);
    const large = size >= LARGE_TEXT_PX || (size >= LARGE_BOLD_TEXT_PX && weight >= BOLD_WEIGHT);
    return large ? 3 : 4.5;
  }

  const ISSUES = {
    'decorative-interactive': ['error', 'accessibilityDecorativeInteractive'],
    'missing-description': ['warning', 'accessibilityMissingDescription'],
    'missing-name': ['warning', 'accessibilityMissingName'],
    'media-alternative': ['warning', 'accessibilityMediaAlternativeMissing'],
    'video-captions-missing': ['warning', 'accessibilityVideoCaptionsMissing'],
    'video-captions-invalid': ['error', 'accessibilityVideoCaptionsInvalid'],
    'low-contrast': ['warning', 'accessibilityContrastLow'],
    'language-missing': ['error', 'accessibilityLanguageMissing'],
    'language-invalid': ['warning', 'accessibilityLanguageInvalid'],
  };

  function issue(code, objectId, objectType, vars) {
    const [severity, messageKey] = ISSUES[code];
    return { code, severity, objectId, objectType, messageKey, vars };
  }

  function auditObject(object, options = {}) {
    const source = recordOf(object);
    const { requireDescription, interactive, nativeInteractive, hasAudio, foreground, background } = options;
    const { fontSize = 12, fontWeight = 400, fallbackName } = options;
    const meta = normalizeObjectMetadata(source);
    const type = text(source.type).toLowerCase();
    const id = text(source.id);
    const ownName = accessibleName(source, meta);
    const name = ownName || text(fallbackName) || type || 'Object';
    const found = [];
    const add = (code, vars = {}) => found.push(issue(code, id, type, { name, ...vars }));
    const isInteractive = Boolean(interactive || nativeInteractive);

    if (meta.decorative && isInteractive) add('decorative-interactive');
    if (!meta.decorative) {
      if (DESCRIBED_TYPES.has(type) && !meta.description && (!meta.label || requireDescription)) add('missing-description');
      if (isInteractive && !ownName) add('missing-name');
      if (MEDIA_TYPES.has(type) && !meta.transcript && !meta.description) add('media-alternative');
      const content = recordOf(source.content);
      const hasSource = firstText(source.src, source.source, source.url, source.dataUrl, content.src) !== '';
      const muted = source.muted === true || content.muted === true;
      if (type === 'video' && hasSource && !muted && hasAudio !== false) {
        if (!meta.captionsVtt) add('video-captions-missing');
        else if (!validWebVtt(meta.captionsVtt)) add('video-captions-invalid');
      }
    }
    if (foreground && background) {
      const ratio = contrastRatio(foreground, background);
      const required = requiredRatio(fontSize, fontWeight);
      if (ratio !== null && ratio < required - RATIO_TOLERANCE) {
        add('low-contrast', { ratio: ratio.toFixed(2), required: required.toFixed(1) });
      }
    }
    return found;
  }

  function summarize(issues) {
    const list = Array.isArray(issues) ? issues : [];
    const countOf = (severity) => list.filter((entry) => entry.severity === severity).length;
    return { issues: list, errors: countOf('error'), warnings: countOf('warning'), info: countOf('info') };
  }

  function auditObjects(items, options = {}) {
    const { forObject, ...shared } = options;
    const issues = [];
    for (const entry of Array.isArray(items) ? items : []) {
      const wrapped = entry !== null && typeof entry === 'object' && entry.object !== null && typeof entry.object === 'object';
      const object = wrapped ? entry.object : entry;
      const extra = typeof forObject === 'function' ? forObject(entry, object) : null;
      for (const found of auditObject(object, { ...shared, ...recordOf(extra) })) {
        issues.push({ ...found, sheetId: wrapped ? text(entry.sheetId) : '', scope: wrapped ? text(entry.scope) : '', slideId: '' });
      }
    }
    return summarize(issues);
  }

  function auditLanguage(tag) {
    const value = text(tag);
    if (!value) return [issue('language-missing', '', 'document', {})];
    if (!LANGUAGE_TAG.test(value)) return [issue('language-invalid', '', 'document', { value })];
    return [];
  }

  parts.audit = Object.freeze({
    normalizeObjectMetadata, accessibleName, validWebVtt, auditObject, auditObjects, auditLanguage, summarize,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
