// Activity runtime part: the ids that name saved progress (activity,
// participant, session) and the storage key built from them.
(function (root) {
  'use strict';
  const parts = root.VemraActivityEngineParts || (root.VemraActivityEngineParts = {});

  const ID_LIMIT = 96;
  const PROGRESS_PREFIX = 'vemra.activity.v1.';
  const PARTICIPANT_KEY = 'vemra.activity.localParticipant';

  // Ids become parts of storage keys and file names: a fixed alphabet, bounded.
  function filterId(value) {
    const text = String(value ?? '').replace(/[^A-Za-z0-9._-]/gu, '-');
    return Array.from(text).slice(0, ID_LIMIT).join('') || 'default';
  }

  function progressKey(activityId, participantId, sessionId) {
    return PROGRESS_PREFIX + [activityId, participantId, sessionId].map(filterId).join('.');
  }

  const newParticipant = (randomUUID) => 'P-' + String(randomUUID()).slice(0, 12);

  // The address's participant, else the one this page kept, made once.
  function participantId(params, storage, randomUUID) {
    const given = params.get('participant');
    if (given) return filterId(given);
    try {
      const kept = storage.getItem(PARTICIPANT_KEY);
      if (kept) return filterId(kept);
      const made = newParticipant(randomUUID);
      storage.setItem(PARTICIPANT_KEY, made);
      return made;
    } catch {
      return newParticipant(randomUUID);
    }
  }

  function sessionId(params, nowMs) {
    const given = params.get('session');
    return given ? filterId(given) : 'S-' + new Date(nowMs).toISOString().slice(0, 10);
  }

  parts.ids = Object.freeze({ filterId, progressKey, participantId, sessionId, PARTICIPANT_KEY });
})(typeof globalThis !== 'undefined' ? globalThis : this);
