// Activity Author part: media ids, data addresses read and written, the
// bounds an imported definition must keep, and clearing every reference to a
// removed media item.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { filterId, uniqueId } = parts.ids;

  const MEDIA_ID_LIMIT = 72;
  const RANDOM_LENGTH = 8;
  const ALPHABET = 'abcdefghijklmnopqrstuvwxyz0123456789';
  const PREFIX = 'media:';
  // An imported definition is refused beyond these, before anything is stored.
  const LIMITS = Object.freeze({ mediaItems: 200, mediaBytes: 64 * 1048576, steps: 1000, flowNodes: 1000, textLength: 20000 });

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

  function newMediaId(fileName, taken, randomByte) {
    const stem = filterId(String(fileName ?? '').replace(/\.[^.]*$/, ''), MEDIA_ID_LIMIT) || 'media';
    let suffix = '';
    for (let index = 0; index < RANDOM_LENGTH; index++) suffix += ALPHABET[randomByte() % ALPHABET.length];
    return uniqueId(`${stem}-${suffix}`, taken);
  }

  // { mime, bytes } from a Base64 or percent-encoded data address, or null.
  function decodeDataUrl(address, atob) {
    const match = /^data:([^,;]*)((?:;[^,;]*)*?)(;base64)?,(.*)$/is.exec(String(address ?? ''));
    if (!match) return null;
    try {
      return { mime: match[1] || 'application/octet-stream', bytes: match[3] ? binaryBytes(atob(match[4].trim())) : percentBytes(match[4]) };
    } catch {
      return null;
    }
  }

  function binaryBytes(binary) {
    const bytes = new Uint8Array(binary.length);
    for (let index = 0; index < binary.length; index++) bytes[index] = binary.charCodeAt(index) & 0xff;
    return bytes;
  }

  // Percent escapes are bytes; other characters stand for their UTF-8 bytes.
  function percentBytes(body) {
    const out = [];
    const encoder = new TextEncoder();
    for (const piece of body.split(/(%[0-9a-f]{2})/i)) {
      if (/^%[0-9a-f]{2}$/i.test(piece)) out.push(parseInt(piece.slice(1), 16));
      else out.push(...encoder.encode(piece));
    }
    return Uint8Array.from(out);
  }

  // Decoded size of a data address without decoding it.
  function dataUrlBytes(address) {
    const text = String(address ?? '');
    const comma = text.indexOf(',');
    if (comma < 0) return 0;
    const body = text.slice(comma + 1);
    return /;base64$/i.test(text.slice(0, comma)) ? Math.floor((body.length * 3) / 4) : body.length;
  }

  function longText(value, limit) {
    if (typeof value === 'string') return value.length > limit;
    if (Array.isArray(value)) return value.some((entry) => longText(entry, limit));
    if (isObject(value)) return Object.entries(value).some(([key, entry]) => key !== 'dataUrl' && key !== 'initialWorkbook' && longText(entry, limit));
    return false;
  }

  // Throws with the reason when an imported definition passes a bound.
  function checkImportBounds(raw) {
    if (!isObject(raw)) throw new Error('datoteka nije JSON objekt');
    const media = Array.isArray(raw.media) ? raw.media : [];
    if (media.length > LIMITS.mediaItems) throw new Error(`previše medija (najviše ${LIMITS.mediaItems})`);
    const large = media.find((item) => isObject(item) && dataUrlBytes(item.dataUrl) > LIMITS.mediaBytes);
    if (large) throw new Error(`medij ${String(large.name || large.id)} je prevelik`);
    if (Array.isArray(raw.steps) && raw.steps.length > LIMITS.steps) throw new Error(`previše koraka (najviše ${LIMITS.steps})`);
    if (Array.isArray(raw.flowNodes) && raw.flowNodes.length > LIMITS.flowNodes) throw new Error(`previše flow čvorova (najviše ${LIMITS.flowNodes})`);
    if (longText(raw, LIMITS.textLength)) throw new Error(`tekst je dulji od ${LIMITS.textLength} znakova`);
  }

  const refersTo = (value, reference) => typeof value === 'string' && value === reference;

  function clearFeedback(spec, reference) {
    if (Array.isArray(spec)) return spec.map((item) => clearFeedback(item, reference)).filter(Boolean);
    if (!isObject(spec)) return spec;
    if (!refersTo(spec.src, reference)) return spec;
    const { src, ...rest } = spec;
    return rest;
  }

  function clearSlots(feedback, reference) {
    if (!isObject(feedback)) return feedback;
    return Object.fromEntries(Object.entries(feedback).map(([slot, spec]) => [slot, clearFeedback(spec, reference)]));
  }

  // The definition without the item and without any reference to it.
  function removeMediaItem(config, id) {
    const reference = PREFIX + id;
    const profile = { ...config.instructorProfile };
    if (refersTo(profile.avatar, reference)) profile.avatar = '';
    return {
      ...config,
      media: config.media.filter((item) => item.id !== id),
      steps: config.steps.map((step) => ({ ...step, ...(step.feedback ? { feedback: clearSlots(step.feedback, reference) } : {}) })),
      feedback: clearSlots(config.feedback, reference),
      flowNodes: config.flowNodes.map((node) => (node.feedback ? { ...node, feedback: clearFeedback(node.feedback, reference) } : node)),
      instructorProfile: profile,
    };
  }

  // The draft keeps no data addresses: media live in the database.
  const withoutData = (config) => ({ ...config, media: config.media.map(({ dataUrl, ...item }) => item) });

  parts.media = Object.freeze({ newMediaId, decodeDataUrl, dataUrlBytes, checkImportBounds, removeMediaItem, withoutData, LIMITS, PREFIX });
})(typeof globalThis !== 'undefined' ? globalThis : this);
