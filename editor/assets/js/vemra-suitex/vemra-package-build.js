// Builds a workbook package from a workbook document: carries the previous
// version's evidence and project id forward, registers the student owner at
// the first save, records what changed, seals the log, writes the manifest,
// and checks the new archive as opening it would. A part of the
// package layer; vemra-kovena-package-browser.js composes and freezes it.
(function (root, factory) {
  'use strict';
  const parts = (root.VemraKovenaPackageBrowserParts = root.VemraKovenaPackageBrowserParts || {});
  if (typeof module === 'object' && module.exports && !parts.evidence) require('./vemra-creation-evidence.js');
  parts.build = factory(root);
  if (typeof module === 'object' && module.exports) module.exports = parts.build;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const inNode = typeof module === 'object' && typeof require === 'function';
  const packageCore = root.VemraPackageCore || (inNode ? require('./vemra-package-core.js') : null);
  const studentOwner = root.VemraStudentOwner || (inNode ? require('./vemra-student-owner.js') : null);
  const evidence = root.VemraKovenaPackageBrowserParts.evidence;
  const limits = root.VemraKovenaPackageBrowserParts.limits;

  const EVIDENCE_ALGORITHM = 'Ed25519 + SHA-256 chained events';
  const CONTENT_CHANGED_LABELS = Object.freeze({
    spreadsheet: 'Workbook content changed',
    document: 'Document content changed',
    presentation: 'Presentation content changed',
  });

  // Room kept free around the workbook's print for the rest of the archive
  // (the manifest before it; the log, carried entries and directory after
  // it), so the archive is laid out around the print, not copied from it.
  const ARCHIVE_ROOM = 1 << 16;

  const MESSAGES = Object.freeze({
    contentRequired: 'Project content is required.',
    ownerLocked: 'Student identity is locked to the original signing key; this computer cannot change or re-sign it.',
    nameLocked: 'Student name is permanently locked after first save.',
  });

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const hasOwn = (value, key) => isObject(value) && Object.prototype.hasOwnProperty.call(value, key);
  const ownValue = (value, key) => (hasOwn(value, key) ? value[key] : undefined);
  const asText = (value) => (value === undefined || value === null ? '' : String(value));
  const isAbsent = (value) => value === undefined || value === null;

  // The first of the candidates that is a non-empty text once turned into text.
  function firstText(...candidates) {
    for (const candidate of candidates) {
      const text = asText(candidate);
      if (text) return text;
    }
    return '';
  }

  function packageParameters(options) {
    const defaults = evidence.PACKAGE;
    const given = (key, fallback) => (isAbsent(options[key]) ? fallback : options[key]);
    return {
      schema: asText(given('schema', defaults.schema)),
      version: given('version', defaults.version),
      mime: asText(given('mime', defaults.mediaType)),
      app: asText(given('app', defaults.appName)),
      kind: asText(given('kind', defaults.kind)),
      contentPath: asText(given('contentPath', defaults.contentPath)),
    };
  }

  function ownerOf(previous) {
    const owner = previous ? ownValue(previous.authorship, 'studentOwner') : null;
    return owner || null;
  }

  async function signingIdentity(owner) {
    return evidence.desktopEvidence().identity(owner ? owner.signerId : null);
  }

  function checkOwner(owner, projectId, identity, names) {
    if (!studentOwner.checkBinding(owner, projectId, asText(identity.signerId))) {
      throw new Error(MESSAGES.ownerLocked);
    }
    if (!isAbsent(names) && !studentOwner.sameNames(owner, names)) throw new Error(MESSAGES.nameLocked);
  }

  // The events of one save, each stamped with the build time, on a copy of the log.
  async function recordSave(context) {
    const { previous, owner, identity, projectId, parameters, contentSha256, buildTime, options } = context;
    const add = (record, event) => evidence.appendEvent(record, { ...event, time: event.time || buildTime });
    const base = previous && isObject(previous.authorship) ? previous.authorship : evidence.createRecord(buildTime);
    let record = JSON.parse(JSON.stringify(base));
    if (owner && !record.studentOwner) {
      record.studentOwner = owner;
      record = await add(record, {
        type: studentOwner.LOCK_EVENT_TYPE,
        label: 'Student name registered and locked',
        details: {
          firstName: owner.firstName,
          lastName: owner.lastName,
          projectId,
          signerId: asText(identity.signerId),
          legacyDocument: Boolean(previous),
        },
      });
    }
    const previousContentSha256 = previous ? asText(ownValue(previous.manifest, 'contentSha256')) : '';
    if (previous && previousContentSha256 !== contentSha256) {
      record = await add(record, {
        type: 'content-modified',
        label: ownValue(CONTENT_CHANGED_LABELS, parameters.kind) || 'Project content changed',
        details: { kind: parameters.kind, previousContentSha256, contentSha256 },
      });
    }
    const extra = Array.isArray(options.extraEvidenceEvents) ? options.extraEvidenceEvents : [];
    for (const event of extra) {
      if (isObject(event)) record = await add(record, event);
    }
    return add(record, {
      type: firstText(options.eventType, previous ? 'save' : 'create-and-save'),
      label: previous ? 'Project saved' : 'Project created and saved',
      details: { contentSha256, kind: parameters.kind },
    });
  }

  // A new manifest follows the table's order; one built over a previous
  // manifest keeps that manifest's keys in place and any keys beyond the table.
  function makeManifest(context, sealed, hashes) {
    const { previous, parameters, projectId, content, options, buildTime } = context;
    const previousManifest = previous && isObject(previous.manifest) ? previous.manifest : null;
    const metadata = ownValue(content, 'metadata');
    const manifest = previousManifest ? JSON.parse(JSON.stringify(previousManifest)) : {};
    Object.assign(manifest, {
      schema: parameters.schema,
      version: parameters.version,
      mime: parameters.mime,
      app: parameters.app,
      kind: parameters.kind,
      projectId,
      title: firstText(options.title, ownValue(content, 'title'), ownValue(metadata, 'title')) || 'Untitled',
      createdAt:
        firstText(
          ownValue(previousManifest, 'createdAt'),
          ownValue(content, 'createdAt'),
          ownValue(metadata, 'createdAt'),
        ) || buildTime,
      updatedAt: buildTime,
      contentPath: parameters.contentPath,
      contentSha256: hashes.content,
      evidenceSha256: hashes.evidence,
      evidence: {
        algorithm: EVIDENCE_ALGORITHM,
        eventCount: Array.isArray(sealed.events) ? sealed.events.length : 0,
        signerId: asText(isObject(sealed.integrity) ? sealed.integrity.signerId : ''),
      },
    });
    return manifest;
  }

  function carriedEntries(previous, ownNames) {
    if (!previous) return [];
    const reader = previous._package;
    return reader.list((name) => !ownNames.includes(name)).map((name) => reader.compressedEntry(name));
  }

  // The package's own entries, then the previous version's other entries.
  function writeArchive(previous, ownEntries) {
    const ownNames = ownEntries.map((entry) => packageCore.normalizeName(entry.name));
    return packageCore.buildHybrid(ownEntries.concat(carriedEntries(previous, ownNames)));
  }

  // The workbook's stored form, sized from the previous version when there is one.
  function printContent(content, previous, contentPath) {
    const reader = previous ? previous._package : null;
    const entry = reader ? reader.entry(contentPath) : null;
    const rest = reader ? reader.byteLength - (entry ? entry.compressedSize : 0) : 0;
    return evidence.jsonBytes(content, entry ? entry.size : 0, { before: ARCHIVE_ROOM, after: ARCHIVE_ROOM + rest });
  }

  async function build(content, options) {
    if (!isObject(content)) throw new Error(MESSAGES.contentRequired);
    // Before anything is signed or written: what an opening would refuse or
    // cut, the build refuses, so a saved package opens as it was saved.
    limits.checkWritable(content);
    const given = isObject(options) ? options : {};
    const parameters = packageParameters(given);
    const buildTime = isAbsent(given.timestamp) ? new Date().toISOString() : evidence.isoTime(given.timestamp);
    const previous = isAbsent(given.previousBytes) ? null : await evidence.previousPackage(given.previousBytes);
    const projectId = firstText(previous && ownValue(previous.manifest, 'projectId'), given.projectId) ||
      evidence.randomId();

    let owner = ownerOf(previous);
    const identity = await signingIdentity(owner);
    if (owner) checkOwner(owner, projectId, identity, given.studentOwner);
    else if (given.studentOwnerMode === 'required') {
      owner = studentOwner.create(given.studentOwner, projectId, identity.signerId, buildTime);
    }

    let contentBytes = printContent(content, previous, parameters.contentPath);
    const contentSha256 = await evidence.sha256(contentBytes);
    const context = { previous, owner, identity, projectId, parameters, content, contentSha256, buildTime, options: given };
    const sealed = await evidence.seal(await recordSave(context), identity);
    const evidenceBytes = evidence.jsonBytes(sealed);
    const manifest = makeManifest(context, sealed, {
      content: contentSha256,
      evidence: await evidence.sha256(evidenceBytes),
    });

    const bytes = writeArchive(previous, [
      { name: evidence.MANIFEST_PATH, data: evidence.jsonBytes(manifest) },
      { name: parameters.contentPath, data: contentBytes, inPlace: true },
      { name: evidence.EVIDENCE_PATH, data: evidenceBytes },
    ]);
    // The archive holds the print now (in its buffer, or a copy of it).
    contentBytes = null;

    const written = await evidence.inspectBuilt(bytes, { digest: contentSha256, value: content });
    return {
      buffer: written._bytes,
      manifest: written.manifest,
      authorship: written.authorship,
      verification: written.verification,
      content: written.content,
    };
  }

  return Object.freeze({ build });
});
