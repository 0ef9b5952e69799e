// The student who owns a workbook package: the name rule, the owner record
// and the checks that bind it to the package and its signing identity.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  root.VemraStudentOwner = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const RECORD_VERSION = 1;
  const LOCK_EVENT_TYPE = 'student-owner-locked';
  const NAME_MIN = 2;
  const NAME_MAX = 80;
  // A letter first, then letters, combining marks, space, full stop, hyphen and both apostrophes.
  const NAME_PATTERN = /^\p{L}[\p{L}\p{M} .\-'\u2019]*$/u;

  const MESSAGES = Object.freeze({
    required: 'First name and family name are required.',
    invalid: 'Enter a valid first name and family name (2\u201380 characters each).',
    identity: 'A project ID and signing identity are required.',
  });

  const asText = (value) => (value === undefined || value === null ? '' : String(value));

  // The code lets a dialog say the refusal in its own language.
  function refusal(code) {
    const error = new Error(MESSAGES[code]);
    error.code = code;
    return error;
  }

  function cleanName(value) {
    const name = asText(value).normalize('NFC').trim().replace(/\s+/g, ' ');
    if (name.length < NAME_MIN || name.length > NAME_MAX || !NAME_PATTERN.test(name)) {
      throw refusal('invalid');
    }
    return name;
  }

  function names(input) {
    if (!input || typeof input !== 'object') throw refusal('required');
    return { firstName: cleanName(input.firstName), lastName: cleanName(input.lastName) };
  }

  function create(input, projectId, signerId, lockedAt) {
    const cleaned = names(input);
    const project = asText(projectId);
    const signer = asText(signerId);
    if (!project || !signer) throw refusal('identity');
    return {
      version: RECORD_VERSION,
      firstName: cleaned.firstName,
      lastName: cleaned.lastName,
      fullName: cleaned.firstName + ' ' + cleaned.lastName,
      projectId: project,
      signerId: signer,
      lockedAt: asText(lockedAt),
    };
  }

  function sameNames(owner, candidate) {
    const cleaned = names(candidate);
    return Boolean(owner) && owner.firstName === cleaned.firstName && owner.lastName === cleaned.lastName;
  }

  function checkBinding(owner, projectId, signerId) {
    try {
      const cleaned = names(owner);
      return (
        cleaned.firstName === owner.firstName &&
        cleaned.lastName === owner.lastName &&
        Number(owner.version) === RECORD_VERSION &&
        owner.fullName === owner.firstName + ' ' + owner.lastName &&
        owner.projectId === projectId &&
        owner.signerId === signerId &&
        typeof owner.lockedAt === 'string' &&
        owner.lockedAt.length > 0
      );
    } catch (error) {
      return false;
    }
  }

  function isLockEventOf(owner, event) {
    const details = event && event.type === LOCK_EVENT_TYPE ? event.details : null;
    return Boolean(
      details &&
        details.firstName === owner.firstName &&
        details.lastName === owner.lastName &&
        details.projectId === owner.projectId &&
        details.signerId === owner.signerId,
    );
  }

  function hasLockEvent(record) {
    const owner = record && record.studentOwner;
    if (!owner || !Array.isArray(record.events)) return false;
    return record.events.some((event) => isLockEventOf(owner, event));
  }

  return Object.freeze({
    LOCK_EVENT_TYPE,
    names,
    create,
    sameNames,
    checkBinding,
    hasLockEvent,
    isLockEventOf,
  });
});
